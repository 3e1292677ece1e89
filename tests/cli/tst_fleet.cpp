// Several virtual radios written at once: every radio gets the image or its own failure, the
// others go on, and the journal holds each step.
#include "fleetids.h"
#include "fleetrun.h"
#include "gatedtransport.h"
#include "memorymap.h"
#include "porttransport.h"
#include "protocol.h"
#include "radioimage.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "tradiofaults.h"
#include "tvirtualports.h"
#include "tvirtualradio.h"

#include <QtTest>

#include <algorithm>

namespace
{

// How often the radio was woken, and whether any record reached it, since its log was
// cleared.
int WakeUps(const TVirtualRadio &radio)
{
    // Compares each logged command with the whole wake-up sequence, built with its explicit length
    // so every byte of it counts, and narrows the count to int so it can be compared with plain
    // integer literals.
    return int(std::count_if(radio.Log().cbegin(), radio.Log().cend(), [](const TWireEvent &e) {
        return e.Command == QByteArray(Protocol::WakeUp, Protocol::WakeUpLength);
    }));
}

// Any logged command beginning with 'W' counts as a record write; the fleet test uses this to show
// that a refused radio received nothing.
bool WroteAnything(const TVirtualRadio &radio)
{
    return std::any_of(radio.Log().cbegin(), radio.Log().cend(),
                       [](const TWireEvent &e) { return e.Command.startsWith('W'); });
}

// Cuts a memory dump into 16-byte records, copying 16 bytes into each; integer division drops a
// partial tail, so a 40-byte dump gives 2 records.
QVector<TRecord> Records(const QByteArray &memory)
{
    QVector<TRecord> records(memory.size() / 16);
    for (int i = 0; i < records.size(); ++i)
        std::memcpy(records[i].data(), memory.constData() + 16 * i, 16);
    return records;
}

} // namespace

// The virtual ports are a singleton whose radios keep their faults, memory and logs from one test
// function to the next, so a test that sets faults resets them before it ends.
class TstFleet : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every case: the environment variable and the singleton's state directory
    // are both emptied so nothing outside the test chooses a directory, and pacing is switched
    // off.
    void initTestCase()
    {
        qunsetenv("NQ_VIRTUAL_STATE_DIR");
        TVirtualPorts::Instance().SetStateDir(QString());
        TVirtualPorts::Instance().SetPaced(false);
    }

    // Columns: the ports to write, the one port given the fault spec, the expected exit code of
    // RunFleet, and the ports expected to fail.
    void fleet_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("faulty"); // the port with `faults`
        QTest::addColumn<QString>("faults");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("failed");
        // No faulty port: the empty strings make the fault setup in fleet() skip.
        QTest::newRow("all written") << QStringList{"VIRTUAL-U480:1", "VIRTUAL-U480:2"} << ""
                                     << "" << 0 << QStringList();
        // A hangup on one of four ports must leave the other three written and verified, with exit
        // code 3.
        QTest::newRow("one hangs up mid-write")
            << QStringList{"VIRTUAL-U480:3", "VIRTUAL-U480:4", "VIRTUAL-U480:5", "VIRTUAL-U480:6"}
            << "VIRTUAL-U480:5"
            << "hangup=20" << 3 << QStringList{"VIRTUAL-U480:5"};
        QTest::newRow("one silent")
            << QStringList{"VIRTUAL-U480:7", "VIRTUAL-U480:8"} << "VIRTUAL-U480:8"
            << "silent" << 3 << QStringList{"VIRTUAL-U480:8"};
        // A refused model outweighs a lost line.
        QTest::newRow("model refused is the worst")
            << QStringList{"VIRTUAL-V174:1", "VIRTUAL-V174:2"} << "VIRTUAL-V174:2"
            << "hangup=5" << 4 << QStringList{"VIRTUAL-V174:1", "VIRTUAL-V174:2"};
    }

    // Builds one image from a new document of model code 4680, writes it to every port, then
    // checks the exit code, the err text, the journal and each radio's memory.
    void fleet()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, faulty);
        QFETCH(QString, faults);
        QFETCH(QStringList, failed);
        TVirtualPorts &virtualPorts = TVirtualPorts::Instance();
        // Parse's result is dereferenced directly, so each fault spec in the table must parse; the
        // error text is not looked at.
        if (!faulty.isEmpty()) {
            QString error;
            virtualPorts.Radio(faulty)->Faults = *TRadioFaults::Parse(faults, error);
        }
        // Logs are cleared so WakeUps and WroteAnything count only this run, since earlier cases
        // may have used the same radios.
        for (const QString &port : ports)
            virtualPorts.Radio(port)->ClearLog();
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        TDocument doc = NewDocument(model, model.DefaultBand);
        const QVector<TRecord> image = *MemoryMap::Encode(doc);

        // The temporary directory and its journal are removed when the case ends, so each case
        // reads only its own journal.
        QTemporaryDir dir;
        TFleetOptions options;
        options.Timing = TTiming::Fast();
        options.Journal = dir.filePath(QStringLiteral("journal.csv"));
        // Everything RunFleet writes to err collects in this string; the checks below search it
        // for per-port messages and take the summary from it.
        QString said;
        QTextStream err(&said);
        QTEST(RunFleet(ports, model, image, options, err), "code");

        QFile file(options.Journal);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A journal ending in a newline yields a trailing empty element here; the size check in
        // the loop skips it along with any other short line.
        const QList<QByteArray> journal = file.readAll().split('\n');
        // FleetJournalHeader() carries a trailing line break (journalRows_data joins it directly
        // to records), so it is trimmed before comparing with the first split line.
        QCOMPARE(journal.first(), FleetJournalHeader().trimmed());
        // Events per port, and the serial numbers and image hashes they name, found by the
        // header's names.
        const QList<QByteArray> header = journal.first().split(',');
        // Finds a field by header name; if the name is missing or the row is short, value() yields
        // an empty array and so an empty string.
        const auto column = [&](const QList<QByteArray> &f, const char *name) {
            return QString::fromUtf8(f.value(header.indexOf(name)));
        };
        // Events keep every line's event in journal order per port, while serials and hashes keep
        // the value from that port's last line.
        QHash<QString, QStringList> events;
        QHash<QString, QString> serials, hashes;
        for (const QByteArray &line : journal.mid(1)) {
            const QList<QByteArray> f = line.split(',');
            if (f.size() < header.size()) continue;
            events[column(f, "port")] << column(f, "event");
            serials[column(f, "port")] = column(f, "serial");
            hashes[column(f, "port")] = column(f, "sha256");
        }
        // The expected hash is SHA-256 over all records joined in order, in lower-case hex as
        // toHex gives.
        QByteArray bytes;
        for (const TRecord &r : image)
            bytes.append(reinterpret_cast<const char *>(r.data()), int(r.size()));
        const QString sha = QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        for (const QString &port : ports) {
            const auto radio = virtualPorts.Radio(port);
            const QString serial = QString::fromLatin1(radio->SerialNumber);
            // A failed port has a single "failed" event in the journal, so no "written" line was
            // logged for it.
            if (failed.contains(port)) {
                QVERIFY2(said.contains(port + ": failed: "), qPrintable(said));
                QCOMPARE(events.value(port), QStringList{"failed"});
                // A radio of another model is named, and refused before any record left.
                if (port != faulty) {
                    QCOMPARE(serials.value(port), serial);
                    QVERIFY(!WroteAnything(*radio));
                    QCOMPARE(WakeUps(*radio), 1);
                }
                continue;
            }
            // Woken once for the write, which identifies it, and once for the read-back.
            QCOMPARE(WakeUps(*radio), 2);
            // The identification message must give the model name and the serial that the virtual
            // radio itself reports.
            QVERIFY2(said.contains(port + ": identified: NQ-U480, serial " + serial),
                     qPrintable(said));
            QVERIFY2(said.contains(port + ": done"), qPrintable(said));
            // -1 means no record of the radio's memory differs from the image.
            QCOMPARE(FirstWriteDifference(model, image, Records(radio->Memory)), -1);
            QCOMPARE(events.value(port), (QStringList{"written", "verified"}));
            QCOMPARE(serials.value(port), serial);
            QCOMPARE(hashes.value(port), sha);
        }
        // Section -2 of the newline-split text is the last line when the output ends in a newline:
        // "a\nsum\n" gives "sum". The summary must name exactly the failed ports.
        const QString summary = said.section(QLatin1Char('\n'), -2, -2);
        for (const QString &port : ports)
            QCOMPARE(summary.contains(port), failed.contains(port));
        if (!faulty.isEmpty()) virtualPorts.Radio(faulty)->Faults = TRadioFaults();
    }

    // Rows is the expected number of loaded rows, or -1 when LoadFleetIds returns nothing; an
    // empty error matches any reason, because contains("") is true.
    void idsFiles_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("rows");      // -1: refused
        QTest::addColumn<QString>("error"); // part of the reason
        // The header names Group.Field settings; each following line holds one radio's values.
        QTest::newRow("two rows") << QByteArray("TCDTMF.IDCode,TFleet.ID\n101,1001\n102,1002\n")
                                  << 2 << "";
        QTest::newRow("quoted, CRLF") << QByteArray("\"TCDTMF.IDCode\"\r\n\"103\"\r\n") << 1 << "";
        QTest::newRow("no rows") << QByteArray("TFleet.ID\n") << -1 << "at least one row";
        QTest::newRow("unknown field")
            << QByteArray("TFleet.Nick\nx\n") << -1 << "TFleet.Nick is not a setting";
        QTest::newRow("unknown group") << QByteArray("Fleet.ID\n1\n") << -1 << "not a setting";
        QTest::newRow("a list") << QByteArray("TFleet.ListID\n1\n") << -1 << "is a list";
        // Data rows are counted from 1 after the header, so the short line is row 1, with 1 value
        // against 2 columns.
        QTest::newRow("short row")
            << QByteArray("TCDTMF.IDCode,TFleet.ID\n101\n") << -1 << "row 1 has 1 values for 2";
        QTest::newRow("value refused")
            << QByteArray("TFleet.ID\n1001\nnot a number\n") << -1 << "row 2: ";
    }
    void idsFiles()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, rows);
        QFETCH(QString, error);
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        const TDocument doc = NewDocument(model, model.DefaultBand);
        QString why;
        const auto loaded = LoadFleetIds(csv, doc, why);
        // An empty result maps to -1, matching the refused rows of the table.
        QCOMPARE(loaded ? loaded->size() : -1, rows);
        QVERIFY2(why.contains(error), qPrintable(why));
        // Each row has its own image.
        if (rows == 2) QVERIFY(loaded->at(0).Image != loaded->at(1).Image);
    }

    // Each journal record built here has 11 fields that differ only in event and row number; most
    // cases have no header, so RowsTaken must read records without one.
    void journalRows_data()
    {
        const QByteArray hash(64, 'a');
        const auto line = [&](const char *event, int row) {
            return FleetJournalLine({"t", "P", "4680", "b", "s", "v", event, "", "1",
                                     QString::number(row), QString::fromLatin1(hash)});
        };
        QTest::addColumn<QByteArray>("journal");
        // Used are rows held by a written radio; pending are rows reserved with no outcome logged
        // after the reservation.
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<QList<int>>("pending");
        QTest::newRow("written and verified")
            << FleetJournalHeader() + line("reserved", 1) + line("written", 1) + line("verified", 1)
            << QList<int>{1} << QList<int>{};
        // A failure with no write before it leaves the row neither used nor pending.
        QTest::newRow("failed row is free again")
            << line("reserved", 2) + line("failed", 2) << QList<int>{} << QList<int>{};
        // Once written, a row stays used even when its read-back fails.
        QTest::newRow("written, then failed its read-back")
            << line("reserved", 7) + line("written", 7) + line("failed", 7) << QList<int>{7}
            << QList<int>{};
        // A serial number with a line break is one quoted field; a reader by lines would split
        // the record and lose the reservation.
        QTest::newRow("quoted line break")
            << FleetJournalLine({"t", "P", "4680", "b", "s\n1,\"x", "v", "reserved", "", "1", "8",
                                 QString::fromLatin1(hash)})
            << QList<int>{} << QList<int>{8};
        // A fragment with an unclosed quote sits between whole records; the expected sets require
        // the records after it still to be read.
        QTest::newRow("cut inside quotes, then whole records")
            << line("reserved", 9) + QByteArray("t,P,4680,b,\"s\n") + line("written", 9) +
                   line("reserved", 10)
            << QList<int>{9} << QList<int>{10};
        // A row freed by a failure can be reserved again; its later verification makes it used.
        QTest::newRow("failed, then taken by another radio")
            << line("reserved", 2) + line("failed", 2) + line("reserved", 2) + line("verified", 2)
            << QList<int>{2} << QList<int>{};
        QTest::newRow("reserved when the run ended")
            << line("reserved", 3) << QList<int>{} << QList<int>{3};
        // A power failure cut the last line inside the hash: the reservation before it holds.
        QTest::newRow("cut line") << line("reserved", 4) + line("failed", 4).chopped(20)
                                  << QList<int>{} << QList<int>{4};
        // FleetJournalLine ends each record with '\n', so chopped(2) removes that and the last
        // hash character; the short verified line ended by "\n" must not count, leaving 5 pending
        // with 6.
        QTest::newRow("cut line ended by the next append")
            << line("reserved", 5) + line("verified", 5).chopped(2) + "\n" + line("reserved", 6)
            << QList<int>{} << QList<int>{5, 6};
    }
    // Both lists become sets, so their order and any duplicates do not matter.
    void journalRows()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QList<int>, used);
        QFETCH(QList<int>, pending);
        const TRowsTaken taken = RowsTaken(journal);
        QCOMPARE(taken.Used, QSet<int>(used.cbegin(), used.cend()));
        QCOMPARE(taken.Pending, QSet<int>(pending.cbegin(), pending.cend()));
    }

    // A radio that fails gives its row back; the next run, with the radio mended, gives it
    // that row and no other radio gets a row twice.
    void idsRowsSurviveARun()
    {
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        TDocument doc = NewDocument(model, model.DefaultBand);
        QString why;
        // Three rows for two radios, so each run has a spare row.
        const auto rows =
            LoadFleetIds("TCDTMF.IDCode,TFleet.ID\n201,2001\n202,2002\n203,2003\n", doc, why);
        QVERIFY2(rows, qPrintable(why));
        TVirtualPorts &virtualPorts = TVirtualPorts::Instance();
        const QStringList ports{"VIRTUAL-U480:1", "VIRTUAL-U480:2"};
        QTemporaryDir dir;
        TFleetOptions options;
        options.Timing = TTiming::Fast();
        options.Journal = dir.filePath(QStringLiteral("journal.csv"));
        options.UsesRows = true;
        options.Rows = *rows;
        // Hanging up after 20 makes the second radio fail, so the first run returns 3.
        virtualPorts.Radio(ports.at(1))->Faults.HangUpAfter = 20;
        QString said;
        QTextStream err(&said);
        QCOMPARE(RunFleet(ports, model, *MemoryMap::Encode(doc), options, err), 3);

        // Gives the number of the row whose image matches the radio's memory, or 0 if none; row
        // numbers start at 1, as first > 0 relies on.
        const auto held = [&](const QString &port) {
            for (const TFleetRow &row : *rows)
                if (FirstWriteDifference(model, row.Image,
                                         Records(virtualPorts.Radio(port)->Memory)) < 0)
                    return row.Number;
            return 0;
        };
        const int first = held(ports.at(0));
        QVERIFY(first > 0);

        virtualPorts.Radio(ports.at(1))->Faults = TRadioFaults();
        QFile journal(options.Journal);
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const TRowsTaken taken = RowsTaken(journal.readAll());
        // Only the written radio's row is used; the failed radio's reservation was freed by its
        // failure.
        QCOMPARE(taken.Used, QSet<int>{first});
        // Passing the used rows makes the second run skip them.
        options.Taken = taken.Used;
        QCOMPARE(RunFleet({ports.at(1)}, model, *MemoryMap::Encode(doc), options, err), 0);
        // The mended radio must get the lowest free row: 2 if the first radio took 1, else 1.
        QCOMPARE(held(ports.at(1)), first == 1 ? 2 : 1);
    }

    // A radio that was written but failed its read-back holds its row: the next radio of the
    // same run gets another one, and so does a later run reading the journal.
    void writtenRadioKeepsItsRow()
    {
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        TDocument doc = NewDocument(model, model.DefaultBand);
        QString why;
        const auto rows = LoadFleetIds("TFleet.ID\n3001\n3002\n3003\n", doc, why);
        QVERIFY2(rows, qPrintable(why));
        TVirtualPorts &virtualPorts = TVirtualPorts::Instance();
        const QString failing = QStringLiteral("VIRTUAL-U480:3"),
                      next = QStringLiteral("VIRTUAL-U480:4");
        // With "nak-block=3" the radio still takes a write, as the report of row 1 and the used
        // set below show, yet it ends failed.
        virtualPorts.Radio(failing)->Faults =
            *TRadioFaults::Parse(QStringLiteral("nak-block=3"), why);
        QTemporaryDir dir;
        TFleetOptions options;
        options.Timing = TTiming::Fast();
        options.Journal = dir.filePath(QStringLiteral("journal.csv"));
        options.UsesRows = true;
        options.Rows = *rows;
        TFleetEngine fleet(model, *MemoryMap::Encode(doc), options, TransportFor);
        QSignalSpy finished(&fleet, &TFleetEngine::finished);
        // Each port is added only after the previous finished signal, so the second radio starts
        // once the first has ended and its row is settled.
        fleet.AddPort(failing);
        QVERIFY(finished.wait(30000));
        fleet.AddPort(next);
        QVERIFY(finished.wait(30000));
        const QVector<TFleetReport> reports = fleet.Reports();
        QCOMPARE(reports.at(0).State, TFleetState::Failed);
        // Reports follow AddPort order; the failing radio keeps row 1, so the next radio gets row
        // 2 and not the first free row.
        QCOMPARE(reports.at(0).Row, 1);
        QCOMPARE(reports.at(1).State, TFleetState::Done);
        QCOMPARE(reports.at(1).Row, 2);
        QFile journal(options.Journal);
        QVERIFY(journal.open(QIODevice::ReadOnly));
        QCOMPARE(RowsTaken(journal.readAll()).Used, (QSet<int>{1, 2}));
        virtualPorts.Radio(failing)->Faults = TRadioFaults();
    }

    // Stop lets a radio that is being written finish and verified; one still waiting for its
    // radio's answer ends without a byte written and without waiting out its deadline.
    void stopFinishesRunningWritesOnly()
    {
        TVirtualPorts &virtualPorts = TVirtualPorts::Instance();
        const QString writing = QStringLiteral("VIRTUAL-U480:1");
        const QString silent = QStringLiteral("VIRTUAL-U480:2");
        virtualPorts.Radio(silent)->Faults.Silent = true;
        // The silent radio's memory is kept to show Stop left it unchanged.
        const QByteArray untouched = virtualPorts.Radio(silent)->Memory;
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        TDocument doc = NewDocument(model, model.DefaultBand);
        doc.Settings.Fleet.ID = 4242; // an image no earlier case wrote
        const QVector<TRecord> image = *MemoryMap::Encode(doc);
        TFleetOptions options;
        options.Timing = TTiming::Fast();
        options.Timing.IdentifyAnswer = 60000; // Stop, not the deadline, ends the silent one
        // The gate is shared by the test and the gated transport; the factory copies the shared
        // pointer, so the gate lives as long as any transport built from it.
        auto gate = std::make_shared<TGate>();
        const auto transportFor = [&](const QString &port) -> TTransportFactory {
            const TTransportFactory inner = TransportFor(port);
            // Only the writing port's transport is gated; the silent port uses the plain one.
            if (port != writing) return inner;
            return [gate, inner] { return std::make_unique<TGatedTransport>(inner(), gate); };
        };
        TFleetEngine fleet(model, image, options, transportFor);
        QSignalSpy finished(&fleet, &TFleetEngine::finished);
        fleet.AddPort(writing);
        fleet.AddPort(silent);
        // Waits until the gated transport reports held, so Stop comes while the writing radio is
        // mid-exchange.
        QTRY_VERIFY_WITH_TIMEOUT(gate->held, 30000);
        fleet.Stop();
        // The gate opens only after Stop, so the write that finishes was already running when Stop
        // was called.
        gate->open = true;
        QVERIFY(finished.wait(30000));
        const QVector<TFleetReport> reports = fleet.Reports();
        QCOMPARE(reports.at(0).State, TFleetState::Done);
        QCOMPARE(FirstWriteDifference(model, image, Records(virtualPorts.Radio(writing)->Memory)),
                 -1);
        QCOMPARE(reports.at(1).State, TFleetState::Failed);
        // The silent radio's failure must be caused by Stop, not by the identify deadline.
        QCOMPARE(reports.at(1).Reason, TFleetCause::Stopped);
        QCOMPARE(virtualPorts.Radio(silent)->Memory, untouched);
        virtualPorts.Radio(silent)->Faults = TRadioFaults();
    }

    void journalLinesQuoteWhatWouldSplitThem()
    {
        // A field with a comma is quoted, inner quotes are doubled, an empty last field stays
        // empty, and the line ends in '\n'.
        QCOMPARE(FleetJournalLine({"a", "b,c", "say \"hi\"", ""}),
                 QByteArray("a,\"b,c\",\"say \"\"hi\"\"\",\n"));
    }
};

// A core application without GUI supplies the event loop that QSignalSpy::wait and
// QTRY_VERIFY_WITH_TIMEOUT need; the moc include is required because Q_OBJECT is declared in this
// .cpp.
QTEST_GUILESS_MAIN(TstFleet)
#include "tst_fleet.moc"
