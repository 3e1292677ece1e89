/*
 * Keeps the shop record in SQLite or PostgreSQL through Qt SQL. It holds pools of ID rows that
 * move between free, reserved and used, the configuration images keyed by SHA-256, and a log of
 * events. Open parses the URL, connects under a connection name made from a fresh UUID, sets the
 * schema up, and replays this machine's spool through Record before handing the store out. Each
 * change runs in its own transaction, opened by Begin and ended by Commit or Rollback. Begin takes
 * SQLite's write lock at once, while Reserve and Release lock rows on PostgreSQL. Reads run
 * outside transactions.
 */
#include "shopstore.h"

#include "shopspool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QThread>
#include <QUuid>
#include <QVariant>

namespace
{

// The schema, with the few words the two engines spell differently.
const char *const kTables[] = {
    "CREATE TABLE pools (name TEXT PRIMARY KEY, fields TEXT NOT NULL, created TEXT NOT NULL)",
    "CREATE TABLE pool_rows (pool TEXT NOT NULL REFERENCES pools(name), row_no INTEGER NOT NULL,"
    " ids TEXT NOT NULL, state TEXT NOT NULL, station TEXT, port TEXT, serial TEXT, since TEXT,"
    " PRIMARY KEY (pool, row_no))",
    "CREATE INDEX pool_rows_state ON pool_rows (pool, state, row_no)",
    // A value is given once per pool and column: two radios of a fleet never share an ID.
    "CREATE TABLE pool_values (pool TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
    " row_no INTEGER NOT NULL, PRIMARY KEY (pool, field, value))",
    "CREATE TABLE configurations (sha256 TEXT PRIMARY KEY, image @BLOB@ NOT NULL)",
    "CREATE TABLE events (id @SERIAL@, uid TEXT NOT NULL UNIQUE, time TEXT NOT NULL,"
    " station TEXT, port TEXT, model TEXT, band TEXT, serial TEXT, version TEXT,"
    " event TEXT NOT NULL, cause TEXT, sha256 TEXT, pool TEXT, row_no INTEGER, ids TEXT)",
    "CREATE INDEX events_serial ON events (serial, time)",
    "CREATE INDEX events_time ON events (time)",
};

// How long a station waits for another one's transaction on a SQLite record.
constexpr int kBusyMs = 10000;

// This order matches the bind order in Insert and the value indexes read in Events, so all three
// must change together.
const char kEventColumns[] = "uid, time, station, port, model, band, serial, version, event, "
                             "cause, sha256, pool, row_no, ids";

// Compact JSON keeps one ids object per column value without line breaks.
QString JsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject JsonObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Reads the pool's JSON array of column names. Text that is not an array gives an empty list.
QStringList Fields(const QString &json)
{
    QStringList names;
    for (const QJsonValue &v : QJsonDocument::fromJson(json.toUtf8()).array())
        names << v.toString();
    return names;
}

// Values follow the pool's column order. A column missing from ids gives an empty string, so
// Values has one entry for each entry of Names.
TShopRow RowOf(const QString &pool, int row, const QString &fields, const QString &ids)
{
    TShopRow r{pool, row, Fields(fields), {}};
    const QJsonObject values = JsonObject(ids);
    for (const QString &name : r.Names)
        r.Values << values.value(name).toString();
    return r;
}

QVariant Text(const QString &s)
{
    // A null QString is bound as an empty string instead of NULL, so absent station, port or
    // serial values are stored as '' in both the events and pool_rows tables.
    return s.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(s);
}

// Events in a row began a write: from there on the radio may hold the row.
bool BeginsWrite(const QString &event)
{
    // released is not among these; Record handles it apart, and it frees the row instead.
    return event == QLatin1String("writing") || event == QLatin1String("written") ||
           event == QLatin1String("verified") || event == QLatin1String("restored");
}

} // namespace

// Each store gets its own Qt connection name from a UUID, so several stores in one process never
// share a connection.
TShopStore::TShopStore(TShopUrl url)
    : m_url(std::move(url)), m_name(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

TShopStore::~TShopStore()
{
    // The handle is dropped before removeDatabase, because Qt removes a connection cleanly only
    // when no QSqlDatabase still refers to it.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<TShopStore> TShopStore::Open(const QString &url, QString &error)
{
    const auto parsed = ParseShopUrl(url, error);
    if (!parsed) return nullptr;
    std::unique_ptr<TShopStore> store(new TShopStore(*parsed));
    // A failed connect or schema step returns null with error set. The store's destructor then
    // closes and removes its connection.
    if (!store->Connect(error) || !store->Schema(error)) return nullptr;
    // Events of a run that lost the record go in before anything else happens.
    const auto record = [&store](const TShopEvent &event, const QByteArray &image, QString &why) {
        return store->Record(event, image, why);
    };
    // A spool that cannot be replayed in full makes Open fail. The entries not taken stay in the
    // spool for the next open.
    if (!ShopSpool::Replay(store->Url(), record, error)) return nullptr;
    return store;
}

QString TShopStore::Fail(const QString &what, const QSqlError &e) const
{
    QString why = e.text().trimmed();
    if (why.isEmpty()) why = QStringLiteral("no reason given");
    // SQLite often calls a full disk an I/O error.
    if (m_url.Engine == TShopUrl::TEngine::Sqlite) {
        const QStorageInfo disk(QFileInfo(m_url.Path).absolutePath());
        // Less than 64 KiB free in the record's folder is treated as full. For example, with 10
        // KiB free, the note about a full disk is added to the driver's reason.
        if (disk.isValid() && disk.bytesAvailable() < 64 * 1024)
            why += QStringLiteral(" (the disk is full)");
    }
    return QStringLiteral("the shop record %1 %2: %3").arg(m_url.Shown, what, why);
}

bool TShopStore::Connect(QString &error)
{
    const bool sqlite = m_url.Engine == TShopUrl::TEngine::Sqlite;
    // SQLite and PostgreSQL are the only engines handled: any URL not marked SQLite goes to the
    // QPSQL driver.
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        error = QStringLiteral("the shop record %1 cannot be opened: Qt's %2 driver is not "
                               "installed (libqt6sql6-%3)")
                    .arg(m_url.Shown, driver, sqlite ? "sqlite" : "psql");
        return false;
    }
    m_db = QSqlDatabase::addDatabase(driver, m_name);
    if (sqlite) {
        const QFileInfo file(m_url.Path);
        if (!QDir().mkpath(file.absolutePath())) {
            error = QStringLiteral("the shop record %1 cannot be opened: the folder %2 cannot "
                                   "be made")
                        .arg(m_url.Shown, file.absolutePath());
            return false;
        }
        m_db.setDatabaseName(m_url.Path);
        // Another station holds the write lock for one short transaction at most.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs));
    } else {
        m_db.setHostName(m_url.Host);
        m_db.setUserName(m_url.User);
        m_db.setDatabaseName(m_url.Database);
        // A port of 0 or less leaves the driver's default port in place.
        if (m_url.Port > 0) m_db.setPort(m_url.Port);
        m_db.setConnectOptions(m_url.ConnectOptions);
    }
    if (!m_db.open()) {
        error = Fail(QStringLiteral("cannot be opened"), m_db.lastError());
        return false;
    }
    QSqlQuery q(m_db);
    // WAL lets readers go on while one station writes. SQLite enforces foreign keys only when each
    // connection turns them on, which the pool_rows reference to pools needs.
    const bool set = sqlite ? q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                                  q.exec(QStringLiteral("PRAGMA foreign_keys=ON"))
                            : q.exec(QStringLiteral("SET client_min_messages = warning"));
    if (!set) {
        error = Fail(QStringLiteral("cannot be opened"), q.lastError());
        return false;
    }
    return true;
}

bool TShopStore::Begin(QString &error)
{
    QSqlQuery q(m_db);
    if (m_url.Engine == TShopUrl::TEngine::Postgres) {
        if (q.exec(QStringLiteral("BEGIN"))) return true;
        error = Fail(QStringLiteral("cannot be changed"), q.lastError());
        return false;
    }
    // SQLite takes the write lock at once, so that two stations never both read a row free.
    // Under a busy disk SQLite may still answer "locked" at once: the start of a transaction
    // is tried again for as long as the busy timeout would have waited.
    QElapsedTimer waited;
    waited.start();
    while (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        const QString code = q.lastError().nativeErrorCode();
        // Codes 5 and 6 are SQLite's busy and locked results; any other error fails at once. Busy
        // tries repeat every 10 ms until kBusyMs has passed, about 1000 tries in 10 s.
        const bool busy = code == QLatin1String("5") || code == QLatin1String("6");
        if (!busy || waited.elapsed() > kBusyMs) {
            error = Fail(QStringLiteral("cannot be changed"), q.lastError());
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

bool TShopStore::Commit(QString &error)
{
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("COMMIT"))) return true;
    error = Fail(QStringLiteral("cannot be changed"), q.lastError());
    // Rolling back after a failed COMMIT keeps the connection from staying inside a transaction
    // that the next Begin would run into.
    Rollback();
    return false;
}

void TShopStore::Rollback()
{
    QSqlQuery q(m_db);
    // The result is ignored, because this runs only on paths that already carry their own error.
    q.exec(QStringLiteral("ROLLBACK"));
}

bool TShopStore::Schema(QString &error)
{
    if (!Begin(error)) return false;
    const auto fail = [&](const QSqlQuery &q) {
        error = Fail(QStringLiteral("cannot be set up"), q.lastError());
        Rollback();
        return false;
    };
    const bool pg = m_url.Engine == TShopUrl::TEngine::Postgres;
    QSqlQuery q(m_db);
    // Stations that start together set the schema up one after the other.
    if (pg && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(4680174)"))) return fail(q);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS shop_schema (version INTEGER NOT "
                               "NULL)")) ||
        !q.exec(QStringLiteral("SELECT MAX(version) FROM shop_schema")))
        return fail(q);
    // An empty table gives a NULL MAX, which is read as 0: a new record.
    const int version = q.next() ? q.value(0).toInt() : 0;
    // finish releases the result set before the query object is used again.
    q.finish();
    // A record made under a later schema is refused, after a rollback ends the transaction.
    if (version > SchemaVersion) {
        Rollback();
        error = QStringLiteral("the shop record %1 was made by a newer program (schema %2; this "
                               "one knows %3): use that program or a newer nqprg")
                    .arg(m_url.Shown)
                    .arg(version)
                    .arg(SchemaVersion);
        return false;
    }
    // Only a version-0 record gets its tables made. A record at any version from 1 to
    // SchemaVersion is used as it stands.
    if (version == 0) {
        for (const char *table : kTables) {
            QString sql = QLatin1String(table);
            sql.replace(QStringLiteral("@BLOB@"),
                        pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
            // @SERIAL@ becomes BIGSERIAL PRIMARY KEY on PostgreSQL and INTEGER PRIMARY KEY
            // AUTOINCREMENT on SQLite. Both give events an increasing id, which Events uses to
            // order equal times.
            sql.replace(QStringLiteral("@SERIAL@"), pg ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                                       : QStringLiteral("INTEGER PRIMARY KEY "
                                                                        "AUTOINCREMENT"));
            if (!q.exec(sql)) return fail(q);
        }
        // The version row goes in within the same transaction as the tables, so a half-made schema
        // is never marked done.
        q.prepare(QStringLiteral("INSERT INTO shop_schema (version) VALUES (?)"));
        q.addBindValue(SchemaVersion);
        if (!q.exec()) return fail(q);
    }
    return Commit(error);
}

// Loads rows into a pool in one transaction: either every row goes in or none does.
bool TShopStore::AddPool(const QString &pool, const QStringList &names,
                         const QVector<QStringList> &rows, QString &error)
{
    if (!Begin(error)) return false;
    const auto fail = [&](const QSqlQuery &q) {
        error = Fail(QStringLiteral("cannot be changed"), q.lastError());
        Rollback();
        return false;
    };
    const auto refuse = [&](const QString &why) {
        error = why;
        Rollback();
        return false;
    };
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT fields FROM pools WHERE name = ?"));
    q.addBindValue(pool);
    if (!q.exec()) return fail(q);
    const QString wanted = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
    if (q.next()) {
        // An existing pool must have exactly the same column names, in the same order, as the
        // file. Otherwise nothing is added.
        if (Fields(q.value(0).toString()) != names)
            return refuse(QStringLiteral("the pool %1 has the columns %2, the file %3")
                              .arg(pool, Fields(q.value(0).toString()).join(QLatin1Char(',')),
                                   names.join(QLatin1Char(','))));
        q.finish();
    } else {
        q.finish();
        q.prepare(QStringLiteral("INSERT INTO pools (name, fields, created) VALUES (?, ?, ?)"));
        q.addBindValue(pool);
        q.addBindValue(wanted);
        q.addBindValue(TShopEvent::Stamp(QDateTime::currentDateTimeUtc()));
        if (!q.exec()) return fail(q);
    }
    // New rows are numbered on from the pool's highest row. For example, a pool holding rows 1 to
    // 40 gets this file's first row as 41, and a new pool starts at 1.
    q.prepare(QStringLiteral("SELECT COALESCE(MAX(row_no), 0) FROM pool_rows WHERE pool = ?"));
    q.addBindValue(pool);
    if (!q.exec() || !q.next()) return fail(q);
    const int first = q.value(0).toInt() + 1;
    q.finish();
    QSqlQuery seen(m_db), value(m_db), row(m_db);
    seen.prepare(QStringLiteral("SELECT row_no FROM pool_values WHERE pool = ? AND field = ? AND "
                                "value = ?"));
    value.prepare(QStringLiteral("INSERT INTO pool_values (pool, field, value, row_no) VALUES "
                                 "(?, ?, ?, ?)"));
    row.prepare(QStringLiteral("INSERT INTO pool_rows (pool, row_no, ids, state) VALUES "
                               "(?, ?, ?, 'free')"));
    for (int r = 0; r < rows.size(); ++r) {
        QJsonObject ids;
        for (int c = 0; c < names.size(); ++c) {
            const QString v = rows.at(r).value(c);
            ids.insert(names.at(c), v);
            // Each value is checked against every earlier value of the same pool and column. Rows
            // from earlier in this file count too, because their values were inserted just before.
            seen.addBindValue(pool);
            seen.addBindValue(names.at(c));
            seen.addBindValue(v);
            if (!seen.exec()) return fail(seen);
            if (seen.next()) {
                const int other = seen.value(0).toInt();
                return refuse(
                    QStringLiteral("row %1: %2 %3 is already in the pool %4 (%5)")
                        .arg(r + 1)
                        .arg(names.at(c), v, pool,
                             other >= first
                                 ? QStringLiteral("row %1 of this file").arg(other - first + 1)
                                 : QStringLiteral("its row %1").arg(other)));
            }
            seen.finish();
            value.addBindValue(pool);
            value.addBindValue(names.at(c));
            value.addBindValue(v);
            // Tying the value to first + r lets a later clash name the row that holds it.
            value.addBindValue(first + r);
            // Another station loading the same values at the same moment meets the key.
            if (!value.exec()) return fail(value);
        }
        row.addBindValue(pool);
        row.addBindValue(first + r);
        // The row stores its values as a column-to-value JSON object and starts out free.
        row.addBindValue(JsonText(ids));
        if (!row.exec()) return fail(row);
    }
    return Commit(error);
}

std::optional<TShopRow> TShopStore::Reserve(const QString &pool, TShopEvent event, QString &error)
{
    // error is cleared so that a caller can tell nullopt with an empty error (no free row) from
    // nullopt with error set (a failure).
    error.clear();
    if (!Begin(error)) return std::nullopt;
    const auto fail = [&](const QSqlQuery &q) {
        error = Fail(QStringLiteral("cannot be changed"), q.lastError());
        Rollback();
        return std::nullopt;
    };
    QSqlQuery q(m_db);
    // PostgreSQL: a row another station is taking is passed over, never waited for.
    q.prepare(QStringLiteral("SELECT r.row_no, r.ids, p.fields FROM pool_rows r JOIN pools p ON "
                             "p.name = r.pool WHERE r.pool = ? AND r.state = 'free' ORDER BY "
                             "r.row_no LIMIT 1") +
              (m_url.Engine == TShopUrl::TEngine::Postgres
                   ? QStringLiteral(" FOR UPDATE OF r SKIP LOCKED")
                   : QString()));
    q.addBindValue(pool);
    if (!q.exec()) return fail(q);
    // When no row is free, the transaction is rolled back and nullopt is returned with error still
    // empty.
    if (!q.next()) {
        Rollback();
        return std::nullopt;
    }
    // RowOf takes the fields before the ids, the reverse of the column order in the query.
    const TShopRow row =
        RowOf(pool, q.value(0).toInt(), q.value(2).toString(), q.value(1).toString());
    q.finish();
    // The row is marked with the event's station, port, serial and time, but only while it is
    // still free.
    q.prepare(QStringLiteral("UPDATE pool_rows SET state = 'reserved', station = ?, port = ?, "
                             "serial = ?, since = ? WHERE pool = ? AND row_no = ? AND state = "
                             "'free'"));
    q.addBindValue(Text(event.Station));
    q.addBindValue(Text(event.Port));
    q.addBindValue(Text(event.Serial));
    q.addBindValue(TShopEvent::Stamp(event.Time));
    q.addBindValue(pool);
    q.addBindValue(row.Row);
    if (!q.exec()) return fail(q);
    // The lock taken above makes this one row; anything else is a record out of order.
    if (q.numRowsAffected() != 1) {
        error = QStringLiteral("the shop record %1 gave row %2 of the pool %3 while another "
                               "station took it")
                    .arg(m_url.Shown)
                    .arg(row.Row)
                    .arg(pool);
        Rollback();
        return std::nullopt;
    }
    // The reserving event is logged in the same transaction with the row and its IDs. The row and
    // its log entry thus go in together or not at all.
    event.Pool = pool;
    event.Row = row.Row;
    for (int i = 0; i < row.Names.size(); ++i)
        event.Ids.insert(row.Names.at(i), row.Values.at(i));
    if (!Insert(event, error)) {
        Rollback();
        return std::nullopt;
    }
    // On a failed commit, Commit has already rolled back and set error.
    if (!Commit(error)) return std::nullopt;
    return row;
}

// Runs inside the caller's transaction and never rolls back itself; each caller does that on
// failure.
bool TShopStore::Insert(const TShopEvent &e, QString &error)
{
    QSqlQuery q(m_db);
    // A replayed event that made it in before counts once.
    q.prepare(QStringLiteral("INSERT INTO events (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?) ON CONFLICT (uid) DO NOTHING")
                  .arg(QLatin1String(kEventColumns)));
    // These are twelve text values in kEventColumns order, with each null turned into ''. row_no
    // and ids follow, making fourteen.
    for (const QString &v : {e.Uid, TShopEvent::Stamp(e.Time), e.Station, e.Port, e.Model, e.Band, e.Serial,
                             e.Version, e.Event, e.Cause, e.Sha256, e.Pool})
        q.addBindValue(Text(v));
    q.addBindValue(e.Row);
    // Empty ids are stored as ''. JsonObject reads '' back as an empty object, so Events returns
    // the same empty Ids.
    q.addBindValue(e.Ids.isEmpty() ? QString(QLatin1String("")) : JsonText(e.Ids));
    if (q.exec()) return true;
    error = Fail(QStringLiteral("cannot be changed"), q.lastError());
    return false;
}

bool TShopStore::Record(const TShopEvent &event, const QByteArray &image, QString &error)
{
    if (!Begin(error)) return false;
    const auto fail = [&](const QSqlQuery &q) {
        error = Fail(QStringLiteral("cannot be changed"), q.lastError());
        Rollback();
        return false;
    };
    QSqlQuery q(m_db);
    // An image is stored only when it has a hash. An image whose hash is already stored is kept as
    // it was, so each configuration is stored once.
    if (!image.isEmpty() && !event.Sha256.isEmpty()) {
        q.prepare(QStringLiteral("INSERT INTO configurations (sha256, image) VALUES (?, ?) ON "
                                 "CONFLICT (sha256) DO NOTHING"));
        q.addBindValue(event.Sha256);
        q.addBindValue(image);
        if (!q.exec()) return fail(q);
    }
    if (!Insert(event, error)) {
        Rollback();
        return false;
    }
    // Row state changes only for an event that names a row. For example, writing on row 7 marks
    // row 7 used, while failed on row 7 leaves it as it was.
    if (event.Row > 0 && (BeginsWrite(event.Event) || event.Event == QLatin1String("released"))) {
        const bool release = event.Event == QLatin1String("released");
        // released frees a row that is reserved or used and clears its holder. The used update has
        // no state test, so a write recorded for a free row also marks it used.
        q.prepare(release ? QStringLiteral("UPDATE pool_rows SET state = 'free', station = NULL, "
                                           "port = NULL, serial = NULL, since = NULL WHERE pool "
                                           "= ? AND row_no = ? AND state <> 'free'")
                          : QStringLiteral("UPDATE pool_rows SET state = 'used' WHERE pool = ? "
                                           "AND row_no = ?"));
        q.addBindValue(event.Pool);
        q.addBindValue(event.Row);
        if (!q.exec()) return fail(q);
    }
    return Commit(error);
}

// Frees a reserved row by hand and logs the release. A used or free row, or a missing one, is
// refused.
bool TShopStore::Release(const QString &pool, int row, const TShopEvent &by, QString &error)
{
    if (!Begin(error)) return false;
    const auto refuse = [&](const QString &why) {
        error = why;
        Rollback();
        return false;
    };
    QSqlQuery q(m_db);
    q.prepare(
        QStringLiteral("SELECT state, ids, station, port, serial FROM pool_rows WHERE pool "
                       "= ? AND row_no = ?") +
        (m_url.Engine == TShopUrl::TEngine::Postgres ? QStringLiteral(" FOR UPDATE") : QString()));
    q.addBindValue(pool);
    q.addBindValue(row);
    if (!q.exec()) return refuse(Fail(QStringLiteral("cannot be read"), q.lastError()));
    if (!q.next()) return refuse(QStringLiteral("the pool %1 has no row %2").arg(pool).arg(row));
    if (q.value(0).toString() != QLatin1String("reserved"))
        return refuse(QStringLiteral("row %1 of the pool %2 is %3, not reserved: only a reserved "
                                     "row can be released")
                          .arg(row)
                          .arg(pool, q.value(0).toString()));
    // The logged event keeps the caller's station, time and other fields, but takes the row's own
    // IDs and serial. Its cause names the station and port that held the row.
    TShopEvent e = by;
    e.Pool = pool;
    e.Row = row;
    e.Ids = JsonObject(q.value(1).toString());
    e.Serial = q.value(4).toString();
    e.Cause = QStringLiteral("released by hand (reserved by %1 on %2)")
                  .arg(q.value(2).toString(), q.value(3).toString());
    q.finish();
    // In the same transaction as the check: a write recorded meanwhile keeps the row used.
    q.prepare(QStringLiteral("UPDATE pool_rows SET state = 'free', station = NULL, port = NULL, "
                             "serial = NULL, since = NULL WHERE pool = ? AND row_no = ? AND "
                             "state = 'reserved'"));
    q.addBindValue(pool);
    q.addBindValue(row);
    if (!q.exec() || !Insert(e, error))
        return refuse(error.isEmpty() ? Fail(QStringLiteral("cannot be changed"), q.lastError())
                                      : error);
    return Commit(error);
}

std::optional<QVector<TPoolCounts>> TShopStore::Pools(QString &error)
{
    QSqlQuery q(m_db);
    // The LEFT JOIN keeps pools that have no rows. Such a pool comes back as one group with a NULL
    // state and a count of 0.
    if (!q.exec(QStringLiteral("SELECT p.name, r.state, COUNT(r.row_no) FROM pools p LEFT JOIN "
                               "pool_rows r ON r.pool = p.name GROUP BY p.name, r.state ORDER BY "
                               "p.name"))) {
        error = Fail(QStringLiteral("cannot be read"), q.lastError());
        return std::nullopt;
    }
    QVector<TPoolCounts> pools;
    while (q.next()) {
        // Rows arrive ordered by pool name, so a new name starts a new entry.
        if (pools.isEmpty() || pools.last().Pool != q.value(0).toString())
            pools.append({q.value(0).toString()});
        const QString state = q.value(1).toString();
        const int n = q.value(2).toInt();
        TPoolCounts &p = pools.last();
        (state == QLatin1String("free")       ? p.Free
         : state == QLatin1String("reserved") ? p.Reserved
                                              : p.Used) += state.isEmpty() ? 0 : n;
    }
    return pools;
}

// Lists every reserved row with the station, port and serial holding it and the time it was
// reserved, ordered by pool and then row.
std::optional<QVector<TPendingRow>> TShopStore::Pending(QString &error)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT r.pool, r.row_no, r.ids, p.fields, r.station, r.port, "
                               "r.serial, r.since FROM pool_rows r JOIN pools p ON p.name = "
                               "r.pool WHERE r.state = 'reserved' ORDER BY r.pool, r.row_no"))) {
        error = Fail(QStringLiteral("cannot be read"), q.lastError());
        return std::nullopt;
    }
    QVector<TPendingRow> rows;
    while (q.next())
        rows.append({RowOf(q.value(0).toString(), q.value(1).toInt(), q.value(3).toString(),
                           q.value(2).toString()),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                     TShopEvent::FromStamp(q.value(7).toString())});
    return rows;
}

std::optional<QVector<TShopEvent>> TShopStore::Events(const QString &serial, const QDateTime &since,
                                                      QString &error)
{
    QSqlQuery q(m_db);
    QString sql =
        QStringLiteral("SELECT %1 FROM events WHERE time >= ?").arg(QLatin1String(kEventColumns));
    // A null serial means all radios. An empty but non-null serial matches only events stored with
    // serial ''.
    if (!serial.isNull()) sql += QStringLiteral(" AND serial = ?");
    // Ordering by time and then id keeps events with equal stamps in the order they were inserted.
    q.prepare(sql + QStringLiteral(" ORDER BY time, id"));
    // Without a valid since, the bound '' sorts below every stamp as text, so all events qualify.
    q.addBindValue(since.isValid() ? TShopEvent::Stamp(since) : QString(QLatin1String("")));
    if (!serial.isNull()) q.addBindValue(serial);
    if (!q.exec()) {
        error = Fail(QStringLiteral("cannot be read"), q.lastError());
        return std::nullopt;
    }
    QVector<TShopEvent> events;
    while (q.next()) {
        TShopEvent e;
        e.Uid = q.value(0).toString();
        e.Time = TShopEvent::FromStamp(q.value(1).toString());
        e.Station = q.value(2).toString();
        e.Port = q.value(3).toString();
        e.Model = q.value(4).toString();
        e.Band = q.value(5).toString();
        e.Serial = q.value(6).toString();
        e.Version = q.value(7).toString();
        e.Event = q.value(8).toString();
        e.Cause = q.value(9).toString();
        e.Sha256 = q.value(10).toString();
        e.Pool = q.value(11).toString();
        e.Row = q.value(12).toInt();
        // ids stored as '' read back as an empty object.
        e.Ids = JsonObject(q.value(13).toString());
        events << e;
    }
    return events;
}

std::optional<QByteArray> TShopStore::Configuration(const QString &sha256, QString &error)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT image FROM configurations WHERE sha256 = ?"));
    q.addBindValue(sha256);
    if (!q.exec()) {
        error = Fail(QStringLiteral("cannot be read"), q.lastError());
        return std::nullopt;
    }
    // A hash with no stored image is reported as an error too, with its own message instead of a
    // driver reason.
    if (!q.next()) {
        error =
            QStringLiteral("the shop record %1 holds no configuration %2").arg(m_url.Shown, sha256);
        return std::nullopt;
    }
    return q.value(0).toByteArray();
}

bool TShopStore::Alive()
{
    QSqlQuery q(m_db);
    // A trivial round trip tests the connection without touching any table. It is true only when
    // the query runs and returns a row.
    return q.exec(QStringLiteral("SELECT 1")) && q.next();
}
