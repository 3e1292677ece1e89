#pragma once

#include "record.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class TALL;
struct TDocument;

enum class TOpenResult {
    Ok,
    ModError,  // the header's model code is not in the catalogue
    FileError, // shorter than the model's layout
    ReadError, // the file cannot be opened
};

enum class TSaveResult {
    Ok,
    ConversionError, // a stored text did not convert (nothing written)
    WriteError,      // the file could not be written (the previous file is untouched)
};

// "P", the model code, the band limits in BCD, the date and time of saving.
TRecord EncodeHeader(const TALL &all, const QDateTime &when);

// The bytes of a data file of the document; rebuilds the channel maps on the way.
std::optional<QByteArray> EncodeDataFile(TDocument &doc, const QDateTime &when);

// Writes through CheckedFile: a failed save leaves the previous file as it was, and
// `why`, when given, receives the reason. Clears Dirty on success only.
TSaveResult SaveDataFile(const QString &fileName, TDocument &doc,
                         const QDateTime &when = QDateTime::currentDateTime(),
                         QString *why = nullptr);

// Replaces the document with the file's content, or leaves it untouched and says why.
// Clears Dirty on success; no settings validation runs.
TOpenResult OpenDataBytes(const QByteArray &bytes, TDocument &doc);
// ReadError when the file cannot be read; `why`, when given, receives the reason.
TOpenResult OpenDataFile(const QString &fileName, TDocument &doc, QString *why = nullptr);

// A data file is a few hundred bytes; anything far larger is not one of ours.
constexpr qint64 MaxDataFileSize = 1 << 20;
