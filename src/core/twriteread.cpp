#include "twriteread.h"

#include "tall.h"
#include "tfrqlist.h"
#include "tsettings.h"

namespace
{

quint8 Low8(int v)
{
    return quint8(v & 0xFF);
}

// Record texts are single-byte characters; the file and the radio hold the byte values.
void PutText(TRecord &r, int at, const QString &text, int width, bool padWithBlanks)
{
    for (int i = 0; i < width; ++i) {
        if (i < text.size()) {
            const ushort u = text.at(i).unicode();
            r[std::size_t(at + i)] = u <= 0xFF ? quint8(u) : quint8('?');
        } else {
            r[std::size_t(at + i)] = padWithBlanks ? quint8(' ') : quint8(0xFF);
        }
    }
}

QString GetText(const TRecord &r, int at, int width, bool dropFF)
{
    QString text;
    for (int i = 0; i < width; ++i) {
        const quint8 b = r[std::size_t(at + i)];
        if (!(dropFF && b == 0xFF)) text.append(QChar(b));
    }
    return text;
}

std::optional<int> ToInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

const char kGroupCodes[] = {0x00, 'A', 'B', 'C', 'D', '#', '*'};

bool EncodeTestChannel(TRecord &r, int at, const QString &rx, const QString &tx)
{
    if (rx.trimmed().isEmpty()) return true;
    const auto rxf = ParseFrequency(rx);
    if (!rxf) return false;
    EncodeFrequency(r, at, *rxf);
    // A test channel without a transmit frequency keeps 0xFF there, which reads back empty.
    if (tx.trimmed().isEmpty()) return true;
    const auto txf = ParseFrequency(tx);
    if (!txf) return false;
    EncodeFrequency(r, at + 4, *txf);
    return true;
}

QString DecodeTestFrequency(const TRecord &r, int at)
{
    const auto f = DecodeFrequency(r, at);
    return f ? FormatFrequency(*f) : QString();
}

bool EncodeGroupEntry(TRecord &r, int at, const QString &fleet, const QString &id)
{
    if (fleet.isEmpty()) return true;
    const auto f = ToInt(fleet);
    const auto i = ToInt(id);
    if (!f || !i) return false;
    r[std::size_t(at)] = Low8(*f == 0 ? 0 : *f - 99);
    PutLe16(r, at + 1, *i == 0 ? 0 : *i - 999);
    return true;
}

void DecodeGroupEntry(const TRecord &r, int at, QString &fleet, QString &id)
{
    const int f = r[std::size_t(at)];
    fleet = f == 0xFF             ? QString()
            : (f == 0 || f > 250) ? QStringLiteral("0")
                                  : QString::number(f + 99);
    const int i = GetLe16(r, at + 1);
    id = i == 0xFFFF            ? QString()
         : (i == 0 || i > 4000) ? QStringLiteral("0")
                                : QString::number(i + 999);
}

} // namespace

QString TrimLow(const QString &text)
{
    int from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= ' ')
        ++from;
    while (to > from && text.at(to - 1).unicode() <= ' ')
        --to;
    return text.mid(from, to - from);
}

TRecord TWriteRead::EncodeChannel(const TChannel &c) const
{
    TRecord r = EmptyRecord();
    EncodeFrequency(r, 0, c.RxFrequency);
    if (c.TxFrequency) EncodeFrequency(r, 4, *c.TxFrequency);
    PutLe16(r, 8, c.RxTone.Word());
    PutLe16(r, 10, c.TxTone.Word());
    r[12] = quint8(((c.SpUnmute & 7) << 5) | ((c.BusyLockout & 3) << 3) |
                   ((c.OptionalSignalling & 3) << 1) | (c.Compander & 1));
    r[13] = quint8(((c.BeatShift & 1) << 6) | ((c.TxPower & 1) << 5) | ((c.Bandwidth & 1) << 4) |
                   ((c.ScanAdd & 1) << 3));
    r[14] = quint8(((c.Emergency & 0xF) << 4) | (c.PttId & 0xF));
    r[15] = quint8(((c.ScramblerCode & 0xF) << 4) | (c.AutoDialMemory & 7));
    return r;
}

std::optional<TChannel> TWriteRead::DecodeChannel(const TRecord &r) const
{
    const auto rx = DecodeFrequency(r, 0);
    if (!rx) return std::nullopt;
    TChannel c;
    c.RxFrequency = *rx;
    c.TxFrequency = DecodeFrequency(r, 4);
    c.RxTone = TTone::FromWord(quint16(GetLe16(r, 8)));
    c.TxTone = TTone::FromWord(quint16(GetLe16(r, 10)));
    auto upTo = [](int v, int max) { return v > max ? 0 : v; };
    c.Compander = r[12] & 1;
    c.OptionalSignalling = upTo((r[12] >> 1) & 3, 2);
    // All four busy-lockout values survive; the list offers four and the encoder writes them.
    c.BusyLockout = (r[12] >> 3) & 3;
    c.SpUnmute = upTo(r[12] >> 5, 4);
    c.ScanAdd = (r[13] >> 3) & 1;
    c.Bandwidth = (r[13] >> 4) & 1;
    c.TxPower = (r[13] >> 5) & 1;
    c.BeatShift = (r[13] >> 6) & 1;
    c.PttId = upTo(r[14] & 0xF, 9);
    c.Emergency = upTo(r[14] >> 4, 1);
    c.AutoDialMemory = r[15] & 7;
    c.ScramblerCode = upTo(r[15] >> 4, 4);
    return c;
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
    const TOpFea &o = s.OpFea;
    const TCDTMF &d = s.CDTMF;
    switch (n) {
    case 1: {
        const int pf[2] = {s.Other.PF1, s.Other.PF2};
        r = {Low8(d.Speed),
             Low8(d.DigitTime),
             Low8(d.DigitDelay * 5 + 10),
             Low8(d.Tone),
             Low8(d.DCode),
             quint8(d.Side ? 1 : 0),
             quint8(d.GroupCode >= 0 && d.GroupCode <= 6 ? kGroupCodes[d.GroupCode] : 0),
             Low8(d.AutoRset),
             Low8(d.CallAlert),
             Low8(d.Transpond),
             quint8(d.ClearTran ? 1 : 0),
             0xFF,
             0xFF,
             quint8(pf[0] == 0 ? 0xFF : Low8(pf[0] - 1)),
             quint8(pf[1] == 0 ? 0xFF : Low8(pf[1] - 1)),
             0xFF};
        break;
    }
    case 2:
        PutText(r, 0, d.IDCode, 10, true);
        r[12] = o.Scrambler ? 1 : 0;
        r[13] = o.Scramblerbak ? 1 : 0;
        r[15] = Low8(o.Voice);
        break;
    case 3:
        r = {Low8(o.Tot),     Low8(o.TotPre), Low8(o.RSPTTID),  Low8(o.PTType),
             Low8(o.Sqlevel), o.BaterySave,   o.Beep,           o.CancelOpration,
             o.VoxInhibit,    o.VoxFun,       Low8(o.VoxLevel), Low8(o.VoxDeay),
             o.VoxTone,       Low8(o.MicSen), o.Clone,          0xFF};
        break;
    case 4:
        PutText(r, 0, o.BeginTx, 16, false);
        break;
    case 5:
        PutText(r, 0, o.EndTx, 16, false);
        break;
    case 6: {
        const TScan &sc = s.Scan;
        const TTackFun &t = s.TackFun;
        r[0] = Low8(sc.Priority);
        if (sc.PriorChan != 0) r[1] = Low8(sc.PriorChan);
        r[2] = Low8((sc.LookA - 500) / 50 + 1);
        r[3] = Low8((sc.LookB - 500) / 50 + 1);
        r[4] = Low8(sc.Revert);
        PutLe16(r, 5, sc.Dropout);
        PutLe16(r, 7, sc.TxDwell);
        const int tack[] = {t.CloseSelf, t.VolShow,  t.Radioliset,
                            t.Poorlset,  t.OpenShow, t.FrqStep};
        for (int i = 0; i < 6; ++i)
            r[std::size_t(10 + i)] = Low8(tack[i]);
        break;
    }
    case 7: {
        const TFleet &f = s.Fleet;
        r[0] = Low8(f.Fleet - 99);
        PutLe16(r, 1, f.ID - 999);
        PutLe16(r, 3, f.Data);
        r[5] = Low8(f.BaudRate);
        PutLe16(r, 6, f.Msg);
        r[8] = f.Ptt;
        if (all.ChannelCount == 16) {
            PackMap(all.ChannelUsedMap, 0, 16, r, 12);
            PackMap(all.ScanAddMap, 0, 16, r, 14);
        }
        break;
    }
    case 11:
        r[8] = 'P';
        PutText(r, 9, all.ModelCode, 4, true);
        r[13] = Low8(FrqList().BandToIndex(all.BandText));
        r[14] = 0xF8;
        break;
    case 12:
    case 13:
        for (int e = 0; e < 4; ++e) {
            const int k = (n - 12) * 4 + e;
            if (!EncodeGroupEntry(r, 3 * e, s.Fleet.ListFleet[std::size_t(k)],
                                  s.Fleet.ListID[std::size_t(k)]))
                return std::nullopt;
        }
        break;
    case 15:
        PutText(r, 0, d.StunCode, 10, false);
        r[10] = Low8(d.StunType);
        break;
    default:
        if (n >= 16 && n <= 23) {
            const QString &code = d.AutoDialCode[std::size_t(n - 16)];
            if (!code.isEmpty()) PutText(r, 0, code, 16, true);
        } else if (n >= 24 && n <= 31) {
            const std::size_t i = std::size_t(2 * (n - 24));
            const TTestFre &tf = s.TestFre;
            if (!EncodeTestChannel(r, 0, tf.RxFrequency[i], tf.TxFrequency[i]) ||
                !EncodeTestChannel(r, 8, tf.RxFrequency[i + 1], tf.TxFrequency[i + 1]))
                return std::nullopt;
        } else if (n >= 32 && n <= 35) {
            const QString &text = n <= 33 ? s.Other.EMA : s.Other.EMB;
            PutText(r, 0, text.mid((n - 32) % 2 * 16, 16), 16, false);
        }
        // 8, 9, 10 and 14 are reserved and stay empty.
        break;
    }
    return r;
}

TRecord TWriteRead::EncodeChannelMap(int m, const TALL &all) const
{
    TRecord r = EmptyRecord();
    const QString &map = m <= 2 ? all.ChannelUsedMap : all.ScanAddMap;
    PackMap(map, (m - 1) % 2 * 128, 128, r, 0);
    return r;
}

void TWriteRead::DecodeSettings(int n, const TRecord &r, TSettings &s, TALL &all,
                                Source source) const
{
    TOpFea &o = s.OpFea;
    TCDTMF &d = s.CDTMF;
    switch (n) {
    case 1: {
        d.Speed = r[0];
        d.DigitTime = r[1];
        d.DigitDelay = (int(r[2]) - 10) / 5;
        d.Tone = r[3];
        d.DCode = r[4];
        d.Side = r[5];
        d.GroupCode = 0;
        for (int i = 1; i < 7; ++i)
            if (r[6] == quint8(kGroupCodes[i])) d.GroupCode = i;
        d.AutoRset = r[7];
        d.CallAlert = r[8];
        d.Transpond = r[9];
        d.ClearTran = r[10];
        s.Other.PF1 = r[13] == 0xFF ? 0 : r[13] + 1;
        s.Other.PF2 = r[14] == 0xFF ? 0 : r[14] + 1;
        break;
    }
    case 2:
        d.IDCode = TrimLow(GetText(r, 0, 10, false));
        o.Scrambler = r[12];
        o.Scramblerbak = r[13];
        o.Voice = r[15];
        break;
    case 3: {
        int *ints[] = {&o.Tot, &o.TotPre, &o.RSPTTID, &o.PTType, &o.Sqlevel};
        for (int i = 0; i < 5; ++i)
            *ints[i] = r[std::size_t(i)];
        o.BaterySave = r[5];
        o.Beep = r[6];
        o.CancelOpration = r[7];
        o.VoxInhibit = r[8];
        o.VoxFun = r[9];
        o.VoxLevel = r[10];
        o.VoxDeay = r[11];
        o.VoxTone = r[12];
        o.MicSen = r[13];
        o.Clone = r[14];
        break;
    }
    case 4:
        o.BeginTx = GetText(r, 0, 16, true);
        break;
    case 5:
        o.EndTx = GetText(r, 0, 16, true);
        break;
    case 6: {
        TScan &sc = s.Scan;
        TTackFun &t = s.TackFun;
        sc.Priority = r[0];
        sc.PriorChan = r[1] == 0xFF ? 0 : r[1];
        sc.LookA = (int(r[2]) - 1) * 50 + 500;
        sc.LookB = (int(r[3]) - 1) * 50 + 500;
        sc.Revert = r[4];
        sc.Dropout = GetLe16(r, 5);
        sc.TxDwell = GetLe16(r, 7);
        auto upTo = [](int v, int max, int otherwise) { return v > max ? otherwise : v; };
        t.CloseSelf = upTo(r[10], 15, 0);
        t.VolShow = upTo(r[11], 1, 0);
        t.Radioliset = upTo(r[12], 1, 1);
        t.Poorlset = upTo(r[13], 3, 0);
        t.OpenShow = upTo(r[14], 2, 0);
        t.FrqStep = upTo(r[15], 6, 0);
        break;
    }
    case 7: {
        TFleet &f = s.Fleet;
        f.Fleet = r[0] + 99;
        f.ID = GetLe16(r, 1) + 999;
        f.Data = GetLe16(r, 3);
        f.BaudRate = r[5];
        f.Msg = GetLe16(r, 6);
        f.Ptt = r[8];
        if (all.ChannelCount == 16) {
            all.ChannelUsedMap = UnpackMap(r, 12, 2);
            all.ScanAddMap = UnpackMap(r, 14, 2);
        }
        break;
    }
    case 11:
        if (source == Source::DataFile) {
            all.ModelCode = TrimLow(GetText(r, 9, 4, false));
            all.SetBand(FrqList().IndexToBand(r[13]));
        }
        break;
    case 12:
    case 13:
        for (int e = 0; e < 4; ++e) {
            const std::size_t k = std::size_t((n - 12) * 4 + e);
            DecodeGroupEntry(r, 3 * e, s.Fleet.ListFleet[k], s.Fleet.ListID[k]);
        }
        break;
    case 15:
        d.StunCode = TrimLow(GetText(r, 0, 10, true));
        d.StunType = r[10];
        break;
    default:
        if (n >= 16 && n <= 23) {
            d.AutoDialCode[std::size_t(n - 16)] = TrimLow(GetText(r, 0, 16, true));
        } else if (n >= 24 && n <= 31) {
            const std::size_t i = std::size_t(2 * (n - 24));
            TTestFre &tf = s.TestFre;
            tf.RxFrequency[i] = DecodeTestFrequency(r, 0);
            tf.TxFrequency[i] = DecodeTestFrequency(r, 4);
            tf.RxFrequency[i + 1] = DecodeTestFrequency(r, 8);
            tf.TxFrequency[i + 1] = DecodeTestFrequency(r, 12);
        } else if (n >= 32 && n <= 35) {
            // The halves arrive in order: the first half starts the text, the second adds.
            QString &text = n <= 33 ? s.Other.EMA : s.Other.EMB;
            const QString part = GetText(r, 0, 16, true);
            text = (n % 2 == 0) ? part : text + part;
        }
        break;
    }
}
