/*
 * Compares two documents through their JSON export, so only what a save writes can differ. The
 * header's model and band come first. Channels follow in ascending number over the numbers either
 * side programs, field by field, then settings group by group in the first document's order. Each
 * differing value is recorded with where it sits, and the list is rendered as text lines or as a
 * JSON array.
 */
#include "documentdiff.h"

#include "channelfields.h"
#include "documentjson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace
{

// Keyed by the channel-number field; std::map keeps the keys sorted, so differences come out in
// channel order, and a repeated number keeps its last object.
std::map<int, QJsonObject> ChannelsByNumber(const QJsonObject &doc)
{
    const QString number = QLatin1String(ChannelColumn(1).name);
    std::map<int, QJsonObject> channels;
    for (const QJsonValue &c : doc.value(QStringLiteral("channels")).toArray())
        channels[c.toObject().value(number).toInt()] = c.toObject();
    return channels;
}

void DiffValue(QVector<TDocumentDifference> &out, int channel, const QString &group,
               const QString &field, const QJsonValue &a, const QJsonValue &b)
{
    // A list field is compared entry by entry, so a changed fleet entry names its index.
    if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        const QJsonArray la = a.toArray(), lb = b.toArray();
        for (int i = 0; i < la.size(); ++i)
            DiffValue(out, channel, group, QStringLiteral("%1[%2]").arg(field).arg(i), la.at(i),
                      lb.at(i));
        return;
    }
    // Lists of different lengths, or a list against a single value, reach here and count as one
    // difference of the whole value.
    if (a != b) out.append({channel, group, field, a, b});
}

QString Shown(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined()) return QStringLiteral("-");
    // QJsonDocument serializes only an array or object, so the value is wrapped in an array and
    // the brackets cut off: "145.5000" shows with its quotes, 12 bare.
    const QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

} // namespace

QString TDocumentDifference::Where() const
{
    if (channel > 0) return QStringLiteral("channel %1 %2").arg(channel).arg(field);
    return group.isEmpty() ? field : group + QLatin1Char('.') + field;
}

QVector<TDocumentDifference> DiffDocuments(const TDocument &a, const TDocument &b)
{
    const QJsonObject ja = DocumentToJson(a), jb = DocumentToJson(b);
    QVector<TDocumentDifference> out;
    for (const char *header : {"model", "band"})
        DiffValue(out, 0, QString(), QLatin1String(header), ja.value(QLatin1String(header)),
                  jb.value(QLatin1String(header)));

    const auto ca = ChannelsByNumber(ja), cb = ChannelsByNumber(jb);
    std::map<int, bool> numbers;
    for (const auto &c : ca)
        numbers[c.first] = true;
    for (const auto &c : cb)
        numbers[c.first] = true;
    for (const auto &n : numbers) {
        const auto ia = ca.find(n.first), ib = cb.find(n.first);
        for (const TChannelField &f : ChannelFields()) {
            // The number is the key the two sides are matched by, not a compared field.
            if (f.kind == TChannelFieldKind::Number) continue;
            const QString name = QLatin1String(f.name);
            DiffValue(out, n.first, QString(), name,
                      ia != ca.end() ? ia->second.value(name) : QJsonValue(),
                      ib != cb.end() ? ib->second.value(name) : QJsonValue());
        }
    }

    const QJsonObject sa = ja.value(QStringLiteral("settings")).toObject();
    const QJsonObject sb = jb.value(QStringLiteral("settings")).toObject();
    for (auto group = sa.begin(); group != sa.end(); ++group) {
        const QJsonObject ga = group.value().toObject();
        // A group missing in b gives an empty object, so each of its fields compares against an
        // undefined value.
        const QJsonObject gb = sb.value(group.key()).toObject();
        for (auto field = ga.begin(); field != ga.end(); ++field)
            DiffValue(out, 0, group.key(), field.key(), field.value(), gb.value(field.key()));
    }
    return out;
}

QString DifferencesText(const QVector<TDocumentDifference> &differences)
{
    QString text;
    for (const TDocumentDifference &d : differences)
        text += QStringLiteral("%1: %2 -> %3\n").arg(d.Where(), Shown(d.a), Shown(d.b));
    return text;
}

QJsonArray DifferencesJson(const QVector<TDocumentDifference> &differences)
{
    QJsonArray list;
    for (const TDocumentDifference &d : differences) {
        QJsonObject o;
        if (d.channel > 0) o[QStringLiteral("channel")] = d.channel;
        if (!d.group.isEmpty()) o[QStringLiteral("group")] = d.group;
        o[QStringLiteral("field")] = d.field;
        // An undefined value, as of a settings field absent on one side, is written as null so
        // that both a and b appear.
        o[QStringLiteral("a")] = d.a.isUndefined() ? QJsonValue() : d.a;
        o[QStringLiteral("b")] = d.b.isUndefined() ? QJsonValue() : d.b;
        list.append(o);
    }
    return list;
}
