#pragma once

#include "tlinkjob.h"

#include <QByteArray>

// The exchanges every dialog shares: send a command and collect an answer of a known
// length, the acknowledge, the wake-up handshake and the end command. Each failing step
// writes its outcome and stage into the result, so a job only has to stop.
class TLinkIo
{
public:
    TLinkIo(TLinkContext &context, TLinkResult &result);

    // The wait after every answer a worker gets (read and identification take 20 ms, the
    // write none). The handshake of the read and the write goes without it: its answers
    // are the dialog's, not a waiting worker's.
    void SetReleasePause(int ms) { m_releasePause = ms; }

    // Sends `command` and collects exactly `expected` bytes within `deadlineMs`. Bytes left
    // over from an earlier answer are dropped, so are bytes beyond `expected`.
    bool Exchange(const QByteArray &command, int expected, int deadlineMs, QByteArray &answer,
                  TLinkStage stage, int address = -1);
    // Sends 0x06 and expects it back within `deadlineMs`; anything else is AckRefused.
    bool AckExchange(int deadlineMs, int address = -1);
    // Sends the wake-up word and waits for an acknowledge among the first two bytes of an
    // answer, so that one stray byte before it does not spoil the handshake.
    bool WakeUp(int deadlineMs);
    // Sends "E" and waits (at most EndDrain) until it has left the port.
    void EndLink(int drainMs);

    // False, with the outcome Cancelled, when the session was cancelled meanwhile.
    bool Pause(int ms);
    void Flush();
    bool Cancelled() const;

private:
    bool Send(const QByteArray &bytes, TLinkStage stage, int address);
    bool Fail(TIo io, TLinkStage stage, int address);

    TLinkContext &m_context;
    TLinkResult &m_result;
    int m_releasePause = 0;
};
