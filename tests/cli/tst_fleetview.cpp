// What a fleet run shows on a terminal, and how Ctrl-C reaches it and ends a production line:
// the table is drawn over itself and never wraps; a stop signal arrives on the event loop and
// leaves no handler behind; the line's summary names the radios that failed and does not count
// those the stop came to before their write.
#include "clioutput.h"
#include "fleetrun.h"
#include "fleettable.h"
#include "pty.h"
#include "stopsignals.h"

#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace
{

// Builds a report for one port with a fixed serial number and 40 percent done, so the summary rows
// below can all expect the same serial text.
TFleetReport Report(const QString &port, TFleetState state, const QString &cause = QString())
{
    TFleetReport r;
    r.Port = port;
    r.State = state;
    r.Cause = cause;
    r.Identity.SerialNumber = QStringLiteral("NQ46800000000011");
    r.Percent = 40;
    return r;
}

// The lines as the terminal shows them: cursor controls taken out.
QStringList Shown(const QString &drawn)
{
    QString text = drawn;
    // Removes each sequence of ESC, '[', optional digits and one capital letter, and every
    // carriage return. SkipEmptyParts drops the piece after the final newline, so a header and two
    // rows give three lines.
    text.remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9]*[A-Z]|\r")));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Does nothing. The signal test installs it before TStopSignals exists and afterwards checks that
// it is the handler in place again.
void OnSignal(int) {}

} // namespace

class TstFleetView : public QObject
{
    Q_OBJECT
private slots:
    // The table and the progress bar redraw in place only on a terminal that takes it;
    // NO_COLOR and TERM=dumb (and no TERM) give plain lines, as a pipe does.
    void plainLinesUnlessARichTerminal_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QByteArray>("term");
        QTest::addColumn<QByteArray>("noColor");
        QTest::addColumn<bool>("rich");
        // Only this row expects rich output. Each other row changes exactly one of the three
        // inputs: the terminal, TERM or NO_COLOR.
        QTest::newRow("terminal") << true << QByteArray("xterm") << QByteArray() << true;
        QTest::newRow("dumb") << true << QByteArray("dumb") << QByteArray() << false;
        QTest::newRow("no TERM") << true << QByteArray() << QByteArray() << false;
        QTest::newRow("NO_COLOR") << true << QByteArray("xterm") << QByteArray("1") << false;
        QTest::newRow("pipe") << false << QByteArray("xterm") << QByteArray() << false;
    }

    void plainLinesUnlessARichTerminal()
    {
        QFETCH(bool, terminal);
        QFETCH(QByteArray, term);
        QFETCH(QByteArray, noColor);
        QFETCH(bool, rich);
        TestPty pty;
        // A pipe is made in every row, so both of its ends can be closed at the end whichever
        // descriptor was tested.
        int pipe[2] = {-1, -1};
        QVERIFY(::pipe(pipe) == 0);
        // Terminal rows open the pseudo-terminal's path with O_NOCTTY, so it does not become this
        // process's controlling terminal. Pipe rows test the write end.
        const int fd = terminal ? ::open(qPrintable(pty.Path()), O_RDWR | O_NOCTTY) : pipe[1];
        QVERIFY(fd >= 0);
        // TERM is saved and put back right after RichTerminal, so the row's value holds only for
        // that call.
        const QByteArray was = qgetenv("TERM");
        qputenv("TERM", term);
        qputenv("NO_COLOR", noColor);
        const bool got = CliOutput::RichTerminal(fd);
        qputenv("TERM", was);
        QCOMPARE(got, rich);
        if (terminal) ::close(fd);
        ::close(pipe[0]);
        ::close(pipe[1]);
        // NO_COLOR is removed rather than restored, so no row's value reaches the next row.
        qunsetenv("NO_COLOR");
    }

    void tableIsDrawnOverItself()
    {
        TFleetTable table;
        table.Update(Report(QStringLiteral("/dev/ttyUSB0"), TFleetState::Writing));
        table.Update(Report(QStringLiteral("VIRTUAL-U480:2"), TFleetState::Waiting));
        // The first draw has nothing to overwrite, so it starts without an escape.
        const QString first = table.Draw(120);
        QVERIFY(!first.startsWith(QLatin1Char(0x1b)));
        QCOMPARE(Shown(first).size(), 3);

        table.Update(Report(QStringLiteral("/dev/ttyUSB0"), TFleetState::Failed,
                            QStringLiteral("no answer")));
        const QString second = table.Draw(120);
        // Later draws begin by moving the cursor up three lines (the header and two rows drawn
        // last time) and back to the start of the line.
        QVERIFY2(second.startsWith(QStringLiteral("\x1b[3A\r")), qPrintable(second));
        const QStringList lines = Shown(second);
        QCOMPARE(lines.size(), 3);
        // Updating a port already shown replaces its row instead of adding one, so the count stays
        // at three and the failure shows on that port's own line.
        QVERIFY(lines.at(1).startsWith(QStringLiteral("/dev/ttyUSB0")));
        QVERIFY(lines.at(1).contains(QStringLiteral("failed")));
        QVERIFY(lines.at(1).endsWith(QStringLiteral("no answer")));
        // Every line clears what a longer line drawn before left behind.
        QCOMPARE(second.count(QStringLiteral("\x1b[K\n")), 3);
        // The columns start at the same place in every row, whatever the port's length.
        const int state = lines.at(0).indexOf(QStringLiteral("STATE"));
        QCOMPARE(lines.at(1).indexOf(QStringLiteral("failed")), state);
        QCOMPARE(lines.at(2).indexOf(QStringLiteral("waiting")), state);
    }

    void tableLinesNeverWrap_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 20;
        QTest::newRow("usual") << 80;
    }
    void tableLinesNeverWrap()
    {
        QFETCH(int, width);
        TFleetTable table;
        // Both the by-id path and the 200-character cause are wider than either tested width, so
        // the table has to cut them.
        table.Update(Report(QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0"),
                            TFleetState::Failed, QString(200, QLatin1Char('x'))));
        // Each shown line must stay strictly below the width, e.g. at most 19 characters when the
        // width is 20.
        for (const QString &line : Shown(table.Draw(width)))
            QVERIFY2(line.size() < width, qPrintable(line));
    }

    void watchSummary_data()
    {
        QTest::addColumn<QVector<TFleetReport>>("reports");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("summary");
        // Both non-done reports use port P2 with a Link failure. They differ in Reason (Session
        // against Stopped) and in cause text, and that moves P2 from the failed list to the
        // stopped list and the code from 3 to 0.
        TFleetReport done = Report(QStringLiteral("P1"), TFleetState::Done);
        TFleetReport failed = Report(QStringLiteral("P2"), TFleetState::Failed, "no answer");
        failed.Failure = TFleetFailure::Link;
        failed.Reason = TFleetCause::Session;
        TFleetReport stopped = Report(QStringLiteral("P2"), TFleetState::Failed, "stopped");
        stopped.Failure = TFleetFailure::Link;
        stopped.Reason = TFleetCause::Stopped;
        // With no reports the summary still says two ports were watched, so that count comes from
        // the argument and not from the reports.
        QTest::newRow("nothing came")
            << QVector<TFleetReport>{} << 0 << "watched 2 ports: 0 radios written and verified\n";
        QTest::newRow("two written") << QVector<TFleetReport>{done, done} << 0
                                     << "watched 2 ports: 2 radios written and verified\n";
        QTest::newRow("one failed")
            << QVector<TFleetReport>{done, failed} << 3
            << "watched 2 ports: 1 radio written and verified; 1 failed: P2 (serial "
               "NQ46800000000011)\n";
        QTest::newRow("stop before a write")
            << QVector<TFleetReport>{done, stopped} << 0
            << "watched 2 ports: 1 radio written and verified; stopped before writing: P2 "
               "(serial NQ46800000000011)\n";
    }
    void watchSummary()
    {
        QFETCH(QVector<TFleetReport>, reports);
        QFETCH(QString, summary);
        QString said;
        QTextStream err(&said);
        // QTEST compares the returned exit code with the row's code column.
        QTEST(FleetWatchSummary(reports, 2, true, err), "code");
        QCOMPARE(said, QStringLiteral("nqprg-cli: fleet: ") + summary);
    }

    void stopSignalsArriveOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl-C") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }
    void stopSignalsArriveOnTheEventLoop()
    {
        QFETCH(int, signal);
        // Value-initialized, so the fields not set below, such as sa_flags, are zero.
        struct sigaction mine {
        };
        mine.sa_handler = OnSignal;
        sigemptyset(&mine.sa_mask);
        struct sigaction before {
        };
        ::sigaction(signal, &mine, &before);
        {
            // The watcher lives only in this scope. When it is destroyed it must give back the
            // handler that was in place before it.
            TStopSignals stops;
            QSignalSpy requested(&stops, &TStopSignals::stopRequested);
            ::raise(signal);
            // wait runs the event loop for up to ten seconds, so the stop is seen only when it
            // reaches the loop. Its first argument carries the signal number.
            QVERIFY(requested.wait(10000));
            QCOMPARE(requested.first().first().toInt(), signal);
        }
        struct sigaction after {
        };
        ::sigaction(signal, &before, &after);
        // Swapping the saved disposition back in returns whatever was installed at that moment.
        // Finding OnSignal there shows that no handler of the watcher's was left behind.
        QVERIFY(after.sa_handler == OnSignal);
    }
};

// The guiless main gives the tests a core application, whose event loop QSignalSpy::wait needs.
QTEST_GUILESS_MAIN(TstFleetView)
#include "tst_fleetview.moc"
