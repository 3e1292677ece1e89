/*
 * Converts a shop event to and from the JSON object that the spool and the record carry. It also
 * gives times one text form used for both: UTC with milliseconds, so that stamps sort as text.
 */
#include "shopevent.h"

#include <QUuid>

QString TShopEvent::Stamp(const QDateTime &time)
{
    // Converting to UTC first makes the trailing Z true whatever zone the input had. For example,
    // 14:05:03.007 at UTC+2 is written as 12:05:03.007Z.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QDateTime TShopEvent::FromStamp(const QString &text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Every stamp ends in Z, and setting the spec to UTC keeps the parsed value in UTC so that it
    // compares equal to the time that was stamped.
    t.setTimeSpec(Qt::UTC);
    return t;
}

TShopEvent TShopEvent::Now(const QString &event)
{
    TShopEvent e;
    e.Uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    e.Time = QDateTime::currentDateTimeUtc();
    e.Event = event;
    return e;
}

QJsonObject TShopEvent::ToJson() const
{
    QJsonObject json{{"uid", Uid},       {"time", Stamp(Time)}, {"station", Station},
                     {"port", Port},     {"model", Model},      {"band", Band},
                     {"serial", Serial}, {"version", Version},  {"event", Event},
                     {"cause", Cause},   {"sha256", Sha256},    {"pool", Pool},
                     {"row", Row}};
    // An empty ids object is left out of the JSON. FromJson reads the missing key back as an empty
    // object, so both forms round-trip alike.
    if (!Ids.isEmpty()) json.insert(QStringLiteral("ids"), Ids);
    return json;
}

TShopEvent TShopEvent::FromJson(const QJsonObject &j)
{
    TShopEvent e;
    // A missing or non-string key reads as an empty string, so a partial line still yields an
    // event.
    const auto s = [&j](const char *key) { return j.value(QLatin1String(key)).toString(); };
    e.Uid = s("uid");
    e.Time = FromStamp(s("time"));
    e.Station = s("station");
    e.Port = s("port");
    e.Model = s("model");
    e.Band = s("band");
    e.Serial = s("serial");
    e.Version = s("version");
    e.Event = s("event");
    e.Cause = s("cause");
    e.Sha256 = s("sha256");
    e.Pool = s("pool");
    // A missing row reads as 0, the value meaning the radio got no row.
    e.Row = j.value(QStringLiteral("row")).toInt();
    e.Ids = j.value(QStringLiteral("ids")).toObject();
    return e;
}
