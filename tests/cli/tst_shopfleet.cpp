// Fleet runs on the shop record as benches run them, through nqprg-cli on virtual radios:
// history and restore, the journal lock, a record that cannot be opened, and several
// stations taking rows from one pool at once, one of them killed and started again.
#include "fleetids.h"
#include "journallock.h"
#include "memorymap.h"
#include "radioimage.h"
#include "shopengines.h"
#include "shopstore.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "tvirtualradio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <csignal>
#include <set>

#include <unistd.h>

namespace
{

// The CLI under test, taken from the build tree through NQ_BIN_DIR. Every run below starts this
// binary as a separate process.
const QString kCli = QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli");

// One finished CLI run: the exit code, standard output kept as raw bytes for JSON parsing, and
// standard error decoded from UTF-8 for message checks.
struct Run {
    int code;
    QByteArray out;
    QString err;
};

// Cuts radio memory into 16-byte records. Bytes past the last whole record are dropped, so 40
// bytes give two records and empty memory gives none.
QVector<TRecord> Records(const QByteArray &memory)
{
    QVector<TRecord> records(memory.size() / 16);
    for (int i = 0; i < records.size(); ++i)
        std::memcpy(records[i].data(), memory.constData() + 16 * i, 16);
    return records;
}

// A bench: its environment (the record's spool, the virtual radios' folder) and the files
// it writes with.
class TBench
{
public:
    // For models 4680 and 1740 this keeps a new document, later used to build each pool row's
    // image, and has the CLI write the base data file that runs pass with --in. That CLI call uses
    // the plain system environment, not Env().
    explicit TBench(const QString &shop) : m_shop(shop)
    {
        for (const char *code : {"4680", "1740"}) {
            const TMacType &model = *MacList().FindByCode(QLatin1String(code));
            const TDocument doc = NewDocument(model, model.DefaultBand);
            m_docs.insert(QLatin1String(code), doc);
            QProcess::execute(kCli, {"new", "--model", code, "--out", Data(code)});
        }
    }
    // e.g. Data("4680") is base4680.dat in the bench's temporary folder.
    QString Data(const char *code) const
    {
        return m_dir.filePath(QStringLiteral("base%1.dat").arg(code));
    }
    QString File(const QString &name) const { return m_dir.filePath(name); }
    // Virtual radios keep one "<port>.json" state file each in this folder. Memory and Serial read
    // from it.
    QString States() const { return m_dir.filePath(QStringLiteral("radios")); }

    // Every CLI run of this bench sees its own data folder, radio state folder and shop URL.
    // Radios are unpaced and have no faults unless extra says otherwise.
    QProcessEnvironment Env(const QStringList &extra = {}) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")));
        e.insert("NQ_VIRTUAL_STATE_DIR", States());
        e.insert("NQ_SHOP", m_shop);
        e.insert("NQ_VIRTUAL_PACED", "0");
        e.remove("NQ_VIRTUAL_FAULTS");
        // Extra entries are "NAME=value" and go in last, so they override the defaults above.
        // section splits at the first '=' only, so a faults value that contains '=' stays whole,
        // and "NQ_SHOP=" sets an empty value.
        for (const QString &kv : extra)
            e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        return e;
    }
    Run Cli(const QStringList &args, const QStringList &extra = {}) const
    {
        QProcess p;
        p.setProcessEnvironment(Env(extra));
        p.start(kCli, args);
        // A run still going after two minutes aborts the whole test program through qFatal, rather
        // than failing a single check.
        if (!p.waitForFinished(120000)) qFatal("nqprg-cli did not finish");
        return {p.exitCode(), p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QByteArray Memory(const QString &port) const
    {
        QString why;
        const auto radio =
            TVirtualRadio::LoadStateFile(QDir(States()).filePath(port + ".json"), why);
        // Empty when the port has no state file or it does not load. The tests read that as a
        // radio never written.
        return radio ? radio->Memory : QByteArray();
    }
    QByteArray Serial(const QString &port) const
    {
        QString why;
        const auto radio =
            TVirtualRadio::LoadStateFile(QDir(States()).filePath(port + ".json"), why);
        return radio ? radio->SerialNumber : QByteArray();
    }
    // The pool row whose whole image the radio holds; 0 for none.
    int RowHeld(const QString &port, const QVector<QStringList> &rows) const
    {
        const QByteArray memory = Memory(port);
        // U480 ports are compared with the 4680 document and every other port with the 1740 one,
        // matching the data file each station writes with.
        const TDocument &doc = m_docs.value(port.contains("U480") ? "4680" : "1740");
        // Empty memory skips the loop and gives 0. Otherwise each row's image is built from the
        // two ID columns, and the first row whose image leaves nothing to write over the radio's
        // records is the one held. The result is 1-based, so the first row gives 1.
        for (int r = 0; r < rows.size() && !memory.isEmpty(); ++r) {
            QString why;
            const auto image = FleetRowImage(doc, {"TCDTMF.IDCode", "TFleet.ID"}, rows.at(r), why);
            if (image && FirstWriteDifference(*doc.All.CurrentModel, *image, Records(memory)) < 0)
                return r + 1;
        }
        return 0;
    }

private:
    QTemporaryDir m_dir;
    QString m_shop;
    QHash<QString, TDocument> m_docs;
};

// Row i carries IDCode 100+i and Fleet ID 1000+i, e.g. IdRows(2) gives {101, 1001} and {102,
// 1002}. historyAndRestore turns a held row back into these numbers.
QVector<QStringList> IdRows(int count)
{
    QVector<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringList{QString::number(100 + i), QString::number(1000 + i)};
    return rows;
}

QByteArray IdsCsv(const QVector<QStringList> &rows)
{
    // The header names the fields the two columns fill, the same names RowHeld passes to
    // FleetRowImage.
    QByteArray csv = "TCDTMF.IDCode,TFleet.ID\n";
    for (const QStringList &r : rows)
        csv += r.join(',').toUtf8() + '\n';
    return csv;
}

void WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    // A failed open or a short write is recorded as a test failure.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

// Each row's state, straight from the record.
QHash<int, QString> RowStates(const QString &url)
{
    QString why;
    const auto parsed = ParseShopUrl(url, why);
    QHash<int, QString> states;
    {
        const bool sqlite = parsed->Engine == TShopUrl::TEngine::Sqlite;
        // A connection named "states" keeps this query apart from any default connection. SQLite
        // URLs open their file path; PostgreSQL URLs open the database on the parsed host, port
        // and user.
        QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? "QSQLITE" : "QPSQL", "states");
        db.setDatabaseName(sqlite ? parsed->Path : parsed->Database);
        db.setHostName(parsed->Host);
        db.setPort(parsed->Port);
        db.setUserName(parsed->User);
        QSqlQuery q(db);
        // If the record does not open or the query fails, the hash stays empty and the row-count
        // comparison in CheckRows fails.
        if (db.open() && q.exec("SELECT row_no, state FROM pool_rows"))
            while (q.next())
                states.insert(q.value(0).toInt(), q.value(1).toString());
        db.close();
    }
    // The inner scope has already destroyed the connection handle and the query, as Qt requires
    // before a connection is removed.
    QSqlDatabase::removeDatabase("states");
    return states;
}

} // namespace

// Runs the CLI the way benches do, against shop records set up through TShopEngines, and then
// checks the record and the virtual radios' memory.
class TstShopFleet : public QObject
{
    Q_OBJECT
    TShopEngines m_engines;

    // No row on two radios, every radio that holds a row has it used, none lost; a row's
    // write began on one radio at most (a radio given a second row after its station was
    // killed is allowed: the first row stays taken).
    void CheckRows(const TBench &bench, const QString &url, const QStringList &ports,
                   const QVector<QStringList> &rows)
    {
        const QHash<int, QString> states = RowStates(url);
        // Every added row must still be in pool_rows, so no row dropped out of the pool.
        QCOMPARE(states.size(), rows.size());
        std::set<int> held;
        for (const QString &port : ports) {
            // A port that holds no row is skipped. A held row must not have turned up on an
            // earlier port, and its state must be "used".
            const int row = bench.RowHeld(port, rows);
            if (row == 0) continue;
            QVERIFY2(held.insert(row).second, qPrintable(QStringLiteral("row %1 twice").arg(row)));
            QCOMPARE(states.value(row), QStringLiteral("used"));
        }
        QString why;
        auto store = TShopStore::Open(url, why);
        QVERIFY2(store, qPrintable(why));
        QHash<int, QSet<QString>> writers;
        const auto events = store->Events(QString(), {}, why);
        for (const TShopEvent &e : *events)
            if (e.Event == QLatin1String("writing") && e.Row > 0) writers[e.Row] << e.Serial;
        for (auto it = writers.cbegin(); it != writers.cend(); ++it) {
            // One serial per row: two would mean the row's image began on two radios. A row whose
            // write began must also be "used".
            QVERIFY2(it.value().size() == 1, qPrintable(QStringLiteral("row %1 written into %2")
                                                            .arg(it.key())
                                                            .arg(it.value().values().join(' '))));
            QCOMPARE(states.value(it.key()), QStringLiteral("used"));
        }
    }

private slots:
    void historyAndRestore_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("history and restore");
    }
    void historyAndRestore()
    {
        QFETCH(QString, engine);
        // SHOP_URL declares url, the record for this row's engine.
        SHOP_URL(m_engines, engine, url);
        TBench bench(url);
        WriteFile(bench.File("ids.csv"), IdsCsv(IdRows(3)));
        // Three rows go into pool "north" before the run, enough for each of the two radios to
        // take one.
        QCOMPARE(bench.Cli({"shop", "add-ids", bench.File("ids.csv"), "--pool", "north"}).code, 0);
        const QStringList ports{"VIRTUAL-U480:1", "VIRTUAL-U480:2"};
        // Both ports run in one station named bench1. The history of the first port's radio is the
        // one followed below.
        Run r = bench.Cli({"fleet", "--in", bench.Data("4680"), "--port", ports.at(0), "--port",
                           ports.at(1), "--pool", "north", "--station", "bench1"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString serial = QString::fromLatin1(bench.Serial(ports.at(0)));
        const QByteArray written = bench.Memory(ports.at(0));

        r = bench.Cli({"history", serial, "--json"});
        QCOMPARE(r.code, 0);
        const QJsonArray events = QJsonDocument::fromJson(r.out).array();
        QStringList kinds;
        for (const QJsonValue &v : events)
            kinds << v["event"].toString();
        // A good write leaves exactly these four events, in this order, the last being "verified".
        QCOMPARE(kinds, (QStringList{"reserved", "writing", "written", "verified"}));
        const QJsonObject verified = events.last().toObject();
        QCOMPARE(verified["station"].toString(), "bench1");
        QCOMPARE(verified["port"].toString(), ports.at(0));
        QVERIFY(QDateTime::fromString(verified["time"].toString(), Qt::ISODateWithMs).isValid());
        // The verified event records, as hex, the SHA-256 of what the radio held right after the
        // write.
        QCOMPARE(verified["sha256"].toString(),
                 QString::fromLatin1(
                     QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex()));
        // Whichever row r the radio got, the event's ids must be 100+r and 1000+r as IdRows made
        // them, e.g. row 2 gives 102 and 1002.
        const int row = bench.RowHeld(ports.at(0), IdRows(3));
        QCOMPARE(verified["ids"].toObject(),
                 (QJsonObject{{"TCDTMF.IDCode", QString::number(100 + row)},
                              {"TFleet.ID", QString::number(1000 + row)}}));

        // The radio comes back blank; the other radio's serial number refuses the restore.
        QVERIFY(QFile::remove(QDir(bench.States()).filePath(ports.at(0) + ".json")));
        // Without its state file the radio's memory reads back empty, so it no longer matches what
        // was written.
        QVERIFY(bench.Memory(ports.at(0)) != written);
        const QByteArray other = bench.Memory(ports.at(1));
        // Restoring onto the second radio fails with code 2 because its serial differs, and its
        // memory must be left as it was.
        r = bench.Cli({"restore", serial, "--port", ports.at(1)});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("nothing was written"), qPrintable(r.err));
        QCOMPARE(bench.Memory(ports.at(1)), other);
        // An --as-of date earlier than this run has no event to restore from, so this also fails
        // with code 2.
        r = bench.Cli({"restore", serial, "--port", ports.at(0), "--as-of", "2000-01-01"});
        QCOMPARE(r.code, 2);
        // The plain restore must put back records with no write difference from the written image,
        // and must add "restored" at the end of the history.
        r = bench.Cli({"restore", serial, "--port", ports.at(0)});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(FirstWriteDifference(*MacList().FindByCode("4680"), Records(written),
                                      Records(bench.Memory(ports.at(0)))),
                 -1);
        r = bench.Cli({"history", serial, "--json"});
        QCOMPARE(QJsonDocument::fromJson(r.out).array().last()["event"].toString(), "restored");
        // The journal export holds every event of both radios.
        r = bench.Cli({"shop", "journal", "--json"});
        QCOMPARE(QJsonDocument::fromJson(r.out).array().size(), 4 + 4 + 4);
    }

    void journalLock()
    {
        // No run here opens this URL: NQ_SHOP is set empty for the CLI below, which is given only
        // the --journal file.
        TBench bench("sqlite:" + QDir::temp().filePath("unused.sqlite"));
        const QString journal = bench.File("journal.csv");
        TJournalLock mine;
        QString why;
        // This test process takes the journal's lock before the CLI starts, so the CLI finds it
        // already held.
        QVERIFY2(mine.Take(journal, why), qPrintable(why));
        const Run r = bench.Cli(
            {"fleet", "--in", bench.Data("4680"), "--port", "VIRTUAL-U480:1", "--journal", journal},
            {"NQ_SHOP="});
        QCOMPARE(r.code, 2);
        // The refusal exits with code 2 and names the holder by this process's id.
        QVERIFY2(r.err.contains(QStringLiteral("process %1").arg(::getpid())), qPrintable(r.err));
        // An empty state file read means the refusal came before any radio was written.
        QVERIFY(bench.Memory("VIRTUAL-U480:1").isEmpty()); // the radio was never touched
    }

    // A record that cannot be opened stops the run before any radio, saying why and where
    // (never with a password).
    void storeCannotBeOpened_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("server down") << "postgresql"
                                     << "down"
                                     << "cannot be opened";
        QTest::newRow("wrong password") << "postgresql"
                                        << "password"
                                        << "password authentication failed";
        QTest::newRow("newer schema") << "sqlite"
                                      << "schema"
                                      << "made by a newer program";
        QTest::newRow("not a database") << "sqlite"
                                        << "garbage"
                                        << "cannot be";
    }
    void storeCannotBeOpened()
    {
        QFETCH(QString, engine);
        QFETCH(QString, fault);
        QFETCH(QString, said);
        SHOP_URL(m_engines, engine, good);
        QString url = good;
        QStringList env;
        // The "down" row swaps in a PostgreSQL address on port 1 of the local host, where it
        // expects nothing to answer.
        if (fault == "down") url = QStringLiteral("postgresql://nqshop@127.0.0.1:1/none");
        // PGPASSFILE and PGPASSWORD are libpq's environment variables. A missing password file
        // plus a wrong password makes the login fail, and that password must never show in the
        // message.
        if (fault == "password")
            env << "PGPASSFILE=/nonexistent"
                << "PGPASSWORD=not-it";
        TBench bench(url);
        // The store is opened once so that it exists, then its schema version is rewritten
        // straight to 7 with SQL. The CLI must report the file as made by a newer program.
        if (fault == "schema") {
            QString why;
            QVERIFY(TShopStore::Open(url, why));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
            // mid(7) strips the seven-character "sqlite:" prefix, e.g. "sqlite:/tmp/a.sqlite"
            // becomes "/tmp/a.sqlite".
            db.setDatabaseName(url.mid(7));
            QVERIFY(db.open());
            QSqlQuery(db).exec("UPDATE shop_schema SET version = 7");
            db.close();
        }
        // Overwrites the record file with 4096 bytes of 'x', which SQLite does not accept as a
        // database.
        if (fault == "garbage") WriteFile(url.mid(7), QByteArray(4096, 'x'));
        const Run r = bench.Cli(
            {"fleet", "--in", bench.Data("4680"), "--port", "VIRTUAL-U480:1", "--pool", "north"},
            env);
        QCOMPARE(r.code, 2);
        // The message must carry the row's phrase and the URL in the form ShownShopUrl gives it.
        QVERIFY2(r.err.contains(said) && r.err.contains(ShownShopUrl(url)), qPrintable(r.err));
        QVERIFY(!r.err.contains("not-it"));
        QVERIFY(bench.Memory("VIRTUAL-U480:1").isEmpty());
    }

    // The PostgreSQL server dies in the middle of a three-station run and comes back: no
    // station hangs, no row reaches two radios, and after the next command every radio that
    // was written has its events in the record.
    void serverLostMidRun()
    {
        SHOP_URL(m_engines, QStringLiteral("postgresql"), url);
        TBench bench(url);
        // Twenty-four rows for eight radios, so the pool never runs dry in this run.
        const QVector<QStringList> rows = IdRows(24);
        WriteFile(bench.File("ids.csv"), IdsCsv(rows));
        QCOMPARE(bench.Cli({"shop", "add-ids", bench.File("ids.csv"), "--pool", "p"}).code, 0);
        QStringList all;
        std::vector<std::unique_ptr<QProcess>> stations;
        for (int s = 0; s < 3; ++s) {
            auto p = std::make_unique<QProcess>();
            // Paced radios write slowly enough for the server to be stopped while all three
            // stations are mid-write.
            p->setProcessEnvironment(bench.Env({"NQ_VIRTUAL_PACED=1"}));
            QStringList args{"fleet",
                             "--in",
                             bench.Data("4680"),
                             "--pool",
                             "p",
                             "--station",
                             QStringLiteral("station%1").arg(s)};
            // Stations 0 and 1 take three ports each and station 2 takes two; 3*s+i numbers them
            // 1–3, 4–6 and 7–8.
            for (int i = 1; i <= (s == 2 ? 2 : 3); ++i) {
                const QString port = QStringLiteral("VIRTUAL-U480:%1").arg(3 * s + i);
                args << "--port" << port;
                all << port;
            }
            p->start(kCli, args);
            stations.push_back(std::move(p));
        }
        // Once every station has a write under way.
        QString said[3];
        // readAllStandardError empties the pipe, so each station's text is added to said[s]. The
        // lambda is true only once all three have printed "writing 10 %".
        const auto writing = [&] {
            for (int s = 0; s < 3; ++s) {
                said[s] += QString::fromUtf8(stations[s]->readAllStandardError());
                if (!said[s].contains("writing 10 %")) return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(writing(), 60000);
        QString why;
        // The server is stopped while the writes are under way.
        QVERIFY2(m_engines.Pg()->Stop(true, why), qPrintable(why));
        for (int s = 0; s < 3; ++s) {
            QVERIFY(stations[s]->waitForFinished(120000));
            said[s] += QString::fromUtf8(stations[s]->readAllStandardError());
            // Every station must end, saying it starts no further radio, and must never say that
            // events cannot be kept.
            QVERIFY2(said[s].contains("no further radio starts"), qPrintable(said[s]));
            QVERIFY2(!said[s].contains("cannot be kept"), qPrintable(said[s]));
        }
        QVERIFY2(m_engines.Pg()->Restart(why), qPrintable(why));
        // The next command takes what was kept on this machine.
        const Run pending = bench.Cli({"shop", "pending"});
        QCOMPARE(pending.code, 0);
        QVERIFY2(!pending.out.contains("Events kept on this machine"), pending.out.constData());
        CheckRows(bench, url, all, rows);
        auto store = TShopStore::Open(url, why);
        QVERIFY2(store, qPrintable(why));
        for (const QString &port : all) {
            // Each radio that holds a row must have both "writing" and "written" under its serial
            // in the record.
            if (bench.RowHeld(port, rows) == 0) continue;
            QStringList kinds;
            const auto events = store->Events(QString::fromLatin1(bench.Serial(port)), {}, why);
            for (const TShopEvent &e : *events)
                kinds << e.Event;
            QVERIFY2(kinds.contains("writing") && kinds.contains("written"),
                     qPrintable(port + ": " + kinds.join(' ')));
        }
    }

    // The SQLite file's disk fills up: no radio is touched while it is full, and once there
    // is room again the next run goes on without giving any row twice. Needs a tmpfs of its
    // own (root).
    void sqliteDiskFull()
    {
        QTemporaryDir mnt;
        QProcess mount;
        // A 2 MB tmpfs gives the record a disk that can be filled. Without root the mount fails
        // and the test is skipped.
        mount.start("mount", {"-t", "tmpfs", "-o", "size=2m", "tmpfs", mnt.path()});
        if (!mount.waitForFinished(30000) || mount.exitCode() != 0)
            QSKIP("no tmpfs can be mounted here (that needs root)");
        // Unmounts on every way out of the test, a failed check included.
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mnt.path()}); });
        const QString url = "sqlite:" + mnt.filePath("shop.sqlite");
        TBench bench(url);
        const QVector<QStringList> rows = IdRows(6);
        WriteFile(bench.File("ids.csv"), IdsCsv(rows));
        // The rows go in before the disk is filled, so the pool already exists in the record.
        QCOMPARE(bench.Cli({"shop", "add-ids", bench.File("ids.csv"), "--pool", "p"}).code, 0);
        QFile filler(mnt.filePath("filler"));
        // Unbuffered, so each 4096-byte write goes straight to the file system and the loop stops
        // at the first write that finds no room.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'f')) > 0) {
        }
        filler.close();
        const QStringList ports{"VIRTUAL-U480:1", "VIRTUAL-U480:2"};
        const QStringList args{"fleet",  "--in",      bench.Data("4680"), "--port", ports.at(0),
                               "--port", ports.at(1), "--pool",           "p"};
        Run r = bench.Cli(args);
        // With the disk full the run fails, its message names both the full disk and the URL, and
        // neither radio holds a row.
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains("full") && r.err.contains(ShownShopUrl(url)), qPrintable(r.err));
        for (const QString &port : ports)
            QCOMPARE(bench.RowHeld(port, rows), 0);
        // Once space is freed, the same command must succeed, each radio must hold a row, and no
        // row may be given twice.
        QVERIFY(filler.remove());
        r = bench.Cli(args);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        CheckRows(bench, url, ports, rows);
        for (const QString &port : ports)
            QVERIFY(bench.RowHeld(port, rows) > 0);
    }

    // Three stations on one pool, four paced radios each (one hangs up mid-write, one fails
    // its read-back); one station is killed at a random moment and started again.
    void stations_data()
    {
        TShopEngines::AddColumn();
        TShopEngines::AddRows("three stations");
    }
    void stations()
    {
        QFETCH(QString, engine);
        // Three rounds, each with a new record and bench, because the victim and the kill moment
        // change every time.
        for (int round = 0; round < 3; ++round) {
            SHOP_URL(m_engines, engine, url);
            TBench bench(url);
            const QVector<QStringList> rows = IdRows(24);
            WriteFile(bench.File("ids.csv"), IdsCsv(rows));
            QCOMPARE(bench.Cli({"shop", "add-ids", bench.File("ids.csv"), "--pool", "p"}).code, 0);
            // Station s takes entries 4s to 4s+3 of this list. Station 2 therefore gets the four
            // V174 radios and the 1740 file; the others get U480 radios and the 4680 file.
            const QStringList all{"VIRTUAL-U480:1", "VIRTUAL-U480:2", "VIRTUAL-U480:3",
                                  "VIRTUAL-U480:4", "VIRTUAL-U480:5", "VIRTUAL-U480:6",
                                  "VIRTUAL-U480:7", "VIRTUAL-U480:8", "VIRTUAL-V174:1",
                                  "VIRTUAL-V174:2", "VIRTUAL-V174:3", "VIRTUAL-V174:4"};
            std::vector<std::unique_ptr<QProcess>> stations;
            const auto start = [&](int s) {
                auto p = std::make_unique<QProcess>();
                // The faults sit on U480:2 of station 0 and U480:7 of station 1. Those are the two
                // radios later excused from holding a row.
                p->setProcessEnvironment(bench.Env(
                    {"NQ_VIRTUAL_PACED=1",
                     "NQ_VIRTUAL_FAULTS=VIRTUAL-U480:2=hangup=20;VIRTUAL-U480:7=nak-block=3"}));
                QStringList args{
                    "fleet", "--in",      bench.Data(s == 2 ? "1740" : "4680"), "--pool",
                    "p",     "--station", QStringLiteral("station%1").arg(s)};
                for (int i = 0; i < 4; ++i)
                    args << "--port" << all.at(4 * s + i);
                p->start(kCli, args);
                // Waits until the process has started, so it has an id to kill.
                p->waitForStarted();
                return p;
            };
            for (int s = 0; s < 3; ++s)
                stations.push_back(start(s));
            // Both the victim and the delay before the kill (200 to 3000 ms) are random, so the
            // kill can land anywhere in a run.
            const int victim = QRandomGenerator::global()->bounded(3);
            QTest::qWait(QRandomGenerator::global()->bounded(200, 3000));
            ::kill(pid_t(stations.at(victim)->processId()), SIGKILL);
            for (auto &p : stations)
                QVERIFY(p->waitForFinished(120000));
            // A crash exit shows the kill came before the victim ended on its own.
            QCOMPARE(stations.at(victim)->exitStatus(), QProcess::CrashExit);
            // The victim starts again with the same ports, pool and station name, and must finish
            // before the checks.
            stations.at(victim) = start(victim);
            QVERIFY(stations.at(victim)->waitForFinished(120000));
            CheckRows(bench, url, all, rows);
            // Every radio without a fault holds a row.
            for (const QString &port : all)
                if (port != "VIRTUAL-U480:2" && port != "VIRTUAL-U480:7")
                    QVERIFY2(bench.RowHeld(port, rows) > 0, qPrintable(port));
            // No further rounds run once one has failed.
            if (QTest::currentTestFailed()) return;
        }
    }
};

QTEST_GUILESS_MAIN(TstShopFleet)
#include "tst_shopfleet.moc"
