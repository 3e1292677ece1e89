#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// One step in a radio's life as the shop records it.
struct TShopEvent {
    QString Uid; // makes a replayed event count once
    QDateTime Time;
    QString Station, Port, Model, Band, Serial, Version;
    QString Event; // reserved, writing, written, verified, failed, released, restored
    QString Cause;
    QString Sha256; // of the configuration written
    QString Pool;
    int Row = 0;     // 0: the radio got no row
    QJsonObject Ids; // "Group.Field" → value, when it got one

    // A new event of now with a fresh Uid.
    static TShopEvent Now(const QString &event);
    QJsonObject ToJson() const;
    static TShopEvent FromJson(const QJsonObject &json);

    // The record's one form of a time: UTC, milliseconds, sorts as text.
    static QString Stamp(const QDateTime &time);
    static QDateTime FromStamp(const QString &text);
};
