// The read dialog against a virtual radio: what lands in the document, the messages of
// each attempt, the silent restart, and that a read that fails leaves the document alone.
#include "child.h"
#include "dialoglinkwait.h"
#include "linkdialogtest.h"
#include "protocol.h"

#include "link/tfreadradio.h"
#include "link/transferreaddata.h"
#include "tfrqlist.h"

#include <QJsonDocument>
#include <QProgressBar>

namespace
{

QByteArray Json(const TDocument &doc)
{
    return QJsonDocument(DocumentToJson(doc)).toJson();
}

int WakeUps(const TVirtualRadio &radio)
{
    return int(Commands(radio).count(QByteArray("VOLTAXE")));
}

} // namespace

class TstFReadRadio : public QObject
{
    Q_OBJECT
    TLinkDialogFixture fx;

private slots:
    void init() { fx.Init(); }
    void cleanup() { fx.Cleanup(); }

    void readFillsTheDocument()
    {
        // The radio holds the rich document in another band of the model, and its scan-add
        // map of settings 7 takes channel 1 out of the scan although the channel's own
        // record has it in.
        TDocument source = RichDocument();
        const TMacType &model = *source.All.CurrentModel;
        QVector<TRecord> image = *MemoryMap::Encode(source);
        TRecord &settings7 = image[MemoryMap::SettingsRecord(model, 7)];
        QCOMPARE(source.Channels.At(1)->ScanAdd, 1);
        QVERIFY(settings7[14] & 1);
        settings7[14] &= ~1;
        auto radio = fx.Radio();
        radio->Memory = Bytes(image);
        radio->BandIndex = FrqList().BandToIndex(QStringLiteral("400 - 430MHz"));

        TfReadRadio dialog(fx.doc, fx.settings);
        QVERIFY(RunOk(dialog, [&] { return !dialog.isVisible(); }));
        QCOMPARE(fx.messages.texts, QStringList{Text("ReadOk")});
        QVERIFY(dialog.ReadOk());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Nothing is taken over before the main window asks for it.
        QCOMPARE(fx.doc.Channels.ProgrammedCount(), 0);

        int shown = 0;
        QVERIFY(TransferReadData(dialog.ReadResult(), fx.doc, [&] { ++shown; }));
        QCOMPARE(shown, 1);
        TDocument &doc = fx.doc;
        QVERIFY(doc.All.Dirty);
        QCOMPARE(doc.All.ModelCode, QStringLiteral("4680"));
        QCOMPARE(doc.All.BandText, QStringLiteral("400 - 430MHz"));
        QCOMPARE(doc.All.BandLow, 400.0);
        QCOMPARE(doc.All.BandHigh, 430.0);

        TChannel first = *source.Channels.At(1);
        first.ScanAdd = 0;
        QCOMPARE(doc.Channels.At(1), std::optional<TChannel>(first));
        for (int ch = 2; ch <= 16; ++ch)
            QCOMPARE(doc.Channels.At(ch), source.Channels.At(ch));
        // The settings the read decodes come back as the radio holds them.
        const QVector<TRecord> again = *MemoryMap::Encode(doc);
        for (int n = 1; n <= MemoryMap::SettingsCount; ++n) {
            if (n >= 8 && n <= 11) continue;
            if (n == 14) continue;
            const int k = MemoryMap::SettingsRecord(model, n);
            QVERIFY2(again[k] == image[k], qPrintable(QStringLiteral("settings %1").arg(n)));
        }

        const QStringList backups = fx.Backups();
        QCOMPARE(backups.size(), 1);
        QVERIFY(backups.first().endsWith(QStringLiteral("-4680-read.dat")));
    }

    void transferRefusesAnIncompleteRead()
    {
        TLinkResult failed;
        failed.Outcome = TLinkOutcome::Timeout;
        failed.RadioCode = QStringLiteral("4680");
        fx.doc.Channels.Set(3, TChannel());
        const QByteArray before = Json(fx.doc);
        bool shown = false;
        QVERIFY(!TransferReadData(failed, fx.doc, [&] { shown = true; }));
        QVERIFY(!shown);
        QCOMPARE(Json(fx.doc), before);
    }

    void silentRadioAsksOncePerAttempt()
    {
        auto radio = fx.Radio();
        radio->Faults.Silent = true;
        fx.messages.answers = {MsgRetry, MsgCancel};

        TfReadRadio dialog(fx.doc, fx.settings);
        QVERIFY(RunOk(dialog, [&] { return fx.messages.texts.size() == 2; }));
        // Nothing more is said, and the dialog stays past the delay it would close after.
        QVERIFY(LinkSettled(dialog));
        QTest::qWait(3 * TDialogLink::Timing().TransferCloseDelay);
        QCOMPARE(fx.messages.texts, (QStringList{Text("ComError"), Text("ComError")}));
        QCOMPARE(fx.messages.kinds, (QList<int>{MsgRetryCancel, MsgRetryCancel}));
        QCOMPARE(WakeUps(*radio), 2);
        // Cancel leaves the dialog open and ready for another try.
        QVERIFY(dialog.isVisible());
        QVERIFY(Child<QPushButton>(dialog, "btnOk")->isEnabled());
        QVERIFY(!dialog.ReadOk());
    }

    void retryAfterSilenceReads()
    {
        auto radio = fx.Radio();
        radio->Faults.Silent = true;
        fx.messages.answers = {MsgRetry};
        // The radio is switched on while the question is up.
        fx.messages.onMessage = [&] { radio->Faults.Silent = false; };

        TfReadRadio dialog(fx.doc, fx.settings);
        QVERIFY(RunOk(dialog, [&] { return !dialog.isVisible(); }));
        QCOMPARE(fx.messages.texts, (QStringList{Text("ComError"), Text("ReadOk")}));
        QVERIFY(dialog.ReadOk());
    }

    void lineErrors_data()
    {
        QTest::addColumn<int>("hangUpAfter");
        QTest::addColumn<int>("sessions");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<bool>("readOk");

        QTest::newRow("first line error: silent restart")
            << 10 << 1 << QStringList{Text("ReadOk")} << QList<int>{MsgInfo} << true;
        QTest::newRow("line error again after the restart")
            << 10 << 0 << QStringList{Text("ComError")} << QList<int>{MsgRetryCancel} << false;
    }

    void lineErrors()
    {
        QFETCH(int, hangUpAfter);
        QFETCH(int, sessions);
        auto radio = fx.Radio();
        radio->Faults.HangUpAfter = hangUpAfter;
        radio->Faults.Sessions = sessions;

        TfReadRadio dialog(fx.doc, fx.settings);
        QVERIFY(RunOk(dialog, [&] { return !fx.messages.texts.isEmpty(); }));
        QVERIFY(LinkSettled(dialog));
        QTEST(fx.messages.texts, "texts");
        QTEST(fx.messages.kinds, "kinds");
        QTEST(dialog.ReadOk(), "readOk");
        QCOMPARE(WakeUps(*radio), 2);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<QString>("cause"); // the key of the text beneath, with the port

        QTest::newRow("stalls after five blocks")
            << "stall-block=5"
            << "ComError" << int(MsgRetryCancel) << true << "NoAnswer";
        QTest::newRow("refuses the first acknowledge") << "nak-block=0"
                                                       << "ComError" << int(MsgInfo) << false << "";
        QTest::newRow("refuses an acknowledge later") << "nak-block=3"
                                                      << "ComError" << int(MsgInfo) << false << "";
        QTest::newRow("model not in the catalogue") << "model=0000"
                                                    << "ModError" << int(MsgInfo) << false << "";
    }

    void failures()
    {
        QFETCH(QString, faults);
        QFETCH(QString, key);
        QString error;
        fx.Radio()->Faults = *TRadioFaults::Parse(faults, error);
        fx.doc = RichDocument();
        fx.settings.ComPort = U480;
        fx.doc.All.Dirty = true;
        const QByteArray before = Json(fx.doc);

        TfReadRadio dialog(fx.doc, fx.settings);
        QVERIFY(RunOk(dialog, [&] { return !fx.messages.texts.isEmpty(); }));
        QVERIFY(LinkSettled(dialog));
        QCOMPARE(fx.messages.texts, QStringList{App().Lang.Text(key)});
        QFETCH(QString, cause);
        QCOMPARE(fx.messages.causes.first(), App().Lang.Text(cause).arg(U480));
        QTEST(fx.messages.kinds.first(), "kind");
        QTEST(Child<QPushButton>(dialog, "btnOk")->isEnabled(), "okEnabled");
        // Until the dialog closes the document is as it was: channels and settings alike.
        QCOMPARE(Json(fx.doc), before);

        // Closed after a failure, part way or not, the table, the settings and the unsaved
        // changes are the user's as before.
        Child<QPushButton>(dialog, "btnCancel")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.ReadOk());
        QCOMPARE(Json(fx.doc), before);
        QVERIFY(fx.doc.All.Dirty);
    }

    void portThatCannotBeOpenedClosesTheDialog()
    {
        fx.settings.ComPort = QStringLiteral("/nonexistent/ttyNQ0");
        TfReadRadio dialog(fx.doc, fx.settings);
        dialog.show();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 3000));
        QCOMPARE(fx.messages.texts, QStringList{Text("LPortError")});
        QCOMPARE(fx.messages.causes, QStringList{App().Lang.PortMissing.arg(fx.settings.ComPort)});
        QVERIFY(!dialog.ReadOk());
    }

    void closingMidReadEndsTheSessionAtOnce()
    {
        TVirtualPorts::Instance().SetPaced(true);
        TDialogLink::SetTiming(TTiming::Fast()); // answers take their line time
        auto radio = fx.Radio();
        fx.doc = RichDocument();
        fx.settings.ComPort = U480;
        fx.doc.All.Dirty = true;
        const QByteArray before = Json(fx.doc);
        TfReadRadio dialog(fx.doc, fx.settings);
        // The bar moves while the transfer runs: the window is served meanwhile.
        QVERIFY(RunOk(dialog, [&] { return Child<QProgressBar>(dialog, "pBar")->value() >= 8; }));
        // What is left of the transfer at the line rate: four records a block, each block a
        // command, its answer and an acknowledge. Closing must not wait for it.
        const qint64 restMs = qint64(Child<QProgressBar>(dialog, "pBar")->maximum() -
                                     Child<QProgressBar>(dialog, "pBar")->value()) /
                              4 * (Protocol::ReadAnswer + 5) * Protocol::ByteTimeNs / 1000000;
        QElapsedTimer clock;
        clock.start();
        Child<QPushButton>(dialog, "btnCancel")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY2(clock.elapsed() < restMs / 2,
                 qPrintable(QStringLiteral("%1 of %2 ms").arg(clock.elapsed()).arg(restMs)));
        QCOMPARE(Json(fx.doc), before);
        QVERIFY(fx.doc.All.Dirty);
        QVERIFY(fx.messages.texts.isEmpty());
        // Reports the ended session had sent are dropped.
        QVERIFY(LinkSettled(dialog));
        QVERIFY(fx.messages.texts.isEmpty());
    }
};

QTEST_MAIN(TstFReadRadio)
#include "tst_freadradio.moc"
