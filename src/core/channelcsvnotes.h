#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a channel CSV import has to say: a refusal of the file or a warning about a row,
// as a code with its arguments, so that the command line and the window can word it each in
// its own language. The language files hold the texts under the keys CsvNoteKey gives.
enum class TCsvCode {
    // The file is refused.
    TooLarge,      // %1 the limit in bytes
    NotText,       // NUL bytes: binary, or UTF-16 without its byte order mark
    NoHeader,      //
    UnclosedQuote, //
    NoDataRows,    //
    NoRowTaken,    // %1 the number of data rows
    NotAField,     // %1 the header's text
    ColumnTwice,   //
    ColumnMissing, //
    CellCount,     // %1 the row's cells, %2 the header's
    QuoteText,     // %1 the cell as read
    NotFrequency,  // %1 the cell
    NotTone,       // %1 the cell
    NotInteger,    // %1 the cell
    NotListItem,   // %1 the value, %2 the highest item
    NotChannel,    // %1 the number, %2 the model's channel count
    ChannelTwice,  // %1 the number
    // Taken, with a warning.
    OutsideModel,   // %1 the frequency, %2..%3 the model's limits in MHz
    OffRaster,      // %1 the frequency, %2 what the editors store
    BeyondList,     // %1 the value, %2 the editor's highest item
    NoPlaceColumns, // %1 the columns
    ColumnRepeated, //
    ShortRow,       // %1 the row's cells, %2 the header's
    LongRow,        // %1 the row's cells, %2 the header's
    OutsideBand,    // %1 MHz, %2 the band
    Rounded,        // %1 the value, %2 what was taken
    PowerUnread,    // %1 the cell
    SkipUnread,     // %1 the cell
    PriorityScan,   //
    ByOrder,        // %1 the channel count, %2 the row, %3 its Location
    BeyondChannels, // %1 the model, %2 its channel count, %3 the rows
    // The row is left out, with a warning.
    NoFrequency,         //
    LeftOutNotFrequency, // %1 the cell
    BeyondModel,         // %1 MHz, %2 the model, %3..%4 its limits in MHz
    TxBeyondModel,       // %1 MHz, %2 the model, %3..%4 its limits in MHz
    LeftOutDuplex,       // %1 the cell
    LeftOutTone,         // %1 the cell
    LeftOutDcs,          // %1 the cell
    LeftOutPolarity,     // %1 the cell
    LeftOutToneMode,     // %1 the cell
    LeftOutCrossMode,    // %1 the cell
    LeftOutMode,         // %1 the cell
    LeftOutQuote,        // %1 the cell as read
};

struct TCsvNote {
    TCsvCode Code;
    int Row = 0;    // the row as a spreadsheet numbers it; 0 = the file as a whole
    QString Column; // the column's name (or number), empty for the whole row
    QStringList Args;
};

// "Csv" followed by the code's name: the key of its text in a language file.
QString CsvNoteKey(TCsvCode code);
// Every key, with the two that place a note ("CsvAtRow", "CsvAtCell") and the window's
// question on export ("CsvExportCommon").
QStringList CsvNoteKeys();
// The texts built into the program (Chinese) and the command line's English.
QString CsvNoteBuiltIn(const QString &key);
QString CsvNoteEnglish(const QString &key);

// The note worded by the texts `text` gives for a key: "row 3, column Offset: ...".
QString WordCsvNote(const TCsvNote &note, const std::function<QString(const QString &)> &text);
QString CsvNoteInEnglish(const TCsvNote &note);
