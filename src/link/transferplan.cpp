/*
 * Derives the transfer plan from a model's memory layout: how many read blocks cover the memory,
 * and the ordered write commands cut from a full record image by Bytes.
 */
#include "transferplan.h"

#include "memorymap.h"
#include "protocol.h"
#include "tmactype.h"

namespace
{

QByteArray Bytes(const TRecord &r, int from, int count)
{
    return QByteArray(reinterpret_cast<const char *>(r.data()) + from, count);
}

} // namespace

int ReadBlockCount(const TMacType &model)
{
    const int lastRecord = MemoryMap::SettingsRecord(model, MemoryMap::SettingsCount);
    // Ceiling division of the bytes through the last settings record; with 64-byte blocks and
    // lastRecord 40, (41*16 + 63) / 64 = 719 / 64 = 11 blocks.
    return ((lastRecord + 1) * 16 + Protocol::BlockLength - 1) / Protocol::BlockLength;
}

QVector<TWriteCommand> WriteSequence(const TMacType &model, const QVector<TRecord> &image)
{
    QVector<TWriteCommand> seq;
    auto whole = [&](int record) { seq.append({16 * record, Bytes(image.at(record), 0, 16)}); };
    auto settings = [&](int n) { return MemoryMap::SettingsRecord(model, n); };

    seq.append({0, Bytes(EmptyRecord(), 0, 16)});
    for (int ch = 1; ch <= model.ChannelCount; ++ch)
        whole(MemoryMap::ChannelRecord(ch));
    for (int n = 1; n <= 7; ++n)
        whole(settings(n));
    // Each command starts at byte 8 of settings n and carries its last 8 bytes followed by the
    // first 8 of settings n+1, so four 16-byte pieces cover settings 11 byte 8 to settings 15 byte
    // 7.
    for (int n = 11; n <= 14; ++n)
        seq.append({16 * settings(n) + 8,
                    Bytes(image.at(settings(n)), 8, 8) + Bytes(image.at(settings(n + 1)), 0, 8)});
    seq.append({16 * settings(15) + 8, Bytes(image.at(settings(15)), 8, 8)});
    for (int n = 16; n <= MemoryMap::SettingsCount; ++n)
        whole(settings(n));
    // The records after SettingsCount are sent only for models with more than 16 channels.
    if (model.ChannelCount > 16)
        for (int m = 1; m <= 4; ++m)
            whole(settings(MemoryMap::SettingsCount + m));
    return seq;
}
