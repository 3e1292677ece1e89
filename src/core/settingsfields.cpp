#include "settingsfields.h"

#include <cstring>

namespace
{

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
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

TSettingsField Field(TFieldKind kind, const char *name, const char *control, const char *label,
                     const char *caption, TFieldRef ref)
{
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
    return SettingsMember<Object, Member>();
}

} // namespace

int TSettingsField::Number(const TSettings &s) const
{
    // Reading only: the references are written for the window's storing.
    TSettings &at = const_cast<TSettings &>(s);
    return ref.number ? ref.number(at) : ref.flag ? int(ref.flag(at)) : 0;
}

QString TSettingsField::Text(const TSettings &s) const
{
    return ref.text ? ref.text(const_cast<TSettings &>(s)) : QString();
}

TSettingsField TSettingsField::Fixed() const
{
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

const TSettingsField &TSettingsForm::Field(const char *control) const
{
    for (const TSettingsField &f : fields)
        if (std::strcmp(f.control, control) == 0) return f;
    qFatal("%s has no field %s", name, control);
}

const char *TSettingsForm::PageCaption(const char *page) const
{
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
constexpr int kPttCodeLength = 16;
constexpr int kDtmfCodeLength = 10;

const TSettingsForm &OptionsForm()
{
    using S = TSettings;
    static const TSettingsForm form{
        "fCanSel",
        "可选功能",
        1,
        {
            SpinField("Tot", "seTot", "lbTot", "超时定时器(TOT)[秒]", M<&S::OpFea, &TOpFea::Tot>(),
                      kTotUnit, 40 * kTotUnit, kTotUnit)
                .Scaled(kTotUnit),
            SpinField("TotPre", "seTotPre", "lbTotPre", "超时定时器预警[秒]",
                      M<&S::OpFea, &TOpFea::TotPre>(), 0, 100, 1),
            SpinField("Sqlevel", "seSqlevel", "lbSqlevel", "静噪电平",
                      M<&S::OpFea, &TOpFea::Sqlevel>(), 0, 9, 1),
            ListField("MicSen", "cbMicSen", "lbMicSen", "麦克风灵敏度",
                      M<&S::OpFea, &TOpFea::MicSen>(), Items({"常规", "高"})),
            CheckField("BaterySave", "chBaterySave", "电池省电",
                       M<&S::OpFea, &TOpFea::BaterySave>()),
            CheckField("Beep", "chBeep", "哔音", M<&S::OpFea, &TOpFea::Beep>()),
            ListField("Voice", "cbVoice", "lbVoice", "语音通知", M<&S::OpFea, &TOpFea::Voice>(),
                      Items({"关", "中文", "英文"})),
            CheckField("Scrambler", "chScrambler", "扰频器激活",
                       M<&S::OpFea, &TOpFea::Scrambler>()),
            CheckField("Scramblerbak", "chScramblerbak", "扰频器备份",
                       M<&S::OpFea, &TOpFea::Scramblerbak>()),
            ListField("PTType", "cbPTType", "lbPTType", "PTT ID类型",
                      M<&S::OpFea, &TOpFea::PTType>(), Items({"DTMF(双音多频)", "MSK(分组同步)"})),
            ListField("RSPTTID", "cbRSPTTID", "lbRSPTTID", "PTT ID",
                      M<&S::OpFea, &TOpFea::RSPTTID>(), Items({"发射开始", "发射结束", "两者"})),
            TextField("BeginTx", "edBeginTx", "lbBeginTx", "发射开始",
                      M<&S::OpFea, &TOpFea::BeginTx>(), kPttCodeLength, TKeySet::Dtmf, true),
            TextField("EndTx", "edEndTx", "lbEndTx", "发射结束", M<&S::OpFea, &TOpFea::EndTx>(),
                      kPttCodeLength, TKeySet::Dtmf, true),
            CheckField("VoxFun", "chVoxFun", "VOX功能", M<&S::OpFea, &TOpFea::VoxFun>()),
            SpinField("VoxLevel", "seVoxLevel", "lbVoxLevel", "VOX增益电平",
                      M<&S::OpFea, &TOpFea::VoxLevel>(), 0, 10, 1),
            ListField("VoxDeay", "cbVoxDeay", "lbVoxDeay", "VOX延迟时间[秒]",
                      M<&S::OpFea, &TOpFea::VoxDeay>(),
                      Items({"0.3", "0.5", "1.0", "1.5", "2.0", "3.0"})),
            CheckField("CancelOpration", "chCancelOpration", "取消操作",
                       M<&S::OpFea, &TOpFea::CancelOpration>()),
            CheckField("VoxInhibit", "chVoxInhibit", "接收时禁止VOX",
                       M<&S::OpFea, &TOpFea::VoxInhibit>()),
            CheckField("VoxTone", "chVoxTone", "VOX可进行音调", M<&S::OpFea, &TOpFea::VoxTone>()),
            CheckField("Clone", "chClone", "复制模式", M<&S::OpFea, &TOpFea::Clone>()),
            // Both side-key lists show the items of the key-function list, which carries
            // their translation.
            ListField("PF1", "cbPF1", "lbPF1", "侧键1", M<&S::Other, &TOther::PF1>(),
                      KeyFunctions())
                .ItemsOf("KeyList"),
            ListField("PF2", "cbPF2", "lbPF2", "侧键2", M<&S::Other, &TOther::PF2>(),
                      KeyFunctions())
                .ItemsOf("KeyList"),
        },
        {},
        {},
    };
    return form;
}

const TSettingsForm &AdditionalFunctionsForm()
{
    using S = TSettings;
    static const TSettingsForm form{
        "fTackFun",
        "附加功能",
        10,
        {
            ListField("CloseSelf", "cbCloseSelf", "lbCloseSelf", "自动关机",
                      M<&S::TackFun, &TTackFun::CloseSelf>(), NumberedItems("无", 1, 15, "小时")),
            ListField("VolShow", "cbVolShow", "lbVolShow", "实时电压显示",
                      M<&S::TackFun, &TTackFun::VolShow>(), Items({"关", "开"})),
            ListField("Radioliset", "cbRadioliset", "lbRadioliset", "收音机启动时监听设置",
                      M<&S::TackFun, &TTackFun::Radioliset>(), Items({"关闭监听", "开启监听"})),
            ListField("Poorlset", "cbPoorlset", "lbPoorlset", "背光灯设置",
                      M<&S::TackFun, &TTackFun::Poorlset>(),
                      Items({"关闭", "按键延时点亮", "瞬时点亮", "持续点亮"})),
            ListField("OpenShow", "cbOpenShow", "lbOpenShow", "开机信息显示方式",
                      M<&S::TackFun, &TTackFun::OpenShow>(),
                      Items({"正常开机", "显示电压开机", "显示问候语开机"})),
            ListField("FrqStep", "cbFrqStep", "lbFrqStep", "频率步进值",
                      M<&S::TackFun, &TTackFun::FrqStep>(),
                      Items({"5", "6.25", "10", "12.5", "25", "50", "100"}))
                .Fixed()
                .Unit("lbKHz", "KHz"),
        },
        {},
        {},
    };
    return form;
}

const TSettingsForm &ScanForm()
{
    using S = TSettings;
    static const TSettingsForm form{
        "fScanInfo",
        "扫描信息",
        3,
        {
            ListField("Priority", "cbPriority", "lbPriority", "优先",
                      M<&S::Scan, &TScan::Priority>(), Items({"无", "固定", "选定"})),
            NumberField("PriorChan", "edPriorChan", "lbPriorChan", "优先信道",
                        M<&S::Scan, &TScan::PriorChan>(), 16),
            SpinField("LookA", "seLookA", "lbLookA", "回扫时间A[毫秒]",
                      M<&S::Scan, &TScan::LookA>(), 500, 5000, 50),
            SpinField("LookB", "seLookB", "lbLookB", "回扫时间B[毫秒]",
                      M<&S::Scan, &TScan::LookB>(), 500, 5000, 50),
            ListField("Revert", "cbRevert", "lbRevert", "返回信道", M<&S::Scan, &TScan::Revert>(),
                      Items({"选定", "选定+当前通话", "优先", "优先+当前通话"})),
            SpinField("Dropout", "seDropout", "lbDropout", "扫描接收恢复延迟时间[秒]",
                      M<&S::Scan, &TScan::Dropout>(), 0, 300, 1),
            SpinField("TxDwell", "seTxDwell", "lbTxDwell", "扫描发射恢复延迟时间[秒]",
                      M<&S::Scan, &TScan::TxDwell>(), 0, 300, 1),
        },
        {},
        {},
    };
    return form;
}

const TSettingsForm &DtmfForm()
{
    using S = TSettings;
    using C = TReportColumn;
    const QStringList times = Items({"0", "100", "500", "1000"});
    // Encoding prints in the first column, decoding in the second.
    static const TSettingsForm form{
        "fDTMF",
        "DTMF(双音多频)",
        4,
        {
            ListField("Speed", "cbSpeed", "lbSpeed", "DTMF 速率[数字/秒]",
                      M<&S::CDTMF, &TCDTMF::Speed>(), Items({"6", "8", "10", "15"}))
                .Fixed(),
            ListField("DigitTime", "cbDigitTime", "lbDigitTime", "首位数码时间[毫秒]",
                      M<&S::CDTMF, &TCDTMF::DigitTime>(), times)
                .Fixed(),
            ListField("DigitDelay", "cbDigitDelay", "lbDigitDelay", "首位数码延迟[毫秒]",
                      M<&S::CDTMF, &TCDTMF::DigitDelay>(), Steps(100, 1000, 50))
                .Fixed(),
            ListField("Tone", "cbTone", "lbTone", "*和#音[毫秒]", M<&S::CDTMF, &TCDTMF::Tone>(),
                      times)
                .Fixed(),
            ListField("DCode", "cbDCode", "lbDCode", "D 键设定", M<&S::CDTMF, &TCDTMF::DCode>(),
                      NumberedItems("D码", 1, 16, "秒")),
            CheckField("Side", "chSide", "DTMF 侧音", M<&S::CDTMF, &TCDTMF::Side>()),
            TextField("IDCode", "edIDCode", "lbIDCode", "ID 码", M<&S::CDTMF, &TCDTMF::IDCode>(),
                      kDtmfCodeLength, TKeySet::Dtmf, true)
                .InColumn(C::B),
            ListField("GroupCode", "cbGroupCode", "lbGroupCode", "组呼码",
                      M<&S::CDTMF, &TCDTMF::GroupCode>(),
                      Items({"关", "A", "B", "C", "D", "#", "*"}))
                .InColumn(C::B),
            SpinField("AutoRset", "seAutoRset", "lbAutoRset", "自动复位定时器[秒]",
                      M<&S::CDTMF, &TCDTMF::AutoRset>(), 0, 15, 1)
                .InColumn(C::B),
            ListField("CallAlert", "cbCallAlert", "lbCallAlert", "呼叫告警",
                      M<&S::CDTMF, &TCDTMF::CallAlert>(), Items({"常规", "连续", "关"}))
                .InColumn(C::B),
            ListField("Transpond", "cbTranspond", "lbTranspond", "自动应答",
                      M<&S::CDTMF, &TCDTMF::Transpond>(), Items({"关", "告警", "ID码"}))
                .InColumn(C::B),
            CheckField("ClearTran", "chClearTran", "清除自动应答",
                       M<&S::CDTMF, &TCDTMF::ClearTran>())
                .InColumn(C::B),
            TextField("StunCode", "edStunCode", "lbStunCode", "遥毙码",
                      M<&S::CDTMF, &TCDTMF::StunCode>(), kDtmfCodeLength, TKeySet::Dtmf, true)
                .InColumn(C::B),
            ListField("StunType", "cbStunType", "lbStunType", "遥毙类型",
                      M<&S::CDTMF, &TCDTMF::StunType>(), Items({"TX Inhibit", "TX/RX Inhibit"}))
                .InColumn(C::B),
        },
        {{"tsEncode", "编码"}, {"tsDecode", "解码"}, {"tsAutoDial", "自动拨号存储器"}},
        {{nullptr, "编号"}, {"AutoDialCode", "自动拨号存储器"}},
    };
    return form;
}

const TSettingsForm &MskForm()
{
    using S = TSettings;
    static const TSettingsForm form{
        "fFleetSync",
        "MSK(分组同步码)",
        5,
        {
            SpinField("Fleet", "seFleet", "lbFleet", "分组(自身)", M<&S::Fleet, &TFleet::Fleet>(),
                      100, 349, 15),
            SpinField("ID", "seID", "lbID", "ID(自身)", M<&S::Fleet, &TFleet::ID>(), 1000, 4999, 1),
            ListField("BaudRate", "cbBaudRate", "lbBaudRate", "分组同步波特率(bps)",
                      M<&S::Fleet, &TFleet::BaudRate>(), Items({"1200", "2400"}))
                .Fixed(),
            SpinField("Data", "seData", "lbData", "数据发射调制延迟时间[毫秒]",
                      M<&S::Fleet, &TFleet::Data>(), 0, 6000, 1),
            SpinField("Msg", "seMsg", "lbMsg", "信息模式定时器[秒]", M<&S::Fleet, &TFleet::Msg>(),
                      0, 300, 15),
            CheckField("Ptt", "chPtt", "PTT ID 侧音", M<&S::Fleet, &TFleet::Ptt>()),
        },
        {{"tsFleetSync", "分组同步"}, {"tsGroupList", "分组表"}},
        {{nullptr, "编号"}, {"ListFleet", "分组"}, {"ListID", "ID"}},
    };
    return form;
}

const TSettingsForm &TestFrequencyForm()
{
    static const TSettingsForm form{
        "fTestFrequency",
        "测试频率",
        6,
        {},
        {},
        {{nullptr, "信道"}, {"RxFrequency", "接收[MHz]"}, {"TxFrequency", "发射[MHz]"}},
    };
    return form;
}

const TSettingsForm &EmbeddedMessageForm()
{
    using S = TSettings;
    static const TSettingsForm form{
        "fEmbeddedMessage",
        "嵌入信息",
        0,
        {
            TextField("EMA", "edEMA", nullptr, nullptr, M<&S::Other, &TOther::EMA>(), 32,
                      TKeySet::Message, false)
                .InColumn(TReportColumn::None),
            TextField("EMB", "edEMB", nullptr, nullptr, M<&S::Other, &TOther::EMB>(), 32,
                      TKeySet::Message, false)
                .InColumn(TReportColumn::None),
        },
        {},
        {},
    };
    return form;
}

const QVector<const TSettingsForm *> &SettingsForms()
{
    static const QVector<const TSettingsForm *> forms{
        &OptionsForm(),       &AdditionalFunctionsForm(), &ScanForm(), &DtmfForm(), &MskForm(),
        &TestFrequencyForm(), &EmbeddedMessageForm(),
    };
    return forms;
}
