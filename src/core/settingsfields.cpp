/*
 * Declares each settings field once, in a table of forms. Each field or grid column ties a member
 * of TSettings to its dialog control, captions, default and bytes in a numbered settings record.
 * ListField, SpinField and the other builders create a field, and chained setters such as Record,
 * Default and Scaled each return a refined copy. The same table drives the record walk
 * (WalkSettingsFields through WalkField and WalkColumn), the defaults, the range rules and the
 * field visits of each settings object. Declaring a field in a form is therefore what makes it
 * stored, checked and visited.
 */
#include "settingsfields.h"

#include "trecordwalk.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace
{

// The literals are UTF-8, so each is decoded with fromUtf8.
QStringList Items(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

// "first", then from..to with a unit: "无", "1小时".."15小时".
QStringList NumberedItems(const char *first, int from, int to, const char *unit)
{
    QStringList items{QString::fromUtf8(first)};
    for (int n = from; n <= to; ++n)
        items << QString::number(n) + QString::fromUtf8(unit);
    return items;
}

QStringList Steps(int from, int to, int step)
{
    // The list includes to only when it lands on a step: Steps(100, 1000, 50) gives 19 items, from
    // 100 to 1000.
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

TSettingsField Field(TFieldKind kind, const char *name, const char *control, const char *label,
                     const char *caption, TFieldRef ref)
{
    // Only the leading members are given; the remaining members keep their defaults until the
    // chained setters change them.
    TSettingsField f{kind, name, control, label, caption, ref, {}};
    return f;
}

QStringList KeyFunctions()
{
    return Items({"无", "自动拨号", "自身报警", "自身瞬时报警", "监听", "瞬时监听", "扫描",
                  "扰频器", "对方报警", "对方瞬时报警", "求救信号", "报警&求救信号"});
}

template <auto Object, auto Member> TFieldRef M()
{
    // Shorthand for a reference to member Member of the settings object Object, so the form tables
    // stay readable.
    return SettingsMember<Object, Member>();
}

} // namespace

int TSettingsField::Number(const TSettings &s) const
{
    // Reading only: the references are written for the window's storing.
    TSettings &at = const_cast<TSettings &>(s);
    // A numeric reference wins over a flag reference, and a field with neither reads as 0.
    return ref.number ? ref.number(at) : ref.flag ? int(ref.flag(at)) : 0;
}

QString TSettingsField::Text(const TSettings &s) const
{
    // A field without a text reference reads as an empty string.
    return ref.text ? ref.text(const_cast<TSettings &>(s)) : QString();
}

TSettingsField TSettingsField::Fixed() const
{
    // Each setter changes a copy and returns it, so a declaration can chain several in one
    // expression without touching the field it starts from.
    TSettingsField f = *this;
    f.fixedItems = true;
    return f;
}

TSettingsField TSettingsField::ItemsOf(const char *source) const
{
    TSettingsField f = *this;
    f.itemSource = source;
    return f;
}

TSettingsField TSettingsField::Scaled(int factor) const
{
    TSettingsField f = *this;
    f.scale = factor;
    return f;
}

TSettingsField TSettingsField::InColumn(TReportColumn column) const
{
    TSettingsField f = *this;
    f.report = column;
    return f;
}

TSettingsField TSettingsField::Unit(const char *labelName, const char *builtIn) const
{
    TSettingsField f = *this;
    f.unitLabel = labelName;
    f.unitCaption = builtIn;
    return f;
}

TSettingsField TSettingsField::Record(int n, int at, TRecordCodec codec) const
{
    TSettingsField f = *this;
    // n is the settings record number, at is the byte offset inside it, and codec says how the
    // value is packed there.
    f.record.record = n;
    f.record.at = at;
    f.record.codec = codec;
    return f;
}

TSettingsField TSettingsField::Place(const char *name) const
{
    TSettingsField f = *this;
    f.record.place = name;
    return f;
}

TSettingsField TSettingsField::Default(int value) const
{
    TSettingsField f = *this;
    f.defaultNumber = value;
    return f;
}

TSettingsField TSettingsField::Default(const char *text) const
{
    TSettingsField f = *this;
    f.defaultText = text;
    return f;
}

TSettingsField TSettingsField::Fallback(int value) const
{
    TSettingsField f = *this;
    f.fallback = value;
    return f;
}

TIntRule TSettingsField::IntRule() const
{
    using K = TRecordCodec::Kind;
    const TRecordCodec &c = record.codec;
    // Only list fields have a list count; other kinds pass 0, so they never get a list range.
    const int listCount = kind == TFieldKind::List ? int(items.size()) : 0;
    // The values the bytes carry: those the encoder stores without losing them to the byte's
    // or the word's width (a step truncates toward zero, as the encoder does).
    int low = 0, high = 255;
    switch (c.kind) {
    case K::Byte:
        // The stored byte is value + a: Fleet's Byte(-99) accepts 99..354, and a plain Byte
        // accepts 0..255.
        low = -c.a;
        high = 255 - c.a;
        break;
    case K::ListByte:
        high = listCount - 1;
        break;
    case K::UnsetByte: // 0 is the unset byte, which no other value may take
        // UnsetByte(-1) gives 0..255, while UnsetByte(0) gives 0..254, keeping 255 out of reach.
        low = std::min(0, -c.a);
        high = 254 - c.a;
        break;
    case K::Scaled: // value * a + b within 0..255
        // Integer division keeps both bounds inside the byte, however a and b divide.
        low = -(c.b / c.a);
        high = (255 - c.b) / c.a;
        break;
    case K::Steps: {
        // min and step are turned into stored units first, as WalkField passes them. For example,
        // base 500, step 50 and a = 1 give 500 − 50 − 49 = 401 up to 500 + 254×50 + 49 = 13249.
        // The step − 1 slack admits values that truncate onto a byte.
        const int base = min / scale, step = this->step / scale;
        low = base - c.a * step - (step - 1);
        high = base + (255 - c.a) * step + (step - 1);
        break;
    }
    case K::Code:
        // a counts the codes, so the stored value is an index from 0 to a − 1.
        high = c.a - 1;
        break;
    case K::Word:
        low = -c.a;
        // ID's Word(-999) accepts 999..66534.
        high = 65535 - c.a;
        break;
    default:
        break;
    }
    TIntRule rule{low, high, std::nullopt, listCount};
    // The range's third value is the fallback when one is set, otherwise the default, so Msg gets
    // 15 rather than its default 10.
    const int otherwise = fallback.value_or(defaultNumber);
    // Spin bounds are divided by scale: Tot's 15..600 seconds become 1..40 stored units.
    if (kind == TFieldKind::Spin) rule.range = TRange{min / scale, max / scale, otherwise};
    // A list needs a range only where its bytes carry values the list does not offer.
    else if (listCount > 0 && (low < 0 || high > listCount - 1))
        rule.range = TRange{0, listCount - 1, otherwise};
    return rule;
}

TTextRule TSettingsField::TextRule() const
{
    // For text codecs, a holds flag bits rather than a number, and each bit is copied into its own
    // rule member.
    const int slot = record.codec.a;
    TTextRule rule = TTextRule::Text(maxLength, slot & Codec::Trimmed, slot & Codec::DropsFF);
    rule.padBlanks = slot & Codec::Padded;
    rule.emptyUnset = slot & Codec::EmptyUnset;
    return rule;
}

TSettingsField ListField(const char *name, const char *control, const char *label,
                         const char *caption, TFieldRef ref, QStringList items)
{
    TSettingsField f = Field(TFieldKind::List, name, control, label, caption, ref);
    f.items = std::move(items);
    return f;
}

TSettingsField SpinField(const char *name, const char *control, const char *label,
                         const char *caption, TFieldRef ref, int min, int max, int step)
{
    TSettingsField f = Field(TFieldKind::Spin, name, control, label, caption, ref);
    f.min = min;
    f.max = max;
    f.step = step;
    return f;
}

TSettingsField CheckField(const char *name, const char *control, const char *caption, TFieldRef ref)
{
    return Field(TFieldKind::Check, name, control, nullptr, caption, ref);
}

TSettingsField TextField(const char *name, const char *control, const char *label,
                         const char *caption, TFieldRef ref, int maxLength, TKeySet keys,
                         bool upperCase)
{
    TSettingsField f = Field(TFieldKind::Text, name, control, label, caption, ref);
    f.maxLength = maxLength;
    f.keys = keys;
    f.upperCase = upperCase;
    return f;
}

TSettingsField NumberField(const char *name, const char *control, const char *label,
                           const char *caption, TFieldRef ref, int maxLength)
{
    TSettingsField f = Field(TFieldKind::Number, name, control, label, caption, ref);
    f.maxLength = maxLength;
    return f;
}

TSettingsColumn ListColumn(const char *name, const char *caption, TFieldRef ref, TTextRule rule,
                           TRecordPart record)
{
    return TSettingsColumn{name, caption, ref, rule, record};
}

const TSettingsField &TSettingsForm::Field(const char *control) const
{
    // A missing control name is a programming error: qFatal stops the program instead of returning
    // some other field.
    for (const TSettingsField &f : fields)
        if (std::strcmp(f.control, control) == 0) return f;
    qFatal("%s has no field %s", name, control);
}

const char *TSettingsForm::PageCaption(const char *page) const
{
    // Same rule as Field: an unknown page name stops the program.
    for (const TSettingsPage &p : pages)
        if (std::strcmp(p.name, page) == 0) return p.caption;
    qFatal("%s has no page %s", name, page);
}

QStringList TSettingsForm::GridCaptions() const
{
    QStringList captions;
    for (const TSettingsColumn &c : grid)
        captions << QString::fromUtf8(c.caption);
    return captions;
}

// The time-out timer is kept in units of 15 seconds and shown in seconds.
constexpr int kTotUnit = 15;
// A PTT code fills a whole 16-byte record. A DTMF code takes ten bytes, which leaves StunType room
// at byte 10 of the stun record.
constexpr int kPttCodeLength = 16;
constexpr int kDtmfCodeLength = 10;

// The byte for each item of the group-code list, in list order; the first, 0x00, goes with the
// first item. Its size is passed as the code count.
const char kGroupCodes[] = {0x00, 'A', 'B', 'C', 'D', '#', '*'};
// The stun code and its type share a record and are told as one.
const char kStun[] = "TCDTMF.StunCode/StunType";

// Group-list entries 4(n - 12)..4(n - 12) + 3 in records 12 and 13, 3 bytes each.
void WalkGroupList(TRecordWalk &w, int n, TSettings &s)
{
    // Any other record is none of this walk's business; it is offered every record because the
    // walk declares no record of its own.
    if (n != 12 && n != 13) return;
    const int first = (n - 12) * 4;
    // Names is called only while locating, so plain reads and writes skip building the string.
    if (w.Locating())
        w.Names(QStringLiteral("TFleet.ListFleet/ListID[%1..%2]").arg(first).arg(first + 3));
    for (int e = 0; e < 4; ++e) {
        const std::size_t k = std::size_t(first + e);
        // Entry e of the record takes bytes 3e..3e+2, holding fleet and ID together.
        w.GroupEntry(3 * e, s.Fleet.ListFleet[k], s.Fleet.ListID[k]);
    }
}

// Two test channels in each of records 24..31, 8 bytes each.
void WalkTestChannels(TRecordWalk &w, int n, TSettings &s)
{
    if (n < 24 || n > 31) return;
    TTestFre &tf = s.TestFre;
    for (int half = 0; half < 2; ++half) {
        // Record 24 holds test channels 0 and 1, and record 31 holds channels 14 and 15.
        const std::size_t i = std::size_t(2 * (n - 24) + half);
        if (w.Locating()) w.Names(QStringLiteral("TTestFre.RxFrequency/TxFrequency[%1]").arg(i));
        w.TestChannel(8 * half, tf.RxFrequency[i], tf.TxFrequency[i]);
    }
}

const TSettingsForm &OptionsForm()
{
    using S = TSettings;
    // Built once on first call and kept for the whole run, so the pointers that SettingsForms and
    // EntriesOf keep into it stay valid. Tot's Default(4) is in stored units, 4 × 15 = 60 seconds.
    // The fields fill record 3 bytes 0..14 and the spare bytes of records 1 and 2 that the DTMF
    // form leaves. The side keys reuse the key-function texts but name their own place, TOther,
    // because they belong to another settings object.
    static const TSettingsForm form{
        "fCanSel",
        "可选功能",
        1,
        {
            SpinField("Tot", "seTot", "lbTot", "超时定时器(TOT)[秒]", M<&S::OpFea, &TOpFea::Tot>(),
                      kTotUnit, 40 * kTotUnit, kTotUnit)
                .Scaled(kTotUnit)
                .Record(3, 0, Codec::Byte())
                .Default(4),
            SpinField("TotPre", "seTotPre", "lbTotPre", "超时定时器预警[秒]",
                      M<&S::OpFea, &TOpFea::TotPre>(), 0, 100, 1)
                .Record(3, 1, Codec::Byte()),
            SpinField("Sqlevel", "seSqlevel", "lbSqlevel", "静噪电平",
                      M<&S::OpFea, &TOpFea::Sqlevel>(), 0, 9, 1)
                .Record(3, 4, Codec::Byte())
                .Default(5),
            ListField("MicSen", "cbMicSen", "lbMicSen", "麦克风灵敏度",
                      M<&S::OpFea, &TOpFea::MicSen>(), Items({"常规", "高"}))
                .Record(3, 13, Codec::Byte()),
            CheckField("BaterySave", "chBaterySave", "电池省电",
                       M<&S::OpFea, &TOpFea::BaterySave>())
                .Record(3, 5, Codec::Flag())
                .Default(1),
            CheckField("Beep", "chBeep", "哔音", M<&S::OpFea, &TOpFea::Beep>())
                .Record(3, 6, Codec::Flag())
                .Default(1),
            ListField("Voice", "cbVoice", "lbVoice", "语音通知", M<&S::OpFea, &TOpFea::Voice>(),
                      Items({"关", "中文", "英文"}))
                .Record(2, 15, Codec::Byte())
                .Default(1),
            CheckField("Scrambler", "chScrambler", "扰频器激活", M<&S::OpFea, &TOpFea::Scrambler>())
                .Record(2, 12, Codec::Bool()),
            CheckField("Scramblerbak", "chScramblerbak", "扰频器备份",
                       M<&S::OpFea, &TOpFea::Scramblerbak>())
                .Record(2, 13, Codec::Bool()),
            ListField("PTType", "cbPTType", "lbPTType", "PTT ID类型",
                      M<&S::OpFea, &TOpFea::PTType>(), Items({"DTMF(双音多频)", "MSK(分组同步)"}))
                .Record(3, 3, Codec::Byte()),
            ListField("RSPTTID", "cbRSPTTID", "lbRSPTTID", "PTT ID",
                      M<&S::OpFea, &TOpFea::RSPTTID>(), Items({"发射开始", "发射结束", "两者"}))
                .Record(3, 2, Codec::Byte()),
            TextField("BeginTx", "edBeginTx", "lbBeginTx", "发射开始",
                      M<&S::OpFea, &TOpFea::BeginTx>(), kPttCodeLength, TKeySet::Dtmf, true)
                .Record(4, 0, Codec::Text(Codec::DropsFF)),
            TextField("EndTx", "edEndTx", "lbEndTx", "发射结束", M<&S::OpFea, &TOpFea::EndTx>(),
                      kPttCodeLength, TKeySet::Dtmf, true)
                .Record(5, 0, Codec::Text(Codec::DropsFF)),
            CheckField("VoxFun", "chVoxFun", "VOX功能", M<&S::OpFea, &TOpFea::VoxFun>())
                .Record(3, 9, Codec::Flag()),
            SpinField("VoxLevel", "seVoxLevel", "lbVoxLevel", "VOX增益电平",
                      M<&S::OpFea, &TOpFea::VoxLevel>(), 0, 10, 1)
                .Record(3, 10, Codec::Byte())
                .Default(5),
            ListField("VoxDeay", "cbVoxDeay", "lbVoxDeay", "VOX延迟时间[秒]",
                      M<&S::OpFea, &TOpFea::VoxDeay>(),
                      Items({"0.3", "0.5", "1.0", "1.5", "2.0", "3.0"}))
                .Record(3, 11, Codec::Byte())
                .Default(1),
            CheckField("CancelOpration", "chCancelOpration", "取消操作",
                       M<&S::OpFea, &TOpFea::CancelOpration>())
                .Record(3, 7, Codec::Flag()),
            CheckField("VoxInhibit", "chVoxInhibit", "接收时禁止VOX",
                       M<&S::OpFea, &TOpFea::VoxInhibit>())
                .Record(3, 8, Codec::Flag()),
            CheckField("VoxTone", "chVoxTone", "VOX可进行音调", M<&S::OpFea, &TOpFea::VoxTone>())
                .Record(3, 12, Codec::Flag()),
            CheckField("Clone", "chClone", "复制模式", M<&S::OpFea, &TOpFea::Clone>())
                .Record(3, 14, Codec::Flag()),
            // Both side-key lists show the items of the key-function list, which carries
            // their translation.
            ListField("PF1", "cbPF1", "lbPF1", "侧键1", M<&S::Other, &TOther::PF1>(),
                      KeyFunctions())
                .ItemsOf("KeyList")
                .Record(1, 13, Codec::UnsetByte(-1))
                .Place("TOther.PF1")
                .Default(5),
            ListField("PF2", "cbPF2", "lbPF2", "侧键2", M<&S::Other, &TOther::PF2>(),
                      KeyFunctions())
                .ItemsOf("KeyList")
                .Record(1, 14, Codec::UnsetByte(-1))
                .Place("TOther.PF2")
                .Default(5),
        },
        {},
        {},
    };
    return form;
}

const TSettingsForm &AdditionalFunctionsForm()
{
    using S = TSettings;
    // Every field here is a ListByte in record 6, bytes 10..15, so IntRule gives them no extra
    // range. FrqStep also shows its unit label.
    static const TSettingsForm form{
        "fTackFun",
        "附加功能",
        10,
        {
            ListField("CloseSelf", "cbCloseSelf", "lbCloseSelf", "自动关机",
                      M<&S::TackFun, &TTackFun::CloseSelf>(), NumberedItems("无", 1, 15, "小时"))
                .Record(6, 10, Codec::ListByte(0)),
            ListField("VolShow", "cbVolShow", "lbVolShow", "实时电压显示",
                      M<&S::TackFun, &TTackFun::VolShow>(), Items({"关", "开"}))
                .Record(6, 11, Codec::ListByte(0)),
            ListField("Radioliset", "cbRadioliset", "lbRadioliset", "收音机启动时监听设置",
                      M<&S::TackFun, &TTackFun::Radioliset>(), Items({"关闭监听", "开启监听"}))
                .Record(6, 12, Codec::ListByte(1))
                .Default(1),
            ListField("Poorlset", "cbPoorlset", "lbPoorlset", "背光灯设置",
                      M<&S::TackFun, &TTackFun::Poorlset>(),
                      Items({"关闭", "按键延时点亮", "瞬时点亮", "持续点亮"}))
                .Record(6, 13, Codec::ListByte(0)),
            ListField("OpenShow", "cbOpenShow", "lbOpenShow", "开机信息显示方式",
                      M<&S::TackFun, &TTackFun::OpenShow>(),
                      Items({"正常开机", "显示电压开机", "显示问候语开机"}))
                .Record(6, 14, Codec::ListByte(0)),
            ListField("FrqStep", "cbFrqStep", "lbFrqStep", "频率步进值",
                      M<&S::TackFun, &TTackFun::FrqStep>(),
                      Items({"5", "6.25", "10", "12.5", "25", "50", "100"}))
                .Fixed()
                .Unit("lbKHz", "KHz")
                .Record(6, 15, Codec::ListByte(0)),
        },
        {},
        {},
    };
    return form;
}

const TSettingsForm &ScanForm()
{
    using S = TSettings;
    // Record 6 bytes 0..8: byte fields at 0..4, then Dropout and TxDwell as 16-bit words at 5..6
    // and 7..8. Bytes 10..15 of the same record belong to the additional-functions form. LookA and
    // LookB are stored as steps from their minimum rather than as raw milliseconds.
    static const TSettingsForm form{
        "fScanInfo",
        "扫描信息",
        3,
        {
            ListField("Priority", "cbPriority", "lbPriority", "优先",
                      M<&S::Scan, &TScan::Priority>(), Items({"无", "固定", "选定"}))
                .Record(6, 0, Codec::Byte()),
            NumberField("PriorChan", "edPriorChan", "lbPriorChan", "优先信道",
                        M<&S::Scan, &TScan::PriorChan>(), 16)
                .Record(6, 1, Codec::UnsetByte(0)),
            SpinField("LookA", "seLookA", "lbLookA", "回扫时间A[毫秒]",
                      M<&S::Scan, &TScan::LookA>(), 500, 5000, 50)
                .Record(6, 2, Codec::Steps(1))
                .Default(2000),
            SpinField("LookB", "seLookB", "lbLookB", "回扫时间B[毫秒]",
                      M<&S::Scan, &TScan::LookB>(), 500, 5000, 50)
                .Record(6, 3, Codec::Steps(1))
                .Default(3000),
            ListField("Revert", "cbRevert", "lbRevert", "返回信道", M<&S::Scan, &TScan::Revert>(),
                      Items({"选定", "选定+当前通话", "优先", "优先+当前通话"}))
                .Record(6, 4, Codec::Byte())
                .Default(1),
            SpinField("Dropout", "seDropout", "lbDropout", "扫描接收恢复延迟时间[秒]",
                      M<&S::Scan, &TScan::Dropout>(), 0, 300, 1)
                .Record(6, 5, Codec::Word())
                .Default(3),
            SpinField("TxDwell", "seTxDwell", "lbTxDwell", "扫描发射恢复延迟时间[秒]",
                      M<&S::Scan, &TScan::TxDwell>(), 0, 300, 1)
                .Record(6, 7, Codec::Word())
                .Default(3),
        },
        {},
        {},
    };
    return form;
}

// DTMF takes record 1 bytes 0..10, record 2 bytes 0..9 for the ID code, and record 15 for the stun
// code and type. The options form uses the later bytes of records 1 and 2. Each auto-dial code is
// a column entry in its own record, counting from record 16. DigitDelay keeps its 19 millisecond
// steps as one scaled byte.
const TSettingsForm &DtmfForm()
{
    using S = TSettings;
    using C = TReportColumn;
    // This list is rebuilt on each call but read only while the static form is first built.
    const QStringList times = Items({"0", "100", "500", "1000"});
    // Encoding prints in the first column, decoding in the second.
    static const TSettingsForm form{
        "fDTMF",
        "DTMF(双音多频)",
        4,
        {
            ListField("Speed", "cbSpeed", "lbSpeed", "DTMF 速率[数字/秒]",
                      M<&S::CDTMF, &TCDTMF::Speed>(), Items({"6", "8", "10", "15"}))
                .Fixed()
                .Record(1, 0, Codec::Byte()),
            ListField("DigitTime", "cbDigitTime", "lbDigitTime", "首位数码时间[毫秒]",
                      M<&S::CDTMF, &TCDTMF::DigitTime>(), times)
                .Fixed()
                .Record(1, 1, Codec::Byte()),
            ListField("DigitDelay", "cbDigitDelay", "lbDigitDelay", "首位数码延迟[毫秒]",
                      M<&S::CDTMF, &TCDTMF::DigitDelay>(), Steps(100, 1000, 50))
                .Fixed()
                .Record(1, 2, Codec::Scaled(5, 10)),
            ListField("Tone", "cbTone", "lbTone", "*和#音[毫秒]", M<&S::CDTMF, &TCDTMF::Tone>(),
                      times)
                .Fixed()
                .Record(1, 3, Codec::Byte()),
            ListField("DCode", "cbDCode", "lbDCode", "D 键设定", M<&S::CDTMF, &TCDTMF::DCode>(),
                      NumberedItems("D码", 1, 16, "秒"))
                .Record(1, 4, Codec::Byte()),
            CheckField("Side", "chSide", "DTMF 侧音", M<&S::CDTMF, &TCDTMF::Side>())
                .Record(1, 5, Codec::Bool())
                .Default(1),
            TextField("IDCode", "edIDCode", "lbIDCode", "ID 码", M<&S::CDTMF, &TCDTMF::IDCode>(),
                      kDtmfCodeLength, TKeySet::Dtmf, true)
                .InColumn(C::B)
                .Record(2, 0, Codec::Text(Codec::Padded | Codec::Trimmed))
                .Default("000"),
            ListField("GroupCode", "cbGroupCode", "lbGroupCode", "组呼码",
                      M<&S::CDTMF, &TCDTMF::GroupCode>(),
                      Items({"关", "A", "B", "C", "D", "#", "*"}))
                .InColumn(C::B)
                .Record(1, 6, Codec::Code(kGroupCodes, int(sizeof kGroupCodes))),
            SpinField("AutoRset", "seAutoRset", "lbAutoRset", "自动复位定时器[秒]",
                      M<&S::CDTMF, &TCDTMF::AutoRset>(), 0, 15, 1)
                .InColumn(C::B)
                .Record(1, 7, Codec::Byte())
                .Default(10),
            ListField("CallAlert", "cbCallAlert", "lbCallAlert", "呼叫告警",
                      M<&S::CDTMF, &TCDTMF::CallAlert>(), Items({"常规", "连续", "关"}))
                .InColumn(C::B)
                .Record(1, 8, Codec::Byte())
                .Default(1),
            ListField("Transpond", "cbTranspond", "lbTranspond", "自动应答",
                      M<&S::CDTMF, &TCDTMF::Transpond>(), Items({"关", "告警", "ID码"}))
                .InColumn(C::B)
                .Record(1, 9, Codec::Byte()),
            CheckField("ClearTran", "chClearTran", "清除自动应答",
                       M<&S::CDTMF, &TCDTMF::ClearTran>())
                .InColumn(C::B)
                .Record(1, 10, Codec::Bool()),
            TextField("StunCode", "edStunCode", "lbStunCode", "遥毙码",
                      M<&S::CDTMF, &TCDTMF::StunCode>(), kDtmfCodeLength, TKeySet::Dtmf, true)
                .InColumn(C::B)
                .Record(15, 0, Codec::Text(Codec::Trimmed | Codec::DropsFF))
                .Place(kStun),
            ListField("StunType", "cbStunType", "lbStunType", "遥毙类型",
                      M<&S::CDTMF, &TCDTMF::StunType>(), Items({"TX Inhibit", "TX/RX Inhibit"}))
                .InColumn(C::B)
                .Record(15, 10, Codec::Byte())
                .Place(kStun),
        },
        {{"tsEncode", "编码"}, {"tsDecode", "解码"}, {"tsAutoDial", "自动拨号存储器"}},
        {{nullptr, "编号"},
         ListColumn("AutoDialCode", "自动拨号存储器", M<&S::CDTMF, &TCDTMF::AutoDialCode>(),
                    TTextRule::Text(16, true, true),
                    {16, 0,
                     Codec::TextEach(Codec::Padded | Codec::Trimmed | Codec::DropsFF |
                                     Codec::EmptyUnset)})},
    };
    return form;
}

const TSettingsForm &MskForm()
{
    using S = TSettings;
    // Record 7 holds the own fleet and ID and the timing fields, with words at bytes 1, 3 and 6.
    // The group list lives in records 12 and 13 through WalkGroupList. The ListID column has no
    // record part because that walk writes both halves of each entry. Fleet's spin counts in steps
    // of 15 from 100, and its Byte(-99) offset fits 349 into a byte.
    static const TSettingsForm form{
        "fFleetSync",
        "MSK(分组同步码)",
        5,
        {
            SpinField("Fleet", "seFleet", "lbFleet", "分组(自身)", M<&S::Fleet, &TFleet::Fleet>(),
                      100, 349, 15)
                .Record(7, 0, Codec::Byte(-99))
                .Default(100),
            SpinField("ID", "seID", "lbID", "ID(自身)", M<&S::Fleet, &TFleet::ID>(), 1000, 4999, 1)
                .Record(7, 1, Codec::Word(-999))
                .Default(1000),
            ListField("BaudRate", "cbBaudRate", "lbBaudRate", "分组同步波特率(bps)",
                      M<&S::Fleet, &TFleet::BaudRate>(), Items({"1200", "2400"}))
                .Fixed()
                .Record(7, 5, Codec::Byte()),
            SpinField("Data", "seData", "lbData", "数据发射调制延迟时间[毫秒]",
                      M<&S::Fleet, &TFleet::Data>(), 0, 6000, 1)
                .Record(7, 3, Codec::Word())
                .Default(400),
            SpinField("Msg", "seMsg", "lbMsg", "信息模式定时器[秒]", M<&S::Fleet, &TFleet::Msg>(),
                      0, 300, 15)
                .Record(7, 6, Codec::Word())
                .Default(10)
                .Fallback(15),
            CheckField("Ptt", "chPtt", "PTT ID 侧音", M<&S::Fleet, &TFleet::Ptt>())
                .Record(7, 8, Codec::Flag())
                .Default(1),
        },
        {{"tsFleetSync", "分组同步"}, {"tsGroupList", "分组表"}},
        {{nullptr, "编号"},
         ListColumn("ListFleet", "分组", M<&S::Fleet, &TFleet::ListFleet>(),
                    TTextRule::Of(TTextRule::Kind::FleetNumber),
                    {0, 0, {}, nullptr, WalkGroupList}),
         // Walked with ListFleet: an entry keeps both halves in one place.
         ListColumn("ListID", "ID", M<&S::Fleet, &TFleet::ListID>(),
                    TTextRule::Of(TTextRule::Kind::FleetId), {})},
    };
    return form;
}

const TSettingsForm &TestFrequencyForm()
{
    using S = TSettings;
    // Like times in the DTMF form, this is read only when the static form is first built.
    const TTextRule frequency = TTextRule::Of(TTextRule::Kind::Frequency);
    static const TSettingsForm form{
        "fTestFrequency",
        "测试频率",
        6,
        {},
        {},
        {{nullptr, "信道"},
         ListColumn("RxFrequency", "接收[MHz]", M<&S::TestFre, &TTestFre::RxFrequency>(), frequency,
                    {0, 0, {}, nullptr, WalkTestChannels}),
         // Walked with RxFrequency: a test channel keeps both in one place.
         ListColumn("TxFrequency", "发射[MHz]", M<&S::TestFre, &TTestFre::TxFrequency>(), frequency,
                    {})},
    };
    return form;
}

const TSettingsForm &EmbeddedMessageForm()
{
    using S = TSettings;
    // Each 32-character message spans two records through TextParts, 16 per record: EMA uses
    // records 32 and 33, and EMB uses 34 and 35, the last settings record. They are left out of
    // the report columns.
    static const TSettingsForm form{
        "fEmbeddedMessage",
        "嵌入信息",
        0,
        {
            TextField("EMA", "edEMA", nullptr, nullptr, M<&S::Other, &TOther::EMA>(), 32,
                      TKeySet::Message, false)
                .InColumn(TReportColumn::None)
                .Record(32, 0, Codec::TextParts()),
            TextField("EMB", "edEMB", nullptr, nullptr, M<&S::Other, &TOther::EMB>(), 32,
                      TKeySet::Message, false)
                .InColumn(TReportColumn::None)
                .Record(34, 0, Codec::TextParts()),
        },
        {},
        {},
    };
    return form;
}

const QVector<const TSettingsForm *> &SettingsForms()
{
    // This order is the table order for every walk, visit and default pass. A form absent from
    // this list is not walked, visited or defaulted by this file.
    static const QVector<const TSettingsForm *> forms{
        &OptionsForm(),       &AdditionalFunctionsForm(), &ScanForm(), &DtmfForm(), &MskForm(),
        &TestFrequencyForm(), &EmbeddedMessageForm(),
    };
    return forms;
}

const char *SettingsObjectName(const std::type_info &type)
{
    // Built once by enumerating a default TSettings and pairing each object's type with its name.
    // A type that is not a settings object gets an empty name.
    static const auto names = [] {
        QVector<std::pair<const std::type_info *, const char *>> list;
        TSettings s;
        ForEachSettingsObject(s, [&list](const char *name, auto &object) {
            list.append({&typeid(object), name});
        });
        return list;
    }();
    for (const auto &[t, name] : names)
        if (*t == type) return name;
    return "";
}

namespace
{

QString PlaceOf(const TRecordPart &part, const TFieldRef &ref, const char *name)
{
    // An explicit place wins. Otherwise a text field is named object.field, and other fields are
    // named by their object alone.
    if (part.place) return QLatin1String(part.place);
    const QString object = QLatin1String(SettingsObjectName(*ref.owner));
    return ref.text ? object + QLatin1Char('.') + QLatin1String(name) : object;
}

void WalkField(const TSettingsField &f, int n, TRecordWalk &w, TSettings &s)
{
    using K = TRecordCodec::Kind;
    const TRecordPart &part = f.record;
    const TRecordCodec &c = part.codec;
    // A field with its own walk hands the whole record to it; the codec is not consulted.
    if (part.walk) return part.walk(w, n, s);
    if (c.kind == K::TextParts) {
        // Records needed for the text: 32 characters give (32 + 15) / 16 = 2.
        const int parts = (f.maxLength + 15) / 16;
        if (n < part.record || n >= part.record + parts) return;
        if (w.Locating()) w.Names(PlaceOf(part, f.ref, f.name));
        // Record part.record + k carries characters 16k..16k+15 of the text.
        w.TextPart(part.at, f.ref.text(s), (n - part.record) * 16, 16);
        return;
    }
    // Apart from TextParts, a field touches only the single record n equal to its own.
    if (c.kind == K::None || n != part.record) return;
    if (w.Locating()) w.Names(PlaceOf(part, f.ref, f.name));
    // Numeric codecs read through ref.number, Flag and Bool through ref.flag, and Text through
    // ref.text.
    switch (c.kind) {
    case K::Byte:
        return w.Byte(part.at, f.ref.number(s), c.a);
    case K::ListByte:
        return w.ByteUpTo(part.at, f.ref.number(s), int(f.items.size()) - 1, c.a);
    case K::UnsetByte:
        return w.UnsetByte(part.at, f.ref.number(s), c.a);
    case K::Scaled:
        return w.Scaled(part.at, f.ref.number(s), c.a, c.b);
    case K::Steps:
        // min and step go in stored units, the same values IntRule uses for this codec.
        return w.Steps(part.at, f.ref.number(s), f.min / f.scale, f.step / f.scale, c.a);
    case K::Code:
        return w.Code(part.at, f.ref.number(s), c.codes, c.a);
    case K::Word:
        return w.Word(part.at, f.ref.number(s), c.a);
    case K::Flag:
        return w.Flag(part.at, f.ref.flag(s));
    case K::Bool:
        return w.Bool(part.at, f.ref.flag(s));
    case K::Text:
        return w.Text(part.at, f.ref.text(s), f.maxLength, f.TextRule());
    default:
        // Any other codec kind, such as the column codec TextEach, stops the program.
        qFatal("%s: no such record codec for a field", f.name);
    }
}

void WalkColumn(const TSettingsColumn &col, int n, TRecordWalk &w, TSettings &s)
{
    const TRecordPart &part = col.record;
    // As with fields, a column's own walk decides which records it touches.
    if (part.walk) return part.walk(w, n, s);
    if (part.codec.kind != TRecordCodec::Kind::TextEach) return;
    const int i = n - part.record;
    // Entry i lives in record part.record + i; for example, auto-dial entry 3 is in record 19.
    // Records outside the column's count do nothing.
    if (i < 0 || i >= col.ref.count) return;
    if (w.Locating())
        w.Names(QStringLiteral("%1.%2[%3]")
                    .arg(QLatin1String(SettingsObjectName(*col.ref.owner)), QLatin1String(col.name))
                    .arg(i));
    TTextRule rule = col.rule;
    // Padding and empty-unset come from the codec bits and override the column's own rule.
    rule.padBlanks = part.codec.a & Codec::Padded;
    rule.emptyUnset = part.codec.a & Codec::EmptyUnset;
    w.Text(part.at, col.ref.textsIn(col.ref.object(s))[i], rule.maxLength, rule);
}

// The declared fields of one settings object, in table order.
template <class F, class G> void ForEachDeclared(const std::type_info &owner, F &&field, G &&column)
{
    // Declarations are matched by owner type, so one object's fields can spread over several
    // forms: TOther's side keys are in the options form and its messages in the embedded-message
    // form. Unnamed grid columns, such as the numbering column, are skipped.
    for (const TSettingsForm *form : SettingsForms()) {
        for (const TSettingsField &f : form->fields)
            if (*f.ref.owner == owner) field(f);
        for (const TSettingsColumn &c : form->grid)
            if (c.name && *c.ref.owner == owner) column(c);
    }
}

template <class T> void VisitDeclared(T &object, TFieldVisitor &v)
{
    ForEachDeclared(
        typeid(T),
        [&](const TSettingsField &f) {
            // The reference decides the call: number first, then flag, otherwise text.
            if (f.ref.numberIn)
                v.Int(f.name, f.ref.numberIn(&object), f.IntRule());
            else if (f.ref.flagIn)
                v.Flag(f.name, f.ref.flagIn(&object));
            else
                v.Text(f.name, f.ref.textIn(&object), f.TextRule());
        },
        [&](const TSettingsColumn &c) {
            // A column is visited as one list of count texts with the column's rule.
            v.TextList(c.name, c.ref.textsIn(&object), c.ref.count, c.rule);
        });
}

template <class T> void SetDeclaredDefaults(T &object)
{
    ForEachDeclared(
        typeid(T),
        [&](const TSettingsField &f) {
            // Numbers and flags both take defaultNumber, the flag narrowed to a byte. Text fields
            // take defaultText, and every grid entry is cleared.
            if (f.ref.numberIn)
                f.ref.numberIn(&object) = f.defaultNumber;
            else if (f.ref.flagIn)
                f.ref.flagIn(&object) = quint8(f.defaultNumber);
            else
                f.ref.textIn(&object) = QString::fromUtf8(f.defaultText);
        },
        [&](const TSettingsColumn &c) {
            for (int i = 0; i < c.ref.count; ++i)
                c.ref.textsIn(&object)[i] = QString();
        });
}

template <class T> void ValidateDeclared(T &object)
{
    // Validation is just a visit with a TRangeValidator, so it checks exactly the rules
    // VisitDeclared hands out.
    TRangeValidator v;
    VisitDeclared(object, v);
}

} // namespace

namespace
{

// The declarations that take bytes of one record, in table order.
struct TRecordEntries {
    // Pointers into the static form tables, which live as long as the program.
    std::vector<const TSettingsField *> fields;
    std::vector<const TSettingsColumn *> columns;
};

// The records a declaration takes bytes of; a walk of its own may take any.
std::pair<int, int> RecordsOf(const TRecordPart &part, int count)
{
    constexpr int kAny = std::numeric_limits<int>::max();
    // A walked declaration may touch any record, so it spans the whole int range and EntriesOf
    // clamps it to the table.
    if (part.walk) return {std::numeric_limits<int>::min(), kAny};
    return {part.record, part.record + count - 1};
}

// A record is walked once for every record a file or a radio holds, so each walk visits only
// the declarations of its own record rather than the whole table. Records outside the table
// (none a layout has) fall back to the whole table, which then touches nothing.
const TRecordEntries *EntriesOf(int n)
{
    // Built once: each declaration is added to every record it can touch, clamped to 0..63. A
    // walked declaration lands in all 64 records and then picks its own records inside the walk.
    static const std::vector<TRecordEntries> byRecord = [] {
        constexpr int kRecords = 64;
        std::vector<TRecordEntries> table(kRecords);
        for (const TSettingsForm *form : SettingsForms()) {
            for (const TSettingsField &f : form->fields) {
                const auto kind = f.record.codec.kind;
                // A field with neither a codec nor a walk touches no record and is left out.
                if (kind == TRecordCodec::Kind::None && !f.record.walk) continue;
                // A TextParts field spans as many records as its length needs; every other field
                // takes one.
                const int count =
                    kind == TRecordCodec::Kind::TextParts ? (f.maxLength + 15) / 16 : 1;
                const auto [first, last] = RecordsOf(f.record, count);
                for (int r = std::max(first, 0); r <= last && r < kRecords; ++r)
                    table[std::size_t(r)].fields.push_back(&f);
            }
            for (const TSettingsColumn &c : form->grid) {
                if (!c.name) continue;
                const bool each = c.record.codec.kind == TRecordCodec::Kind::TextEach;
                // A column with neither TextEach nor a walk, such as ListID or TxFrequency, is
                // written by its partner's walk and needs no entry.
                if (!each && !c.record.walk) continue;
                const auto [first, last] = RecordsOf(c.record, each ? c.ref.count : 1);
                for (int r = std::max(first, 0); r <= last && r < kRecords; ++r)
                    table[std::size_t(r)].columns.push_back(&c);
            }
        }
        return table;
    }();
    // Records outside 0..63 get nullptr, which sends WalkSettingsFields to the full-table walk.
    return n >= 0 && n < int(byRecord.size()) ? &byRecord[std::size_t(n)] : nullptr;
}

} // namespace

void WalkSettingsFields(int n, TRecordWalk &w, TSettings &s)
{
    // Within a record, fields are walked before columns, each in table order, matching the
    // fallback below.
    if (const TRecordEntries *entries = EntriesOf(n)) {
        for (const TSettingsField *f : entries->fields)
            WalkField(*f, n, w, s);
        for (const TSettingsColumn *c : entries->columns)
            WalkColumn(*c, n, w, s);
        return;
    }
    // Fallback for records outside the index: it visits every declaration, and each one checks the
    // record number itself.
    for (const TSettingsForm *form : SettingsForms()) {
        for (const TSettingsField &f : form->fields)
            WalkField(f, n, w, s);
        for (const TSettingsColumn &c : form->grid)
            if (c.name) WalkColumn(c, n, w, s);
    }
}

// The settings objects' own walks, defaults and ranges, all from the declarations above.

void TOpFea::SetDefaults()
{
    // The defaults are the Default() values declared in the forms for this object's type.
    SetDeclaredDefaults(*this);
}
void TOpFea::Validate()
{
    // Checks the ranges that IntRule and TextRule derive from the declarations.
    ValidateDeclared(*this);
}
void TOpFea::Visit(TFieldVisitor &v)
{
    VisitDeclared(*this, v);
}

void TScan::SetDefaults()
{
    SetDeclaredDefaults(*this);
}
void TScan::Validate()
{
    ValidateDeclared(*this);
}
void TScan::Visit(TFieldVisitor &v)
{
    VisitDeclared(*this, v);
}

void TCDTMF::SetDefaults()
{
    SetDeclaredDefaults(*this);
}
void TCDTMF::Validate()
{
    ValidateDeclared(*this);
}
void TCDTMF::Visit(TFieldVisitor &v)
{
    VisitDeclared(*this, v);
}

void TFleet::SetDefaults()
{
    SetDeclaredDefaults(*this);
}
void TFleet::Validate()
{
    ValidateDeclared(*this);
}
void TFleet::Visit(TFieldVisitor &v)
{
    VisitDeclared(*this, v);
}

void TOther::SetDefaults()
{
    SetDeclaredDefaults(*this);
}
void TOther::Validate()
{
    ValidateDeclared(*this);
}
void TOther::Visit(TFieldVisitor &v)
{
    VisitDeclared(*this, v);
}

void TTackFun::SetDefaults()
{
    SetDeclaredDefaults(*this);
}
void TTackFun::Validate()
{
    ValidateDeclared(*this);
}
void TTackFun::Visit(TFieldVisitor &v)
{
    VisitDeclared(*this, v);
}

// The test channels' defaults are the model's own (ttestfre.cpp).
void TTestFre::Visit(TFieldVisitor &v)
{
    // Only the two test-frequency columns are declared for this object, so each is visited as one
    // list of texts.
    VisitDeclared(*this, v);
}
