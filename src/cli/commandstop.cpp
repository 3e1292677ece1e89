#include "commandstop.h"

#include "protocol.h"
#include "tpassthroughtransport.h"
#include "tsessioncontrol.h"

#include <QMutex>
#include <QSet>

#include <atomic>
#include <csignal>
#include <utility>

#include <unistd.h>

namespace
{

TCommandStop *g_current = nullptr;
std::atomic<bool> g_stopping{false};
std::atomic<int> g_unended{0}; // lines a stop closed without their end command

const QByteArray kEnd(1, char(Protocol::End));

// The moment a radio's end command takes to leave a port that still moves bytes.
constexpr int kEndDrainMs = 100;

// A port of a radio command. It notes whether the radio may be in programming mode
// (something was sent since the port opened, and the last word was not the end command), so
// that a stop ends the radio where the session would not: the read does not, nor a write that
// was still at its wake-up.
class TLine : public TPassThroughTransport
{
public:
    explicit TLine(std::unique_ptr<TTransport> inner) : TPassThroughTransport(std::move(inner)) {}
    ~TLine() override { Close(); }

    bool Open() override
    {
        Close();
        if (!Inner().Open()) return false;
        m_spoken = m_ended = false;
        const QMutexLocker lock(&Mutex());
        OpenLines().insert(this);
        return true;
    }
    void Close() override
    {
        {
            const QMutexLocker lock(&Mutex());
            if (!OpenLines().remove(this)) return;
        }
        if (g_stopping && NeedsEnd()) {
            const TSessionControl unhurried;
            if (Inner().Write(kEnd) != TIo::Ok ||
                !Inner().Drain(QDeadlineTimer(kEndDrainMs), unhurried))
                ++g_unended;
        }
        Inner().Close();
    }
    TIo Write(const QByteArray &bytes) override
    {
        m_spoken = true;
        m_ended = bytes == kEnd;
        return Inner().Write(bytes);
    }

    bool NeedsEnd() const { return m_spoken && !m_ended; }

    // The end command straight onto every open line that needs it; how many took it.
    static int EndAllNow()
    {
        const QMutexLocker lock(&Mutex());
        int ended = 0;
        for (TLine *line : std::as_const(OpenLines()))
            ended += line->NeedsEnd() && line->SendNow(kEnd);
        return ended;
    }

private:
    // A line leaves the set before its port closes, so the set holds open ports only.
    static QMutex &Mutex()
    {
        static QMutex mutex;
        return mutex;
    }
    static QSet<TLine *> &OpenLines()
    {
        static QSet<TLine *> open;
        return open;
    }

    std::atomic<bool> m_spoken{false};
    std::atomic<bool> m_ended{false};
};

const char *Name(int signal)
{
    return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "a signal";
}

} // namespace

TCommandStop::TCommandStop(QTextStream &err, QObject *parent) : QObject(parent), m_err(err)
{
    g_current = this;
    g_stopping = false;
    g_unended = 0;
    m_signals.emplace();
    connect(&*m_signals, &TStopSignals::stopRequested, this, &TCommandStop::Stop);
}

TCommandStop::~TCommandStop()
{
    m_signals.reset();
    if (m_signal) {
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGTERM, SIG_IGN);
    }
    g_current = nullptr;
    g_stopping = false;
}

TCommandStop *TCommandStop::Current()
{
    return g_current;
}

bool TCommandStop::Requested()
{
    m_signals->Read();
    return m_signal != 0;
}

int TCommandStop::Finish(int code)
{
    if (!Requested()) return code;
    m_err << "nqprg-cli: stopped by " << Name(m_signal);
    if (const int unended = g_unended)
        m_err << "; " << unended << (unended == 1 ? " radio" : " radios")
              << " did not take the end command: switch off and on again before use";
    m_err << "\n";
    m_err.flush();
    return 128 + m_signal;
}

TTransportFactory TCommandStop::Lines(TTransportFactory factory)
{
    return [factory = std::move(factory)]() -> std::unique_ptr<TTransport> {
        return std::make_unique<TLine>(factory());
    };
}

void TCommandStop::Stop(int signal)
{
    // Below a progress bar, not inside it.
    if (::isatty(STDERR_FILENO)) m_err << "\n";
    if (m_signal == 0) {
        m_signal = signal;
        g_stopping = true;
        m_err << "nqprg-cli: " << Name(signal)
              << ": ending the session, the radio gets its end command (again to stop at "
                 "once)\n";
        m_err.flush();
        emit stopRequested();
        return;
    }
    const int ended = TLine::EndAllNow();
    m_err << "nqprg-cli: " << Name(signal) << " again: stopping at once";
    if (ended > 0) m_err << "; the end command went straight onto the line";
    m_err << "\n";
    m_err.flush();
    // Nothing may wait now: not the workers, nor anything left to clean up.
    ::_exit(128 + m_signal);
}
