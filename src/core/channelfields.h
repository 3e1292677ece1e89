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

// One field of a channel. The entries with a width are the columns of the channel table in
// column order (channel number first) and come first; the rest appear only in the
// single-channel and batch editors. The list fields are in the order of the JSON exchange.
struct TChannelField {
    const char *name; // the JSON name
    TChannelFieldKind kind;
    const char *caption;    // built-in caption (a column's title, else the editor's label)
    const char *dropDown;   // objectName of the list that edits it in the table or editors
    int width;              // columns: the least width of the column
    TColumnAlign alignment; // columns: how its cells are aligned
    QStringList items;      // list fields: the built-in item texts
    int TChannel::*member;  // list fields: the value, an index into `items`
    int listCount;          // list fields: how many values the editors offer
    int holdCount;          // list fields: how many values a decoded record keeps

    bool IsList() const { return kind == TChannelFieldKind::List; }
    bool IsTone() const
    {
        return kind == TChannelFieldKind::RxTone || kind == TChannelFieldKind::TxTone;
    }
};

const std::vector<TChannelField> &ChannelFields();
// The number of columns of the channel table: fields 1 .. ChannelColumnCount().
int ChannelColumnCount();
// The field of a column as the user counts them (1 = channel number).
const TChannelField &ChannelColumn(int column);
// The field of a JSON name, or nullptr.
const TChannelField *FindChannelField(const char *name);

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
