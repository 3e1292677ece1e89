// What a fleet costs against what the line allows. Four nqprg-radio-sim radios at the real
// line rate, each on its own pseudo-terminal. Against the first of them, in the same run and
// alternating, so that whatever else the machine does weighs on all of them:
//  - a bare write session and a bare read-back session, as single jobs in this process: the
//    floor of one radio's cycle is their sum;
//  - one radio written and verified by "nqprg-cli fleet", the whole command, and by the
//    fleet engine in this process (the command without its start and its data file);
//  - the four radios by one "nqprg-cli fleet".
// The fleet's write asks the radio for its serial number and version as well, which the bare
// write does not: their line time is printed beside the ratio.
// Goals: one radio's cycle at most 1.02 times the floor; the four at most 1.10 times the one.
// The radios count their wake-ups, so that the figures show how many sessions a cycle took.
#include "memorymap.h"
#include "protocol.h"
#include "tdocument.h"
#include "tfleetengine.h"
#include "tlinksession.h"
#include "tmaclist.h"
#include "treadjob.h"
#include "tserialtransport.h"
#include "twritejob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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

// One session as the fleet runs it, with the pauses a radio needs, timed from its start to
// its end.
Measure Session(const QString &port, std::unique_ptr<TLinkJob> job)
{
    TLinkSession session([port] { return std::make_unique<TSerialTransport>(port); },
                         std::move(job), TTiming::RealLine());
    TLinkResult result;
    QEventLoop loop;
    QObject::connect(&session, &TLinkSession::finished, &loop, [&](const TLinkResult &r) {
        result = r;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    session.Start();
    loop.exec();
    return {clock.nsecsElapsed() / 1e9, result.Ok()};
}

// One radio written and verified by the engine the command runs.
Measure Engine(const TMacType &model, const QVector<TRecord> &image, const QString &port)
{
    TFleetOptions options;
    options.Timing = TTiming::RealLine();
    TFleetEngine fleet(model, image, options, [](const QString &name) -> TTransportFactory {
        return [name] { return std::make_unique<TSerialTransport>(name); };
    });
    QEventLoop loop;
    QObject::connect(&fleet, &TFleetEngine::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    fleet.AddPort(port);
    loop.exec();
    return {clock.nsecsElapsed() / 1e9, fleet.Reports().value(0).State == TFleetState::Done};
}

double Median(std::vector<Measure> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Measure &a, const Measure &b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2].seconds;
}

bool AllOk(const std::vector<Measure> &runs)
{
    return std::all_of(runs.begin(), runs.end(), [](const Measure &m) { return m.ok; });
}

// The wake-ups a radio reported since the last call ("woken" lines of --verbose).
int WakeUps(QProcess &sim)
{
    sim.waitForReadyRead(50);
    return int(sim.readAllStandardError().count("woken"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kRadios = 4;
    constexpr int kRuns = 5;
    std::vector<std::unique_ptr<QProcess>> sims;
    QStringList ports;
    for (int n = 0; n < kRadios; ++n) {
        sims.push_back(std::make_unique<QProcess>());
        sims.back()->start(
            kSim, {QStringLiteral("--model"), QStringLiteral("4680"), QStringLiteral("--verbose")});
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
    const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
    TDocument doc = NewDocument(model, model.DefaultBand);
    const QVector<TRecord> image = *MemoryMap::Encode(doc);

    QProcess &first = *sims.front();
    std::vector<Measure> writes, reads, engine, one, four;
    int wakeUps = 0;
    for (int i = 0; i < kRuns; ++i) {
        writes.push_back(Session(ports.first(),
                                 std::make_unique<TWriteJob>(model, image, TModelPolicy::Refuse)));
        reads.push_back(
            Session(ports.first(), std::make_unique<TReadJob>(TReadJob::TPurpose::Verify)));
        engine.push_back(Engine(model, image, ports.first()));
        WakeUps(first);
        one.push_back(Fleet(data, {ports.first()}));
        wakeUps = std::max(wakeUps, WakeUps(first));
        four.push_back(Fleet(data, ports));
        std::printf("run %d: write %.3f s, read %.3f s, engine %.3f s, one radio %.3f s, %d radios "
                    "%.3f s\n",
                    i + 1, writes.back().seconds, reads.back().seconds, engine.back().seconds,
                    one.back().seconds, kRadios, four.back().seconds);
        std::fflush(stdout);
    }
    const bool ok = AllOk(writes) && AllOk(reads) && AllOk(engine) && AllOk(one) && AllOk(four);
    const double write = Median(writes), read = Median(reads), floor = write + read;
    const double inProcess = Median(engine), single = Median(one), fleet = Median(four);
    // Acknowledge, "NRK", acknowledge, "P", each with its answer.
    const int identityBytes =
        2 + 3 + Protocol::SerialNumberAnswer + 2 + 1 + Protocol::VersionAnswer;
    const double identity = identityBytes * double(Protocol::BitsPerByte) / Protocol::Baud;
    std::printf("one radio's cycle %.3f s against the floor %.3f s (write %.3f s + read-back "
                "%.3f s): ratio %.3f (goal <= 1.02); %d wake-up(s) of the radio per cycle\n",
                single, floor, write, read, single / floor, wakeUps);
    std::printf("  the engine alone %.3f s: ratio %.3f; the serial number and version take %d "
                "bytes, %.3f s of line time: ratio %.3f with them in the floor\n",
                inProcess, inProcess / floor, identityBytes, identity, single / (floor + identity));
    std::printf("one radio %.3f s, %d radios %.3f s, ratio %.3f (goal <= 1.10)\n", single, kRadios,
                fleet, fleet / single);
    std::printf("medians of %d runs%s\n", kRuns, ok ? "" : ", SOME FAILED");
    for (auto &sim : sims) {
        sim->terminate();
        sim->waitForFinished(5000);
    }
    return 0;
}
