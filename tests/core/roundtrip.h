#pragma once

// The round trip a data file must survive: open, export as JSON, import, save. Whatever
// opens and saves must import from its own export and save the same bytes. Shared by the
// data-file tests and the round-trip fuzzer.
#include "datafile.h"
#include "documentjson.h"
#include "tdocument.h"
#include "tmaclist.h"

#include <QJsonDocument>

// Empty when the round trip holds (or the bytes do not open, or do not save, as data files).
inline QString RoundTripProblem(const QByteArray &bytes)
{
    static const QDateTime when(QDate(2024, 5, 6), QTime(13, 45));
    const TMacType &model = *MacList().Item(0);
    TDocument doc = NewDocument(model, model.DefaultBand);
    if (OpenDataBytes(bytes, doc) != TOpenResult::Ok) return QString();
    const auto saved = EncodeDataFile(doc, when);
    if (!saved) return QString(); // a stored text that does not convert: the save refuses
    const QByteArray json = QJsonDocument(DocumentToJson(doc)).toJson();
    QString error;
    QStringList warnings;
    auto back = DocumentFromJson(json, error, warnings);
    if (!back) return QStringLiteral("import refuses the export: ") + error;
    const auto again = EncodeDataFile(*back, when);
    if (!again) return QStringLiteral("the import does not save");
    if (*again == *saved) {
        // What export showed is what the file now holds.
        TDocument reopened = NewDocument(model, model.DefaultBand);
        if (OpenDataBytes(*again, reopened) != TOpenResult::Ok)
            return QStringLiteral("the import's save does not open");
        if (QJsonDocument(DocumentToJson(reopened)).toJson() != json)
            return QStringLiteral("the import's save exports other JSON");
        return QString();
    }
    for (int i = 0; i < saved->size(); ++i)
        if (i >= again->size() || again->at(i) != saved->at(i))
            return QStringLiteral("the import saves byte %1 as 0x%2, the file as 0x%3")
                .arg(i)
                .arg(quint8(i < again->size() ? again->at(i) : 0), 2, 16, QLatin1Char('0'))
                .arg(quint8(saved->at(i)), 2, 16, QLatin1Char('0'));
    return QStringLiteral("the import saves more bytes");
}
