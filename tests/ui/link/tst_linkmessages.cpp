// What a failed attempt tells the user beneath the headline: why, in the current language.
#include "link/linkmessages.h"
#include "pty.h"
#include "tapp.h"

#include <QSerialPort>
#include <QtTest>

// Checks FailureCause and FailureMessage, which turn a link result and a port name into the texts
// shown to the user.
class TstLinkMessages : public QObject
{
    Q_OBJECT
private slots:
    // Outcome and port error are carried as ints and cast back in the test. The refused row has an
    // empty key, so it is compared against whatever the language gives for that key.
    void causeSaysWhy_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("expected"); // the key of the cause's text, %1 the port

        using O = TLinkOutcome;
        using P = TPortError;
        QTest::newRow("no such port") << int(O::PortError) << int(P::NotFound) << "PortMissing";
        QTest::newRow("no permission") << int(O::PortError) << int(P::Permission) << "PortDenied";
        QTest::newRow("radio silent") << int(O::Timeout) << int(P::None) << "NoAnswer";
        QTest::newRow("cable pulled") << int(O::LineError) << int(P::Vanished) << "PortGone";
        QTest::newRow("refused") << int(O::AckRefused) << int(P::None) << "";
    }

    void causeSaysWhy()
    {
        QFETCH(int, outcome);
        QFETCH(int, problem);
        QFETCH(QString, expected);
        TLinkResult r;
        r.Outcome = TLinkOutcome(outcome);
        r.PortProblem = TPortError(problem);
        const QString port = QStringLiteral("ttyUSB0");
        QString text = App().Lang.Text(expected).arg(port);
        // The permission text has a second placeholder. It is filled with the dialout command
        // after the port fills the first.
        if (expected == QLatin1String("PortDenied")) text = text.arg(DialoutCommand());
        QCOMPARE(FailureCause(r, port), text);
    }

    // The headline stays the old key's text; the cause follows after an empty line.
    void headlineThenCause()
    {
        TLinkResult r;
        r.Outcome = TLinkOutcome::PortError;
        r.PortProblem = TPortError::Permission;
        const TLinkMessage m = FailureMessage(TLinkDialog::Read, r, QStringLiteral("ttyS0"));
        QCOMPARE(m.Key, QStringLiteral("LPortError"));
        // Splitting at the blank line must give exactly two parts: the headline and the cause.
        const QStringList parts = MessageText(m).split(QStringLiteral("\n\n"));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.first(), App().Lang.LPortError);
        QVERIFY(parts.last().contains(QStringLiteral("sudo usermod -aG dialout $USER")));
        QVERIFY(parts.last().contains(QStringLiteral("ttyS0")));
    }

    // A busy port names the program that holds it.
    void busyNamesTheHolder()
    {
        // This process holds the pseudo-terminal open, so the cause names this test with its own
        // process id. After the port is closed, the cause falls back to the generic other-program
        // text.
        TestPty pty;
        QSerialPort holder;
        holder.setPortName(pty.Path());
        QVERIFY(holder.open(QIODevice::ReadWrite));
        TLinkResult r;
        r.Outcome = TLinkOutcome::PortError;
        r.PortProblem = TPortError::Busy;
        const QString who =
            QStringLiteral("tst_linkmessages (process %1)").arg(QCoreApplication::applicationPid());
        QCOMPARE(FailureCause(r, pty.Path()), App().Lang.PortBusy.arg(pty.Path(), who));
        holder.close();
        QCOMPARE(FailureCause(r, pty.Path()),
                 App().Lang.PortBusy.arg(pty.Path(), App().Lang.OtherProgram));
    }
};

// Runs the slots in an application object.
QTEST_MAIN(TstLinkMessages)
#include "tst_linkmessages.moc"
