// The whole way once: nqprg-radio-sim serving a radio on a pseudo-terminal, nqprg-cli
// talking to it through the serial port.
#include "nqversion.h"
#include "pty.h"
#include "tmaclist.h"
#include "tradioline.h"
#include "tvirtualradio.h"

#include <QSerialPort>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace
{

struct Run {
    int code;
    QByteArray out;
    QString err;
    qint64 ms;
};

const QString kCli = QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli");

// nqprg-cli, or with `asNobody` nqprg-cli as the user nobody with no supplementary groups.
Run Cli(const QStringList &args, bool asNobody = false)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    if (asNobody)
        p.start(QStringLiteral("setpriv"),
                QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", kCli} + args);
    else
        p.start(kCli, args);
    if (!p.waitForFinished(60000)) qFatal("nqprg-cli did not finish");
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()),
            t.elapsed()};
}

// Several nqprg-cli runs at the same time, as on separate radios; their results in order.
QVector<Run> CliTogether(const QVector<QStringList> &runs)
{
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &args : runs) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(kCli, args);
    }
    QVector<Run> results;
    for (const auto &p : processes) {
        if (!p->waitForFinished(60000)) qFatal("nqprg-cli did not finish");
        results.push_back({p->exitCode(), p->readAllStandardOutput(),
                           QString::fromUtf8(p->readAllStandardError()), t.elapsed()});
    }
    return results;
}

// One simulator for one test; stopped with SIGTERM as a user's Ctrl-C would.
class Sim
{
public:
    explicit Sim(const QStringList &args)
    {
        m_process.start(QStringLiteral(NQ_BIN_DIR "/src/sim/nqprg-radio-sim"), args);
        if (m_process.waitForReadyRead(10000))
            m_path = QString::fromLocal8Bit(m_process.readLine().trimmed());
    }
    ~Sim() { Stop(); }
    QString Path() const { return m_path; }
    // What it said on standard error; complete once stopped.
    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    int Stop()
    {
        if (m_process.state() == QProcess::NotRunning) return m_process.exitCode();
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(5000)) m_process.kill();
        return m_process.exitCode();
    }

private:
    QProcess m_process;
    QString m_path;
};

// The simulators run --fast. A test about what the program does with the answers, rather
// than about the pace of the line, lets the command lines it starts drop the pauses between
// commands as well; the answer deadlines stay real.
class NoLinePauses
{
public:
    NoLinePauses() { qputenv("NQ_LINE_PAUSES", "0"); }
    ~NoLinePauses() { qunsetenv("NQ_LINE_PAUSES"); }
    NoLinePauses(const NoLinePauses &) = delete;
    NoLinePauses &operator=(const NoLinePauses &) = delete;
};

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A radio at the line rate on a pseudo-terminal the test serves itself, so that it knows
// when a transfer is under way.
class PtyRadio
{
public:
    explicit PtyRadio(const char *code)
        : m_radio(TVirtualRadio::FactoryNew(*MacList().FindByCode(QLatin1String(code)))),
          m_line(m_radio, true)
    {
    }
    QString Path() const { return m_pty.Path(); }
    const TVirtualRadio &Radio() const { return m_radio; }
    // The commands taken that begin with `first`.
    int Taken(char first) const
    {
        return int(
            std::count_if(m_radio.Log().cbegin(), m_radio.Log().cend(),
                          [first](const TWireEvent &e) { return e.Command.startsWith(first); }));
    }
    // Serves the line until `done` says so; false when `ms` passed first.
    bool ServeUntil(const std::function<bool()> &done, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            pollfd p{m_pty.Master(), POLLIN, 0};
            // With no program on the other end the terminal reports a hang-up at once.
            if (::poll(&p, 1, 1) > 0 && !(p.revents & POLLIN)) ::usleep(1000);
            char buffer[512];
            const ssize_t n =
                p.revents & POLLIN ? ::read(m_pty.Master(), buffer, sizeof buffer) : 0;
            if (n > 0) m_line.Send(QByteArray(buffer, int(n)), TRadioLine::Now());
            const QByteArray answer = m_line.Take(TRadioLine::Now());
            if (!answer.isEmpty() &&
                ::write(m_pty.Master(), answer.constData(), size_t(answer.size())) != answer.size())
                return false;
        }
        return true;
    }

private:
    TestPty m_pty;
    TVirtualRadio m_radio;
    TRadioLine m_line;
};

} // namespace

class TstE2e : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString P(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void initTestCase() { qputenv("NQ_BACKUP_DIR", P("backups").toLocal8Bit()); }

    void infoReadWriteThroughAPseudoTerminal()
    {
        Sim sim({"--model", "1740", "--band", "2", "--fast", "--state", P("radio.json")});
        QVERIFY(sim.Path().startsWith(QLatin1String("/dev/")));

        Run r = Cli({"info", "--port", sim.Path()});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("Model: NQ-V174\nBand: 136 - 150MHz\nSerial: "),
                 r.out.constData());

        r = Cli({"read", "--port", sim.Path(), "--out", P("factory.dat")});
        QCOMPARE(r.code, 0);
        QCOMPARE(Read(P("factory.dat")).size(), 832);

        QCOMPARE(
            Cli({"new", "--model", "1740", "--band", "136 - 150MHz", "--out", P("new.dat")}).code,
            0);
        r = Cli({"write", "--port", sim.Path(), "--in", P("new.dat"), "--verify"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains("verified"), qPrintable(r.err));
        QCOMPARE(sim.Stop(), 0);

        // The state file has kept what was written: a new simulator serves it again.
        Sim again({"--model", "1740", "--fast", "--state", P("radio.json")});
        r = Cli({"read", "--port", again.Path(), "--out", P("again.dat")});
        QCOMPARE(r.code, 0);
        // Same records after the header (which holds the time of saving).
        QCOMPARE(Read(P("again.dat")).mid(16), Read(P("new.dat")).mid(16));
    }

    void aWriteThatStopsStillEndsProgrammingMode_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("write: first acknowledge refused") << "nak-block=0";
        QTest::newRow("read-back: acknowledge refused") << "nak-block=3";
    }

    void aWriteThatStopsStillEndsProgrammingMode()
    {
        const NoLinePauses noPauses;
        QFETCH(QString, fault);
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("stop.dat")}).code, 0);
        Sim sim({"--model", "4680", "--fast", "--fault", fault});
        const Run r = Cli({"write", "--port", sim.Path(), "--in", P("stop.dat")});
        QCOMPARE(r.code, 3);
        QCOMPARE(sim.Stop(), 0);
        const QString said = sim.Errors();
        QVERIFY2(!said.contains("programming mode"), qPrintable(said));
    }

    // Four radios at once, one hanging up mid-write: three get distinct IDs, the fourth fails
    // and gets the row it gave back once it is mended.
    void aFleetWithOneRadioFailing()
    {
        const NoLinePauses noPauses;
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("fleet.dat")}).code, 0);
        QFile ids(P("ids.csv"));
        QVERIFY(ids.open(QIODevice::WriteOnly));
        ids.write("TCDTMF.IDCode,TFleet.ID\n401,4001\n402,4002\n403,4003\n404,4004\n");
        ids.close();
        const auto state = [&](int n) { return P("fleet") + QString::number(n) + ".json"; };
        std::vector<std::unique_ptr<Sim>> sims;
        QStringList args{"fleet",    "--in",  P("fleet.dat"), "--journal",
                         P("j.csv"), "--ids", P("ids.csv")};
        for (int n = 0; n < 4; ++n) {
            QStringList simArgs{"--model", "4680", "--fast", "--state", state(n)};
            if (n == 2)
                simArgs << "--fault"
                        << "hangup=20";
            sims.push_back(std::make_unique<Sim>(simArgs));
            args << "--port" << sims.back()->Path();
        }
        Run r = Cli(args);
        QCOMPARE(r.code, 3);
        const QString faulty = sims.at(2)->Path();
        QVERIFY2(r.err.contains(faulty + ": failed: "), qPrintable(r.err));
        QVERIFY2(r.err.contains("3 of 4 radios written and verified; failed: " + faulty),
                 qPrintable(r.err));

        // The ID codes the radios on `ports` hold, read back from them at once.
        const auto idCodes = [&](const QStringList &ports) {
            QVector<QStringList> reads;
            for (const QString &port : ports)
                reads.push_back({"read", "--port", port, "--out",
                                 m_dir.filePath("back-" + port.section('/', -1) + ".dat")});
            QStringList codes;
            const QVector<Run> results = CliTogether(reads);
            for (int i = 0; i < ports.size(); ++i) {
                if (results.at(i).code != 0) continue;
                const Run json = Cli({"export", reads.at(i).last()});
                codes << QJsonDocument::fromJson(json.out)
                             .object()["settings"]
                             .toObject()["TCDTMF"]
                             .toObject()["IDCode"]
                             .toString();
            }
            return codes;
        };
        const QStringList codes =
            idCodes({sims.at(0)->Path(), sims.at(1)->Path(), sims.at(3)->Path()});
        const QSet<QString> given(codes.cbegin(), codes.cend());
        QCOMPARE(codes.size(), 3);
        QCOMPARE(given.size(), 3);

        QCOMPARE(sims.at(2)->Stop(), 0);
        Sim mended({"--model", "4680", "--fast", "--state", state(2)});
        r = Cli({"fleet", "--in", P("fleet.dat"), "--journal", P("j.csv"), "--ids", P("ids.csv"),
                 "--port", mended.Path()});
        QCOMPARE(r.code, 0);
        const QSet<QString> all{"401", "402", "403", "404"};
        QCOMPARE(idCodes({mended.Path()}), QStringList{*(all - given).cbegin()});
        const QString journal = QString::fromUtf8(Read(P("j.csv")));
        QCOMPARE(journal.count(",reserved,"), 5);
        QCOMPARE(journal.count(",verified,"), 4);
        QCOMPARE(journal.count(",failed,"), 1);
    }

    // A production line with one simulator, stopped and started again under the same name:
    // written once per start, and not again while it keeps answering the polls.
    void aWatchedRadioIsWrittenOncePerStart()
    {
        const NoLinePauses noPauses;
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("watch.dat")}).code, 0);
        const QString link = P("ttyWatched");
        const QStringList simArgs{"--model",         "4680",   "--fast", "--state",
                                  P("watched.json"), "--link", link,     "--verbose"};
        auto sim = std::make_unique<Sim>(simArgs);
        QVERIFY(QFileInfo(link).isSymLink());
        QProcess cli;
        // Polls closer together than the line's: the test waits for two of them per start.
        cli.start(kCli, {"fleet", "--in", P("watch.dat"), "--port", link, "--watch", "--poll",
                         "200", "--journal", P("watch.csv")});
        QVERIFY(cli.waitForStarted());
        const auto verified = [&] {
            return QString::fromUtf8(Read(P("watch.csv"))).count(",verified,");
        };
        QString woken, said;
        const auto wakeUps = [&] {
            woken += sim->Errors();
            return woken.count("woken");
        };
        for (int start = 1; start <= 2; ++start) {
            QTRY_COMPARE_WITH_TIMEOUT(verified(), start, 60000);
            // Two polls after the write, each of which could have started another.
            const int written = wakeUps();
            QTRY_VERIFY_WITH_TIMEOUT(wakeUps() >= written + 2, 30000);
            QCOMPARE(verified(), start);
            if (start == 2) break;
            QCOMPARE(sim->Stop(), 0);
            QVERIFY(!QFileInfo(link).isSymLink());
            // Back only once the line saw it gone: a radio back before the next poll never
            // left, as far as the port can tell.
            QTRY_VERIFY_WITH_TIMEOUT(
                (said += cli.readAllStandardError()).contains("waiting: no such port"), 30000);
            woken.clear();
            sim = std::make_unique<Sim>(simArgs);
        }
        ::kill(pid_t(cli.processId()), SIGINT);
        QVERIFY(cli.waitForFinished(30000));
        said += cli.readAllStandardError();
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY2(said.contains("watched 1 port: 2 radios written and verified\n"),
                 qPrintable(said));
        QCOMPARE(verified(), 2);
    }

    // Ctrl-C or SIGTERM in the middle of a transfer: the radio gets its end command, the
    // user a message, the shell 128 + the signal. A second signal ends at once, and the radio
    // still gets the end command. Two signals sent together reach the program's threads in
    // either order: the code is the one of the signal taken first.
    void aSignalEndsTheTransferProperly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("stops");
        QTest::addColumn<int>("code"); // 0: that of the first signal taken
        QTest::addColumn<QString>("said");
        QTest::newRow("write, Ctrl-C")
            << "write" << QList<int>{SIGINT} << 130 << "stopped by SIGINT";
        QTest::newRow("read, SIGTERM")
            << "read" << QList<int>{SIGTERM} << 143 << "stopped by SIGTERM";
        QTest::newRow("fleet, Ctrl-C")
            << "fleet" << QList<int>{SIGINT} << 130 << "stopped by SIGINT";
        QTest::newRow("write, a second signal")
            << "write" << QList<int>{SIGINT, SIGTERM} << 0 << "again: stopping at once";
    }
    void aSignalEndsTheTransferProperly()
    {
        QFETCH(QString, command);
        QFETCH(QList<int>, stops);
        QFETCH(int, code);
        QFETCH(QString, said);
        const NoLinePauses noPauses;
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("signal.dat")}).code, 0);
        QFile::remove(P("signal.csv"));
        PtyRadio radio("4680");
        QStringList args{command, "--port", radio.Path()};
        if (command == "read")
            args << "--out" << P("signal-read.dat");
        else
            args << "--in" << P("signal.dat");
        if (command == "fleet") args << "--journal" << P("signal.csv");
        const char kind = command == "read" ? 'R' : 'W';
        const int all = command == "read" ? 13 : 49;
        QProcess cli;
        cli.start(kCli, args);
        QVERIFY(cli.waitForStarted());
        QVERIFY(radio.ServeUntil([&] { return radio.Taken(kind) >= 3; }, 30000));
        for (const int stop : stops)
            ::kill(pid_t(cli.processId()), stop);
        QVERIFY(radio.ServeUntil(
            [&] { return cli.state() == QProcess::NotRunning || cli.waitForFinished(1); }, 30000));
        // The last bytes may still be on their way along the line.
        radio.ServeUntil([&] { return !radio.Radio().InProgrammingMode(); }, 5000);
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        if (code == 0) code = err.contains("SIGTERM again") ? 130 : 143;
        QCOMPARE(cli.exitCode(), code);
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY(!radio.Radio().InProgrammingMode());
        QVERIFY(radio.Taken(kind) < all);
        QVERIFY(!QFile::exists(P("signal-read.dat")));
        if (stops.size() == 1 && command == "write")
            QVERIFY2(err.contains("the radio holds only part of the file now"), qPrintable(err));
        if (command == "fleet")
            QVERIFY2(QString::fromUtf8(Read(P("signal.csv"))).contains(",failed,stopped"),
                     qPrintable(Read(P("signal.csv"))));
    }

    void aSilentRadioIsAFailureWithinSeconds_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("stall") << "stall-block=5"
                               << "stopped answering at address 0x0140";
        QTest::newRow("silent") << "silent"
                                << "did not answer the wake-up";
        QTest::newRow("hang-up") << "hangup=6"
                                 << "the port went away at address";
    }

    void aSilentRadioIsAFailureWithinSeconds()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        Sim sim({"--model", "4680", "--fast", "--fault", fault});
        const Run r = Cli({"read", "--port", sim.Path(), "--out", P("never.dat")});
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(P("never.dat")));
        QVERIFY2(r.ms < 5000, qPrintable(QString::number(r.ms)));
    }

    // Every program tells the one version and ends; the window's program needs no display
    // for it.
    void versionsAgree_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("window") << "src/app/nqprg";
        QTest::newRow("command line") << "src/cli/nqprg-cli";
        QTest::newRow("simulator") << "src/sim/nqprg-radio-sim";
    }

    void versionsAgree()
    {
        QFETCH(QString, program);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NQ_BIN_DIR "/") + program, {QStringLiteral("--version")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 QFileInfo(program).fileName() + QStringLiteral(" " NQ_VERSION "\n"));
    }

    void simulatorTakesNameEqualsValue()
    {
        Sim sim({"--model=1740", "--fast", "--band=2"});
        QVERIFY(sim.Path().startsWith(QLatin1String("/dev/")));
        const Run r = Cli({"info", "--port=" + sim.Path()});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("Model: NQ-V174\nBand: 136 - 150MHz\n"), r.out.constData());
    }

    // A port another program holds is busy, and says who holds it; a port this user may not
    // open is a permission problem, with the advice. Neither is opened by `ports`.
    void portProblemsSayWhy()
    {
        TestPty pty;
        QVERIFY(!pty.Path().isEmpty());
        {
            QSerialPort other;
            other.setPortName(pty.Path());
            QVERIFY(other.open(QIODevice::ReadWrite));
            const QString holder =
                QStringLiteral("tst_e2e (process %1)").arg(QCoreApplication::applicationPid());
            Run r = Cli({"info", "--port", pty.Path()});
            QCOMPARE(r.code, 3);
            QVERIFY2(r.err.contains(QStringLiteral("in use by ") + holder), qPrintable(r.err));
            QVERIFY2(!r.err.contains("permission"), qPrintable(r.err));
            r = Cli({"ports", pty.Path()});
            QCOMPARE(r.code, 0);
            QVERIFY2(r.out.contains((pty.Path() + QStringLiteral("  [in use by ") + holder +
                                     QStringLiteral("]\n"))
                                        .toUtf8()),
                     r.out.constData());
        }
        if (::geteuid() != 0) QSKIP("taking away the permission needs root (for setpriv)");
        Run r = Cli({"ports", pty.Path()}, true);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains((pty.Path() + QStringLiteral("  [no permission]\n")).toUtf8()),
                 r.out.constData());
        QVERIFY(r.out.endsWith("VIRTUAL-U480\nVIRTUAL-V174\n"));
        QVERIFY2(r.err.contains("sudo usermod -aG dialout $USER"), qPrintable(r.err));
        r = Cli({"info", "--port", pty.Path()}, true);
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains("permission denied; add your user to the dialout group"),
                 qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TstE2e)
#include "tst_e2e.moc"
