// How close a read and a write over a serial port come to what the line allows: the line
// time of every byte exchanged (11 bits at 9600 baud) plus the pauses the protocol asks
// for. The radio is nqprg-radio-sim at the real line rate on a pseudo-terminal.
#include "memorymap.h"
#include "protocol.h"
#include "tdocument.h"
#include "tlinksession.h"
#include "tmaclist.h"
#include "treadjob.h"
#include "tserialtransport.h"
#include "twritejob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace
{

struct Measure {
    double seconds = 0;
    double floor = 0;
    bool ok = false;
};

Measure RunOnce(const QString &port, std::unique_ptr<TLinkJob> job, int pauseMs)
{
    const TTiming timing = TTiming::RealLine();
    TLinkSession session([port] { return std::make_unique<TSerialTransport>(port); },
                         std::move(job), timing);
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
    Measure m;
    m.seconds = clock.nsecsElapsed() / 1e9;
    m.ok = result.Ok();
    const qint64 bytes = result.BytesSent + result.BytesReceived;
    m.floor = bytes * double(Protocol::BitsPerByte) / Protocol::Baud + pauseMs / 1000.0;
    return m;
}

void Report(const char *what, std::vector<Measure> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Measure &a, const Measure &b) { return a.seconds < b.seconds; });
    const Measure &median = runs[runs.size() / 2];
    const bool allOk = std::all_of(runs.begin(), runs.end(), [](const Measure &m) { return m.ok; });
    std::printf("%-5s  %.3f s  floor %.3f s  ratio %.3f (median of %zu%s)\n", what, median.seconds,
                median.floor, median.seconds / median.floor, runs.size(),
                allOk ? "" : ", SOME FAILED");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QProcess sim;
    sim.start(QStringLiteral(NQ_BIN_DIR "/src/sim/nqprg-radio-sim"), {"--model", "4680"});
    if (!sim.waitForReadyRead(10000)) {
        std::fprintf(stderr, "bench_link: nqprg-radio-sim did not start\n");
        return 1;
    }
    const QString port = QString::fromLocal8Bit(sim.readLine().trimmed());

    const TTiming t = TTiming::RealLine();
    const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
    // The handshake pauses, then one release pause per answer of the read worker: the first
    // acknowledge, every block and the acknowledges between blocks.
    const int blocks = 13;
    const int readPauses = t.OpenPause + t.StartPause + t.ReadIdentifyPause + t.ReadWorkerPause +
                           (1 + blocks + blocks - 1) * t.ReleasePause;
    const int writePauses = t.OpenPause + t.StartPause + t.WriteIdentifyPause + t.WriteWorkerPause;
    TDocument doc = NewDocument(model, model.DefaultBand);
    const auto image = MemoryMap::Encode(doc);

    constexpr int kRuns = 3;
    std::vector<Measure> reads, writes;
    for (int i = 0; i < kRuns; ++i) {
        reads.push_back(RunOnce(port, std::make_unique<TReadJob>(), readPauses));
        writes.push_back(RunOnce(
            port, std::make_unique<TWriteJob>(model, *image, TModelPolicy::Refuse), writePauses));
    }
    Report("read", reads);
    Report("write", writes);
    sim.terminate();
    sim.waitForFinished(5000);
    return 0;
}
