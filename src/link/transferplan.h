#pragma once

#include "record.h"

#include <QByteArray>
#include <QVector>

class TMacType;

// One write command: the address and the 16 or 8 bytes that go there.
struct TWriteCommand {
    int Address;
    QByteArray Data;
};

// The 64-byte blocks a read takes: up to and including the last settings record, spare
// records skipped on decoding like everywhere else.
int ReadBlockCount(const TMacType &model);

// What a write sends, in order: an empty record 0, the channels, settings 1-7, the part
// from byte 8 of settings 11 to the end of settings 15 in pieces shifted by 8 bytes,
// settings 16-35 and, above 16 channels, the channel maps. Spare records and settings
// 8-10 are never written. `image` holds every record of the model.
QVector<TWriteCommand> WriteSequence(const TMacType &model, const QVector<TRecord> &image);
