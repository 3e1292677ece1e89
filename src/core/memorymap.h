#pragma once

#include "record.h"
#include "twriteread.h"

#include <QString>
#include <QVector>

#include <optional>

class TMacType;
struct TDocument;

// The order of the 16-byte records in the radio memory and the data file. With N channels
// and S spare records: record 0, channels 1..N, S spare records, settings 1..35, and four
// channel-map records when N > 16. The data file, the radio write and the radio read all
// walk this one map.
namespace MemoryMap
{

int RecordCount(const TMacType &model);
inline int ChannelRecord(int channel)
{
    return channel;
}
int SettingsRecord(const TMacType &model, int n);
constexpr int SettingsCount = 35;

// What a byte address of the radio memory holds, named as the JSON exchange names it:
// "channel 5", "settings TOther.PF2", "settings TFleet.ListFleet/ListID[4..7]".
QString DescribeAddress(const TMacType &model, int address);

// Every record of the document's image; record 0 is left empty for the caller (the data
// file puts its header there). Rebuilds ChannelUsedMap and ScanAddMap on the way, as the
// settings need them. Nothing when a stored text does not convert.
std::optional<QVector<TRecord>> Encode(TDocument &doc);

// Fills the channel list and the settings from an image of RecordCount records of the
// current model (doc.All.CurrentModel). For 16-channel models the scan-add map of the
// settings has the last word on each channel's ScanAdd.
void Decode(const QVector<TRecord> &image, TDocument &doc, TWriteRead::Source source);

} // namespace MemoryMap
