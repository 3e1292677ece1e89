// Several virtual radios written at once: every radio gets the image or its own failure, the
// others go on, and the journal holds each step.
#include "fleetrun.h"
#include "memorymap.h"
#include "radioimage.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "tradiofaults.h"
#include "tvirtualports.h"
#include "tvirtualradio.h"

#include <QtTest>

namespace
{

QVector<TRecord> Records(const QByteArray &memory)
{
    QVector<TRecord> records(memory.size() / 16);
    for (int i = 0; i < records.size(); ++i)
        std::memcpy(records[i].data(), memory.constData() + 16 * i, 16);
    return records;
}

} // namespace

class TstFleet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qunsetenv("NQ_VIRTUAL_STATE_DIR");
        TVirtualPorts::Instance().SetStateDir(QString());
        TVirtualPorts::Instance().SetPaced(false);
    }

    void fleet_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("faulty"); // the port with `faults`
        QTest::addColumn<QString>("faults");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("failed");
        QTest::newRow("all written") << QStringList{"VIRTUAL-U480:1", "VIRTUAL-U480:2"} << ""
                                     << "" << 0 << QStringList();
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

    void fleet()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, faulty);
        QFETCH(QString, faults);
        QFETCH(QStringList, failed);
        TVirtualPorts &virtualPorts = TVirtualPorts::Instance();
        if (!faulty.isEmpty()) {
            QString error;
            virtualPorts.Radio(faulty)->Faults = *TRadioFaults::Parse(faults, error);
        }
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        TDocument doc = NewDocument(model, model.DefaultBand);
        const QVector<TRecord> image = *MemoryMap::Encode(doc);

        QTemporaryDir dir;
        TFleetOptions options;
        options.Timing = TTiming::Fast();
        options.Journal = dir.filePath(QStringLiteral("journal.csv"));
        QString said;
        QTextStream err(&said);
        QTEST(RunFleet(ports, model, image, options, err), "code");

        QFile file(options.Journal);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> journal = file.readAll().split('\n');
        QCOMPARE(journal.first(), FleetJournalHeader().trimmed());
        // Events per port, and the serial numbers they name.
        QHash<QString, QStringList> events;
        QHash<QString, QString> serials;
        for (const QByteArray &line : journal.mid(1)) {
            const QList<QByteArray> f = line.split(',');
            if (f.size() < 11) continue;
            events[QString::fromUtf8(f.at(1))] << QString::fromUtf8(f.at(6));
            serials[QString::fromUtf8(f.at(1))] = QString::fromUtf8(f.at(4));
        }
        for (const QString &port : ports) {
            const auto radio = virtualPorts.Radio(port);
            const QString serial = QString::fromLatin1(radio->SerialNumber);
            if (failed.contains(port)) {
                QVERIFY2(said.contains(port + ": failed: "), qPrintable(said));
                QCOMPARE(events.value(port), QStringList{"failed"});
                continue;
            }
            QVERIFY2(said.contains(port + ": identified: NQ-U480, serial " + serial),
                     qPrintable(said));
            QVERIFY2(said.contains(port + ": done"), qPrintable(said));
            QCOMPARE(FirstWriteDifference(model, image, Records(radio->Memory)), -1);
            QCOMPARE(events.value(port), (QStringList{"written", "verified"}));
            QCOMPARE(serials.value(port), serial);
        }
        const QString summary = said.section(QLatin1Char('\n'), -2, -2);
        for (const QString &port : ports)
            QCOMPARE(summary.contains(port), failed.contains(port));
        if (!faulty.isEmpty()) virtualPorts.Radio(faulty)->Faults = TRadioFaults();
    }

    void journalLinesQuoteWhatWouldSplitThem()
    {
        QCOMPARE(FleetJournalLine({"a", "b,c", "say \"hi\"", ""}),
                 QByteArray("a,\"b,c\",\"say \"\"hi\"\"\",\n"));
    }
};

QTEST_GUILESS_MAIN(TstFleet)
#include "tst_fleet.moc"
