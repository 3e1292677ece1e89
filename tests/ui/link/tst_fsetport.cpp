// The port dialog: what it offers, which entry it starts on, and what OK stores.
#include "child.h"
#include "link/tfsetport.h"
#include "link/virtualradios.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tvirtualports.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

// m_settings is shared by every test in this class and is never reset between them, so each test
// sets ComPort itself before building a dialog; any test that replaces the static port source
// restores it with SetPortSource({}) before it returns.
class TstFSetPort : public QObject
{
    Q_OBJECT

    TAppSettings m_settings;
private slots:
    // The system's own ports vary from machine to machine, so only the last two entries are
    // pinned: the two virtual radios.
    void choicesEndWithTheVirtualRadios()
    {
        const QStringList choices = TfSetPort::PortChoices();
        QVERIFY(choices.size() >= 2);
        QCOMPARE(choices.mid(choices.size() - 2),
                 (QStringList{QStringLiteral("VIRTUAL-U480"), QStringLiteral("VIRTUAL-V174")}));
    }

    // Worked cases for InitialChoice: a listed port or virtual radio is kept; a name that is not
    // listed, such as "ttyACM3" or "COM1", falls back to the first entry; a device path such as
    // "/dev/pts/7" is kept although it is not listed; an empty list gives an empty string.
    void initialChoice_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("comPort");
        QTest::addColumn<QString>("expected");

        const QStringList list{"ttyS0", "ttyUSB0", "VIRTUAL-U480", "VIRTUAL-V174"};
        QTest::newRow("listed port") << list << "ttyUSB0"
                                     << "ttyUSB0";
        QTest::newRow("virtual radio") << list << "VIRTUAL-V174"
                                       << "VIRTUAL-V174";
        QTest::newRow("port that went away: first entry") << list << "ttyACM3"
                                                          << "ttyS0";
        QTest::newRow("old Windows name: first entry") << list << "COM1"
                                                       << "ttyS0";
        QTest::newRow("typed device path stays") << list << "/dev/pts/7"
                                                 << "/dev/pts/7";
        QTest::newRow("nothing present") << QStringList() << "COM1"
                                         << "";
    }

    void initialChoice()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, comPort);
        QTEST(TfSetPort::InitialChoice(choices, comPort), "expected");
    }

    void okStoresWhatWasChosenOrTyped()
    {
        m_settings.ComPort = QStringLiteral("VIRTUAL-V174");
        TfSetPort dialog(m_settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(Child<QComboBox>(dialog, "cbCom")->currentText(), QStringLiteral("VIRTUAL-V174"));
        // With a virtual radio chosen, the gbCom group box is not visible.
        QVERIFY(!Child<QGroupBox>(dialog, "gbCom")->isVisible());

        // Cancel keeps the port.
        Child<QComboBox>(dialog, "cbCom")
            ->setCurrentIndex(
                Child<QComboBox>(dialog, "cbCom")->findText(QStringLiteral("VIRTUAL-U480")));
        QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        QCOMPARE(m_settings.ComPort, QStringLiteral("VIRTUAL-V174"));

        // The same dialog object is shown again after Cancel, so this second part also checks that
        // a reopened dialog can still be used.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Child<QComboBox>(dialog, "cbCom")->lineEdit()->selectAll();
        QTest::keyClick(Child<QComboBox>(dialog, "cbCom")->lineEdit(), Qt::Key_Delete);
        // An empty port text disables OK, so an empty port can never be stored.
        QVERIFY(!Child<QPushButton>(dialog, "btnOk")->isEnabled());
        QTest::keyClicks(Child<QComboBox>(dialog, "cbCom")->lineEdit(),
                         QStringLiteral(" /dev/pts/7 "));
        QVERIFY(Child<QPushButton>(dialog, "btnOk")->isEnabled());
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_settings.ComPort, QStringLiteral("/dev/pts/7"));
    }

    // Each port says what it is and why it cannot be used now; an older choice by system
    // name finds the port, and OK stores its stable name.
    void portsSayWhatTheyAreAndWhy()
    {
        // Two fake ports: one held by another process, and one that has a stable by-id name, a USB
        // id and no access permission.
        TPortInfo serial;
        serial.Name = QStringLiteral("ttyS0");
        serial.Path = QStringLiteral("/dev/ttyS0");
        serial.Busy = true;
        serial.Holder = QStringLiteral("ModemManager (process 77)");
        TPortInfo cable;
        cable.Name = QStringLiteral("ttyUSB0");
        cable.Path = QStringLiteral("/dev/ttyUSB0");
        cable.StableName = QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");
        cable.Description = QStringLiteral("USB Serial");
        cable.UsbId = QStringLiteral("1a86:7523");
        cable.NoPermission = true;
        TfSetPort::SetPortSource([=] { return QVector<TPortInfo>{serial, cable}; });
        // The saved choice uses the plain system name, yet OK must store the cable's stable name.
        m_settings.ComPort = QStringLiteral("ttyUSB0");

        TfSetPort dialog(m_settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList shown;
        for (int i = 0; i < Child<QComboBox>(dialog, "cbCom")->count(); ++i)
            shown << Child<QComboBox>(dialog, "cbCom")->itemText(i);
        // Each entry joins the name, description, USB id and a status note with em dashes, and a
        // busy port names the process that holds it; the virtual radios follow without notes.
        QCOMPARE(shown, (QStringList{"ttyS0 — 被 ModemManager (process 77) 占用",
                                     "ttyUSB0 — USB Serial — 1a86:7523 — 无权限", "VIRTUAL-U480",
                                     "VIRTUAL-V174"}));
        QCOMPARE(Child<QComboBox>(dialog, "cbCom")->currentIndex(), 1);
        // For the selected cable, the info label shows its stable name and the usermod command for
        // the dialout group as the cure for the missing permission.
        QVERIFY(Child<QLabel>(dialog, "lbPortInfo")->text().contains(cable.StableName));
        QVERIFY(Child<QLabel>(dialog, "lbPortInfo")
                    ->text()
                    .contains(QStringLiteral("sudo usermod -aG dialout")));
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(m_settings.ComPort, cable.StableName);

        // Shown again, the stable name picks the same entry.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(Child<QComboBox>(dialog, "cbCom")->currentIndex(), 1);
        dialog.close();
        // Restores the default port source so later tests see the real system ports.
        TfSetPort::SetPortSource({});
    }

    // A typed path the system does not list (a pseudo-terminal) is shown with its problems.
    void aTypedPathIsListedWithItsStatus()
    {
        // No system ports at all, and a saved path that does not exist: the list holds that path
        // plus the two virtual radios, which makes 3 entries.
        TfSetPort::SetPortSource([] { return QVector<TPortInfo>{}; });
        m_settings.ComPort = QStringLiteral("/dev/nqprg-gone");
        TfSetPort dialog(m_settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(Child<QComboBox>(dialog, "cbCom")->count(), 3);
        QCOMPARE(Child<QComboBox>(dialog, "cbCom")->currentText(),
                 QStringLiteral("/dev/nqprg-gone"));
        QVERIFY(Child<QLabel>(dialog, "lbPortInfo")
                    ->text()
                    .contains(App().Lang.PortMissing.arg("/dev/nqprg-gone")));
        dialog.close();
        TfSetPort::SetPortSource({});
    }

    // Test mode points GenericDataLocation at a test folder, and clearing the variable forces the
    // default: that folder plus nqprg/virtual, which becomes the virtual ports' state folder and
    // is created on disk.
    void virtualRadiosLiveInTheDataFolder()
    {
        QStandardPaths::setTestModeEnabled(true);
        qunsetenv("NQ_VIRTUAL_STATE_DIR");
        const QString dir = KeepVirtualRadiosBetweenRuns();
        QCOMPARE(dir, QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                          .filePath(QStringLiteral("nqprg/virtual")));
        QCOMPARE(TVirtualPorts::Instance().StateDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());

        // A folder named in the environment (set before start-up) wins.
        QTemporaryDir elsewhere;
        // The variable and the state folder are both set here, as they would be at start-up; the
        // variable is cleared again afterwards so no later test inherits it.
        qputenv("NQ_VIRTUAL_STATE_DIR", elsewhere.path().toLocal8Bit());
        TVirtualPorts::Instance().SetStateDir(elsewhere.path());
        QCOMPARE(KeepVirtualRadiosBetweenRuns(), elsewhere.path());
        qunsetenv("NQ_VIRTUAL_STATE_DIR");
    }
};

QTEST_MAIN(TstFSetPort)
#include "tst_fsetport.moc"
