#pragma once

#include "shopevent.h"
#include "shopurl.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

// A row of a pool as handed to a radio.
struct TShopRow {
    QString Pool;
    int Row = 0;
    QStringList Names, Values;
};

struct TPoolCounts {
    QString Pool;
    int Free = 0, Reserved = 0, Used = 0;
};

// A row reserved for a radio whose outcome the record does not hold.
struct TPendingRow {
    TShopRow Row;
    QString Station, Port, Serial;
    QDateTime Since;
};

// The shop record (see shopurl.h for where it lives). Every change is one transaction:
// allocation takes the lowest free row and marks it reserved at once (SQLite: BEGIN
// IMMEDIATE; PostgreSQL: FOR UPDATE SKIP LOCKED), so no row reaches two radios. A row a radio
// may hold stays reserved or used; only a "released" event (or a person, by Release) frees it.
// One thread uses one store.
class TShopStore
{
public:
    static constexpr int SchemaVersion = 1;

    // Opens the record, and creates or upgrades its schema; refuses a newer one. `error`
    // names the URI without its password.
    static std::unique_ptr<TShopStore> Open(const QString &url, QString &error);
    ~TShopStore();
    TShopStore(const TShopStore &) = delete;
    TShopStore &operator=(const TShopStore &) = delete;

    const TShopUrl &Url() const { return m_url; }

    // Rows of `names` values into the pool, whole or not at all: a value that the pool (or
    // the file) already holds in the same column is refused, naming the row (counted from 1).
    bool AddPool(const QString &pool, const QStringList &names, const QVector<QStringList> &rows,
                 QString &error);
    // The lowest free row, reserved, with `event` ("reserved") recorded in the same
    // transaction; nothing and an empty error when the pool has none left.
    std::optional<TShopRow> Reserve(const QString &pool, TShopEvent event, QString &error);
    // The event and the configuration (kept once by its hash); a row's state follows: a
    // write that began makes it used, "released" frees it.
    bool Record(const TShopEvent &event, const QByteArray &image, QString &error);
    // A person checked the radio: a reserved row goes back to free.
    bool Release(const QString &pool, int row, const TShopEvent &by, QString &error);

    std::optional<QVector<TPoolCounts>> Pools(QString &error);
    std::optional<QVector<TPendingRow>> Pending(QString &error);
    // Oldest first; every serial number when `serial` is empty; from `since` when valid.
    std::optional<QVector<TShopEvent>> Events(const QString &serial, const QDateTime &since,
                                              QString &error);
    std::optional<QByteArray> Configuration(const QString &sha256, QString &error);
    // The server still answers.
    bool Alive();

private:
    explicit TShopStore(TShopUrl url);
    bool Connect(QString &error);
    bool Schema(QString &error);
    bool Begin(QString &error);
    bool Commit(QString &error);
    void Rollback();
    bool Insert(const TShopEvent &event, QString &error);
    QString Fail(const QString &what, const class QSqlError &e) const;

    TShopUrl m_url;
    QString m_name; // the Qt SQL connection's
    QSqlDatabase m_db;
};
