// Every writer of the program on a full disk: each says so (an exit code or a message) and
// leaves the files it would have replaced byte for byte as they were, with no temporary
// beside them. Needs a tmpfs of its own (root); skipped with a message where none can be
// mounted.
#include "datafile.h"
#include "documentjson.h"
#include "reportpdf.h"
#include "tall.h"
#include "tappsettings.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "tsysinfo.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace
{

const QString kBin = QStringLiteral(NQ_BIN_DIR);
const QString kRich = QStringLiteral(NQ_TEST_DATA "/rich.json");

// What a writer reported: claimedSuccess is true only when it showed no sign of failing, and said
// is kept for the test's failure messages.
struct Outcome {
    bool claimedSuccess;
    QString said; // exit code and standard error, or the returned reason
};

struct Places {
    QString full;    // the mount that fills up
    QString outside; // where inputs and unrelated outputs go
};

// Runs a program to its end with extra NAME=value entries added to its environment, and counts it
// as successful only with exit code 0 and no "warning" on standard error, so a write that ends
// well but warns still counts as having reported the problem.
Outcome RunProgram(const QString &program, const QStringList &args,
                   const QStringList &env = QStringList())
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString &kv : env)
        e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    p.setProcessEnvironment(e);
    p.start(program, args);
    // A program that hangs stops the whole test run rather than just one case.
    if (!p.waitForFinished(120000)) qFatal("%s did not finish", qPrintable(program));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    return {p.exitCode() == 0 && !err.contains(QLatin1String("warning")),
            QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(err)};
}

Outcome Cli(const QStringList &args, const QStringList &env = QStringList())
{
    return RunProgram(kBin + QStringLiteral("/src/cli/nqprg-cli"), args, env);
}

// The simulator keeps its radio when it is stopped.
Outcome Simulator(const QString &state)
{
    QProcess p;
    p.start(kBin + QStringLiteral("/src/sim/nqprg-radio-sim"),
            {"--model", "4680", "--fast", "--state", state});
    // The first output shows it has started; SIGTERM then stops it, and its exit code tells
    // whether stopping, including keeping the radio in the state file, went well.
    if (!p.waitForReadyRead(60000)) qFatal("the simulator did not start");
    p.terminate();
    if (!p.waitForFinished(60000)) qFatal("the simulator did not stop");
    const QString err = QString::fromUtf8(p.readAllStandardError());
    return {p.exitCode() == 0, QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(err)};
}

Outcome InProcess(bool ok, const QString &why)
{
    return {ok, why};
}

// Each writer runs twice: round 0 on the empty disk (it must succeed, leaving the file a
// later failure must keep) and round 1 on the full disk, with other content.
struct Writer {
    const char *name;
    Outcome (*write)(const Places &at, int round);
};

// In round 1 each writer gets different content from round 0 (another model, file, port or text),
// so keeping the old bytes is a real check; the two writers that ignore the round write the same
// kind of data again.
const Writer kWriters[] = {
    {"cli new --out",
     [](const Places &at, int round) {
         return Cli({"new", "--model", round ? "1740" : "4680", "--out", at.full + "/x.dat"});
     }},
    {"cli import --out",
     [](const Places &at, int round) {
         return Cli(
             {"import", round ? kRich : at.outside + "/plain.json", "--out", at.full + "/x.dat"});
     }},
    {"cli export --out",
     [](const Places &at, int round) {
         return Cli({"export", at.outside + (round ? "/rich.dat" : "/plain.dat"), "--out",
                     at.full + "/x.json"});
     }},
    {"cli read --out",
     [](const Places &at, int round) {
         const QString port = round ? "VIRTUAL-V174" : "VIRTUAL-U480";
         return Cli({"read", "--port", port, "--out", at.full + "/x.dat"},
                    {"NQ_BACKUP_DIR=" + at.outside + "/backups"});
     }},
    {"radio backup",
     [](const Places &at, int) {
         // Here only the backup goes to the full mount, and the file read goes outside.
         return Cli({"read", "--port", "VIRTUAL-U480", "--out", at.outside + "/read.dat"},
                    {"NQ_BACKUP_DIR=" + at.full + "/backups"});
     }},
    {"virtual radio state",
     [](const Places &at, int round) {
         // The virtual radio keeps its state on the full mount, while backups go outside.
         return Cli({"write", "--port", "VIRTUAL-U480", "--in",
                     at.outside + (round ? "/rich.dat" : "/plain.dat")},
                    {"NQ_VIRTUAL_STATE_DIR=" + at.full + "/radios",
                     "NQ_BACKUP_DIR=" + at.outside + "/backups"});
     }},
    {"simulator --state", [](const Places &at, int) { return Simulator(at.full + "/sim.json"); }},
    {"SysInfo.Ini",
     [](const Places &at, int round) {
         TAppSettings settings;
         // Loading first means round 1 rewrites the file round 0 left, changing only the port.
         LoadSysInfo(settings, at.full + "/SysInfo.Ini");
         settings.ComPort = round ? QStringLiteral("ttyUSB1") : QStringLiteral("COM3");
         QString why;
         const bool ok = SaveSysInfo(settings, at.full + "/SysInfo.Ini", &why);
         return InProcess(ok, why);
     }},
    {"report PDF",
     [](const Places &at, int round) {
         TReportData data;
         data.Header = MakeReportHeader(round ? "second" : "first", "机型:", "NQ-U480",
                                        "频率:", "450 - 490MHz");
         const bool ok = ExportReportPdf(data, TReport::Layout::Settings, at.full + "/report.pdf");
         return InProcess(ok, ok ? QString() : QStringLiteral("refused"));
     }},
    {"data file (the window's Save)",
     [](const Places &at, int round) {
         // Rounds 0 and 1 take the first and second model of the list.
         const TMacType &model = *MacList().Item(round);
         TDocument doc = NewDocument(model, model.DefaultBand);
         QString why;
         const bool ok = SaveDataFile(at.full + "/window.dat", doc, QDateTime::currentDateTime(),
                                      &why) == TSaveResult::Ok;
         return InProcess(ok, why);
     }},
};

// Every file under `dir` with its bytes.
QMap<QString, QByteArray> Snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    // Hidden and system files are listed too, so a leftover temporary of any name shows up as an
    // extra entry.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The filler is created only after the first snapshot, so it is left out of both.
        if (path.endsWith(QLatin1String("/filler"))) continue;
        QFile f(path);
        files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return files;
}

// Fills the file system to the last byte.
void Fill(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir + "/filler").constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    const QByteArray block(4096, 'f');
    // Whole blocks go first, until the file system refuses one; then single bytes take up the
    // space left by a partial block.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
}

} // namespace

// m_outside holds the inputs and unrelated outputs, m_root holds the mount points, and m_mount is
// the tmpfs of the current row.
class TstFullDisk : public QObject
{
    Q_OBJECT
    QTemporaryDir m_outside;
    QTemporaryDir m_root;
    QString m_mount;

private slots:
    void initTestCase()
    {
        // The line rate does not matter to a full disk; it would only take time.
        qputenv("NQ_VIRTUAL_PACED", "0");
        const QString outside = m_outside.path();
        // The expected text "exit 0: " means exit code 0 and nothing at all on standard error.
        QCOMPARE(Cli({"new", "--model", "4680", "--out", outside + "/plain.dat"}).said,
                 QStringLiteral("exit 0: "));
        QCOMPARE(Cli({"import", kRich, "--out", outside + "/rich.dat"}).said,
                 QStringLiteral("exit 0: "));
        QVERIFY(Cli({"export", outside + "/plain.dat", "--out", outside + "/plain.json"})
                    .claimedSuccess);
    }

    void init()
    {
        // Each data row gets a fresh directory named after its tag, with a 1 MiB tmpfs mounted on
        // it, so every writer starts from an empty disk.
        m_mount = m_root.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(QDir().mkpath(m_mount));
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", m_mount});
        if (!mount.waitForFinished(30000) || mount.exitCode() != 0)
            QSKIP("no tmpfs can be mounted here (that needs root): the full-disk cases are "
                  "skipped");
    }
    void cleanup() { QProcess::execute("umount", {m_mount}); }

    void writerOnAFullDisk_data()
    {
        QTest::addColumn<int>("writer");
        for (int i = 0; i < int(std::size(kWriters)); ++i)
            QTest::newRow(kWriters[i].name) << i;
    }
    void writerOnAFullDisk()
    {
        QFETCH(int, writer);
        const Places at{m_mount, m_outside.path()};
        const Writer &w = kWriters[writer];
        // Round 0 must succeed and leave at least one file to guard.
        const Outcome first = w.write(at, 0);
        QVERIFY2(first.claimedSuccess, qPrintable(first.said));
        const auto before = Snapshot(m_mount);
        QVERIFY(!before.isEmpty());

        Fill(m_mount);
        const Outcome second = w.write(at, 1);
        QVERIFY2(!second.claimedSuccess, qPrintable(second.said));
        // The message must mention "full"; "refused" is the reason the report PDF writer gives
        // here.
        QVERIFY2(second.said.contains(QLatin1String("full")) ||
                     second.said.contains(QLatin1String("refused")),
                 qPrintable(second.said));
        // Equal maps mean the same set of paths with the same bytes, so a changed file and a
        // temporary left beside it both fail the check.
        QCOMPARE(Snapshot(m_mount), before);
    }
};

QTEST_MAIN(TstFullDisk)
#include "tst_fulldisk.moc"
