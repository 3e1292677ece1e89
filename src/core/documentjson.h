#pragma once

#include "tdocument.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The document as JSON: {"format":"nqprg-1","model":..,"band":..,"channels":[..],
// "settings":{..}}, every field under its own name. Programmed channels only, ascending.
// The values are those a save writes (a file may hold some a save normalises), so that
// the JSON imports and saves to the same bytes as the document.
QJsonObject DocumentToJson(const TDocument &doc);

// Export writes a few hundred kilobytes at most; larger input is refused before parsing.
constexpr qint64 MaxDocumentJsonSize = 8 << 20;

// Reads such JSON strictly: whatever a data file cannot hold is refused as a whole, with
// `error` naming the field by its path ("channels[0].RxFrequency: ..."), and so is a key
// given twice in one object. Values a data file can hold but the editors would never
// produce are taken, each with a line in `warnings`. So that an export made before a field
// existed still imports, a field missing from a settings group or a channel's list fields
// keeps its default, with a line in `warnings` naming it; a missing group, a channel's
// number, frequencies or tones are refused. Values quoted in messages are cut short.
std::optional<TDocument> DocumentFromJson(const QByteArray &json, QString &error,
                                          QStringList &warnings);
