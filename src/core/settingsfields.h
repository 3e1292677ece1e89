#pragma once

#include "fieldutils.h"
#include "fieldvisitor.h"
#include "tsettings.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <type_traits>
#include <typeinfo>
#include <utility>

// Where a field's value lives in the settings: exactly one of number, flag, text and
// texts is set. The same member is reached from the whole settings (number(settings)) or
// from its own object (numberIn(object)), whose type `owner` names.
struct TFieldRef {
    const std::type_info *owner = nullptr;
    void *(*object)(TSettings &) = nullptr;
    int &(*number)(TSettings &) = nullptr;
    quint8 &(*flag)(TSettings &) = nullptr;
    QString &(*text)(TSettings &) = nullptr;
    int &(*numberIn)(void *) = nullptr;
    quint8 &(*flagIn)(void *) = nullptr;
    QString &(*textIn)(void *) = nullptr;
    QString *(*textsIn)(void *) = nullptr; // a list of `count` texts
    int count = 0;
};

template <class T> struct TTextArray : std::false_type {
};
template <std::size_t N> struct TTextArray<std::array<QString, N>> : std::true_type {
    static constexpr int count = int(N);
};

// The member `Member` of the settings object `Object`: SettingsMember<&TSettings::Scan,
// &TScan::LookA>().
template <auto Object, auto Member> TFieldRef SettingsMember()
{
    using TObject = std::remove_reference_t<decltype(std::declval<TSettings &>().*Object)>;
    using TValue = std::remove_reference_t<decltype(std::declval<TObject &>().*Member)>;
    TFieldRef ref;
    ref.owner = &typeid(TObject);
    ref.object = [](TSettings &s) -> void * { return &(s.*Object); };
    auto at = [](TSettings &s) -> TValue & { return (s.*Object).*Member; };
    auto in = [](void *o) -> TValue & { return static_cast<TObject *>(o)->*Member; };
    if constexpr (std::is_same_v<TValue, int>) {
        ref.number = at;
        ref.numberIn = in;
    } else if constexpr (std::is_same_v<TValue, quint8>) {
        ref.flag = at;
        ref.flagIn = in;
    } else if constexpr (std::is_same_v<TValue, QString>) {
        ref.text = at;
        ref.textIn = in;
    } else {
        static_assert(TTextArray<TValue>::value, "an int, a switch, a text or a list of texts");
        ref.textsIn = [](void *o) -> QString * {
            return (static_cast<TObject *>(o)->*Member).data();
        };
        ref.count = TTextArray<TValue>::count;
    }
    return ref;
}

// How a number, a switch or a text sits in its settings record: the bytes it takes and the
// arithmetic between them and the value. Named after the record walk's calls.
struct TRecordCodec {
    enum class Kind {
        None,      // in no record
        Byte,      // value + a
        ListByte,  // a list item; decoding reads a byte beyond the list as a
        UnsetByte, // 0 is 0xFF, any other value + a
        Scaled,    // value * a + b
        Steps,     // (value - min) / step + a, by the box's own range and step
        Code,      // codes[value] of a codes
        Word,      // little-endian value + a
        Flag,      // the byte as it is
        Bool,      // 0 or 1; decoding keeps the byte
        Text,      // maxLength bytes
        TextParts, // 16 characters in each of the records from the first on
        TextEach,  // item i of a list in record first + i
    };
    Kind kind = Kind::None;
    int a = 0, b = 0, c = 0;
    const char *codes = nullptr;
};

namespace Codec
{
inline TRecordCodec Byte(int offset = 0)
{
    return {TRecordCodec::Kind::Byte, offset};
}
inline TRecordCodec ListByte(int otherwise)
{
    return {TRecordCodec::Kind::ListByte, otherwise};
}
inline TRecordCodec UnsetByte(int offset)
{
    return {TRecordCodec::Kind::UnsetByte, offset};
}
inline TRecordCodec Scaled(int factor, int add)
{
    return {TRecordCodec::Kind::Scaled, factor, add};
}
inline TRecordCodec Steps(int first)
{
    return {TRecordCodec::Kind::Steps, first};
}
inline TRecordCodec Code(const char *codes, int count)
{
    return {TRecordCodec::Kind::Code, count, 0, 0, codes};
}
inline TRecordCodec Word(int offset = 0)
{
    return {TRecordCodec::Kind::Word, offset};
}
inline TRecordCodec Flag()
{
    return {TRecordCodec::Kind::Flag};
}
inline TRecordCodec Bool()
{
    return {TRecordCodec::Kind::Bool};
}
// How the text's bytes are kept: TTextRule's flags.
enum TextSlot { Padded = 1, Trimmed = 2, DropsFF = 4, EmptyUnset = 8 };
inline TRecordCodec Text(int slot)
{
    return {TRecordCodec::Kind::Text, slot};
}
inline TRecordCodec TextParts()
{
    return {TRecordCodec::Kind::TextParts, DropsFF};
}
inline TRecordCodec TextEach(int slot)
{
    return {TRecordCodec::Kind::TextEach, slot};
}
} // namespace Codec

class TRecordWalk;
struct TSettingsColumn;

// Where a field sits in the settings records: record `record` (1..35) from byte `at`, by
// `codec`. A field that follows no common rule walks itself: `walk` is called for every
// record and takes the bytes it owns.
struct TRecordPart {
    int record = 0;
    int at = 0;
    TRecordCodec codec = {};
    // How an address in these bytes is told ("TScan", "TOpFea.BeginTx"); nullptr: the
    // object for a number or a switch, object.member for a text.
    const char *place = nullptr;
    void (*walk)(TRecordWalk &w, int n, TSettings &s) = nullptr;
};

enum class TFieldKind {
    List,   // a list whose item index is the value
    Spin,   // a number box showing the value times `scale`, within min..max
    Check,  // a switch, captioned by the control itself
    Text,   // a text edit that lets only `keys` through
    Number, // a whole number typed as digits; 0 is an empty box
};

// Where a field's row sits in its report group: the first or the second field of a row,
// or nowhere.
enum class TReportColumn { None, A, B };

// One settings field, declared once: the stored member, where and how its record keeps it,
// its default, the control and caption label language files address, the built-in caption
// and the items or range. Everything else is derived from it: the record walk, the settings
// objects' defaults, Visit (Validate's ranges and the JSON exchange's rules), the dialogs'
// loading and storing and the report rows. The dialogs place the controls.
struct TSettingsField {
    TFieldKind kind;
    const char *name;    // the member's name, as Visit, the JSON and the record walk call it
    const char *control; // objectName of the control
    const char *label;   // objectName of the caption label; nullptr: the control shows it
    const char *caption; // built-in caption, UTF-8
    TFieldRef ref;
    QStringList items;                // List: the built-in items
    const char *itemSource = nullptr; // List: whose items a language file translates
    bool fixedItems = false;          // List: values, not words; no language changes them
    int min = 0, max = 0, step = 1;   // Spin: the box's range and step
    int scale = 1;                    // Spin: shown = stored * scale
    int maxLength = 0;                // Text, Number
    TKeySet keys = TKeySet::Digits;   // Text, Number
    bool upperCase = false;           // Text
    TReportColumn report = TReportColumn::A;
    const char *unitLabel = nullptr;   // a label after the control naming the unit, also
    const char *unitCaption = nullptr; // printed after the value
    TRecordPart record = {};
    int defaultNumber = 0;            // a number's or a switch's default
    const char *defaultText = "";     // a text's default, UTF-8
    std::optional<int> fallback = {}; // what Validate puts for a value out of range; default:
                                      // the default

    // The objectName a language file translates the caption under.
    const char *CaptionName() const { return label ? label : control; }
    const char *ItemSource() const { return itemSource ? itemSource : control; }

    int Number(const TSettings &s) const;
    QString Text(const TSettings &s) const;

    // Changes made where the table is written.
    TSettingsField Fixed() const;
    TSettingsField ItemsOf(const char *source) const;
    TSettingsField Scaled(int factor) const;
    TSettingsField InColumn(TReportColumn column) const;
    TSettingsField Unit(const char *labelName, const char *builtIn) const;
    TSettingsField Record(int record, int at, TRecordCodec codec) const;
    TSettingsField Place(const char *name) const;
    TSettingsField Default(int value) const;
    TSettingsField Default(const char *text) const;
    TSettingsField Fallback(int value) const;

    // The rules Visit hands on, derived from the kind, the items or range and the record.
    TIntRule IntRule() const;
    TTextRule TextRule() const;
};

TSettingsField ListField(const char *name, const char *control, const char *label,
                         const char *caption, TFieldRef ref, QStringList items);
TSettingsField SpinField(const char *name, const char *control, const char *label,
                         const char *caption, TFieldRef ref, int min, int max, int step);
TSettingsField CheckField(const char *name, const char *control, const char *caption,
                          TFieldRef ref);
TSettingsField TextField(const char *name, const char *control, const char *label,
                         const char *caption, TFieldRef ref, int maxLength, TKeySet keys,
                         bool upperCase);
TSettingsField NumberField(const char *name, const char *control, const char *label,
                           const char *caption, TFieldRef ref, int maxLength);

// A page of a window's tabs.
struct TSettingsPage {
    const char *name;
    const char *caption;
};

// A column of a window's table "gvData": the list member it shows (nullptr: the row
// number), its built-in caption, and as a field: the list's rule and its record part.
// Every item defaults to the empty text unless its object says otherwise.
struct TSettingsColumn {
    const char *name;
    const char *caption;
    TFieldRef ref = {};
    TTextRule rule = {};
    TRecordPart record = {};
};

TSettingsColumn ListColumn(const char *name, const char *caption, TFieldRef ref, TTextRule rule,
                           TRecordPart record);

// One settings window: its objectName and title, its report group, its fields in report
// order, its pages and the columns of its table.
struct TSettingsForm {
    const char *name;
    const char *title;
    int reportGroup; // the TypeID of its report rows; 0: not in the report
    QVector<TSettingsField> fields;
    QVector<TSettingsPage> pages;
    QVector<TSettingsColumn> grid;

    // The field shown by `control`; the table must have it.
    const TSettingsField &Field(const char *control) const;
    const char *PageCaption(const char *page) const;
    QStringList GridCaptions() const;
};

const TSettingsForm &OptionsForm();             // optional features and the side keys
const TSettingsForm &AdditionalFunctionsForm(); // TTackFun
const TSettingsForm &ScanForm();
const TSettingsForm &DtmfForm();
const TSettingsForm &MskForm();
const TSettingsForm &TestFrequencyForm();
const TSettingsForm &EmbeddedMessageForm();

// All settings windows, those in the report in print order first.
const QVector<const TSettingsForm *> &SettingsForms();

// Walks the declared fields that sit in settings record n (1..35).
void WalkSettingsFields(int n, TRecordWalk &w, TSettings &s);

// The class name of a settings object ("TScan") by its type.
const char *SettingsObjectName(const std::type_info &type);
