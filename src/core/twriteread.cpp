#include "twriteread.h"

#include "channelfields.h"
#include "settingsfields.h"
#include "tall.h"
#include "tfrqlist.h"
#include "trecordwalk.h"
#include "tsettings.h"

namespace
{

quint8 Low8(int v)
{
    return quint8(v & 0xFF);
}

// The channel record, as the channel field table places each field. The bytes the list
// fields share start from 0, so the bits no field takes are zero. Values the lists do not
// offer read back as 0, except those a record keeps beyond the list (the field's holdCount).
void WalkChannel(TRecordWalk &w, TChannel &c)
{
    for (const TChannelField &f : ChannelFields())
        if (f.IsList() && f.record.IsSet()) w.Const(f.record.byte, 0);
    for (const TChannelField &f : ChannelFields()) {
        const TChannelRecordPart &at = f.record;
        if (!at.IsSet()) continue;
        switch (f.kind) {
        case TChannelFieldKind::Number:
            break;
        case TChannelFieldKind::RxFrequency:
            w.Frequency(at.byte, c.RxFrequency);
            break;
        case TChannelFieldKind::TxFrequency:
            w.Frequency(at.byte, c.TxFrequency);
            break;
        case TChannelFieldKind::RxTone:
            w.Tone(at.byte, c.RxTone);
            break;
        case TChannelFieldKind::TxTone:
            w.Tone(at.byte, c.TxTone);
            break;
        case TChannelFieldKind::List:
            w.Bits(at.byte, at.shift, at.width, c.*f.member, f.holdCount - 1);
            break;
        }
    }
}

// Each settings record: the declared settings fields that sit in it (settingsfields.cpp),
// and the document's own parts. Walked in one direction by EncodeSettings, in the other by
// DecodeSettings. Encoding leaves the fields as they are, so the const objects it gets are
// never written through.
void WalkSettings(int n, TRecordWalk &w, TSettings &s, TALL &all, TWriteRead::Source source)
{
    WalkSettingsFields(n, w, s);
    // Models with 16 channels keep their channel maps in record 7, not in records of their own.
    if (n == 7 && all.ChannelCount == 16) {
        w.Names(QStringLiteral("the channel map"));
        w.Map(12, all.ChannelUsedMap, 2);
        w.Map(14, all.ScanAddMap, 2);
    }
    if (n == 11) {
        w.Names(QStringLiteral("the model and band"));
        w.Const(8, 'P');
        w.Const(14, 0xF8);
        // A radio's own answer names its model; only a data file takes it from here.
        if (w.Encoding() || source == TWriteRead::Source::DataFile) {
            w.Text(9, all.ModelCode, 4, TTextRule{TTextRule::Kind::Plain, 4, true, false, true});
            w.Custom(
                13, 1, [&](TRecord &r) { r[13] = Low8(FrqList().BandToIndex(all.BandText)); },
                [&](const TRecord &r) { all.SetBand(FrqList().IndexToBand(r[13])); });
        }
    }
    // 8, 9, 10 and 14 are reserved and stay empty.
}

} // namespace

TRecord TWriteRead::EncodeChannel(const TChannel &c) const
{
    TRecord r = EmptyRecord();
    TRecordWalk w(TRecordWalk::Direction::Encode, r);
    WalkChannel(w, const_cast<TChannel &>(c));
    return r;
}

std::optional<TChannel> TWriteRead::DecodeChannel(const TRecord &record) const
{
    TRecord r = record;
    TRecordWalk w(TRecordWalk::Direction::Decode, r);
    TChannel c;
    WalkChannel(w, c);
    return w.Ok() ? std::optional<TChannel>(c) : std::nullopt;
}

std::optional<TRecord> TWriteRead::EncodeSettings(int n, const TSettings &s, const TALL &all) const
{
    TRecord r = EmptyRecord();
    TRecordWalk w(TRecordWalk::Direction::Encode, r);
    WalkSettings(n, w, const_cast<TSettings &>(s), const_cast<TALL &>(all), Source::DataFile);
    return w.Ok() ? std::optional<TRecord>(r) : std::nullopt;
}

TRecord TWriteRead::EncodeChannelMap(int m, const TALL &all) const
{
    TRecord r = EmptyRecord();
    const QString &map = m <= 2 ? all.ChannelUsedMap : all.ScanAddMap;
    TRecordWalk::PackMap(map, (m - 1) % 2 * 128, 128, r, 0);
    return r;
}

QString TWriteRead::SettingsFieldAt(int n, int byte, int channelCount)
{
    TRecord r = EmptyRecord();
    TRecordWalk w(TRecordWalk::Direction::Locate, r);
    TSettings s;
    TALL all;
    all.ChannelCount = channelCount;
    WalkSettings(n, w, s, all, Source::DataFile);
    return w.NameAt(byte);
}

void TWriteRead::DecodeSettings(int n, const TRecord &record, TSettings &s, TALL &all,
                                Source source) const
{
    TRecord r = record;
    TRecordWalk w(TRecordWalk::Direction::Decode, r);
    WalkSettings(n, w, s, all, source);
}
