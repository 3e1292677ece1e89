#pragma once

#include "tdocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The channel table as CSV: a header line of the JSON field names, then one line per
// programmed channel, ascending.
QByteArray ChannelsToCsv(const TDocument &doc);

// A CSV file is a few kilobytes; larger input is refused before parsing.
constexpr qint64 MaxChannelCsvSize = 1 << 20;

// The base document with its channel table replaced by the CSV's; the settings stay.
//
// A header of the JSON field names is read by the JSON import's rules: every column is
// there, nothing else, and a refused value fails the whole file with `error` naming its row
// (the header is row 1) and column.
//
// A header in the common tools' column set (Location, Name, Frequency, Duplex, Offset, Tone,
// rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, Mode) is mapped to what the radio holds, the
// rows in their order becoming channels 1, 2, ...; each channel or value that has no place
// here (a name, a tone mode, a mode other than FM/NFM, a frequency outside the band, the
// rows beyond the model's channels, the other columns) is a line in `warnings`.
std::optional<TDocument> ChannelsFromCsv(const QByteArray &csv, const TDocument &base,
                                         QString &error, QStringList &warnings);
