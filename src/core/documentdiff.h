#pragma once

#include "tdocument.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QVector>

// One field that differs between two documents, named as the JSON exchange names it: a
// channel field by channel number and field name, a setting by its group and field (an entry
// of a list field as "Name[i]"), the header by "model" or "band" alone. A channel programmed
// on one side only differs in every field; the other side's value is null.
struct TDocumentDifference {
    int channel = 0; // 1.., or 0 for a setting or the header
    QString group;   // the settings group; empty for a channel or the header
    QString field;
    QJsonValue a, b;

    // "channel 3 RxFrequency", "TOther.Squelch", "model".
    QString Where() const;
};

// The values compared are those a save writes, so two files that save alike are equal.
QVector<TDocumentDifference> DiffDocuments(const TDocument &a, const TDocument &b);

// Lines of "<where>: <a> -> <b>", values as JSON ("145.5000" quoted, numbers bare, an
// unprogrammed channel's field as "-").
QString DifferencesText(const QVector<TDocumentDifference> &differences);
// [{"channel":3,"field":"RxFrequency","a":..,"b":..}, {"group":"TOther","field":..}, ..].
QJsonArray DifferencesJson(const QVector<TDocumentDifference> &differences);
