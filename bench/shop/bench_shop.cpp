// What the shop record costs. First four nqprg-radio-sim radios at the real line rate written
// and verified by one "nqprg-cli fleet", with rows from a pool of the record and without any
// record, the runs alternating (goal: at most 1.02 times as long with it). Then allocation:
// three processes each reserving and using 1,000 rows of one pool, on SQLite and on
// PostgreSQL, in rows per second.
#include "pgserver.h"
#include "shopstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

const QString kCli = QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli");
const QString kSim = QStringLiteral(NQ_BIN_DIR "/src/sim/nqprg-radio-sim");

// Runs nqprg-cli with the given arguments and environment and returns the wall time from start to
// exit, waiting at most 300 s. It only ever clears ok, so the caller sets it true once and any
// failed run stays recorded; on failure the command's stderr is printed.
double Fleet(const QStringList &args, const QProcessEnvironment &env, bool &ok)
{
    QProcess cli;
    cli.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    cli.start(kCli, args);
    const bool finished = cli.waitForFinished(300000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!finished || cli.exitCode() != 0) {
        ok = false;
        std::fprintf(stderr, "bench_shop: %s\n", cli.readAllStandardError().constData());
    }
    return seconds;
}

// Takes a copy, sorts it and returns the element at size/2, the middle of three runs; the vector
// must not be empty, which holds because the callers reach it only after every run succeeded.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each radio announces its pseudo-terminal on the first line of its output, and those ports become
// the --port arguments of both fleet commands.
int FleetFigures(const QString &dir)
{
    constexpr int kRadios = 4, kRuns = 3;
    std::vector<std::unique_ptr<QProcess>> sims;
    QStringList ports;
    for (int n = 0; n < kRadios; ++n) {
        sims.push_back(std::make_unique<QProcess>());
        sims.back()->start(kSim, {QStringLiteral("--model"), QStringLiteral("4680")});
        if (!sims.back()->waitForReadyRead(10000)) {
            std::fprintf(stderr, "bench_shop: nqprg-radio-sim did not start\n");
            return 1;
        }
        ports << QString::fromLocal8Bit(sims.back()->readLine().trimmed());
    }
    const QString data = dir + QStringLiteral("/fleet.dat");
    const QString ids = dir + QStringLiteral("/ids.csv");
    QFile csv(ids);
    csv.open(QIODevice::WriteOnly);
    csv.write("TCDTMF.IDCode,TFleet.ID\n");
    // One id row per radio per run with the record, 4 × 3 = 12 rows, so that the pool has a row
    // for each of them (101,1001 up to 112,1012).
    for (int i = 1; i <= kRadios * kRuns; ++i)
        csv.write(QStringLiteral("%1,%2\n").arg(100 + i).arg(1000 + i).toLatin1());
    csv.close();
    // XDG_DATA_HOME inside the temporary directory and NQ_SHOP removed, so that add-ids and every
    // fleet run use the same store in that directory and nothing outside it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
    env.remove(QStringLiteral("NQ_SHOP"));
    bool ok = QProcess::execute(kCli, {"new", "--model", "4680", "--out", data}) == 0;
    QProcess add;
    add.setProcessEnvironment(env);
    add.start(kCli, {"shop", "add-ids", ids, "--pool", "bench"});
    ok = ok && add.waitForFinished(60000) && add.exitCode() == 0;
    QStringList plain{"fleet", "--in", data};
    for (const QString &port : ports)
        plain << QStringLiteral("--port") << port;
    // The same command with the pool and station added, so that the only difference between the
    // two timings is the record.
    const QStringList shop = plain + QStringList{"--pool", "bench", "--station", "bench"};
    std::vector<double> without, with;
    // Without and with alternate within each run, so that a slow moment of the machine weighs on
    // both; the loop stops at the first failure.
    for (int i = 0; i < kRuns && ok; ++i) {
        without.push_back(Fleet(plain, env, ok));
        with.push_back(Fleet(shop, env, ok));
        std::printf("run %d: without the record %.3f s, with it %.3f s\n", i + 1, without.back(),
                    with.back());
        std::fflush(stdout);
    }
    // The radios are stopped before the ok check, so that a failed run does not leave them
    // running.
    for (auto &sim : sims) {
        sim->terminate();
        sim->waitForFinished(5000);
    }
    if (!ok) return 1;
    std::printf("fleet of %d paced radios: without %.3f s, with the record %.3f s, ratio %.3f "
                "(goal <= 1.02; median of %d)\n",
                kRadios, Median(without), Median(with), Median(with) / Median(without), kRuns);
    return 0;
}

// One allocating process: reserve a row, record its write, N times.
int Allocate(const QString &url, int count)
{
    QString why;
    auto store = TShopStore::Open(url, why);
    // Each pass reserves the next row of the "bench" pool and records a "writing" event carrying
    // that row's pool and number; a failed open, reserve or record ends the loop with the reason
    // in why.
    for (int i = 0; store && i < count; ++i) {
        auto row = store->Reserve(QStringLiteral("bench"), TShopEvent::Now("reserved"), why);
        if (!row) break;
        TShopEvent e = TShopEvent::Now(QStringLiteral("writing"));
        e.Pool = row->Pool;
        e.Row = row->Row;
        if (!store->Record(e, QByteArray(), why)) break;
        // Success is returned only after the count-th record, so a count of zero or less also ends
        // in the error path.
        if (i + 1 == count) return 0;
    }
    std::fprintf(stderr, "bench_shop: %s\n", qPrintable(why));
    return 1;
}

void AllocationFigures(const char *name, const QString &url)
{
    constexpr int kProcesses = 3, kEach = 1000;
    QString why;
    {
        auto store = TShopStore::Open(url, why);
        QVector<QStringList> rows;
        for (int i = 0; i < kProcesses * kEach; ++i)
            rows << QStringList{QString::number(i)};
        if (!store || !store->AddPool(QStringLiteral("bench"), {"TFleet.ID"}, rows, why)) {
            std::printf("allocation on %s: %s\n", name, qPrintable(why));
            return;
        }
    }
    std::vector<std::unique_ptr<QProcess>> workers;
    QElapsedTimer clock;
    clock.start();
    // The workers are this same program in its --allocate mode, started back to back and timed
    // from the first start to the last exit.
    for (int i = 0; i < kProcesses; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workers.back()->start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--allocate"), url, QString::number(kEach)});
    }
    bool ok = true;
    for (auto &w : workers)
        ok = w->waitForFinished(600000) && w->exitCode() == 0 && ok;
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf(
        "allocation on %s: %d processes x %d rows reserved and used in %.3f s: %.0f rows/s%s\n",
        name, kProcesses, kEach, seconds, kProcesses * kEach / seconds, ok ? "" : " (SOME FAILED)");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly three arguments after the program name select the worker mode used by
    // AllocationFigures.
    if (args.size() == 4 && args.at(1) == QLatin1String("--allocate"))
        return Allocate(args.at(2), args.at(3).toInt());
    QTemporaryDir dir;
    AllocationFigures("SQLite",
                      QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("alloc.sqlite")));
    TPgServer pg;
    QString why;
    // PostgreSQL is measured only when a server starts and a new database is made; an empty url
    // prints why instead.
    const QString url = pg.Start(why) ? pg.NewDatabase(why) : QString();
    if (url.isEmpty())
        std::printf("allocation on PostgreSQL: not measured: %s\n", qPrintable(why));
    else
        AllocationFigures("PostgreSQL", url);
    // The fleet figures come last, and their result is the program's exit code.
    return FleetFigures(dir.path());
}
