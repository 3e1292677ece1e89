#pragma once

#include "channelcsvnotes.h"
#include "tdocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// Which columns a channel CSV has.
enum class TCsvColumns {
    // A header line of the JSON field names, then one line per programmed channel, ascending.
    Own,
    // The common tools' layout: Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,
    // cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,
    // URCALL,RPT1CALL,RPT2CALL,DVCODE; Location is the channel number.
    Common,
};

QByteArray ChannelsToCsv(const TDocument &doc, TCsvColumns columns = TCsvColumns::Own);

// The common layout's Power column: what low and high are written as, and, for a file that
// holds a single power level, the watts below which it is taken as low.
constexpr double CommonLowWatts = 1.0, CommonHighWatts = 5.0, CommonLowBelowWatts = 2.0;

// A CSV file is a few kilobytes; larger input is refused before parsing.
constexpr qint64 MaxChannelCsvSize = 1 << 20;

struct TCsvImportOptions {
    // Common layout: fill the channels in file order whatever the Location column says.
    bool ByOrder = false;
};

struct TCsvImport {
    std::optional<TDocument> Document; // nothing when the file is refused
    std::optional<TCsvNote> Refusal;
    QVector<TCsvNote> Warnings; // also beside a refusal: why rows were left out
};

// The base document with its channel table replaced by the CSV's; the settings stay.
// Text is UTF-8 (a byte order mark is skipped), or UTF-16 with its byte order mark; lines end
// in LF, CRLF or CR; blank lines and lines that start with "#" are skipped.
//
// A header of the JSON field names is read by the JSON import's rules: every column is
// there, nothing else, and the first refused value refuses the whole file, naming its row
// (the header is row 1) and column.
//
// A header with Location and Frequency is read as the common tools' layout. Every row
// problem leaves that row out with a warning; the file is refused only when it cannot be
// read as CSV or when no row is taken. Locations 1..N (each once) are the channel numbers;
// other Locations, or ByOrder, fill the channels in file order.
TCsvImport ImportChannelsCsv(const QByteArray &csv, const TDocument &base,
                             const TCsvImportOptions &options = {});

// The same with the notes worded in English.
std::optional<TDocument> ChannelsFromCsv(const QByteArray &csv, const TDocument &base,
                                         QString &error, QStringList &warnings);
