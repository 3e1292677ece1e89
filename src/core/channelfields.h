#pragma once

#include "tchannel.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class TAppSettings;
class TIniFile;

// What a channel field holds, and so how it is shown, exchanged and reported.
enum class TChannelFieldKind { Number, RxFrequency, TxFrequency, RxTone, TxTone, List };

// How a column's cells are aligned; the numbers are the ones the column table has always used.
enum class TColumnAlign { Left = 1, Centre = 2, Right = 3 };

// Where a field sits in the 16-byte channel record: `width` bits from bit `shift` of `byte`
// for a list, the bytes from `byte` on for a frequency or a tone (their encodings fix the
// width). The channel number has none: it is the record's place.
struct TChannelRecordPart {
    int byte = -1;
    int shift = 0;
    int width = 0;

    bool IsSet() const { return byte >= 0; }
};

// How the single-channel and batch editors show a field: a tone box, a list named as the
// field's drop-down, or a check box with a hidden companion list whose index is the value.
// Placed at a row (counted from the editors' first settings row) and a column pair of their
// grid; the editors build their controls in row and column order, which is their tab order.
struct TChannelEditorPart {
    bool shown = false;
    int row = 0;
    int column = 0;
    const char *check = nullptr;     // check boxes: the box's objectName
    const char *companion = nullptr; // check boxes: the hidden list's objectName
    const char *label = nullptr;     // the label's caption where it is not the field's caption
    int tag = 0;                     // the list's Tag: -2 untranslated, -3 only item 0
};

// One field of a channel: its name, caption and lists, where it sits in the record, the
// table column, report row and editor control that show it. The channel comparison, the
// record walk, the grid, the editors, the report, JSON and CSV are all built from these
// entries, so a new field is its TChannel member, one entry and its language-file captions.
// The entries with a width are the columns of the channel table in column order (channel
// number first) and come first; the rest appear only in the single-channel and batch editors.
// The list fields are in the order of the JSON exchange.
struct TChannelField {
    const char *name = nullptr; // the JSON name
    TChannelFieldKind kind = TChannelFieldKind::Number;
    const char *caption = nullptr;  // built-in caption (a column's title, else the editor's label)
    const char *dropDown = nullptr; // objectName of the list that edits it in the table or editors
    int width = 0;                  // columns: the least width of the column
    TColumnAlign alignment = TColumnAlign::Left; // columns: how its cells are aligned
    QStringList items;                           // list fields: the built-in item texts
    int TChannel::*member = nullptr;             // list fields: the value, an index into `items`
    int listCount = 0;                           // list fields: how many values the editors offer
    int holdCount = 0;    // list fields: how many values a decoded record keeps
    bool printed = false; // columns: a row of the channel's report group shows it
    TChannelRecordPart record;
    TChannelEditorPart editor;

    bool IsList() const { return kind == TChannelFieldKind::List; }
    bool IsTone() const
    {
        return kind == TChannelFieldKind::RxTone || kind == TChannelFieldKind::TxTone;
    }

    // The steps an entry is written in, each naming what it sets.
    TChannelField &DropDown(const char *objectName);
    TChannelField &Column(int leastWidth, TColumnAlign align);
    TChannelField &Printed();
    // The editors offer the first `count` items; a record keeps `count` values (default: all).
    TChannelField &Offers(int count);
    TChannelField &Keeps(int count);
    // A frequency or tone from `byte`; a list in `width` bits from bit `shift` of `byte`.
    TChannelField &At(int byte);
    TChannelField &Bits(int byte, int shift, int width);
    TChannelField &Editor(int row, int column);
    TChannelField &EditorCheck(int row, int column, const char *check, const char *companion);
    TChannelField &EditorLabel(const char *caption);
    TChannelField &Tag(int tag);
};

const std::vector<TChannelField> &ChannelFields();
// The number of columns of the channel table: fields 1 .. ChannelColumnCount().
int ChannelColumnCount();
// The field of a column as the user counts them (1 = channel number).
const TChannelField &ChannelColumn(int column);
// The field of a JSON name, or nullptr.
const TChannelField *FindChannelField(const char *name);
// The columns a channel's report rows show, two to a row, in column order.
QVector<int> PrintedChannelColumns();

// The texts the channel fields are shown in, in one language: the column captions, the tone
// text that means no tone, and the item texts of each list field. Indexed like ChannelFields().
struct TChannelTexts {
    QStringList captions;
    QString noneText;
    QVector<QStringList> items;

    // A missing caption or item is an empty text.
    QString Caption(int column) const { return captions.value(column - 1); }
    QString ItemText(int field, int index) const { return items.value(field).value(index); }
    // The text channel `c` (number `n`) shows in a column, as the table and the report show it.
    QString CellText(int n, const TChannel &c, int column) const;
};

// The texts of the built-in language.
TChannelTexts BuiltInChannelTexts();
// The texts a language file gives the channel table (its "fChInfo" section: "AColText.<n>"
// for the captions, "<drop-down>.<n>" for list items, "cbQT.0" for the none text); a text the
// file lacks stays built in. A missing file is the built-in language.
TChannelTexts ChannelTexts(const TIniFile &languageFile);

// The texts of the language the settings name: built in for the first language, else from
// its file beside the program.
TChannelTexts LanguageChannelTexts(const TAppSettings &settings);

// The texts of every language the settings file lists, the built-in one first, so that a
// text can be read back in whichever of them it was written.
QVector<TChannelTexts> EveryLanguageChannelTexts(const TAppSettings &settings);

// The speaker-unmute list; SpUnmute indexes the three entries that match the decode tone.
QStringList SpeakerUnmuteItems();
