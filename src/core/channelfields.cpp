#include "channelfields.h"

#include "tappsettings.h"
#include "tinifile.h"
#include "tones.h"

#include "tsysinfo.h"
#include <algorithm>

namespace
{

QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

} // namespace

const std::vector<TChannelField> &ChannelFields()
{
    using K = TChannelFieldKind;
    using A = TColumnAlign;
    static const std::vector<TChannelField> fields = {
        {"Channel", K::Number, "信道编号", nullptr, 75, A::Centre, {}, nullptr, 0, 0},
        {"RxFrequency", K::RxFrequency, "接收频率", nullptr, 80, A::Right, {}, nullptr, 0, 0},
        {"TxFrequency", K::TxFrequency, "发射频率", nullptr, 80, A::Right, {}, nullptr, 0, 0},
        {"RxTone", K::RxTone, "QT/DQT解码", "cbQT", 70, A::Right, {}, nullptr, 0, 0},
        {"TxTone", K::TxTone, "QT/DQT编码", "cbDQT", 70, A::Right, {}, nullptr, 0, 0},
        {"TxPower", K::List, "发射功率", "cbfsgl", 65, A::Centre, Texts({"低", "高"}),
         &TChannel::TxPower, 2, 2},
        {"Bandwidth", K::List, "宽/窄", "cbkz", 65, A::Centre, Texts({"窄带", "宽带"}),
         &TChannel::Bandwidth, 2, 2},
        {"ScanAdd", K::List, "扫描添加", "cbHave", 65, A::Centre, Texts({"无", "有"}),
         &TChannel::ScanAdd, 2, 2},
        {"OptionalSignalling", K::List, "可选信令", "cbkxxl", 75, A::Centre,
         Texts({"无", "DTMF", "MSK"}), &TChannel::OptionalSignalling, 3, 3},
        {"PttId", K::List, "PTT ID", "cbPTT", 75, A::Centre,
         Texts({"关", "自身", "分组表1", "分组表2", "分组表3", "分组表4", "分组表5", "分组表6",
                "分组表7", "分组表8"}),
         &TChannel::PttId, 10, 10},
        {"BusyLockout", K::List, "繁忙信道锁定", "cbfmsd", 85, A::Centre,
         Texts({"无", "载波", "QT/DQT", "可选信令"}), &TChannel::BusyLockout, 4, 4},
        // Radios keep 3 and 4 here although the editor offers three entries.
        {"SpUnmute", K::List, "SP不静音", "cbSp", 0, A::Left, SpeakerUnmuteItems(),
         &TChannel::SpUnmute, 3, 5},
        {"AutoDialMemory", K::List, "自动拨号存储器", "cbzdcc", 0, A::Left,
         Texts({"1", "2", "3", "4", "5", "6", "7", "8"}), &TChannel::AutoDialMemory, 8, 8},
        {"BeatShift", K::List, "拍频偏移", "cbpppy", 0, A::Left, Texts({"否", "是"}),
         &TChannel::BeatShift, 2, 2},
        {"Compander", K::List, "压扩器", "cbykq", 0, A::Left, Texts({"否", "是"}),
         &TChannel::Compander, 2, 2},
        {"ScramblerCode", K::List, "扰频选择", "cbDQTbc", 0, A::Left,
         Texts({"关", "1", "2", "3", "4"}), &TChannel::ScramblerCode, 5, 5},
        {"Emergency", K::List, "求救信号", "cbglbc", 0, A::Left, Texts({"关", "开"}),
         &TChannel::Emergency, 2, 2},
    };
    return fields;
}

int ChannelColumnCount()
{
    // The columns lead the table; the first field without a width is the first editor-only one.
    static const int count = int(std::find_if(ChannelFields().cbegin(), ChannelFields().cend(),
                                              [](const TChannelField &f) { return f.width == 0; }) -
                                 ChannelFields().cbegin());
    return count;
}

const TChannelField &ChannelColumn(int column)
{
    return ChannelFields().at(std::size_t(column - 1));
}

const TChannelField *FindChannelField(const char *name)
{
    for (const TChannelField &f : ChannelFields())
        if (qstrcmp(f.name, name) == 0) return &f;
    return nullptr;
}

QString TChannelTexts::CellText(int n, const TChannel &c, int column) const
{
    const TChannelField &f = ChannelColumn(column);
    auto tone = [this](const TTone &t) { return t.isNone() ? noneText : t.Text(); };
    switch (f.kind) {
    case TChannelFieldKind::Number:
        return QString::number(n);
    case TChannelFieldKind::RxFrequency:
        return FormatFrequency(c.RxFrequency);
    case TChannelFieldKind::TxFrequency:
        return c.TxFrequency ? FormatFrequency(*c.TxFrequency) : QString();
    case TChannelFieldKind::RxTone:
        return tone(c.RxTone);
    case TChannelFieldKind::TxTone:
        return tone(c.TxTone);
    case TChannelFieldKind::List:
        return ItemText(column - 1, c.*f.member);
    }
    return QString();
}

TChannelTexts BuiltInChannelTexts()
{
    TChannelTexts texts;
    for (int column = 1; column <= ChannelColumnCount(); ++column)
        texts.captions << QString::fromUtf8(ChannelColumn(column).caption);
    texts.noneText = ToneList().value(0);
    for (const TChannelField &f : ChannelFields())
        texts.items << f.items;
    return texts;
}

TChannelTexts ChannelTexts(const TIniFile &languageFile)
{
    TChannelTexts texts = BuiltInChannelTexts();
    if (!languageFile.Exists()) return texts;
    const QString section = QStringLiteral("fChInfo");
    auto read = [&](const QString &name, int i, const QString &builtIn) {
        return languageFile.ReadString(section, name + QLatin1Char('.') + QString::number(i),
                                       builtIn);
    };
    for (int c = 0; c < texts.captions.size(); ++c)
        texts.captions[c] = read(QStringLiteral("AColText"), c, texts.captions.at(c));
    texts.noneText = read(QStringLiteral("cbQT"), 0, texts.noneText);
    // Only the table's own lists are in its section; the editors' lists are their own.
    for (int column = 1; column <= ChannelColumnCount(); ++column) {
        const TChannelField &f = ChannelColumn(column);
        if (!f.IsList()) continue;
        QStringList &items = texts.items[column - 1];
        for (int i = 0; i < items.size(); ++i)
            items[i] = read(QLatin1String(f.dropDown), i, items.at(i));
    }
    return texts;
}

TChannelTexts LanguageChannelTexts(const TAppSettings &settings)
{
    // The first language is the built-in one, whatever files lie beside the program.
    if (!settings.Translated()) return BuiltInChannelTexts();
    return ChannelTexts(TIniFile(settings.LanguageFile()));
}

QVector<TChannelTexts> EveryLanguageChannelTexts(const TAppSettings &settings)
{
    QVector<TChannelTexts> languages{BuiltInChannelTexts()};
    const QStringList names = LanguageFileNames(settings.SysInfoFile());
    for (int i = 1; i < names.size(); ++i)
        languages << ChannelTexts(
            TIniFile(TAppPaths::LanguageFile(settings.ProgramPath, names.at(i))));
    return languages;
}

QStringList SpeakerUnmuteItems()
{
    return Texts({"载波", "载波+可选信令", "载波或可选信令", "QT/DQT", "QT/DQT+可选信令",
                  "QT/DQT或可选信令"});
}
