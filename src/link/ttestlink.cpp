/*
 * Test-mode exchanges on a transport. Every read goes through ReadInto in 10 ms slices, so Stopped
 * (a cancel or the interrupted callback) is checked between slices. Exchange, AwaitAck and Send
 * each write once through Write and then read against the Answer or Settle deadline, with FromIo
 * mapping the transport's results to outcomes. Exchange and AwaitAck first drop any bytes already
 * waiting, so that old bytes cannot be taken for the answer.
 */
#include "ttestlink.h"

#include "testprotocol.h"
#include "tsessioncontrol.h"
#include "ttransport.h"

namespace
{

// How often a wait looks whether the window is closing.
constexpr int kSliceMs = 10;

// Cancelled maps to Cancelled, and so does any value the switch does not list.
TLinkOutcome FromIo(TIo io)
{
    switch (io) {
    case TIo::Ok:
        return TLinkOutcome::Success;
    case TIo::Timeout:
        return TLinkOutcome::Timeout;
    case TIo::LineError:
        return TLinkOutcome::LineError;
    case TIo::Cancelled:
        break;
    }
    return TLinkOutcome::Cancelled;
}

} // namespace

TTestLink::TTestLink(TTransport &transport, const TSessionControl &control,
                     const TTiming::TTest &timing, std::function<bool()> interrupted)
    : m_transport(transport), m_control(control), m_timing(timing),
      m_interrupted(std::move(interrupted))
{
}

bool TTestLink::Stopped() const
{
    return m_control.Cancelled() || (m_interrupted && m_interrupted());
}

QString TTestLink::ErrorText() const
{
    return m_transport.ErrorText();
}

void TTestLink::Flush()
{
    m_transport.Flush();
}

bool TTestLink::Pause(int ms)
{
    const QDeadlineTimer until(ms);
    while (!Stopped() && !until.hasExpired()) {
        const QDeadlineTimer slice(kSliceMs);
        // SleepUntil wakes only on a cancel, so the sleep is capped at one slice to poll the
        // interrupted callback as well.
        m_control.SleepUntil(slice < until ? slice : until);
    }
    return !Stopped();
}

TLinkOutcome TTestLink::Write(const QByteArray &bytes)
{
    // Only a cancel stops a write, so the closing commands still go out while the window is
    // closing.
    if (m_control.Cancelled()) return TLinkOutcome::Cancelled;
    return FromIo(m_transport.Write(bytes));
}

TLinkOutcome TTestLink::ReadInto(QByteArray &into, const QDeadlineTimer &deadline)
{
    for (;;) {
        if (Stopped()) return TLinkOutcome::Cancelled;
        const QDeadlineTimer slice(kSliceMs);
        const TIo io = m_transport.Read(into, slice < deadline ? slice : deadline, m_control);
        // A slice that times out is retried until the caller's deadline. Any other result, or a
        // time-out once the deadline has passed, is returned.
        if (io != TIo::Timeout || deadline.hasExpired()) return FromIo(io);
    }
}

void TTestLink::DropStale()
{
    QByteArray stale;
    // The deadline has already expired, so only bytes already waiting are read, and they are
    // thrown away.
    m_transport.Read(stale, QDeadlineTimer(0), m_control);
}

TLinkOutcome TTestLink::Exchange(const QByteArray &command, int expected, QByteArray &answer)
{
    DropStale();
    answer.clear();
    TLinkOutcome o = Write(command);
    const QDeadlineTimer deadline(m_timing.Answer);
    // Reads add to the answer until `expected` bytes are there or a read fails. With expected 4
    // and two reads of 3 bytes, the 6 bytes are cut back to 4.
    while (o == TLinkOutcome::Success && answer.size() < expected)
        o = ReadInto(answer, deadline);
    answer.truncate(expected);
    return o;
}

TLinkOutcome TTestLink::AwaitAck(const QByteArray &command)
{
    DropStale();
    TLinkOutcome o = Write(command);
    const QDeadlineTimer deadline(m_timing.Answer);
    bool other = false;
    while (o == TLinkOutcome::Success) {
        QByteArray chunk;
        o = ReadInto(chunk, deadline);
        if (o != TLinkOutcome::Success) break;
        // Each read fills a fresh chunk, and the acknowledge is looked for in that chunk's first
        // two bytes only.
        if (quint8(chunk.at(0)) == TestProtocol::Ack ||
            (chunk.size() > 1 && quint8(chunk.at(1)) == TestProtocol::Ack))
            return TLinkOutcome::Success;
        other = true;
    }
    // AckRefused only when time ran out after something other than an acknowledge arrived;
    // otherwise the last outcome is returned as it is.
    return o == TLinkOutcome::Timeout && other ? TLinkOutcome::AckRefused : o;
}

TLinkOutcome TTestLink::Send(const QByteArray &command)
{
    const TLinkOutcome o = Write(command);
    if (o != TLinkOutcome::Success) return o;
    // Drain's result is not checked. The radio's answer, up to AnswerLength bytes, is then read
    // within Settle and discarded.
    m_transport.Drain(QDeadlineTimer(m_timing.Drain), m_control);
    const int answer = TestProtocol::AnswerLength(command);
    if (answer > 0) {
        QByteArray unwanted;
        const QDeadlineTimer settle(m_timing.Settle);
        while (unwanted.size() < answer && ReadInto(unwanted, settle) == TLinkOutcome::Success) {
        }
    }
    // How the discarding read ended does not matter; only a cancel changes the result.
    return m_control.Cancelled() ? TLinkOutcome::Cancelled : TLinkOutcome::Success;
}
