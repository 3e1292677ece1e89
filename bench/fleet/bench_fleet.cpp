// What writing four radios at once costs against writing one: four nqprg-radio-sim radios at
// the real line rate, each on its own pseudo-terminal, written and verified by one
// "nqprg-cli fleet", and the first of them alone by the same command in the same run. The
// runs alternate, so that whatever else the machine does weighs on both. Goal: the four take
// at most 1.10 times as long as the one.
#include <QCoreApplication>
#include <QElapsedTimer>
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

struct Measure {
    double seconds = 0;
    bool ok = false;
};

Measure Fleet(const QString &data, const QStringList &ports)
{
    QStringList args{QStringLiteral("fleet"), QStringLiteral("--in"), data,
                     QStringLiteral("--verify")};
    for (const QString &port : ports)
        args << QStringLiteral("--port") << port;
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(kCli, args);
    const bool finished = cli.waitForFinished(300000);
    Measure m;
    m.seconds = clock.nsecsElapsed() / 1e9;
    m.ok = finished && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
    if (!m.ok) std::fprintf(stderr, "bench_fleet: %s\n", cli.readAllStandardError().constData());
    return m;
}

double Median(std::vector<Measure> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Measure &a, const Measure &b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2].seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kRadios = 4;
    constexpr int kRuns = 3;
    std::vector<std::unique_ptr<QProcess>> sims;
    QStringList ports;
    for (int n = 0; n < kRadios; ++n) {
        sims.push_back(std::make_unique<QProcess>());
        sims.back()->start(kSim, {QStringLiteral("--model"), QStringLiteral("4680")});
        if (!sims.back()->waitForReadyRead(10000)) {
            std::fprintf(stderr, "bench_fleet: nqprg-radio-sim did not start\n");
            return 1;
        }
        ports << QString::fromLocal8Bit(sims.back()->readLine().trimmed());
    }
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("fleet.dat"));
    if (QProcess::execute(kCli, {QStringLiteral("new"), QStringLiteral("--model"),
                                 QStringLiteral("4680"), QStringLiteral("--out"), data}) != 0) {
        std::fprintf(stderr, "bench_fleet: nqprg-cli new failed\n");
        return 1;
    }

    std::vector<Measure> one, four;
    for (int i = 0; i < kRuns; ++i) {
        one.push_back(Fleet(data, {ports.first()}));
        four.push_back(Fleet(data, ports));
        std::printf("run %d: one %.3f s, four %.3f s\n", i + 1, one.back().seconds,
                    four.back().seconds);
        std::fflush(stdout);
    }
    const auto allOk = [](const std::vector<Measure> &runs) {
        return std::all_of(runs.begin(), runs.end(), [](const Measure &m) { return m.ok; });
    };
    const double single = Median(one), fleet = Median(four);
    std::printf("one radio %.3f s, %d radios %.3f s, ratio %.3f (goal <= 1.10; median of %d%s)\n",
                single, kRadios, fleet, fleet / single, kRuns,
                allOk(one) && allOk(four) ? "" : ", SOME FAILED");
    for (auto &sim : sims) {
        sim->terminate();
        sim->waitForFinished(5000);
    }
    return 0;
}
