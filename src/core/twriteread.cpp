#include "twriteread.h"

#include "channelfields.h"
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

const char kGroupCodes[] = {0x00, 'A', 'B', 'C', 'D', '#', '*'};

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

// Each settings record, written once: which field lives in which bytes. Walked in one
// direction by EncodeSettings, in the other by DecodeSettings. Encoding leaves the fields
// as they are, so the const objects it gets are never written through.
void WalkSettings(int n, TRecordWalk &w, TSettings &s, TALL &all, TWriteRead::Source source)
{
    TOpFea &o = s.OpFea;
    TCDTMF &d = s.CDTMF;
    switch (n) {
    case 1:
        w.Names(QStringLiteral("TCDTMF"));
        w.Byte(0, d.Speed);
        w.Byte(1, d.DigitTime);
        w.Scaled(2, d.DigitDelay, 5, 10);
        w.Byte(3, d.Tone);
        w.Byte(4, d.DCode);
        w.Bool(5, d.Side);
        w.Code(6, d.GroupCode, kGroupCodes, int(sizeof kGroupCodes));
        w.Byte(7, d.AutoRset);
        w.Byte(8, d.CallAlert);
        w.Byte(9, d.Transpond);
        w.Bool(10, d.ClearTran);
        w.Names(QStringLiteral("TOther.PF1"));
        w.UnsetByte(13, s.Other.PF1, -1);
        w.Names(QStringLiteral("TOther.PF2"));
        w.UnsetByte(14, s.Other.PF2, -1);
        break;
    case 2:
        w.Names(QStringLiteral("TCDTMF.IDCode"));
        w.Text(0, d.IDCode, 10, TTextSlot{true, true, false, false});
        w.Names(QStringLiteral("TOpFea"));
        w.Bool(12, o.Scrambler);
        w.Bool(13, o.Scramblerbak);
        w.Byte(15, o.Voice);
        break;
    case 3:
        w.Names(QStringLiteral("TOpFea"));
        w.Byte(0, o.Tot);
        w.Byte(1, o.TotPre);
        w.Byte(2, o.RSPTTID);
        w.Byte(3, o.PTType);
        w.Byte(4, o.Sqlevel);
        w.Flag(5, o.BaterySave);
        w.Flag(6, o.Beep);
        w.Flag(7, o.CancelOpration);
        w.Flag(8, o.VoxInhibit);
        w.Flag(9, o.VoxFun);
        w.Byte(10, o.VoxLevel);
        w.Byte(11, o.VoxDeay);
        w.Flag(12, o.VoxTone);
        w.Byte(13, o.MicSen);
        w.Flag(14, o.Clone);
        break;
    case 4:
        w.Names(QStringLiteral("TOpFea.BeginTx"));
        w.Text(0, o.BeginTx, 16, TTextSlot{false, false, true, false});
        break;
    case 5:
        w.Names(QStringLiteral("TOpFea.EndTx"));
        w.Text(0, o.EndTx, 16, TTextSlot{false, false, true, false});
        break;
    case 6: {
        TScan &sc = s.Scan;
        TTackFun &t = s.TackFun;
        w.Names(QStringLiteral("TScan"));
        w.Byte(0, sc.Priority);
        w.UnsetByte(1, sc.PriorChan, 0);
        w.Steps(2, sc.LookA, 500, 50, 1);
        w.Steps(3, sc.LookB, 500, 50, 1);
        w.Byte(4, sc.Revert);
        w.Word(5, sc.Dropout);
        w.Word(7, sc.TxDwell);
        w.Names(QStringLiteral("TTackFun"));
        w.ByteUpTo(10, t.CloseSelf, 15, 0);
        w.ByteUpTo(11, t.VolShow, 1, 0);
        w.ByteUpTo(12, t.Radioliset, 1, 1);
        w.ByteUpTo(13, t.Poorlset, 3, 0);
        w.ByteUpTo(14, t.OpenShow, 2, 0);
        w.ByteUpTo(15, t.FrqStep, 6, 0);
        break;
    }
    case 7: {
        TFleet &f = s.Fleet;
        w.Names(QStringLiteral("TFleet"));
        w.Byte(0, f.Fleet, -99);
        w.Word(1, f.ID, -999);
        w.Word(3, f.Data);
        w.Byte(5, f.BaudRate);
        w.Word(6, f.Msg);
        w.Flag(8, f.Ptt);
        // Models with 16 channels keep their channel maps here, not in records of their own.
        if (all.ChannelCount == 16) {
            w.Names(QStringLiteral("the channel map"));
            w.Map(12, all.ChannelUsedMap, 2);
            w.Map(14, all.ScanAddMap, 2);
        }
        break;
    }
    case 11:
        w.Names(QStringLiteral("the model and band"));
        w.Const(8, 'P');
        w.Const(14, 0xF8);
        // A radio's own answer names its model; only a data file takes it from here.
        if (w.Encoding() || source == TWriteRead::Source::DataFile) {
            w.Text(9, all.ModelCode, 4, TTextSlot{true, true, false, false});
            w.Custom(
                13, 1, [&](TRecord &r) { r[13] = Low8(FrqList().BandToIndex(all.BandText)); },
                [&](const TRecord &r) { all.SetBand(FrqList().IndexToBand(r[13])); });
        }
        break;
    case 12:
    case 13:
        w.Names(QStringLiteral("TFleet.ListFleet/ListID[%1..%2]")
                    .arg((n - 12) * 4)
                    .arg((n - 12) * 4 + 3));
        for (int e = 0; e < 4; ++e) {
            const std::size_t k = std::size_t((n - 12) * 4 + e);
            w.GroupEntry(3 * e, s.Fleet.ListFleet[k], s.Fleet.ListID[k]);
        }
        break;
    case 15:
        w.Names(QStringLiteral("TCDTMF.StunCode/StunType"));
        w.Text(0, d.StunCode, 10, TTextSlot{false, true, true, false});
        w.Byte(10, d.StunType);
        break;
    default:
        if (n >= 16 && n <= 23) {
            w.Names(QStringLiteral("TCDTMF.AutoDialCode[%1]").arg(n - 16));
            w.Text(0, d.AutoDialCode[std::size_t(n - 16)], 16, TTextSlot{true, true, true, true});
        } else if (n >= 24 && n <= 31) {
            const std::size_t i = std::size_t(2 * (n - 24));
            TTestFre &tf = s.TestFre;
            w.Names(QStringLiteral("TTestFre.RxFrequency/TxFrequency[%1]").arg(i));
            w.TestChannel(0, tf.RxFrequency[i], tf.TxFrequency[i]);
            w.Names(QStringLiteral("TTestFre.RxFrequency/TxFrequency[%1]").arg(i + 1));
            w.TestChannel(8, tf.RxFrequency[i + 1], tf.TxFrequency[i + 1]);
        } else if (n >= 32 && n <= 35) {
            w.Names(n <= 33 ? QStringLiteral("TOther.EMA") : QStringLiteral("TOther.EMB"));
            w.TextPart(0, n <= 33 ? s.Other.EMA : s.Other.EMB, (n - 32) % 2 * 16, 16);
        }
        // 8, 9, 10 and 14 are reserved and stay empty.
        break;
    }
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

void TWriteRead::PackMap(const QString &map, int firstChar, int charCount, TRecord &r, int at)
{
    for (int i = 0; i < (charCount + 7) / 8; ++i)
        r[std::size_t(at + i)] = 0;
    for (int i = 0; i < charCount; ++i) {
        const int k = firstChar + i;
        if (k < map.size() && map.at(k) == QLatin1Char('1'))
            r[std::size_t(at + i / 8)] |= quint8(1 << (i % 8));
    }
}

QString TWriteRead::UnpackMap(const TRecord &r, int at, int bytes)
{
    QString map;
    for (int i = 0; i < bytes * 8; ++i)
        map.append((r[std::size_t(at + i / 8)] >> (i % 8)) & 1 ? QLatin1Char('1')
                                                               : QLatin1Char('0'));
    return map;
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
    PackMap(map, (m - 1) % 2 * 128, 128, r, 0);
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
