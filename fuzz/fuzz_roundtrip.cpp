// Any bytes that open as a data file: its JSON export must import again and save the very
// bytes the opened file saves (the round trip the README promises).
#include "roundtrip.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString problem = RoundTripProblem(bytes);
    if (problem.isEmpty()) return 0;
    std::fprintf(stderr, "round trip broken: %s\n", qPrintable(problem));
    std::abort();
}
