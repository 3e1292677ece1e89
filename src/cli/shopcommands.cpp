/*
 * Runs the shop record's subcommands and the history command. Shop checks the subcommand name and
 * its argument count, opens the store with OpenShop and hands it to one handler; History lists the
 * events of one serial number. Handlers read through TShopStore and lay out text tables with
 * Aligned, CSV with FleetJournalLine, or indented JSON. They all write through Write, where a
 * short write becomes ExitBadInput. Bad command lines throw TShopUsage; store and file failures
 * are told on err as "nqprg-cli: ..." and return ExitBadInput.
 */
#include "shopcommands.h"

#include "checkedfile.h"
#include "cliexit.h"
#include "delimitedtext.h"
#include "documentjson.h"
#include "fleetids.h"
#include "shoprecorder.h"
#include "shopspool.h"
#include "tdocument.h"
#include "tmaclist.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ShopCommands
{

namespace
{

// The journal's CSV header, in the order EventsCsv writes each event's cells; a new column has to
// be added in both places.
const char *const kJournalColumns[] = {"time",   "station", "port",  "model", "band",
                                       "serial", "version", "event", "cause", "sha256",
                                       "pool",   "row",     "ids"};

// Every time is shown in UTC with milliseconds and a trailing Z. Stamps from stations in different
// zones therefore have one fixed-width form.
QString Stamp(const QDateTime &t)
{
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QJsonObject EventJson(const TShopEvent &e)
{
    QJsonObject o{{"time", Stamp(e.Time)}, {"station", e.Station}, {"port", e.Port},
                  {"event", e.Event},      {"sha256", e.Sha256},   {"model", e.Model},
                  {"band", e.Band},        {"serial", e.Serial},   {"version", e.Version}};
    // Optional fields are left out of the JSON rather than written empty. Pool and row go
    // together, and only for an event tied to a row (Row > 0).
    if (!e.Cause.isEmpty()) o.insert(QStringLiteral("cause"), e.Cause);
    if (e.Row > 0) {
        o.insert(QStringLiteral("pool"), e.Pool);
        o.insert(QStringLiteral("row"), e.Row);
    }
    if (!e.Ids.isEmpty()) o.insert(QStringLiteral("ids"), e.Ids);
    return o;
}

QByteArray EventsJson(const QVector<TShopEvent> &events)
{
    QJsonArray array;
    for (const TShopEvent &e : events)
        array << EventJson(e);
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray EventsCsv(const QVector<TShopEvent> &events)
{
    QStringList header;
    for (const char *c : kJournalColumns)
        header << QLatin1String(c);
    // The header line goes through the same line builder as the events, so both follow one format.
    QByteArray csv = FleetJournalLine(header);
    for (const TShopEvent &e : events)
        csv += FleetJournalLine(
            {Stamp(e.Time), e.Station, e.Port, e.Model, e.Band, e.Serial, e.Version, e.Event,
             e.Cause, e.Sha256, e.Pool, e.Row > 0 ? QString::number(e.Row) : QString(),
             e.Ids.isEmpty()
                 ? QString()
                 : QString::fromUtf8(QJsonDocument(e.Ids).toJson(QJsonDocument::Compact))});
    return csv;
}

// Each column's width is its longest cell over all rows, header included; rows may differ in
// length, and widths grows to the longest. Every cell but a row's last is padded to width + 2.
// With widths 4 and 6, the second column starts at offset 6.
QString Aligned(const QVector<QStringList> &rows)
{
    QVector<int> widths;
    for (const QStringList &r : rows)
        for (int i = 0; i < r.size(); ++i) {
            if (widths.size() <= i) widths << 0;
            widths[i] = std::max(widths[i], int(r.at(i).size()));
        }
    QString text;
    for (const QStringList &r : rows) {
        QString line;
        for (int i = 0; i < r.size(); ++i)
            line += (i + 1 < r.size() ? r.at(i).leftJustified(widths.at(i) + 2) : r.at(i));
        text += line + QLatin1Char('\n');
    }
    return text;
}

// A failed write (-1) or a short one both count as failure.
int Write(QIODevice &out, const QByteArray &bytes)
{
    return out.write(bytes) == bytes.size() ? ExitOk : ExitBadInput;
}

// A missing, empty or whitespace-only pool name is a usage error, thrown before the store is asked
// anything.
QString Pool(const TShopArgs &a)
{
    const QString pool = a.Options.value(QStringLiteral("pool"));
    if (pool.trimmed().isEmpty())
        throw TShopUsage{QStringLiteral("option --pool NAME is required")};
    return pool;
}

// The IDs file checked as a fleet run checks it (each row put into a document the way a
// JSON import reads it); its header names the columns.
int AddIds(const TShopArgs &a, TShopStore &store, QIODevice &out, QTextStream &err)
{
    // Positional[0] is "add-ids" itself, so exactly one file must follow it.
    if (a.Positional.size() != 2) throw TShopUsage{QStringLiteral("give one IDs file")};
    const QString file = a.Positional.at(1);
    const QString pool = Pool(a);
    QString why;
    const auto csv = CheckedFile::ReadFile(file, MaxDocumentJsonSize, why);
    if (!csv) {
        err << "nqprg-cli: " << file << ": cannot be read: " << why << "\n";
        return ExitBadInput;
    }
    // The first model of MacList, at its default band, is the document each IDs row is put into
    // for the check.
    const TMacType &model = *MacList().Item(0);
    const auto rows = LoadFleetIds(*csv, NewDocument(model, model.DefaultBand), why);
    if (!rows) {
        err << "nqprg-cli: " << file << ": " << why << "\n";
        return ExitBadInput;
    }
    // The column names are the file's first line split on commas and trimmed. value(0) gives an
    // empty list when there are no lines.
    QStringList names = SplitDelimited(QString::fromUtf8(*csv), QLatin1Char(',')).Lines.value(0);
    for (QString &n : names)
        n = n.trimmed();
    QVector<QStringList> values;
    for (const TFleetRow &r : *rows)
        values << r.Values;
    if (!store.AddPool(pool, names, values, why)) {
        err << "nqprg-cli: " << file << ": " << why << " (nothing was added)\n";
        return ExitBadInput;
    }
    return Write(
        out,
        QStringLiteral("%1 rows added to the pool %2\n").arg(values.size()).arg(pool).toUtf8());
}

int Pools(TShopStore &store, QIODevice &out, QTextStream &err)
{
    QString why;
    const auto pools = store.Pools(why);
    if (!pools) {
        err << "nqprg-cli: " << why << "\n";
        return ExitBadInput;
    }
    // The titles are the first row, so Aligned sizes the columns to fit them too.
    QVector<QStringList> rows{{"POOL", "FREE", "RESERVED", "USED"}};
    for (const TPoolCounts &p : *pools)
        rows << QStringList{p.Pool, QString::number(p.Free), QString::number(p.Reserved),
                            QString::number(p.Used)};
    return Write(out, Aligned(rows).toUtf8());
}

int Pending(TShopStore &store, QIODevice &out, QTextStream &err)
{
    QString why;
    // Two sources are listed: rows the store holds reserved, and events spooled on this machine
    // for the store's URL. Either read failing ends the command with why.
    const auto pending = store.Pending(why);
    const auto spooled = ShopSpool::Read(store.Url(), why);
    if (!pending || !spooled) {
        err << "nqprg-cli: " << why << "\n";
        return ExitBadInput;
    }
    QString text;
    if (!pending->isEmpty()) {
        QVector<QStringList> rows{{"POOL", "ROW", "SINCE", "STATION", "PORT", "SERIAL", "IDS"}};
        for (const TPendingRow &p : *pending) {
            QStringList ids;
            // value(i) gives an empty value where a row has fewer values than names.
            for (int i = 0; i < p.Row.Names.size(); ++i)
                ids << p.Row.Names.at(i) + QLatin1Char('=') + p.Row.Values.value(i);
            rows << QStringList{
                p.Row.Pool, QString::number(p.Row.Row), Stamp(p.Since), p.Station, p.Port,
                p.Serial,   ids.join(QLatin1Char(' '))};
        }
        text += QStringLiteral("Reserved rows whose radio's outcome is not recorded: check the "
                               "radio, then \"shop release ROW --pool NAME\" if nothing was "
                               "written into it.\n") +
                Aligned(rows);
    }
    if (!spooled->isEmpty()) {
        QVector<QStringList> rows{{"TIME", "STATION", "PORT", "SERIAL", "EVENT", "POOL", "ROW"}};
        for (const ShopSpool::TEntry &s : *spooled)
            rows << QStringList{Stamp(s.Event.Time),
                                s.Event.Station,
                                s.Event.Port,
                                s.Event.Serial,
                                s.Event.Event,
                                s.Event.Pool,
                                s.Event.Row > 0 ? QString::number(s.Event.Row) : QString()};
        // A blank line separates the two tables only when the first one was written.
        text += QStringLiteral("%1Events kept on this machine until the record takes them:\n")
                    .arg(text.isEmpty() ? QString() : QStringLiteral("\n")) +
                Aligned(rows);
    }
    // With neither list holding anything, the command still succeeds, with a one-line message.
    if (text.isEmpty()) text = QStringLiteral("nothing pending\n");
    return Write(out, text.toUtf8());
}

int Release(const TShopArgs &a, TShopStore &store, QIODevice &out, QTextStream &err)
{
    bool ok = false;
    // value(1) is empty when no row is given, so toInt fails. One usage error thus covers a
    // missing number, a malformed one, and 0 or below.
    const int row = a.Positional.value(1).toInt(&ok);
    if (a.Positional.size() != 2 || !ok || row < 1)
        throw TShopUsage{QStringLiteral("give the row number to release")};
    const QString pool = Pool(a);
    // The release is recorded as an event of its own, stamped now and named after this station or
    // --station.
    TShopEvent by = TShopEvent::Now(QStringLiteral("released"));
    by.Station = StationName(a.Options.value(QStringLiteral("station")));
    QString why;
    if (!store.Release(pool, row, by, why)) {
        err << "nqprg-cli: " << why << "\n";
        return ExitBadInput;
    }
    return Write(
        out, QStringLiteral("row %1 of the pool %2 is free again\n").arg(row).arg(pool).toUtf8());
}

int Journal(const TShopArgs &a, TShopStore &store, QIODevice &out, QTextStream &err)
{
    // --json selects JSON and CSV is the default, so --csv only matters for the check against
    // giving both.
    const bool json = a.Flags.contains(QStringLiteral("json"));
    if (json && a.Flags.contains(QStringLiteral("csv")))
        throw TShopUsage{QStringLiteral("give --csv or --json, not both")};
    QDateTime since;
    // Without --since, since stays an invalid QDateTime when passed to Events.
    if (a.Options.contains(QStringLiteral("since"))) {
        const auto t = ParseTime(a.Options.value(QStringLiteral("since")));
        if (!t)
            throw TShopUsage{QStringLiteral("--since takes an ISO 8601 time (2026-12-13T08:00Z)")};
        since = *t;
    }
    QString why;
    const auto events = store.Events(QString(), since, why);
    if (!events) {
        err << "nqprg-cli: " << why << "\n";
        return ExitBadInput;
    }
    return Write(out, json ? EventsJson(*events) : EventsCsv(*events));
}

} // namespace

// Tries a date-time (with or without milliseconds) first, then a bare date read as midnight UTC. A
// time with an offset is converted: 10:00+02:00 becomes 08:00Z. A time with no zone is read as if
// written in UTC.
std::optional<QDateTime> ParseTime(const QString &text)
{
    QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid()) {
        const QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!day.isValid()) return std::nullopt;
        t = QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    // setTimeSpec keeps the clock fields and only relabels the zone, so "T08:00" stays 08:00Z;
    // toUTC alone would shift it by the local offset.
    if (t.timeSpec() == Qt::LocalTime) t.setTimeSpec(Qt::UTC);
    return t.toUTC();
}

QString StationName(const QString &given)
{
    return ShopStation(given);
}

std::unique_ptr<TShopStore> OpenShop(const QString &given, QTextStream &err)
{
    QString why;
    auto store = TShopStore::Open(ChosenShopUrl(given), why);
    if (!store) err << "nqprg-cli: " << why << "\n";
    return store;
}

int Shop(const TShopArgs &a, QIODevice &out, QTextStream &err)
{
    static const QStringList kSubcommands{"init",    "add-ids", "pools",
                                          "pending", "release", "journal"};
    const QString what = a.Positional.value(0);
    if (!kSubcommands.contains(what))
        throw TShopUsage{
            QStringLiteral("give one of: %1").arg(kSubcommands.join(QStringLiteral(", ")))};
    // Only add-ids and release take an argument after the subcommand; their handlers check the
    // exact count.
    if (what != QLatin1String("add-ids") && what != QLatin1String("release") &&
        a.Positional.size() > 1)
        throw TShopUsage{
            QStringLiteral("shop %1 takes no argument \"%2\"").arg(what, a.Positional.at(1))};
    // The store is opened only after the command line passed its checks, so a usage error never
    // opens the record. init does nothing beyond this open.
    const auto store = OpenShop(a.Options.value(QStringLiteral("shop")), err);
    if (!store) return ExitBadInput;
    if (what == QLatin1String("init"))
        return Write(out, QStringLiteral("the shop record %1 is ready (schema %2)\n")
                              .arg(store->Url().Shown)
                              .arg(TShopStore::SchemaVersion)
                              .toUtf8());
    if (what == QLatin1String("add-ids")) return AddIds(a, *store, out, err);
    if (what == QLatin1String("pools")) return Pools(*store, out, err);
    if (what == QLatin1String("pending")) return Pending(*store, out, err);
    if (what == QLatin1String("release")) return Release(a, *store, out, err);
    // Journal is the only name left once the checks above have passed.
    return Journal(a, *store, out, err);
}

int History(const TShopArgs &a, QIODevice &out, QTextStream &err)
{
    if (a.Positional.size() != 1) throw TShopUsage{QStringLiteral("give one serial number")};
    const auto store = OpenShop(a.Options.value(QStringLiteral("shop")), err);
    if (!store) return ExitBadInput;
    QString why;
    // The empty {} passes no lower time bound: the serial's events are asked for whatever their
    // time.
    const auto events = store->Events(a.Positional.first(), {}, why);
    if (!events) {
        err << "nqprg-cli: " << why << "\n";
        return ExitBadInput;
    }
    // With --json an empty list is written as an empty array and succeeds. The table form instead
    // treats a radio with no events as an error.
    if (a.Flags.contains(QStringLiteral("json"))) return Write(out, EventsJson(*events));
    if (events->isEmpty()) {
        err << "nqprg-cli: the shop record " << store->Url().Shown << " has no event of the radio "
            << a.Positional.first() << "\n";
        return ExitBadInput;
    }
    QVector<QStringList> rows{{"TIME", "EVENT", "STATION", "PORT", "SHA256", "IDS", "CAUSE"}};
    for (const TShopEvent &e : *events) {
        QStringList ids;
        for (auto it = e.Ids.begin(); it != e.Ids.end(); ++it)
            ids << it.key() + QLatin1Char('=') + it.value().toString();
        // The table shows only the first 12 characters of the hash; the JSON output keeps it
        // whole.
        rows << QStringList{Stamp(e.Time), e.Event,           e.Station,
                            e.Port,        e.Sha256.left(12), ids.join(QLatin1Char(' ')),
                            e.Cause};
    }
    return Write(out, Aligned(rows).toUtf8());
}

} // namespace ShopCommands
