// The shop record on both engines: the schema, pools, the life of a row, the events and
// configurations, allocation from several connections at once, and the spool.
#include "shopengines.h"
#include "shopspool.h"
#include "shopstore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <set>

namespace
{

// Returns null on failure and logs the reason, so a caller's QVERIFY(store) failure comes with an
// explanation in the output.
std::unique_ptr<TShopStore> OpenOk(const QString &url)
{
    QString why;
    auto store = TShopStore::Open(url, why);
    if (!store) qWarning("%s", qPrintable(why));
    return store;
}

// Finds a pool by name among the counts Pools() reports, and returns default counts when no pool
// has that name.
TPoolCounts Counts(TShopStore &store, const QString &pool)
{
    QString why;
    const auto pools = store.Pools(why);
    for (const TPoolCounts &p : *pools)
        if (p.Pool == pool) return p;
    return {};
}

// Makes count rows of two values, 100 + i and 1000 + i: Rows(1, 3) gives 101/1001, 102/1002 and
// 103/1003, in the column order of kNames.
QVector<QStringList> Rows(int from, int count)
{
    QVector<QStringList> rows;
    for (int i = from; i < from + count; ++i)
        rows << QStringList{QString::number(100 + i), QString::number(1000 + i)};
    return rows;
}

const QStringList kNames{"TCDTMF.IDCode", "TFleet.ID"};

// Every event made here comes from the same station and port, and only the kind and the serial
// vary.
TShopEvent Event(const QString &kind, const QString &serial = QStringLiteral("SN1"))
{
    TShopEvent e = TShopEvent::Now(kind);
    e.Station = QStringLiteral("bench1");
    e.Port = QStringLiteral("ttyUSB0");
    e.Serial = serial;
    return e;
}

// Runs one SQL statement on the record behind the store's back.
bool Tamper(const QString &url, const QString &sql)
{
    QString why;
    const auto parsed = ParseShopUrl(url, why);
    bool ok = false;
    {
        // Uses its own connection name, "tamper", so the store's connection is left alone.
        QSqlDatabase db = QSqlDatabase::addDatabase(
            parsed->Engine == TShopUrl::TEngine::Sqlite ? "QSQLITE" : "QPSQL", "tamper");
        if (parsed->Engine == TShopUrl::TEngine::Sqlite) {
            db.setDatabaseName(parsed->Path);
        } else {
            db.setHostName(parsed->Host);
            db.setPort(parsed->Port);
            db.setUserName(parsed->User);
            db.setDatabaseName(parsed->Database);
        }
        QSqlQuery q(db);
        // The query runs only if the connection opened.
        ok = db.open() && q.exec(sql);
        db.close();
    }
    // Called after the inner block, once db and q are destroyed; Qt warns when a connection is
    // removed while QSqlDatabase objects still use it.
    QSqlDatabase::removeDatabase("tamper");
    return ok;
}

} // namespace

// m_engines lives as long as the test object, so every row shares one PostgreSQL server, which
// starts on first use. Once starting it has failed, each later PostgreSQL row skips, or fails when
// NQ_REQUIRE_POSTGRES is set, without another attempt.
class TstShopStore : public QObject
{
    Q_OBJECT
    TShopEngines m_engines;

private slots:
    void urls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("error"); // part of the refusal; empty: taken
        // What ShownShopUrl makes of the URL; an empty value skips that comparison.
        QTest::addColumn<QString>("shown");
        QTest::newRow("sqlite") << "sqlite:/tmp/a.sqlite"
                                << ""
                                << "sqlite:/tmp/a.sqlite";
        QTest::newRow("postgresql") << "postgresql://shop@db.example:5433/nq?sslmode=require"
                                    << ""
                                    << "postgresql://shop@db.example:5433/nq?sslmode=require";
        QTest::newRow("password in the URI") << "postgresql://shop:secret@db/nq"
                                             << "does not belong in the URI"
                                             << "postgresql://shop@db/nq";
        QTest::newRow("password as a parameter") << "postgresql://shop@db/nq?password=secret"
                                                 << "\"password\" is not taken"
                                                 << "postgresql://shop@db/nq?password=***";
        // An encoded space followed by key=value inside a parameter value is refused.
        QTest::newRow("a parameter that starts another key")
            << "postgresql://shop@db/nq?sslmode=require%20user=x"
            << "is not taken"
            << "";
        QTest::newRow("other scheme") << "mysql://db/nq"
                                      << "is not a shop record"
                                      << "";
        QTest::newRow("sqlite without a path") << "sqlite:"
                                               << "is not a shop record"
                                               << "";
    }
    void urls()
    {
        QFETCH(QString, url);
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QString why;
        const auto parsed = ParseShopUrl(url, why);
        // Parsing succeeds exactly when no refusal is expected.
        QCOMPARE(parsed.has_value(), error.isEmpty());
        // Every string contains an empty one, so this check always passes on accepted rows.
        QVERIFY2(why.contains(error), qPrintable(why));
        // Neither the refusal nor any other reason may repeat the password.
        QVERIFY(!why.contains(QLatin1String("secret")));
        if (!shown.isEmpty()) QCOMPARE(ShownShopUrl(url), shown);
    }

    void schema_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("schema");
    }
    void schema()
    {
        QFETCH(QString, engine);
        SHOP_URL(m_engines, engine, url);
        QVERIFY(OpenOk(url));
        QVERIFY(OpenOk(url)); // a second open finds it made
        // Changes the stored schema version directly, so the next Open meets a record it must
        // treat as made by a newer program.
        QVERIFY(Tamper(url, QStringLiteral("UPDATE shop_schema SET version = 99")));
        QString why;
        QVERIFY(!TShopStore::Open(url, why));
        QVERIFY2(why.contains(QLatin1String("newer program (schema 99")), qPrintable(why));
    }

    void unopenable()
    {
        QString why;
        // /proc/version is a file, so nothing can be created beneath it. The reason must begin by
        // naming the record's URL.
        QVERIFY(!TShopStore::Open(QStringLiteral("sqlite:/proc/version/shop.sqlite"), why));
        QVERIFY2(why.startsWith(QLatin1String("the shop record sqlite:/proc/version/shop.sqlite")),
                 qPrintable(why));
    }

    void pools_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("pools");
    }
    void pools()
    {
        QFETCH(QString, engine);
        SHOP_URL(m_engines, engine, url);
        auto store = OpenOk(url);
        QVERIFY(store);
        QString why;
        // The pool north now holds 101 to 103 and 1001 to 1003.
        QVERIFY2(store->AddPool("north", kNames, Rows(1, 3), why), qPrintable(why));
        // A value the pool holds, or one the file repeats, refuses the whole file.
        QVERIFY(!store->AddPool("north", kNames, {{"200", "2000"}, {"201", "1002"}}, why));
        // Row 2 of the new file, 201/1002, collides with TFleet.ID 1002 in the pool's row 2, so
        // 200/2000 is not added either.
        QVERIFY2(why.contains(QLatin1String("row 2: TFleet.ID 1002 is already in the pool north "
                                            "(its row 2)")),
                 qPrintable(why));
        QVERIFY(!store->AddPool("north", kNames, {{"300", "3000"}, {"300", "3001"}}, why));
        QVERIFY2(why.contains(QLatin1String("row 2: TCDTMF.IDCode 300 is already in the pool north "
                                            "(row 1 of this file)")),
                 qPrintable(why));
        QVERIFY(!store->AddPool("north", {"TFleet.ID"}, {{"5"}}, why));
        QVERIFY2(why.contains(QLatin1String("has the columns")), qPrintable(why));
        // Another pool may hold the same values.
        QVERIFY2(store->AddPool("south", kNames, Rows(1, 2), why), qPrintable(why));
        // North ends with 3 + 1 = 4 free rows, which also shows that the refused files added
        // nothing.
        QVERIFY2(store->AddPool("north", kNames, Rows(4, 1), why), qPrintable(why));
        const TPoolCounts north = Counts(*store, "north");
        QCOMPARE(north.Free, 4);
        QCOMPARE(Counts(*store, "south").Free, 2);
    }

    void rowLife_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("row life");
    }
    void rowLife()
    {
        QFETCH(QString, engine);
        SHOP_URL(m_engines, engine, url);
        auto store = OpenOk(url);
        QVERIFY(store);
        QString why;
        QVERIFY(store->AddPool("p", kNames, Rows(1, 3), why));
        auto first = store->Reserve("p", Event("reserved", "SN1"), why);
        auto second = store->Reserve("p", Event("reserved", "SN2"), why);
        auto third = store->Reserve("p", Event("reserved", "SN3"), why);
        QVERIFY(first && second && third);
        // Rows are reserved in order, so SN2 gets row 2 with the values 102 and 1002.
        QCOMPARE(first->Row, 1);
        QCOMPARE(second->Values, (QStringList{"102", "1002"}));
        QVERIFY(!store->Reserve("p", Event("reserved", "SN4"), why));
        QVERIFY2(why.isEmpty(), qPrintable(why)); // none left is no error

        TShopEvent writing = Event("writing", "SN1");
        writing.Pool = "p";
        writing.Row = 1;
        writing.Sha256 = "aa";
        QVERIFY2(store->Record(writing, QByteArray(832, 'x'), why), qPrintable(why));
        TShopEvent released = Event("released", "SN2");
        released.Pool = "p";
        released.Row = 2;
        QVERIFY(store->Record(released, {}, why));
        TPoolCounts c = Counts(*store, "p");
        // Row 1 is used after its write, row 2 is free again after its release, and row 3 is still
        // reserved.
        QCOMPARE((QList<int>{c.Free, c.Reserved, c.Used}), (QList<int>{1, 1, 1}));

        // Only a reservation is released by hand; a used row stays used.
        const auto pending = store->Pending(why);
        QCOMPARE(pending->size(), 1);
        QCOMPARE(pending->first().Row.Row, 3);
        QCOMPARE(pending->first().Serial, "SN3");
        QVERIFY(!store->Release("p", 1, Event("released", QString()), why));
        QVERIFY2(why.contains(QLatin1String("is used, not reserved")), qPrintable(why));
        // Row 9 does not exist in a pool of three.
        QVERIFY(!store->Release("p", 9, Event("released", QString()), why));
        QVERIFY2(store->Release("p", 3, Event("released", QString()), why), qPrintable(why));
        c = Counts(*store, "p");
        QCOMPARE((QList<int>{c.Free, c.Reserved, c.Used}), (QList<int>{2, 0, 1}));
        // The lowest free row is handed out next: row 2, freed earlier, rather than row 3.
        QCOMPARE(store->Reserve("p", Event("reserved", "SN5"), why)->Row, 2);
    }

    void events_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("events");
    }
    void events()
    {
        QFETCH(QString, engine);
        SHOP_URL(m_engines, engine, url);
        auto store = OpenOk(url);
        QVERIFY(store);
        QString why;
        const QByteArray image(832, '\x5a');
        // The serial holds a quote, a comma and a newline, so it must survive storage unchanged.
        TShopEvent e = Event("written", "SN\"1,\n");
        e.Sha256 = "ab12";
        e.Ids = QJsonObject{{"TFleet.ID", "1001"}};
        e.Time = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
        QVERIFY2(store->Record(e, image, why), qPrintable(why));
        QVERIFY(store->Record(e, image, why)); // the same event again counts once
        TShopEvent earlier = Event("reserved", e.Serial);
        earlier.Time = e.Time.addSecs(-60);
        QVERIFY(store->Record(earlier, {}, why));
        QVERIFY(store->Record(Event("written", "other"), image, why));

        // Only the two events with this serial count: the write, recorded once, and the
        // reservation a minute earlier.
        const auto history = store->Events(e.Serial, {}, why);
        QVERIFY(history);
        QCOMPARE(history->size(), 2);
        QCOMPARE(history->at(0).Event, "reserved"); // oldest first
        QCOMPARE(history->at(1).Time, e.Time);
        QCOMPARE(history->at(1).Ids, e.Ids);
        QCOMPARE(store->Events(QString(), e.Time, why)->size(), 2);
        // The stored configuration is found by the Sha256 of the event that carried it; an unknown
        // hash gives nothing.
        QCOMPARE(*store->Configuration("ab12", why), image);
        QVERIFY(!store->Configuration("cd34", why));
    }

    // Connections on their own threads take rows at once: no row twice, none lost.
    void concurrentReserve_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("concurrent reserve");
    }
    void concurrentReserve()
    {
        QFETCH(QString, engine);
        SHOP_URL(m_engines, engine, url);
        // Three threads take 30 rows each from 95, leaving 5.
        constexpr int kThreads = 3, kEach = 30;
        {
            auto store = OpenOk(url);
            QString why;
            // This store is closed at the end of the block, before any thread opens its own.
            QVERIFY(store && store->AddPool("p", kNames, Rows(1, kThreads * kEach + 5), why));
        }
        QVector<QVector<int>> got(kThreads);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread opens its own store, and so its own connection, and writes only its own
            // entry of got, so the threads share no list.
            threads.emplace_back(QThread::create([&got, t, url] {
                QString why;
                auto store = TShopStore::Open(url, why);
                for (int i = 0; store && i < kEach; ++i)
                    if (auto row = store->Reserve("p", Event("reserved"), why)) got[t] << row->Row;
            }));
            threads.back()->start();
        }
        for (auto &t : threads)
            QVERIFY(t->wait(120000));
        // 90 distinct rows means no row went out twice, and 30 per thread means no reservation was
        // lost.
        std::set<int> rows;
        for (const auto &list : got) {
            QCOMPARE(list.size(), kEach);
            rows.insert(list.cbegin(), list.cend());
        }
        QCOMPARE(int(rows.size()), kThreads * kEach);
        auto store = OpenOk(url);
        const TPoolCounts c = Counts(*store, "p");
        QCOMPARE(c.Reserved, kThreads * kEach);
        QCOMPARE(c.Free, 5);
    }

    void spool_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("spool");
    }
    void spool()
    {
        QFETCH(QString, engine);
        SHOP_URL(m_engines, engine, url);
        QTemporaryDir home;
        // A fresh data home for this test only; it is unset again at the end.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QString why;
        {
            auto store = OpenOk(url);
            QVERIFY(store && store->AddPool("p", kNames, Rows(1, 2), why));
            // Row 1 is now reserved for SN1, Event's default serial.
            QVERIFY(store->Reserve("p", Event("reserved"), why));
        }
        // What a run kept while the record was away: its write, then its failure.
        TShopEvent writing = Event("writing");
        writing.Pool = "p";
        writing.Row = 1;
        writing.Sha256 = "feed";
        // The spool calls stand for a run that kept its write of row 1 and then its failure while
        // the record was away.
        QVERIFY(ShopSpool::Add(*ParseShopUrl(url, why), writing, QByteArray(832, '\1'), why));
        QVERIFY(ShopSpool::Add(*ParseShopUrl(url, why), Event("failed"), {}, why));
        QCOMPARE(ShopSpool::Read(*ParseShopUrl(url, why), why)->size(), 2);
        auto store = OpenOk(url);
        QVERIFY(store);
        // Opening the store empties the spool into the record: row 1 is used, SN1 has three events
        // (the reservation, the write and the failure), and the spooled configuration is stored
        // under its hash.
        QCOMPARE(ShopSpool::Read(store->Url(), why)->size(), 0);
        QCOMPARE(Counts(*store, "p").Used, 1);
        QCOMPARE(store->Events("SN1", {}, why)->size(), 3);
        QCOMPARE(*store->Configuration("feed", why), QByteArray(832, '\1'));
        qunsetenv("XDG_DATA_HOME");
    }
};

QTEST_GUILESS_MAIN(TstShopStore)
#include "tst_shopstore.moc"
