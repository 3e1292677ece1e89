// The fleet window against virtual radios in process: every ticked radio is written and
// verified, a faulty one fails alone with its cause on its row, IDs rows go to distinct
// radios, and Stop (or closing) lets the radio being written finish.
#include "child.h"
#include "linkdialogtest.h"

#include "common/filedialogs.h"
#include "fleetids.h"
#include "gatedtransport.h"
#include "link/tffleetwrite.h"
#include "link/tfsetport.h"
#include "porttransport.h"
#include "pty.h"
#include "radioimage.h"
#include "tsysinfo.h"
#include "tvirtualradio.h"

#include <QCheckBox>
#include <QFileDialog>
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

    // The adapters a user has are ticked, a built-in port (mostly with nothing on it) and the
    // virtual fleet are offered unticked; nothing to write to, nothing to start.
    void adaptersAreTickedBuiltInPortsNot()
    {
        TfSetPort::SetPortSource([] {
            TPortInfo a, b, builtIn;
            a.Name = QStringLiteral("ttyUSB0");
            a.UsbId = QStringLiteral("1a86:7523");
            b.Name = QStringLiteral("ttyUSB1");
            b.UsbId = QStringLiteral("067b:2303");
            b.NoPermission = true; // shown beside its name; the port is still its name
            builtIn.Name = QStringLiteral("ttyS0");
            return QVector<TPortInfo>{a, b, builtIn};
        });
        TfFleetWrite window(fx.doc, fx.settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.CheckedPorts(), (QStringList{"ttyUSB0", "ttyUSB1"}));
        QCOMPARE(Child<QListWidget>(window, "lvPorts")->count(), 3 + 16);
        QCOMPARE(Child<QListWidget>(window, "lvPorts")->item(3)->text(),
                 QStringLiteral("VIRTUAL-U480:1"));
        QVERIFY(Child<QPushButton>(window, "btnStart")->isEnabled());
        Tick(window, {});
        QVERIFY(!Child<QPushButton>(window, "btnStart")->isEnabled());
    }

    // A port no list offers is named by its path, as the command line takes it: typed in and
    // Enter, it is added ticked (Enter does not start the run); a link to a listed port ticks
    // that port; a path that is not there is said so.
    void portsAreAddedByPath()
    {
        QTemporaryDir devices;
        const QString adapter = devices.filePath(QStringLiteral("ttyUSB0"));
        QFile(adapter).open(QIODevice::WriteOnly);
        const QString link = devices.filePath(QStringLiteral("usb-Prolific-if00-port0"));
        QVERIFY(QFile::link(adapter, link));
        TfSetPort::SetPortSource([adapter] {
            TPortInfo p;
            p.Name = QStringLiteral("ttyUSB0");
            p.Path = adapter;
            return QVector<TPortInfo>{p};
        });
        TestPty pty;
        QVERIFY(!pty.Path().isEmpty());
        TfFleetWrite window(fx.doc, fx.settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.CheckedPorts().isEmpty());
        auto *entry = Child<QLineEdit>(window, "edPort");
        auto type = [entry](const QString &text) {
            entry->setFocus();
            QTest::keyClicks(entry, text);
            QTest::keyClick(entry, Qt::Key_Return);
        };

        type(pty.Path());
        QCOMPARE(window.CheckedPorts(), QStringList{pty.Path()});
        QCOMPARE(Child<QListWidget>(window, "lvPorts")->item(1)->text(), pty.Path());
        QVERIFY(entry->text().isEmpty());
        QCOMPARE(Child<QTableWidget>(window, "gvFleet")->rowCount(), 0); // no run started

        type(link);
        QCOMPARE(window.CheckedPorts(), (QStringList{"ttyUSB0", pty.Path()}));
        QCOMPARE(Child<QListWidget>(window, "lvPorts")->count(), 2 + 16);

        const QString missing = devices.filePath(QStringLiteral("ttyUSB9"));
        type(missing);
        QCOMPARE(fx.messages.texts, QStringList{Text("PortMissing").arg(missing)});
        QCOMPARE(Child<QListWidget>(window, "lvPorts")->count(), 2 + 16);
        QCOMPARE(entry->text(), missing); // to be corrected

        // Refresh keeps the added port and its tick.
        QTest::mouseClick(Child<QPushButton>(window, "btnRefresh"), Qt::LeftButton);
        QCOMPARE(window.CheckedPorts(), (QStringList{"ttyUSB0", pty.Path()}));
    }

    // The window opens as it was left: ports ticked, ports added, files and the read-back.
    // The journal is picked without a question about replacing it.
    void choicesAreKeptBetweenOpenings()
    {
        TestPty pty;
        TFleetChoices kept;
        const QString journal = dir.filePath(QStringLiteral("kept-journal.csv"));
        {
            TfFleetWrite window(fx.doc, fx.settings, nullptr, &kept);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            Tick(window, {kFleet.at(1)});
            Child<QLineEdit>(window, "edPort")->setText(pty.Path());
            QTest::mouseClick(Child<QPushButton>(window, "btnAddPort"), Qt::LeftButton);
            QList<TFileDialogKind> kinds;
            SetFileDialogHandler([&](TFileDialogKind kind, const QString &) {
                kinds << kind;
                return journal;
            });
            QTest::mouseClick(Child<QPushButton>(window, "btnJournal"), Qt::LeftButton);
            SetFileDialogHandler({});
            QCOMPARE(kinds, QList<TFileDialogKind>{TFileDialogKind::Append});
            Child<QLineEdit>(window, "edIds")->setText(dir.filePath(QStringLiteral("ids.csv")));
            QTest::keyClicks(Child<QLineEdit>(window, "edFile"), "/benches/shop.dat");
            Child<QCheckBox>(window, "chVerify")->setFocus();
            QTest::keyClick(Child<QCheckBox>(window, "chVerify"), Qt::Key_Space);
            QTest::mouseClick(Child<QPushButton>(window, "btnClose"), Qt::LeftButton);
        }
        TfFleetWrite again(fx.doc, fx.settings, nullptr, &kept);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.CheckedPorts(), (QStringList{pty.Path(), kFleet.at(1)}));
        QCOMPARE(Child<QLineEdit>(again, "edJournal")->text(), journal);
        QCOMPARE(Child<QLineEdit>(again, "edIds")->text(), dir.filePath(QStringLiteral("ids.csv")));
        QCOMPARE(Child<QLineEdit>(again, "edFile")->text(), QStringLiteral("/benches/shop.dat"));
        QVERIFY(Child<QRadioButton>(again, "rbFile")->isChecked());
        QVERIFY(!Child<QCheckBox>(again, "chVerify")->isChecked());

        // The picker of the journal does not ask before an existing file is chosen.
        QFileDialog append, save;
        SetUpFileDialog(append, TFileDialogKind::Append, QStringLiteral("csv"));
        SetUpFileDialog(save, TFileDialogKind::Save, QStringLiteral("csv"));
        QVERIFY(append.testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!save.testOption(QFileDialog::DontConfirmOverwrite));
    }

    // A data file that is not there is said so by its name, before any radio is touched.
    void missingDataFileIsNamed()
    {
        TfFleetWrite window(fx.doc, fx.settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Tick(window, {kFleet.at(0)});
        const QString missing = dir.filePath(QStringLiteral("moved-away.dat"));
        Child<QLineEdit>(window, "edFile")->setText(missing);
        Child<QRadioButton>(window, "rbFile")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(window, "btnStart"), Qt::LeftButton);
        QCOMPARE(fx.messages.texts, QStringList{Text("FileMissing").arg(missing)});
        QCOMPARE(Child<QTableWidget>(window, "gvFleet")->rowCount(), 0);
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

        TfFleetWrite window(fx.doc, fx.settings);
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

        TfFleetWrite window(fx.doc, fx.settings);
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

    // A radio that fails after it got its IDs row gives the row back; its row cell is
    // emptied, so that no one looks for that row in it.
    void failedRadioShowsNoRow()
    {
        const QString faulty = kFleet.at(1);
        qputenv("NQ_VIRTUAL_FAULTS", (faulty + "=hangup=20").toUtf8());
        fx.Init();
        QFile ids(dir.filePath(QStringLiteral("ids-back.csv")));
        QVERIFY(ids.open(QIODevice::WriteOnly));
        ids.write("TCDTMF.IDCode,TFleet.ID\n401,4001\n402,4002\n403,4003\n");
        ids.close();
        TfFleetWrite window(fx.doc, fx.settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Tick(window, kFleet.mid(0, 2));
        Child<QLineEdit>(window, "edIds")->setText(ids.fileName());
        Child<QLineEdit>(window, "edJournal")
            ->setText(dir.filePath(QStringLiteral("ids-back-journal.csv")));
        // Seen while the faulty radio is being written: it holds a row then.
        bool heldRow = false;
        auto *table = Child<QTableWidget>(window, "gvFleet");
        connect(table->model(), &QAbstractItemModel::dataChanged, this, [&] {
            if (table->rowCount() > 1 && table->item(1, 4) && !table->item(1, 4)->text().isEmpty())
                heldRow = true;
        });
        Run(window);
        QVERIFY(heldRow);
        QCOMPARE(State(window, 0), Said(window, 5));
        const QString failed = Said(window, 6);
        QVERIFY(State(window, 1).startsWith(failed.left(failed.indexOf("%1"))));
        QVERIFY(!table->item(0, 4)->text().isEmpty());
        QCOMPARE(table->item(1, 4)->text(), QString());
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

        TfFleetWrite window(fx.doc, fx.settings);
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
