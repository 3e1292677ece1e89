// The fleet window against virtual radios in process: every ticked radio is written and
// verified, a faulty one fails alone with its cause on its row, IDs rows go to distinct
// radios, and Stop (or closing) lets the radio being written finish.
#include "child.h"
#include "linkdialogtest.h"

#include "fleetids.h"
#include "gatedtransport.h"
#include "link/tffleetwrite.h"
#include "link/tfsetport.h"
#include "porttransport.h"
#include "radioimage.h"
#include "tvirtualradio.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>

namespace
{

const QStringList kFleet = {"VIRTUAL-U480:1", "VIRTUAL-U480:2", "VIRTUAL-U480:3", "VIRTUAL-U480:4"};

void Tick(TfFleetWrite &window, const QStringList &ports)
{
    for (int i = 0; i < Child<QListWidget>(window, "lvPorts")->count(); ++i) {
        QListWidgetItem *item = Child<QListWidget>(window, "lvPorts")->item(i);
        item->setCheckState(ports.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

// The window's own text `n` (its lbText item), with `arg` put in.
QString Said(const TfFleetWrite &window, int n, const QString &arg = QString())
{
    const QString text = Child<QListWidget>(window, "lbText")->item(n)->text();
    return arg.isNull() ? text : text.arg(arg);
}

QString State(const TfFleetWrite &window, int row)
{
    return Child<QTableWidget>(window, "gvFleet")->item(row, 2)->text();
}

int Bar(const TfFleetWrite &window, int row)
{
    return Child<QTableWidget>(window, "gvFleet")
        ->cellWidget(row, 3)
        ->findChild<QProgressBar *>()
        ->value();
}

QVector<TRecord> Memory(const QString &port)
{
    return Records(TVirtualPorts::Instance().Radio(port)->Memory);
}

} // namespace

class TstFFleetWrite : public QObject
{
    Q_OBJECT
    TLinkDialogFixture fx;
    QTemporaryDir dir;

    void Run(TfFleetWrite &window)
    {
        QTest::mouseClick(Child<QPushButton>(window, "btnStart"), Qt::LeftButton);
        QVERIFY(!Child<QPushButton>(window, "btnStart")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(window, "btnStart")->isEnabled(), 30000);
    }

private slots:
    void init() { fx.Init(); }
    void cleanup()
    {
        fx.Cleanup();
        TfSetPort::SetPortSource({});
        qunsetenv("NQ_VIRTUAL_FAULTS");
        TDialogLink::ResetTiming();
    }

    // The ports a user has are ticked, the virtual fleet is offered unticked; nothing to
    // write to, nothing to start.
    void presentPortsAreTicked()
    {
        TfSetPort::SetPortSource([] {
            TPortInfo a, b;
            a.Name = QStringLiteral("ttyUSB0");
            b.Name = QStringLiteral("ttyUSB1");
            b.NoPermission = true; // shown beside its name; the port is still its name
            return QVector<TPortInfo>{a, b};
        });
        TfFleetWrite window(fx.doc);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.CheckedPorts(), (QStringList{"ttyUSB0", "ttyUSB1"}));
        QCOMPARE(Child<QListWidget>(window, "lvPorts")->count(), 2 + 16);
        QCOMPARE(Child<QListWidget>(window, "lvPorts")->item(2)->text(),
                 QStringLiteral("VIRTUAL-U480:1"));
        QVERIFY(Child<QPushButton>(window, "btnStart")->isEnabled());
        Tick(window, {});
        QVERIFY(!Child<QPushButton>(window, "btnStart")->isEnabled());
    }

    void aFaultyRadioFailsAlone_data()
    {
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QString>("cause"); // the message key of the cause on its row
        QTest::newRow("hangs up mid-write") << "hangup=20"
                                            << "PortGone";
        QTest::newRow("silent") << "silent"
                                << "NoAnswer";
    }
    void aFaultyRadioFailsAlone()
    {
        QFETCH(QString, faults);
        QFETCH(QString, cause);
        const QString faulty = kFleet.at(2);
        qputenv("NQ_VIRTUAL_FAULTS", (faulty + "=" + faults).toUtf8());
        fx.Init(); // the radios come up with their faults
        fx.doc.Settings.Fleet.ID = 777;
        const QVector<TRecord> image = *MemoryMap::Encode(fx.doc);
        const TMacType &model = *fx.doc.All.CurrentModel;

        TfFleetWrite window(fx.doc);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Tick(window, kFleet);
        Child<QLineEdit>(window, "edJournal")
            ->setText(dir.filePath(QStringLiteral("journal-%1.csv").arg(faults)));
        Run(window);

        for (int row = 0; row < kFleet.size(); ++row) {
            const QString port = kFleet.at(row);
            QCOMPARE(Child<QTableWidget>(window, "gvFleet")->item(row, 0)->text(), port);
            if (port == faulty) {
                QCOMPARE(State(window, row),
                         Said(window, 6, Text(cause.toLatin1().constData()).arg(port)));
                QVERIFY(Bar(window, row) < 100);
                continue;
            }
            QCOMPARE(State(window, row), Said(window, 5));
            QCOMPARE(Bar(window, row), 100);
            QCOMPARE(Child<QTableWidget>(window, "gvFleet")->item(row, 1)->text(),
                     QString::fromLatin1(TVirtualPorts::Instance().Radio(port)->SerialNumber));
            QCOMPARE(FirstWriteDifference(model, image, Memory(port)), -1);
        }
        QVERIFY(Child<QLabel>(window, "lbSummary")->text().contains(faulty));
        QVERIFY(
            Child<QLabel>(window, "lbSummary")->text().startsWith(Said(window, 10).arg(3).arg(4)));
        // The lines below the table are the journal's, as written.
        QFile journal(Child<QLineEdit>(window, "edJournal")->text());
        QVERIFY(journal.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(journal.readAll()).trimmed().split('\n');
        QCOMPARE(lines.takeFirst(), QString::fromUtf8(FleetJournalHeader().trimmed()));
        QCOMPARE(Child<QPlainTextEdit>(window, "mmJournal")->toPlainText().split('\n'), lines);
        QCOMPARE(lines.size(), 3 * 2 + 1); // written and verified thrice, failed once
    }

    // Each radio gets a row of its own; without a journal the rows are refused before any
    // radio is touched, since a later run could not know which rows were given.
    void idsRowsGoToDistinctRadios()
    {
        QFile ids(dir.filePath(QStringLiteral("ids.csv")));
        QVERIFY(ids.open(QIODevice::WriteOnly));
        ids.write("TCDTMF.IDCode,TFleet.ID\n301,3001\n302,3002\n303,3003\n");
        ids.close();
        const QStringList ports = kFleet.mid(0, 2);
        const QByteArray before = TVirtualPorts::Instance().Radio(ports.at(0))->Memory;

        TfFleetWrite window(fx.doc);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Tick(window, ports);
        Child<QLineEdit>(window, "edIds")->setText(ids.fileName());
        QTest::mouseClick(Child<QPushButton>(window, "btnStart"), Qt::LeftButton);
        QCOMPARE(fx.messages.texts, QStringList{Said(window, 12)});
        QVERIFY(Child<QPushButton>(window, "btnStart")->isEnabled());
        QCOMPARE(TVirtualPorts::Instance().Radio(ports.at(0))->Memory, before);

        Child<QLineEdit>(window, "edJournal")
            ->setText(dir.filePath(QStringLiteral("ids-journal.csv")));
        Run(window);
        QString why;
        QVERIFY(ids.open(QIODevice::ReadOnly));
        const auto loaded = LoadFleetIds(ids.readAll(), fx.doc, why);
        QVERIFY2(loaded, qPrintable(why));
        const TMacType &model = *fx.doc.All.CurrentModel;
        QSet<int> given;
        for (int row = 0; row < ports.size(); ++row) {
            QCOMPARE(State(window, row), Said(window, 5));
            for (const TFleetRow &r : *loaded)
                if (FirstWriteDifference(model, r.Image, Memory(ports.at(row))) < 0) {
                    given << r.Number;
                    QCOMPARE(Child<QTableWidget>(window, "gvFleet")->item(row, 4)->text(),
                             QStringLiteral("%1: %2").arg(r.Number).arg(r.Values.join(", ")));
                }
        }
        QCOMPARE(given, (QSet<int>{1, 2}));

        // The next run reads the journal: a third radio gets the row nobody has.
        Tick(window, {kFleet.at(2)});
        Run(window);
        QCOMPARE(State(window, 0), Said(window, 5));
        QCOMPARE(FirstWriteDifference(model, loaded->at(2).Image, Memory(kFleet.at(2))), -1);
    }

    // Stop, and closing the window, let the radio being written finish; the one still
    // waiting for its silent radio ends without waiting out its deadline.
    void stopLetsTheWriteFinish_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Stop") << false;
        QTest::newRow("closing the window") << true;
    }
    void stopLetsTheWriteFinish()
    {
        QFETCH(bool, byClosing);
        const QString writing = kFleet.at(0), silent = kFleet.at(1);
        qputenv("NQ_VIRTUAL_FAULTS", (silent + "=silent").toUtf8());
        fx.Init();
        TTiming timing = TTiming::Fast();
        timing.IdentifyAnswer = 120000; // only Stop can end the silent radio's wait in time
        TDialogLink::SetTiming(timing);
        // The writing radio's cable holds its tenth write command until the test lets go,
        // so that Stop comes while that radio is being written.
        auto gate = std::make_shared<TGate>();
        TDialogLink::SetTransportSource([gate, writing](const QString &port) -> TTransportFactory {
            const TTransportFactory inner = TransportFor(port);
            if (port != writing) return inner;
            return [gate, inner] { return std::make_unique<TGatedTransport>(inner(), gate); };
        });
        fx.doc.Settings.Fleet.ID = byClosing ? 901 : 902;
        const QVector<TRecord> image = *MemoryMap::Encode(fx.doc);

        TfFleetWrite window(fx.doc);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Tick(window, {writing, silent});
        QTest::mouseClick(Child<QPushButton>(window, "btnStart"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(gate->held, 30000);
        if (byClosing)
            window.close();
        else
            QTest::mouseClick(Child<QPushButton>(window, "btnStop"), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QVERIFY(!Child<QPushButton>(window, "btnStop")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(State(window, 1), Said(window, 6, Said(window, 7)), 30000);
        gate->open = true;
        QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(window, "btnStart")->isEnabled(), 30000);
        QCOMPARE(State(window, 0), Said(window, 5));
        QCOMPARE(FirstWriteDifference(*fx.doc.All.CurrentModel, image, Memory(writing)), -1);
        QVERIFY(Child<QPushButton>(window, "btnClose")->isEnabled());
    }
};

QTEST_MAIN(TstFFleetWrite)
#include "tst_ffleetwrite.moc"
