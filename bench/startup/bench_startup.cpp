// Starts nqprg headless a few times with NQ_EXIT_AFTER_FIRST_PAINT, which makes it report and
// quit after the main window's first paint. Measures from fork to that report; the peak
// resident memory is the child's own, from wait4. Goals: under 0.5 s and under 80 MB.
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

} // namespace

int main(int argc, char **argv)
{
    const char *program = argc > 1 ? argv[1] : NQPRG_PATH;
    const int runs = 5;
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(StartOnce(program));
    std::printf("%-4s %18s %16s %12s\n", "run", "start->paint ms", "main->paint ms", "peak MB");
    for (int i = 0; i < runs; ++i)
        std::printf("%-4d %18.1f %16ld %12.1f\n", i + 1, all[std::size_t(i)].toPaintMs,
                    all[std::size_t(i)].selfMs, all[std::size_t(i)].peakKb / 1024.0);
    std::sort(all.begin(), all.end(),
              [](const Run &a, const Run &b) { return a.toPaintMs < b.toPaintMs; });
    const Run &median = all[runs / 2];
    std::printf("median start->first paint: %.1f ms (goal < 500 ms); peak memory %.1f MB "
                "(goal < 80 MB)\n",
                median.toPaintMs, median.peakKb / 1024.0);
    return 0;
}
