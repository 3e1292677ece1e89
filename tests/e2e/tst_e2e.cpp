// The whole way once: nqprg-radio-sim serving a radio on a pseudo-terminal, nqprg-cli
// talking to it through the serial port.
#include <QtTest>

#include <csignal>

namespace
{

struct Run {
    int code;
    QByteArray out;
    QString err;
    qint64 ms;
};

Run Cli(const QStringList &args)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli"), args);
    if (!p.waitForFinished(60000)) qFatal("nqprg-cli did not finish");
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()),
            t.elapsed()};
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

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        QFETCH(QString, fault);
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("stop.dat")}).code, 0);
        Sim sim({"--model", "4680", "--fast", "--fault", fault});
        const Run r = Cli({"write", "--port", sim.Path(), "--in", P("stop.dat")});
        QCOMPARE(r.code, 3);
        QCOMPARE(sim.Stop(), 0);
        const QString said = sim.Errors();
        QVERIFY2(!said.contains("programming mode"), qPrintable(said));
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
                                 << "line error";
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
};

QTEST_GUILESS_MAIN(TstE2e)
#include "tst_e2e.moc"
