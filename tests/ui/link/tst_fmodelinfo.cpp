// The identification dialog against a virtual radio: the four fields, and what a silent
// radio or a missing port does to the dialog.
#include "child.h"
#include "linkdialogtest.h"

#include "link/tfmodelinfo.h"

#include <QJsonDocument>
#include <QLineEdit>

class TstFModelInfo : public QObject
{
    Q_OBJECT
    TLinkDialogFixture fx;

private slots:
    // Runs before each test row, so every row starts from a freshly initialised fixture and no
    // radio faults, answers or recorded messages carry over from the previous row.
    void init() { fx.Init(); }
    void cleanup() { fx.Cleanup(); }

    // Each row gives what the virtual radio reports (model code, band index, raw serial) and the
    // texts the dialog must show; the second row has a code with no catalogue model, so the model
    // field stays empty while band and serial still show.
    void fields_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("band");
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<QString>("serialText");

        QTest::newRow("UHF radio") << "4680" << 33 << QByteArray("NQ46800000000042") << "NQ-U480"
                                   << "450 - 490MHz"
                                   << "NQ46800000000042";
        QTest::newRow("model the catalogue lacks") << "4681" << 33 << QByteArray("AB12") << ""
                                                   << "450 - 490MHz"
                                                   << "AB12";
        // An empty serial becomes sixteen 0xFF bytes after padding, and the dialog is expected to
        // show nothing for it.
        QTest::newRow("no serial number") << "1740" << 3 << QByteArray() << "NQ-V174"
                                          << "150 - 174MHz"
                                          << "";
    }

    void fields()
    {
        QFETCH(QString, code);
        QFETCH(int, band);
        QFETCH(QByteArray, serial);
        auto radio = fx.Radio();
        radio->ModelCode = code;
        radio->BandIndex = band;
        // Pads the serial to 16 bytes with 0xFF, as an unused serial area would read: "AB12"
        // becomes AB12 plus twelve 0xFF bytes and must still show as "AB12"; a full 16-character
        // serial is left as it is.
        radio->SerialNumber = serial.leftJustified(16, '\xFF');
        radio->VersionText = QByteArray("V2.1\xFF", 5);
        fx.doc = RichDocument();
        fx.settings.ComPort = U480;
        // Snapshots the document as JSON, and its model code, so the checks after the exchange
        // prove that identifying the radio writes nothing into the document.
        const QByteArray before = QJsonDocument(DocumentToJson(fx.doc)).toJson();
        const QString modelBefore = fx.doc.All.ModelCode;

        TfModelInfo dialog(fx.doc, fx.settings);
        dialog.show();
        // The test treats a filled version field as the end of the exchange and waits up to 5 s
        // for it before reading the other fields.
        QVERIFY(QTest::qWaitFor(
            [&] { return !Child<QLineEdit>(dialog, "eVersion")->text().isEmpty(); }, 5000));
        QTEST(Child<QLineEdit>(dialog, "eModel")->text(), "model");
        QTEST(Child<QLineEdit>(dialog, "eFreq")->text(), "bandText");
        QTEST(Child<QLineEdit>(dialog, "eCode")->text(), "serialText");
        QCOMPARE(Child<QLineEdit>(dialog, "eVersion")->text(), QStringLiteral("V2.1"));
        QVERIFY(Child<QLineEdit>(dialog, "eModel")->isReadOnly());
        QVERIFY(fx.messages.texts.isEmpty());
        QCOMPARE(QJsonDocument(DocumentToJson(fx.doc)).toJson(), before);
        QCOMPARE(fx.doc.All.ModelCode, modelBefore);

        // Clicking OK after a good identification must close the dialog.
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    // The answer given to the retry/cancel question, and whether the dialog is then expected to
    // close.
    void silentRadio_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");

        QTest::newRow("Cancel closes") << int(MsgCancel) << true;
        QTest::newRow("Retry asks the radio again") << int(MsgRetry) << false;
    }

    void silentRadio()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        auto radio = fx.Radio();
        radio->Faults.Silent = true;
        fx.messages.answers = {answer};
        // The radio starts answering as soon as the question is shown, so a Retry finds a working
        // radio.
        fx.messages.onMessage = [&] { radio->Faults.Silent = false; };

        TfModelInfo dialog(fx.doc, fx.settings);
        dialog.show();
        QVERIFY(QTest::qWaitFor([&] { return !fx.messages.texts.isEmpty(); }, 5000));
        QCOMPARE(fx.messages.texts, QStringList{Text("ComError")});
        QCOMPARE(fx.messages.kinds, QList<int>{MsgRetryCancel});
        // Cancel closes the dialog with the model field still empty; Retry fills the fields, keeps
        // the dialog open and raises no second message.
        if (closes) {
            QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000));
            QVERIFY(Child<QLineEdit>(dialog, "eModel")->text().isEmpty());
        } else {
            QVERIFY(QTest::qWaitFor(
                [&] { return !Child<QLineEdit>(dialog, "eModel")->text().isEmpty(); }, 5000));
            QVERIFY(dialog.isVisible());
            QCOMPARE(fx.messages.texts.size(), 1);
        }
    }

    // NakAfterBlock = 0 makes the radio refuse the first acknowledge; the link must end with every
    // field empty and no message shown.
    void missingAcknowledgeLeavesTheFieldsEmpty()
    {
        fx.Radio()->Faults.NakAfterBlock = 0;
        TfModelInfo dialog(fx.doc, fx.settings);
        // The spy is attached before show(), so a finished signal emitted while the dialog opens
        // is still caught.
        QSignalSpy ended(dialog.findChild<TDialogLink *>(), &TDialogLink::finished);
        dialog.show();
        QVERIFY(ended.wait(5000));
        // Nothing follows, and the dialog stays past the delay it would close after.
        QTest::qWait(3 * TDialogLink::Timing().InfoCloseDelay);
        QVERIFY(dialog.isVisible());
        QVERIFY(Child<QLineEdit>(dialog, "eModel")->text().isEmpty());
        QVERIFY(Child<QLineEdit>(dialog, "eCode")->text().isEmpty());
        QVERIFY(fx.messages.texts.isEmpty());
    }

    // A port path that does not exist must close the dialog by itself within 3 s, after one
    // LPortError message whose cause names the port.
    void portThatCannotBeOpenedClosesTheDialog()
    {
        fx.settings.ComPort = QStringLiteral("/nonexistent/ttyNQ0");
        TfModelInfo dialog(fx.doc, fx.settings);
        dialog.show();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 3000));
        QCOMPARE(fx.messages.texts, QStringList{Text("LPortError")});
        QCOMPARE(fx.messages.causes, QStringList{App().Lang.PortMissing.arg(fx.settings.ComPort)});
    }
};

QTEST_MAIN(TstFModelInfo)
#include "tst_fmodelinfo.moc"
