/*
 * Turns the transport and cancel control of one TLinkContext into the exchanges a job chains
 * together, all writing into one shared TLinkResult. Every failing step goes through Fail, which
 * records stage, address and outcome and returns false, so a job can stop at the first false.
 * BytesSent and BytesReceived grow as data moves. Exchange drops stale input, sends, collects a
 * fixed-length answer against one deadline and then waits the release pause, which also checks for
 * cancellation.
 */
#include "tlinkio.h"

#include "protocol.h"
#include "tsessioncontrol.h"
#include "ttransport.h"

TLinkIo::TLinkIo(TLinkContext &context, TLinkResult &result) : m_context(context), m_result(result)
{
}

bool TLinkIo::Cancelled() const
{
    return m_context.Control->Cancelled();
}

bool TLinkIo::Pause(int ms)
{
    // With ms of zero the sleep is skipped but cancellation is still checked, so a zero release
    // pause still reports a cancel.
    if (ms > 0) m_context.Control->Sleep(ms);
    if (!Cancelled()) return true;
    m_result.Outcome = TLinkOutcome::Cancelled;
    return false;
}

void TLinkIo::Flush()
{
    m_context.Transport->Flush();
}

bool TLinkIo::Fail(TIo io, TLinkStage stage, int address)
{
    m_result.Stage = stage;
    m_result.Address = address;
    // TIo::Ok leaves Outcome untouched yet still returns false; only a line error copies the
    // port's own text and open error.
    switch (io) {
    case TIo::Ok:
        break;
    case TIo::Timeout:
        m_result.Outcome = TLinkOutcome::Timeout;
        break;
    case TIo::LineError:
        m_result.Outcome = TLinkOutcome::LineError;
        m_result.ErrorText = m_context.Transport->ErrorText();
        m_result.PortProblem = m_context.Transport->OpenError();
        break;
    case TIo::Cancelled:
        m_result.Outcome = TLinkOutcome::Cancelled;
        break;
    }
    return false;
}

bool TLinkIo::Send(const QByteArray &bytes, TLinkStage stage, int address)
{
    // Checked before writing, so no byte leaves once the session was cancelled.
    if (Cancelled()) return Fail(TIo::Cancelled, stage, address);
    const TIo io = m_context.Transport->Write(bytes);
    if (io != TIo::Ok) return Fail(io, stage, address);
    m_result.BytesSent += bytes.size();
    return true;
}

bool TLinkIo::Exchange(const QByteArray &command, int expected, int deadlineMs, QByteArray &answer,
                       TLinkStage stage, int address)
{
    // Whatever is still waiting belongs to no question we asked.
    QByteArray stale;
    const TIo none = m_context.Transport->Read(stale, QDeadlineTimer(0), *m_context.Control);
    // Only a line error stops here; any other result of this zero-deadline read is ignored.
    if (none == TIo::LineError) return Fail(none, stage, address);
    answer.clear();
    if (!Send(command, stage, address)) return false;
    const QDeadlineTimer deadline(deadlineMs);
    // The deadline starts after the send and covers the whole answer, not each chunk.
    while (answer.size() < expected) {
        const TIo io = m_context.Transport->Read(answer, deadline, *m_context.Control);
        if (io != TIo::Ok) return Fail(io, stage, address);
    }
    // Only the expected bytes count: with 8 expected and 10 arrived, BytesReceived grows by 8 and
    // the answer is cut to 8.
    m_result.BytesReceived += expected;
    answer.truncate(expected);
    return Pause(m_releasePause);
}

bool TLinkIo::AckExchange(int deadlineMs, int address)
{
    QByteArray answer;
    const QByteArray ack(1, char(Protocol::Ack));
    if (!Exchange(ack, 1, deadlineMs, answer, TLinkStage::Acknowledge, address)) return false;
    // Exchange succeeded, so the answer holds one byte; Fail is not used because there was no I/O
    // error, only a wrong byte.
    if (quint8(answer.at(0)) == Protocol::Ack) return true;
    m_result.Outcome = TLinkOutcome::AckRefused;
    m_result.Stage = TLinkStage::Acknowledge;
    m_result.Address = address;
    return false;
}

bool TLinkIo::WakeUp(int deadlineMs)
{
    if (!Send(QByteArray(Protocol::WakeUp, Protocol::WakeUpLength), TLinkStage::WakeUp, -1))
        return false;
    const QDeadlineTimer deadline(deadlineMs);
    for (;;) {
        QByteArray chunk;
        const TIo io = m_context.Transport->Read(chunk, deadline, *m_context.Control);
        if (io != TIo::Ok) return Fail(io, TLinkStage::WakeUp, -1);
        // Unlike Exchange, every byte of each chunk is counted.
        m_result.BytesReceived += chunk.size();
        // Any other answer is ignored; the deadline reports a radio that never acknowledges.
        if (quint8(chunk.at(0)) == Protocol::Ack ||
            (chunk.size() > 1 && quint8(chunk.at(1)) == Protocol::Ack))
            return true;
    }
}

void TLinkIo::EndLink(int drainMs)
{
    if (m_context.Transport->Write(QByteArray(1, char(Protocol::End))) != TIo::Ok) return;
    ++m_result.BytesSent;
    m_context.Transport->Drain(QDeadlineTimer(drainMs), *m_context.Control);
}
