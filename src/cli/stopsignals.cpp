/*
 * Delivers SIGINT and SIGTERM as stopRequested on the Qt event loop through a socket pair. The
 * handler writes the signal's number into one end, and a QSocketNotifier on the other end calls
 * Read. The descriptors and the replaced handlers are file-level globals, so the class relies on
 * one instance at a time.
 */
#include "stopsignals.h"

#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace
{

int g_pair[2] = {-1, -1};
const int kSignals[] = {SIGINT, SIGTERM};
// The handlers replaced, one per kSignals entry in the same order, put back by the destructor.
struct sigaction g_before[2];

void OnSignal(int signal)
{
    // Signal numbers fit in one byte, and Read widens the byte back to int.
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Nothing else is safe in a handler; a full pipe only loses a repeated request.
    [[maybe_unused]] const ssize_t n = ::write(g_pair[0], &byte, 1);
}

} // namespace

TStopSignals::TStopSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking ends keep the handler from blocking and let Read's loop stop once drained. If
    // the pair cannot be made, both ends stay -1, no handler is installed and the destructor does
    // nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0) {
        g_pair[0] = g_pair[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TStopSignals::Read);
    struct sigaction sa {
    };
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], &sa, &g_before[i]);
}

TStopSignals::~TStopSignals()
{
    if (g_pair[0] < 0) return;
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], &g_before[i], nullptr);
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void TStopSignals::Read()
{
    unsigned char byte = 0;
    // Emits once per byte, so once per signal received, until read on the empty non-blocking end
    // fails.
    while (::read(g_pair[1], &byte, 1) == 1)
        emit stopRequested(byte);
}
