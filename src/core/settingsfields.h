#pragma once

#include "fieldutils.h"
#include "tsettings.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <type_traits>
#include <utility>

// Where a field's value lives in the settings: exactly one of the three is set.
struct TFieldRef {
    int &(*number)(TSettings &) = nullptr;
    quint8 &(*flag)(TSettings &) = nullptr;
    QString &(*text)(TSettings &) = nullptr;
};

// The member `Member` of the settings object `Object`: SettingsMember<&TSettings::Scan,
// &TScan::LookA>().
template <auto Object, auto Member> TFieldRef SettingsMember()
{
    using TValue = std::remove_reference_t<decltype(std::declval<TSettings &>().*Object.*Member)>;
    TFieldRef ref;
    auto at = [](TSettings &s) -> TValue & { return (s.*Object).*Member; };
    if constexpr (std::is_same_v<TValue, int>)
        ref.number = at;
    else if constexpr (std::is_same_v<TValue, quint8>)
        ref.flag = at;
    else {
        static_assert(std::is_same_v<TValue, QString>, "an int, a switch or a text");
        ref.text = at;
    }
    return ref;
}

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

// One settings field as its window shows it and the report prints it, described once: the
// stored member, the control and caption label language files address, the built-in
// caption and the items or range. The dialogs place the controls; loading, storing and the
// report rows come from here.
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
// number) and its built-in caption.
struct TSettingsColumn {
    const char *name;
    const char *caption;
};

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
