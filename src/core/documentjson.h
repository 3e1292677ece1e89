#pragma once

#include "tdocument.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The document as JSON: {"format":"nqprg-1","model":..,"band":..,"channels":[..],
// "settings":{..}}, every field under its own name. Programmed channels only, ascending.
QJsonObject DocumentToJson(const TDocument &doc);

// Reads such JSON strictly: whatever a data file cannot hold is refused as a whole, with
// `error` naming the field by its path ("channels[0].RxFrequency: ..."). Values a data file
// can hold but the editors would never produce are taken, each with a line in `warnings`.
std::optional<TDocument> DocumentFromJson(const QByteArray &json, QString &error,
                                          QStringList &warnings);
