// Each case runs in a child process of its own, so that its peak resident memory (from
// wait4) is its own: the figure is the child's whole peak, program and libraries included,
// so compare it with the "everyday" cases. Times are the import alone, the best of a few runs.
#include "channelcsv.h"
#include "tmaclist.h"

#include <QCoreApplication>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace
{

const char kOwnHeader[] = "Channel,RxFrequency,TxFrequency,RxTone,TxTone,TxPower,Bandwidth,"
                          "ScanAdd,OptionalSignalling,PttId,BusyLockout,SpUnmute,"
                          "AutoDialMemory,BeatShift,Compander,ScramblerCode,Emergency\n";
const char kCommonHeader[] = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                             "DtcsCode,DtcsPolarity,Mode";

// A common-layout file whose header runs on with `extra` columns of its own, most rows
// outside the radio's bands (they are looked at and left out), a few taken.
QByteArray WideHeader(int extra, int rows)
{
    QByteArray csv = kCommonHeader;
    for (int i = 0; i < extra; ++i)
        csv += ",X" + QByteArray::number(i);
    csv += '\n';
    for (int r = 0; r < rows; ++r)
        csv += QByteArray::number(r + 1) + (r < 10 ? ",,460.05000,,0,,88.5,88.5,023,NN,FM\n"
                                                   : ",,146.52000,,0,,88.5,88.5,023,NN,FM\n");
    return csv;
}

// Location last, after the extra columns: a reader that looks a column up by name for each
// cell walks the whole header for every row.
QByteArray LocationLast(int extra, int rows)
{
    QByteArray csv = "Frequency,Mode";
    for (int i = 0; i < extra; ++i)
        csv += ",X" + QByteArray::number(i);
    csv += ",Location\n";
    for (int r = 0; r < rows; ++r)
        csv += r < 10 ? "460.05000,FM\n" : "146.52000,FM\n";
    return csv;
}

// Our own columns up to the size limit, the third row refused.
QByteArray OwnRefusedEarly()
{
    QByteArray csv = kOwnHeader;
    csv += "1,460.05000,460.05000,88.5,D023N,1,1,1,0,0,0,0,0,0,0,0,0\n";
    csv += "2,abc,,,,1,1,1,0,0,0,0,0,0,0,0,0\n";
    const QByteArray row = "3,460.10000,460.10000,,,1,1,1,0,0,0,0,0,0,0,0,0\n";
    while (csv.size() + row.size() < MaxChannelCsvSize)
        csv += row;
    return csv;
}

QByteArray OwnSixteen()
{
    QByteArray csv = kOwnHeader;
    for (int n = 1; n <= 16; ++n)
        csv += QByteArray::number(n) + ",46" + QByteArray::number(n % 10) +
               ".05000,465.05000,88.5,D023N,1,1,1,0,0,0,0,0,0,0,0,0\n";
    return csv;
}

QByteArray CommonSixteen()
{
    QByteArray csv = QByteArray(kCommonHeader) + ",Skip,Power\n";
    for (int n = 1; n <= 16; ++n)
        csv += QByteArray::number(n) + ",CH,46" + QByteArray::number(n % 10) +
               ".050000,+,5.000000,TSQL,88.5,88.5,023,NN,NFM,S,1.0W\n";
    return csv;
}

double ImportMs(const QByteArray &csv, int runs)
{
    const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
    const TDocument base = NewDocument(model, model.DefaultBand);
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QString error;
        QStringList warnings;
        const auto start = std::chrono::steady_clock::now();
        (void)ChannelsFromCsv(csv, base, error, warnings);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        best = ms < best ? ms : best;
    }
    return best;
}

void Case(const char *name, const std::function<QByteArray()> &make, int runs)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        const QByteArray csv = make();
        const double ms = ImportMs(csv, runs);
        const double result[2] = {ms, double(csv.size())};
        (void)!write(pipeFds[1], result, sizeof result);
        _exit(0);
    }
    close(pipeFds[1]);
    double result[2] = {-1, 0};
    (void)!read(pipeFds[0], result, sizeof result);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::printf("%-50s %8.0f bytes  %10.3f ms  peak %7ld kB\n", name, result[1], result[0],
                usage.ru_maxrss);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("channel CSV import (best of the runs; peak = the whole child process)\n");
    Case("everyday: own columns, 16 channels", OwnSixteen, 200);
    Case("everyday: common columns, 16 rows", CommonSixteen, 200);
    // The same rows under a header fifty times narrower: the cost of a row should not follow
    // the header's width.
    Case(
        "common columns, 2000 extra, 2000 rows", [] { return WideHeader(2000, 2000); }, 5);
    // Reading the wide header itself, once: what the rows add to it is the figure to watch.
    Case(
        "common columns, 100000 extra, 16 rows", [] { return WideHeader(100000, 16); }, 5);
    Case(
        "common columns, 100000 extra, 2000 rows", [] { return WideHeader(100000, 2000); }, 5);
    Case(
        "common columns, Location after 100000, 2000 rows",
        [] { return LocationLast(100000, 2000); }, 5);
    Case("own columns, 1 MB, refused at row 3", OwnRefusedEarly, 3);
    return 0;
}
