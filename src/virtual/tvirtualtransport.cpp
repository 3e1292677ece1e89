/*
 * Connects a shared virtual radio through a TRadioLine that is made on Open and dropped on Close.
 * Each write, read, flush and drain first calls Take with the current steady-clock time, so the
 * line delivers what is due by then in both directions. Open claims the shared cable flag. Close
 * delivers what is still on the line, saves the radio's state file and frees the flag. A radio
 * that hangs up is reported as a vanished port.
 */
#include "tvirtualtransport.h"

#include "tradioline.h"
#include "tsessioncontrol.h"
#include "tvirtualradio.h"

#include <chrono>
#include <limits>

namespace
{

const QString kHungUp = QStringLiteral("the radio hung up");

// Steady-clock nanoseconds become a deadline on that clock, matching the times the line hands out.
QDeadlineTimer Until(qint64 steadyNs)
{
    return QDeadlineTimer(
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(steadyNs)));
}

} // namespace

TVirtualTransport::TVirtualTransport(std::shared_ptr<TVirtualRadio> radio, bool paced,
                                     const QString &stateFile,
                                     std::shared_ptr<std::atomic<bool>> cable)
    : m_radio(std::move(radio)), m_paced(paced), m_stateFile(stateFile), m_cable(std::move(cable))
{
}

TVirtualTransport::~TVirtualTransport()
{
    Close();
}

bool TVirtualTransport::Open()
{
    // Reopening closes first, so the state is saved and the cable freed before it is claimed
    // again.
    Close();
    // exchange returns the previous value: true means another transport holds the port.
    if (m_cable && m_cable->exchange(true)) {
        m_openError = TPortError::Busy;
        m_error = QStringLiteral("the virtual port is in use");
        return false;
    }
    // A hang-up from an earlier session is cleared.
    m_openError = TPortError::None;
    // Plugging the cable in again brings back a radio that had dropped the line.
    m_radio->Reconnect();
    m_line = std::make_unique<TRadioLine>(*m_radio, m_paced);
    return true;
}

void TVirtualTransport::Close()
{
    if (!m_line) return;
    // What is on the wire still reaches the radio.
    m_line->Take(std::numeric_limits<qint64>::max());
    m_line.reset();
    // A failed save leaves its text in m_error.
    if (!m_stateFile.isEmpty()) m_radio->SaveStateFile(m_stateFile, m_error);
    if (m_cable) *m_cable = false;
}

// To the program a radio that drops the line looks like a cable pulled out.
void TVirtualTransport::HangUp()
{
    m_error = kHungUp;
    m_openError = TPortError::Vanished;
}

TIo TVirtualTransport::Write(const QByteArray &bytes)
{
    if (!m_line) return TIo::LineError;
    // The line is advanced first, so the radio has handled earlier bytes and may have hung up
    // before the new ones go out.
    m_line->Take(TRadioLine::Now());
    if (m_radio->HungUp()) {
        HangUp();
        return TIo::LineError;
    }
    // The bytes are sent at the same moment the line was advanced to.
    m_line->Send(bytes, TRadioLine::Now());
    return TIo::Ok;
}

TIo TVirtualTransport::Read(QByteArray &into, const QDeadlineTimer &deadline,
                            const TSessionControl &control)
{
    if (!m_line) return TIo::LineError;
    for (;;) {
        // Only bytes due by now arrive; the rest wait for a later pass.
        const QByteArray got = m_line->Take(TRadioLine::Now());
        if (!got.isEmpty()) {
            into.append(got);
            return TIo::Ok;
        }
        if (m_line->HungUp()) {
            HangUp();
            return TIo::LineError;
        }
        if (control.Cancelled()) return TIo::Cancelled;
        if (deadline.hasExpired()) return TIo::Timeout;
        const qint64 next = m_line->NextEvent();
        // The loop sleeps until the line's next event or the deadline, whichever comes first; a
        // negative value means no event is pending, and the deadline is used.
        const QDeadlineTimer wake = next >= 0 && Until(next) < deadline ? Until(next) : deadline;
        control.SleepUntil(wake);
    }
}

void TVirtualTransport::Flush()
{
    if (m_line) m_line->Take(TRadioLine::Now());
}

bool TVirtualTransport::Drain(const QDeadlineTimer &deadline, const TSessionControl &control)
{
    if (!m_line) return false;
    // SentBy is the time the last byte leaves the line.
    const QDeadlineTimer sent = Until(m_line->SentBy());
    control.SleepUntil(sent < deadline ? sent : deadline);
    m_line->Take(TRadioLine::Now());
    // False when the deadline came before everything was sent.
    return sent.hasExpired();
}
