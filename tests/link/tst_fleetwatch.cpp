// The production line: a radio that answers on a port is written once however often the port
// is polled afterwards; a radio switched off and on again, another radio, or a cable pulled
// and put back is a new start; one missed poll is not.
#include "memorymap.h"
#include "tdocument.h"
#include "tfleetwatch.h"
#include "tmaclist.h"
#include "tserialtransport.h"
#include "tvirtualradio.h"
#include "tvirtualtransport.h"

#include <QtTest>

#include <atomic>

namespace
{

// What is on each port: radio "A" or "B", "off" (a radio that is switched off) or "none"
// (no port: the cable is pulled). Transports are made on the sessions' threads; a port can
// be open once at a time, as a serial port can, so a poll during a write would fail it.
class TBench
{
public:
    explicit TBench(const TMacType &model)
    {
        for (const char *name : {"A", "B", "off"}) {
            auto radio = std::make_shared<TVirtualRadio>(TVirtualRadio::FactoryNew(model));
            radio->SerialNumber.replace(radio->SerialNumber.size() - 1, 1, name);
            m_radios.insert(QLatin1String(name), radio);
        }
        m_radios.value(QStringLiteral("off"))->Faults.Silent = true;
    }
    void Plug(const QString &port, const QString &what)
    {
        QMutexLocker lock(&m_mutex);
        m_plugged.insert(port, what);
    }
    TTransportFactory For(const QString &port)
    {
        return [this, port]() -> std::unique_ptr<TTransport> {
            QMutexLocker lock(&m_mutex);
            const QString what = m_plugged.value(port);
            if (what == QLatin1String("none"))
                return std::make_unique<TSerialTransport>(QStringLiteral("/nonexistent/ttyUSB9"));
            auto &cable = m_cables[port];
            if (!cable) cable = std::make_shared<std::atomic<bool>>(false);
            return std::make_unique<TVirtualTransport>(m_radios.value(what), false, QString(),
                                                       cable);
        };
    }
    // The name of the radio with the serial number.
    QString Name(const QString &serial) const
    {
        for (auto it = m_radios.cbegin(); it != m_radios.cend(); ++it)
            if (QString::fromLatin1(it.value()->SerialNumber) == serial) return it.key();
        return serial;
    }

private:
    QMutex m_mutex;
    QHash<QString, std::shared_ptr<TVirtualRadio>> m_radios;
    QHash<QString, QString> m_plugged;
    QHash<QString, std::shared_ptr<std::atomic<bool>>> m_cables;
};

TFleetOptions Options(const QVector<TRecord> &image, const QString &journal)
{
    TFleetOptions options;
    options.Timing = TTiming::Instant();
    options.Journal = journal;
    options.UsesRows = true;
    for (int n = 1; n <= 4; ++n)
        options.Rows << TFleetRow{n, {QString::number(n)}, image};
    return options;
}

} // namespace

class TstFleetWatch : public QObject
{
    Q_OBJECT
private:
    const TMacType &m_model = *MacList().FindByCode(QStringLiteral("4680"));
    QVector<TRecord> m_image;

private slots:
    void initTestCase()
    {
        TDocument doc = NewDocument(m_model, m_model.DefaultBand);
        m_image = *MemoryMap::Encode(doc);
    }

    // `script`: what is plugged in, each for as many polls as the number after it says; the
    // watch stops after the last. `written`: each radio written, with the IDs row it got.
    void eachRadioIsWrittenOncePerStart_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("left on") << "A*4" << QStringList{"A/1"};
        QTest::newRow("nothing there") << "off*3" << QStringList();
        QTest::newRow("switched off and on") << "A*3 off*2 A*3" << QStringList{"A/1", "A/2"};
        QTest::newRow("one missed poll") << "A*3 off*1 A*3" << QStringList{"A/1"};
        QTest::newRow("replaced") << "A*3 B*3" << QStringList{"A/1", "B/2"};
        QTest::newRow("cable pulled and put back") << "A*3 none*1 A*3" << QStringList{"A/1", "A/2"};
        QTest::newRow("radio plugged into a new cable")
            << "none*2 B*3 none*1 A*2" << QStringList{"B/1", "A/2"};
    }
    void eachRadioIsWrittenOncePerStart()
    {
        QFETCH(QString, script);
        const QString port = QStringLiteral("P1");
        const QStringList steps = script.split(QLatin1Char(' '));
        TBench bench(m_model);
        QTemporaryDir dir;
        const QString journal = dir.filePath(QStringLiteral("journal.csv"));
        TFleetEngine engine(m_model, m_image, Options(m_image, journal),
                            [&](const QString &p) { return bench.For(p); });
        QString why;
        QVERIFY2(engine.OpenJournal(why), qPrintable(why));
        TFleetWatch watch(
            engine, [&](const QString &p) { return bench.For(p); }, TTiming::Instant(), 1);

        int step = 0, polls = 0;
        bench.Plug(port, steps.at(0).section(QLatin1Char('*'), 0, 0));
        // The next step is taken between two polls, so the script never races them.
        connect(&watch, &TFleetWatch::polled, this, [&] {
            if (step == steps.size() ||
                ++polls < steps.at(step).section(QLatin1Char('*'), 1).toInt())
                return;
            polls = 0;
            if (++step < steps.size())
                bench.Plug(port, steps.at(step).section(QLatin1Char('*'), 0, 0));
            else
                watch.Stop();
        });
        QStringList written, failed;
        connect(&watch, &TFleetWatch::portChanged, this, [&](const TFleetReport &r) {
            if (r.State == TFleetState::Done)
                written << bench.Name(r.Identity.SerialNumber) + QLatin1Char('/') +
                               QString::number(r.Row);
            if (r.State == TFleetState::Failed) failed << r.Cause;
        });
        QSignalSpy finished(&watch, &TFleetWatch::finished);
        watch.Start({port});
        QVERIFY(finished.wait(60000));
        QCOMPARE(failed, QStringList());
        QTEST(written, "written");

        QFile file(journal);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).count(QStringLiteral(",verified,")),
                 written.size());
    }

    // Stop lets the radio being written finish; a poll waiting for a silent radio ends at once
    // instead of at its deadline, and no port is polled again.
    void stopLetsTheWriteFinishAndPollsNoMore()
    {
        TBench bench(m_model);
        bench.Plug(QStringLiteral("P1"), QStringLiteral("A"));
        bench.Plug(QStringLiteral("P2"), QStringLiteral("off"));
        TFleetOptions options;
        options.Timing = TTiming::Fast();
        TFleetEngine engine(m_model, m_image, options,
                            [&](const QString &p) { return bench.For(p); });
        TTiming polls = TTiming::Fast();
        polls.IdentifyAnswer = 60000;
        TFleetWatch watch(
            engine, [&](const QString &p) { return bench.For(p); }, polls, 10);
        bool stopped = false;
        int polledAfterStop = 0;
        connect(&watch, &TFleetWatch::portChanged, this, [&](const TFleetReport &r) {
            if (r.State == TFleetState::Writing && !stopped) {
                stopped = true;
                watch.Stop();
            }
        });
        connect(&watch, &TFleetWatch::polled, this, [&] { polledAfterStop += stopped; });
        QSignalSpy changed(&watch, &TFleetWatch::portChanged);
        QSignalSpy finished(&watch, &TFleetWatch::finished);
        watch.Start({QStringLiteral("P1"), QStringLiteral("P2")});
        QVERIFY(finished.wait(30000));
        QVERIFY(stopped);
        QCOMPARE(polledAfterStop, 0);
        const auto last = changed.last().at(0).value<TFleetReport>();
        QCOMPARE(last.Port, QStringLiteral("P1"));
        QCOMPARE(last.State, TFleetState::Done);
    }
};

QTEST_GUILESS_MAIN(TstFleetWatch)
#include "tst_fleetwatch.moc"
