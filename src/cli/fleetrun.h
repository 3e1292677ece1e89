#pragma once

#include "record.h"
#include "tfleetengine.h"

#include <QStringList>
#include <QTextStream>
#include <QVector>

class TMacType;

// Writes one image into the radios on several ports at once (see TFleetEngine). One line per
// port and state change goes to `err`, the summary at the end. Returns the exit code of
// nqprg-cli: 0 when every radio was written (and verified), otherwise the worst failure's.
int RunFleet(const QStringList &ports, const TMacType &model, const QVector<TRecord> &image,
             const TFleetOptions &options, QTextStream &err);

// The exit code of a radio that went through the fleet.
int FleetExitCode(const TFleetReport &report);
