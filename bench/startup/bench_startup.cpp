// Starts nqprg headless a few times with NQ_EXIT_AFTER_FIRST_PAINT, which makes it report and
// quit after the main window's first paint, and in turn a bare Qt window with a 16-row table
// (bare_window.cpp) that reports the same way. Measures from fork to that report; the peak
// resident memory is the child's own, from wait4. Prints both and their ratios; the goal is
// a first paint at most 1.3 times the bare window's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct Run {
    double toPaintMs = -1; // fork to the first-paint line
    long selfMs = -1;      // the program's own count from main()
    long peakKb = 0;
};

Run StartOnce(const char *program)
{
    int out[2];
    if (pipe(out) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("NQ_EXIT_AFTER_FIRST_PAINT", "1", 1);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Run run;
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) {
        if (run.toPaintMs < 0 && text.empty())
            run.toPaintMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        text.append(buf, std::size_t(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKb = usage.ru_maxrss;
    if (const char *at = std::strstr(text.c_str(), "first-paint-ms "))
        run.selfMs = std::atol(at + 15);
    return run;
}

Run Median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Run &a, const Run &b) { return a.toPaintMs < b.toPaintMs; });
    Run m = runs[runs.size() / 2];
    std::vector<long> peaks;
    for (const Run &r : runs)
        peaks.push_back(r.peakKb);
    std::sort(peaks.begin(), peaks.end());
    m.peakKb = peaks[peaks.size() / 2];
    return m;
}

} // namespace

// bench_startup [NQPRG [BARE]]: the two programs started in turns, so that both see the same
// machine and the same caches.
int main(int argc, char **argv)
{
    const char *program = argc > 1 ? argv[1] : NQPRG_PATH;
    const char *bare = argc > 2 ? argv[2] : BARE_PATH;
    const int runs = 7;
    std::vector<Run> ours, theirs;
    StartOnce(bare); // warms the disk cache for Qt's own libraries
    for (int i = 0; i < runs; ++i) {
        ours.push_back(StartOnce(program));
        theirs.push_back(StartOnce(bare));
    }
    std::printf("%-4s %14s %14s %12s %12s\n", "run", "nqprg ms", "bare ms", "nqprg MB", "bare MB");
    for (int i = 0; i < runs; ++i)
        std::printf("%-4d %14.1f %14.1f %12.1f %12.1f\n", i + 1, ours[std::size_t(i)].toPaintMs,
                    theirs[std::size_t(i)].toPaintMs, ours[std::size_t(i)].peakKb / 1024.0,
                    theirs[std::size_t(i)].peakKb / 1024.0);
    const Run a = Median(ours), b = Median(theirs);
    std::printf("median start->first paint: nqprg %.1f ms, bare window %.1f ms: ratio %.2f "
                "(goal <= 1.3)\n",
                a.toPaintMs, b.toPaintMs, b.toPaintMs > 0 ? a.toPaintMs / b.toPaintMs : 0.0);
    std::printf("median peak memory: nqprg %.1f MB, bare window %.1f MB: ratio %.2f\n",
                a.peakKb / 1024.0, b.peakKb / 1024.0,
                b.peakKb > 0 ? double(a.peakKb) / double(b.peakKb) : 0.0);
    return 0;
}
