#pragma once

// Virtual radios and documents the link, dialog and service tests start from.
#include "tdocument.h"
#include "ttestfre.h"
#include "tvirtualradio.h"

#include <QByteArray>
#include <QList>

#include <memory>

// A factory-new radio of the model with catalogue code `code`.
std::shared_ptr<TVirtualRadio> FactoryRadio(const char *code);

// tests/data/rich.json: every field away from its default.
TDocument RichDocument();

// The commands the radio took, the wake-up included.
QList<QByteArray> Commands(const TVirtualRadio &radio);

QByteArray Hex(const char *hex);

// Sixteen programmed test channels, 1.25 MHz apart, transmit 50 kHz above receive.
TTestFre SixteenChannels();

// Puts `tf` into the radio's test-frequency records the way a write would.
void ProgramTestChannels(TVirtualRadio &radio, const TTestFre &tf);

// What entering test mode and the start-up check of channels 1..n send.
QList<QByteArray> CheckCommands(int channels);
