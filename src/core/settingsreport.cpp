#include "settingsreport.h"

#include "fieldutils.h"
#include "tdocument.h"
#include "tinifile.h"
#include "tlanguage.h"
#include "tsysinfo.h"

#include <algorithm>

TFormTexts::TFormTexts(const TIniFile *languageFile, const QString &form)
    : m_ini(languageFile && languageFile->Exists() ? languageFile : nullptr), m_form(form)
{
}

QString TFormTexts::Caption(const QString &name, const QString &builtIn) const
{
    return m_ini ? m_ini->ReadString(m_form, name + QLatin1String(".Caption"), builtIn) : builtIn;
}

QString TFormTexts::Item(const QString &name, int index, const QString &builtIn) const
{
    return m_ini ? m_ini->ReadString(m_form, name + QLatin1Char('.') + QString::number(index),
                                     builtIn)
                 : builtIn;
}

namespace
{

QStringList Items(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

QStringList NumberedItems(const QString &first, int from, int to, const QString &unit)
{
    QStringList items{first};
    for (int n = from; n <= to; ++n)
        items << QString::number(n) + unit;
    return items;
}

// Whether a language changes the items of a list: numeric lists are values, not words.
enum class TItems { Translated, Fixed };

// One report group: its rows carry the group's number and the window's title.
class TGroup
{
public:
    TGroup(QVector<TReportRow> &rows, const TIniFile *ini, const char *form, int typeId,
           const char *title, const TLanguage &lang)
        : m_rows(rows), m_texts(ini, QLatin1String(form)), m_typeId(typeId),
          m_title(m_texts.Title(QString::fromUtf8(title))), m_lang(lang)
    {
    }

    const TFormTexts &Texts() const { return m_texts; }

    void Row(const QString &aField, const QString &aValue, const QString &bField = {},
             const QString &bValue = {})
    {
        m_rows << TReportRow{m_typeId, m_title, aField, aValue, bField, bValue};
    }

    QString Caption(const char *name, const char *builtIn) const
    {
        return m_texts.Caption(QLatin1String(name), QString::fromUtf8(builtIn));
    }
    // What a list shows for `index`: nothing when the index is not one of its items.
    QString Pick(const char *name, const QStringList &items, int index,
                 TItems kind = TItems::Translated) const
    {
        if (index < 0 || index >= items.size()) return QString();
        return kind == TItems::Fixed ? items[index]
                                     : m_texts.Item(QLatin1String(name), index, items[index]);
    }
    // A number box shows its value held within its range.
    static QString Number(int value, int min, int max)
    {
        return QString::number(std::clamp(value, min, max));
    }
    QString Switch(int value) const { return value != 0 ? m_lang.Open : m_lang.Close; }

private:
    QVector<TReportRow> &m_rows;
    TFormTexts m_texts;
    int m_typeId;
    QString m_title;
    const TLanguage &m_lang;
};

// The time-out timer is kept in units of 15 seconds and shown in seconds.
constexpr int kTotUnit = 15;

const char *const kKeyFunctions[] = {
    "无",   "自动拨号", "自身报警", "自身瞬时报警", "监听",     "瞬时监听",
    "扫描", "扰频器",   "对方报警", "对方瞬时报警", "求救信号", "报警&求救信号",
};

void AddOptions(TGroup &g, const TOpFea &o, const TOther &other)
{
    auto check = [&g](const char *name, const char *caption, int value) {
        g.Row(g.Caption(name, caption), g.Switch(value));
    };
    g.Row(g.Caption("lbTot", "超时定时器(TOT)[秒]"),
          TGroup::Number(o.Tot * kTotUnit, kTotUnit, 40 * kTotUnit));
    g.Row(g.Caption("lbTotPre", "超时定时器预警[秒]"), TGroup::Number(o.TotPre, 0, 100));
    g.Row(g.Caption("lbSqlevel", "静噪电平"), TGroup::Number(o.Sqlevel, 0, 9));
    g.Row(g.Caption("lbMicSen", "麦克风灵敏度"),
          g.Pick("cbMicSen", Items({"常规", "高"}), o.MicSen));
    check("chBaterySave", "电池省电", o.BaterySave);
    check("chBeep", "哔音", o.Beep);
    g.Row(g.Caption("lbVoice", "语音通知"),
          g.Pick("cbVoice", Items({"关", "中文", "英文"}), o.Voice));
    check("chScrambler", "扰频器激活", o.Scrambler);
    check("chScramblerbak", "扰频器备份", o.Scramblerbak);
    g.Row(g.Caption("lbPTType", "PTT ID类型"),
          g.Pick("cbPTType", Items({"DTMF(双音多频)", "MSK(分组同步)"}), o.PTType));
    g.Row(g.Caption("lbRSPTTID", "PTT ID"),
          g.Pick("cbRSPTTID", Items({"发射开始", "发射结束", "两者"}), o.RSPTTID));
    g.Row(g.Caption("lbBeginTx", "发射开始"),
          ShownKeyText(TKeySet::Dtmf, true, o.BeginTx.left(16)));
    g.Row(g.Caption("lbEndTx", "发射结束"), ShownKeyText(TKeySet::Dtmf, true, o.EndTx.left(16)));
    check("chVoxFun", "VOX功能", o.VoxFun);
    g.Row(g.Caption("lbVoxLevel", "VOX增益电平"), TGroup::Number(o.VoxLevel, 0, 10));
    g.Row(g.Caption("lbVoxDeay", "VOX延迟时间[秒]"),
          g.Pick("cbVoxDeay", Items({"0.3", "0.5", "1.0", "1.5", "2.0", "3.0"}), o.VoxDeay));
    check("chCancelOpration", "取消操作", o.CancelOpration);
    check("chVoxInhibit", "接收时禁止VOX", o.VoxInhibit);
    check("chVoxTone", "VOX可进行音调", o.VoxTone);
    check("chClone", "复制模式", o.Clone);
    // The side-key lists show the items of the key-function list, which carries the
    // translation.
    QStringList keys;
    for (int i = 0; i < int(std::size(kKeyFunctions)); ++i)
        keys << g.Texts().Item(QStringLiteral("KeyList"), i, QString::fromUtf8(kKeyFunctions[i]));
    g.Row(g.Caption("lbPF1", "侧键1"), g.Pick("cbPF1", keys, other.PF1, TItems::Fixed));
    g.Row(g.Caption("lbPF2", "侧键2"), g.Pick("cbPF2", keys, other.PF2, TItems::Fixed));
}

void AddTackFun(TGroup &g, const TTackFun &t)
{
    for (const TTackFunField &field : TackFunFields()) {
        QString value = g.Pick(field.combo, field.items, t.*field.member,
                               field.fixedItems ? TItems::Fixed : TItems::Translated);
        if (field.fixedItems) value += g.Caption("lbKHz", "KHz");
        g.Row(g.Caption(field.label, field.caption), value);
    }
}

void AddScan(TGroup &g, const TScan &sc)
{
    g.Row(g.Caption("lbPriority", "优先"),
          g.Pick("cbPriority", Items({"无", "固定", "选定"}), sc.Priority));
    g.Row(g.Caption("lbPriorChan", "优先信道"),
          sc.PriorChan == 0 ? QString() : QString::number(sc.PriorChan).left(16));
    g.Row(g.Caption("lbLookA", "回扫时间A[毫秒]"), TGroup::Number(sc.LookA, 500, 5000));
    g.Row(g.Caption("lbLookB", "回扫时间B[毫秒]"), TGroup::Number(sc.LookB, 500, 5000));
    g.Row(g.Caption("lbRevert", "返回信道"),
          g.Pick("cbRevert", Items({"选定", "选定+当前通话", "优先", "优先+当前通话"}), sc.Revert));
    g.Row(g.Caption("lbDropout", "扫描接收恢复延迟时间[秒]"), TGroup::Number(sc.Dropout, 0, 300));
    g.Row(g.Caption("lbTxDwell", "扫描发射恢复延迟时间[秒]"), TGroup::Number(sc.TxDwell, 0, 300));
}

QStringList DigitDelayItems()
{
    QStringList items;
    for (int ms = 100; ms <= 1000; ms += 50)
        items << QString::number(ms);
    return items;
}

void AddDtmf(TGroup &g, const TCDTMF &d)
{
    const QString none;
    const QStringList times = Items({"0", "100", "500", "1000"});
    g.Row(g.Caption("tsEncode", "编码"), none, g.Caption("tsDecode", "解码"), none);
    g.Row(g.Caption("lbSpeed", "DTMF 速率[数字/秒]"),
          g.Pick("cbSpeed", Items({"6", "8", "10", "15"}), d.Speed, TItems::Fixed),
          g.Caption("lbIDCode", "ID 码"), ShownKeyText(TKeySet::Dtmf, true, d.IDCode.left(10)));
    g.Row(g.Caption("lbDigitTime", "首位数码时间[毫秒]"),
          g.Pick("cbDigitTime", times, d.DigitTime, TItems::Fixed),
          g.Caption("lbGroupCode", "组呼码"),
          g.Pick("cbGroupCode", Items({"关", "A", "B", "C", "D", "#", "*"}), d.GroupCode));
    g.Row(g.Caption("lbDigitDelay", "首位数码延迟[毫秒]"),
          g.Pick("cbDigitDelay", DigitDelayItems(), d.DigitDelay, TItems::Fixed),
          g.Caption("lbAutoRset", "自动复位定时器[秒]"), TGroup::Number(d.AutoRset, 0, 15));
    g.Row(g.Caption("lbTone", "*和#音[毫秒]"), g.Pick("cbTone", times, d.Tone, TItems::Fixed),
          g.Caption("lbCallAlert", "呼叫告警"),
          g.Pick("cbCallAlert", Items({"常规", "连续", "关"}), d.CallAlert));
    g.Row(g.Caption("lbDCode", "D 键设定"),
          g.Pick("cbDCode", NumberedItems(QStringLiteral("D码"), 1, 16, QStringLiteral("秒")),
                 d.DCode),
          g.Caption("lbTranspond", "自动应答"),
          g.Pick("cbTranspond", Items({"关", "告警", "ID码"}), d.Transpond));
    g.Row(g.Caption("chSide", "DTMF 侧音"), g.Switch(d.Side),
          g.Caption("chClearTran", "清除自动应答"), g.Switch(d.ClearTran));
    g.Row(none, none, g.Caption("lbStunCode", "遥毙码"),
          ShownKeyText(TKeySet::Dtmf, true, d.StunCode.left(10)));
    g.Row(none, none, g.Caption("lbStunType", "遥毙类型"),
          g.Pick("cbStunType", Items({"TX Inhibit", "TX/RX Inhibit"}), d.StunType));
    g.Row(g.Caption("tsAutoDial", "自动拨号存储器"), none);
    const TFormTexts &texts = g.Texts();
    const QString grid = QStringLiteral("gvData");
    g.Row(texts.Column(grid, 0, QStringLiteral("编号")),
          texts.Column(grid, 1, QStringLiteral("自动拨号存储器")));
    for (int n = 0; n < 8; ++n)
        g.Row(QString::number(n + 1), d.AutoDialCode[std::size_t(n)]);
}

void AddMsk(TGroup &g, const TFleet &f, const TLanguage &lang)
{
    g.Row(g.Caption("lbFleet", "分组(自身)"), TGroup::Number(f.Fleet, 100, 349));
    g.Row(g.Caption("lbID", "ID(自身)"), TGroup::Number(f.ID, 1000, 4999));
    g.Row(g.Caption("lbBaudRate", "分组同步波特率(bps)"),
          g.Pick("cbBaudRate", Items({"1200", "2400"}), f.BaudRate, TItems::Fixed));
    g.Row(g.Caption("lbData", "数据发射调制延迟时间[毫秒]"), TGroup::Number(f.Data, 0, 6000));
    g.Row(g.Caption("lbMsg", "信息模式定时器[秒]"), TGroup::Number(f.Msg, 0, 300));
    g.Row(g.Caption("chPtt", "PTT ID 侧音"), g.Switch(f.Ptt));
    g.Row(g.Caption("tsGroupList", "分组表"), QString());
    const TFormTexts &texts = g.Texts();
    const QString grid = QStringLiteral("gvData");
    g.Row(texts.Column(grid, 0, QStringLiteral("编号")),
          texts.Column(grid, 1, QStringLiteral("分组")),
          texts.Column(grid, 2, QStringLiteral("ID")));
    for (int n = 0; n < 8; ++n)
        g.Row(QString::number(n + 1), MskCellFromEntry(f.ListFleet[std::size_t(n)], lang.All),
              MskCellFromEntry(f.ListID[std::size_t(n)], lang.All));
}

void AddTestFrequencies(TGroup &g, const TTestFre &t)
{
    const TFormTexts &texts = g.Texts();
    const QString grid = QStringLiteral("gvData");
    g.Row(texts.Column(grid, 0, QStringLiteral("信道")),
          texts.Column(grid, 1, QStringLiteral("接收[MHz]")),
          texts.Column(grid, 2, QStringLiteral("发射[MHz]")));
    for (int i = 0; i < TTestFre::Count; ++i)
        g.Row(QString::number(i + 1), t.RxFrequency[std::size_t(i)], t.TxFrequency[std::size_t(i)]);
}

} // namespace

QVector<TReportRow> SettingsReportRows(const TDocument &doc, const TLanguage &lang,
                                       const TIniFile *languageFile)
{
    QVector<TReportRow> rows;
    const TSettings &s = doc.Settings;
    {
        TGroup g(rows, languageFile, "fCanSel", 1, "可选功能", lang);
        AddOptions(g, s.OpFea, s.Other);
    }
    {
        TGroup g(rows, languageFile, "fTackFun", 10, "附加功能", lang);
        AddTackFun(g, s.TackFun);
    }
    {
        TGroup g(rows, languageFile, "fScanInfo", 3, "扫描信息", lang);
        AddScan(g, s.Scan);
    }
    {
        TGroup g(rows, languageFile, "fDTMF", 4, "DTMF(双音多频)", lang);
        AddDtmf(g, s.CDTMF);
    }
    {
        TGroup g(rows, languageFile, "fFleetSync", 5, "MSK(分组同步码)", lang);
        AddMsk(g, s.Fleet, lang);
    }
    {
        TGroup g(rows, languageFile, "fTestFrequency", 6, "测试频率", lang);
        AddTestFrequencies(g, s.TestFre);
    }
    return rows;
}

QVector<TReportRow> SettingsReportRows(const TDocument &doc, const TLanguage &lang)
{
    if (doc.All.LanguageIndex <= 0) return SettingsReportRows(doc, lang, nullptr);
    const TIniFile file(TAppPaths::LanguageFile(doc.All.ProgramPath, doc.All.LanguageName));
    return SettingsReportRows(doc, lang, &file);
}
