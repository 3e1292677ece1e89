/*
 * Lays the document's channels and settings out as a vector of 16-byte records and reads them
 * back. RecordCount, ChannelRecord and SettingsRecord fix each record's position. Encode and
 * Decode loop over the same indices and hand each record to a TWriteRead codec. DescribeAddress
 * maps a byte address onto those positions as text.
 */
#include "memorymap.h"

#include "tdocument.h"
#include "tmactype.h"

namespace MemoryMap
{

int RecordCount(const TMacType &model)
{
    // The trailing +1 is record 0. With 16 channels and 2 spares this gives 16+2+35+1 = 54
    // records; 32 channels and 2 spares add the four map records, giving 74.
    return model.ChannelCount + model.SpareRecords + SettingsCount + 1 +
           (model.ChannelCount > 16 ? 4 : 0);
}

int SettingsRecord(const TMacType &model, int n)
{
    // Settings record n follows the spare records, so n = 1 is the first settings record. n = 0 is
    // the last spare, or the last channel when there are no spares.
    return model.ChannelCount + model.SpareRecords + n;
}

QString DescribeAddress(const TMacType &model, int address)
{
    const int record = address / 16, byte = address % 16;
    if (record == 0) return QStringLiteral("the header");
    if (record <= model.ChannelCount) return QStringLiteral("channel %1").arg(record);
    // Example with 16 channels and 2 spares: address 0x130 is record 19, and 19 − 18 gives n = 1,
    // the first settings record.
    const int n = record - SettingsRecord(model, 0);
    if (n < 1) return QStringLiteral("a spare record");
    // This check must come before the channel-map one, or records past the end would be named map
    // records.
    if (record >= RecordCount(model)) return QStringLiteral("beyond the memory");
    if (n > SettingsCount) return QStringLiteral("the channel map");
    const QString field = TWriteRead::SettingsFieldAt(n, byte, model.ChannelCount);
    if (!field.isEmpty()) return QStringLiteral("settings ") + field;
    // If the record has any named byte, the byte is an unused byte of that settings record;
    // otherwise the whole record is reserved.
    for (int other = 0; other < 16; ++other)
        if (!TWriteRead::SettingsFieldAt(n, other, model.ChannelCount).isEmpty())
            return QStringLiteral("settings record %1, an unused byte").arg(n);
    return QStringLiteral("a reserved record");
}

std::optional<QVector<TRecord>> Encode(TDocument &doc)
{
    const TMacType &model = *doc.All.CurrentModel;
    const TWriteRead codec;
    QVector<TRecord> image(RecordCount(model), EmptyRecord());

    // Both maps are rebuilt from scratch, one character per channel, and must be complete before
    // EncodeSettings runs.
    doc.All.ChannelUsedMap.clear();
    doc.All.ScanAddMap.clear();
    for (int ch = 1; ch <= model.ChannelCount; ++ch) {
        const bool inList = ch <= doc.Channels.Count();
        const auto &c = inList ? doc.Channels.At(ch) : std::optional<TChannel>();
        doc.All.ChannelUsedMap.append(c ? QLatin1Char('1') : QLatin1Char('0'));
        doc.All.ScanAddMap.append(c && c->ScanAdd ? QLatin1Char('1') : QLatin1Char('0'));
        // Channels without data keep the empty record from the image's initial fill.
        if (c) image[ChannelRecord(ch)] = codec.EncodeChannel(*c);
    }
    for (int n = 1; n <= SettingsCount; ++n) {
        const auto r = codec.EncodeSettings(n, doc.Settings, doc.All);
        // A single settings record that fails to encode discards the whole image.
        if (!r) return std::nullopt;
        image[SettingsRecord(model, n)] = *r;
    }
    if (model.ChannelCount > 16)
        for (int m = 1; m <= 4; ++m)
            image[SettingsRecord(model, SettingsCount + m)] = codec.EncodeChannelMap(m, doc.All);
    return image;
}

void Decode(const QVector<TRecord> &image, TDocument &doc, TWriteRead::Source source)
{
    const TMacType &model = *doc.All.CurrentModel;
    const TWriteRead codec;
    doc.Channels.Reset(model.ChannelCount);
    // A channel whose record does not decode is not set after the Reset.
    for (int ch = 1; ch <= model.ChannelCount; ++ch)
        if (const auto c = codec.DecodeChannel(image.at(ChannelRecord(ch))))
            doc.Channels.Set(ch, *c);
    for (int n = 1; n <= SettingsCount; ++n)
        codec.DecodeSettings(n, image.at(SettingsRecord(model, n)), doc.Settings, doc.All, source);
    // This runs after all settings are decoded because the scan-add map comes from them. A map
    // shorter than the channel count leaves ScanAdd 0 for the channels past its end.
    if (model.ChannelCount == 16) {
        for (int ch = 1; ch <= model.ChannelCount; ++ch) {
            if (auto c = doc.Channels.At(ch)) {
                const QString &map = doc.All.ScanAddMap;
                c->ScanAdd = ch - 1 < map.size() && map.at(ch - 1) == QLatin1Char('1') ? 1 : 0;
                doc.Channels.Set(ch, *c);
            }
        }
    }
}

} // namespace MemoryMap
