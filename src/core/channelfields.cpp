/*
 * Builds the single table of channel fields from chained setter calls and derives everything else
 * from it: the table's column count, the printed columns, channel comparison, a cell's text and
 * the texts of each language. Entries with a width come first and are the columns, numbered from 1
 * with the channel number at 1. TChannelTexts is indexed like the table, so the built-in texts
 * hold one item list per field, empty for non-list fields. ChannelTexts lays a language file's
 * texts over that built-in set, key by key.
 */
#include "channelfields.h"

#include "tappsettings.h"
#include "tinifile.h"
#include "tones.h"

#include "tsysinfo.h"
#include <algorithm>

namespace
{

// Decodes each UTF-8 literal into a QString, keeping the given order, which is the item index a
// record stores.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

// The common start of every entry. The other parts keep their defaults until a later chained step
// sets them.
TChannelField Field(const char *name, TChannelFieldKind kind, const char *caption)
{
    TChannelField f;
    f.name = name;
    f.kind = kind;
    f.caption = caption;
    return f;
}

// A field chosen from a list; the editors offer, and a record keeps, every item.
TChannelField List(const char *name, const char *caption, const char *dropDown,
                   const QStringList &items, int TChannel::*member)
{
    TChannelField f = Field(name, TChannelFieldKind::List, caption).DropDown(dropDown);
    f.items = items;
    f.member = member;
    // Both counts start at the number of items. Offers and Keeps may change them afterwards, as
    // the SpUnmute entry does with 3 and 5 against its six items.
    f.listCount = f.holdCount = int(items.size());
    return f;
}

} // namespace

TChannelField &TChannelField::DropDown(const char *objectName)
{
    dropDown = objectName;
    return *this;
}

TChannelField &TChannelField::Column(int leastWidth, TColumnAlign align)
{
    width = leastWidth;
    alignment = align;
    return *this;
}

TChannelField &TChannelField::Printed()
{
    printed = true;
    return *this;
}

TChannelField &TChannelField::Offers(int count)
{
    listCount = count;
    return *this;
}

TChannelField &TChannelField::Keeps(int count)
{
    holdCount = count;
    return *this;
}

TChannelField &TChannelField::At(int byte)
{
    // A frequency or tone has no bit range: shift and width stay 0, and its encoding from `byte`
    // fixes how many bytes it takes.
    record = {byte, 0, 0};
    return *this;
}

TChannelField &TChannelField::Bits(int byte, int shift, int width)
{
    record = {byte, shift, width};
    return *this;
}

TChannelField &TChannelField::Editor(int row, int column)
{
    // Giving a place also marks the field as shown by the editors. An entry without this call
    // stays out of them.
    editor.shown = true;
    editor.row = row;
    editor.column = column;
    return *this;
}

TChannelField &TChannelField::EditorCheck(int row, int column, const char *check,
                                          const char *companion)
{
    Editor(row, column);
    editor.check = check;
    editor.companion = companion;
    return *this;
}

TChannelField &TChannelField::EditorLabel(const char *caption)
{
    editor.label = caption;
    return *this;
}

TChannelField &TChannelField::Tag(int tag)
{
    editor.tag = tag;
    return *this;
}

const std::vector<TChannelField> &ChannelFields()
{
    using K = TChannelFieldKind;
    using A = TColumnAlign;
    using C = TChannel;
    // Built once, on the first call, and returned by reference, so the pointers FindChannelField
    // hands out stay valid. The order of the entries is part of the contract: the columns come
    // first in table order, and TChannelTexts and the column numbers index into this order.
    static const std::vector<TChannelField> fields = {
        Field("Channel", K::Number, "信道编号").Column(75, A::Centre),
        Field("RxFrequency", K::RxFrequency, "接收频率").Column(80, A::Right).Printed().At(0),
        Field("TxFrequency", K::TxFrequency, "发射频率").Column(80, A::Right).Printed().At(4),
        Field("RxTone", K::RxTone, "QT/DQT解码")
            .DropDown("cbQT")
            .Column(70, A::Right)
            .Printed()
            .At(8)
            .Editor(0, 0)
            .Tag(-3), // only the none word of the tone list is a word
        Field("TxTone", K::TxTone, "QT/DQT编码")
            .DropDown("cbDQT")
            .Column(70, A::Right)
            .Printed()
            .At(10)
            .Editor(0, 1)
            .Tag(-3), // the same
        List("TxPower", "发射功率", "cbfsgl", Texts({"低", "高"}), &C::TxPower)
            .Column(65, A::Centre)
            .Printed()
            .Bits(13, 5, 1)
            .Editor(2, 0),
        List("Bandwidth", "宽/窄", "cbkz", Texts({"窄带", "宽带"}), &C::Bandwidth)
            .Column(65, A::Centre)
            .Printed()
            .Bits(13, 4, 1)
            .Editor(2, 1)
            .EditorLabel("宽带/窄带"),
        List("ScanAdd", "扫描添加", "cbHave", Texts({"无", "有"}), &C::ScanAdd)
            .Column(65, A::Centre)
            .Printed()
            .Bits(13, 3, 1)
            .EditorCheck(6, 0, "chsmtj", "cbsmtj"),
        List("OptionalSignalling", "可选信令", "cbkxxl", Texts({"无", "DTMF", "MSK"}),
             &C::OptionalSignalling)
            .Column(75, A::Centre)
            .Printed()
            .Bits(12, 1, 2)
            .Editor(1, 0),
        List("PttId", "PTT ID", "cbPTT",
             Texts({"关", "自身", "分组表1", "分组表2", "分组表3", "分组表4", "分组表5", "分组表6",
                    "分组表7", "分组表8"}),
             &C::PttId)
            .Column(75, A::Centre)
            .Printed()
            .Bits(14, 0, 4)
            .Editor(3, 1),
        List("BusyLockout", "繁忙信道锁定", "cbfmsd", Texts({"无", "载波", "QT/DQT", "可选信令"}),
             &C::BusyLockout)
            .Column(85, A::Centre)
            .Bits(12, 3, 2)
            .Editor(3, 0),
        // Radios keep 3 and 4 here although the editor offers three entries.
        List("SpUnmute", "SP不静音", "cbSp", SpeakerUnmuteItems(), &C::SpUnmute)
            .Offers(3)
            .Keeps(5)
            .Bits(12, 5, 3)
            .Editor(1, 1),
        List("AutoDialMemory", "自动拨号存储器", "cbzdcc",
             Texts({"1", "2", "3", "4", "5", "6", "7", "8"}), &C::AutoDialMemory)
            .Bits(15, 0, 3)
            .Editor(4, 0)
            .Tag(-2), // memory numbers are the same in every language
        List("BeatShift", "拍频偏移", "cbpppy", Texts({"否", "是"}), &C::BeatShift)
            .Bits(13, 6, 1)
            .EditorCheck(6, 1, "chpppy", "cbpppy"),
        List("Compander", "压扩器", "cbykq", Texts({"否", "是"}), &C::Compander)
            .Bits(12, 0, 1)
            .EditorCheck(6, 2, "chykq", "cbykq"),
        List("ScramblerCode", "扰频选择", "cbDQTbc", Texts({"关", "1", "2", "3", "4"}),
             &C::ScramblerCode)
            .Bits(15, 4, 4)
            .Editor(4, 1)
            .Tag(-3), // of the scrambler codes only "off" is a word
        List("Emergency", "求救信号", "cbglbc", Texts({"关", "开"}), &C::Emergency)
            .Bits(14, 4, 4)
            .Editor(5, 0),
    };
    return fields;
}

int ChannelColumnCount()
{
    // The columns lead the table; the first field without a width is the first editor-only one.
    static const int count = int(std::find_if(ChannelFields().cbegin(), ChannelFields().cend(),
                                              [](const TChannelField &f) { return f.width == 0; }) -
                                 ChannelFields().cbegin());
    // Counted once. The first entry without a width is SpUnmute, the twelfth entry, so the table
    // has 11 columns, from Channel to BusyLockout.
    return count;
}

const TChannelField &ChannelColumn(int column)
{
    // Column 1 is entry 0. at() throws std::out_of_range outside the vector, while a number past
    // ChannelColumnCount still reaches an editor-only field.
    return ChannelFields().at(std::size_t(column - 1));
}

QVector<int> PrintedChannelColumns()
{
    QVector<int> columns;
    for (int column = 1; column <= ChannelColumnCount(); ++column)
        if (ChannelColumn(column).printed) columns << column;
    return columns;
}

// The channel is compared field by field through the table, so that a field cannot be left
// out of the comparison: an edit of it would look like no edit and be dropped.
bool TChannel::operator==(const TChannel &o) const
{
    for (const TChannelField &f : ChannelFields()) {
        bool same = true;
        switch (f.kind) {
        case TChannelFieldKind::Number: // the channel's place, not a value it holds
            break;
        case TChannelFieldKind::RxFrequency:
            same = RxFrequency == o.RxFrequency;
            break;
        case TChannelFieldKind::TxFrequency:
            same = TxFrequency == o.TxFrequency;
            break;
        case TChannelFieldKind::RxTone:
            same = RxTone == o.RxTone;
            break;
        case TChannelFieldKind::TxTone:
            same = TxTone == o.TxTone;
            break;
        case TChannelFieldKind::List:
            // Reads through the member pointer on both channels. Each List entry sets `member`,
            // and the List kind is only ever given through List.
            same = this->*f.member == o.*f.member;
            break;
        }
        if (!same) return false;
    }
    return true;
}

const TChannelField *FindChannelField(const char *name)
{
    // qstrcmp compares the texts, not the pointers, so a name built elsewhere still finds its
    // entry.
    for (const TChannelField &f : ChannelFields())
        if (qstrcmp(f.name, name) == 0) return &f;
    return nullptr;
}

QString TChannelTexts::CellText(int n, const TChannel &c, int column) const
{
    const TChannelField &f = ChannelColumn(column);
    // A channel with no tone shows this language's none text rather than TTone's own text.
    auto tone = [this](const TTone &t) { return t.isNone() ? noneText : t.Text(); };
    switch (f.kind) {
    case TChannelFieldKind::Number:
        return QString::number(n);
    case TChannelFieldKind::RxFrequency:
        return FormatFrequency(c.RxFrequency);
    case TChannelFieldKind::TxFrequency:
        // TxFrequency is optional; without one, the cell is empty.
        return c.TxFrequency ? FormatFrequency(*c.TxFrequency) : QString();
    case TChannelFieldKind::RxTone:
        return tone(c.RxTone);
    case TChannelFieldKind::TxTone:
        return tone(c.TxTone);
    case TChannelFieldKind::List:
        // column - 1 is also the field's index, since the columns are the table's first entries.
        // An index past the item list gives an empty text.
        return ItemText(column - 1, c.*f.member);
    }
    return QString();
}

TChannelTexts BuiltInChannelTexts()
{
    TChannelTexts texts;
    // Captions exist only for the columns, while items gets one list per field. As a result,
    // captions is shorter than items.
    for (int column = 1; column <= ChannelColumnCount(); ++column)
        texts.captions << QString::fromUtf8(ChannelColumn(column).caption);
    // The none text is the tone list's first item. value(0) gives an empty text if that list is
    // empty.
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
    // A key is the name, a dot and an index, with the built-in text as the default. For example,
    // "AColText.0" is the caption of column 1 and "cbfsgl.1" is TxPower's second item.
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
        // Non-list columns have no items. Since the loop stops at the last column, editor-only
        // lists such as SpUnmute keep their built-in texts here.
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
    // The built-in texts take the place of the first listed name, which the loop skips, so entry i
    // here matches name i of the list.
    QVector<TChannelTexts> languages{BuiltInChannelTexts()};
    const QStringList names = LanguageFileNames(settings.SysInfoFile());
    for (int i = 1; i < names.size(); ++i)
        languages << ChannelTexts(
            TIniFile(TAppPaths::LanguageFile(settings.ProgramPath, names.at(i))));
    return languages;
}

QStringList SpeakerUnmuteItems()
{
    // Six items, of which the editors offer the first three and a record keeps five (see the
    // SpUnmute entry).
    return Texts({"载波", "载波+可选信令", "载波或可选信令", "QT/DQT", "QT/DQT+可选信令",
                  "QT/DQT或可选信令"});
}
