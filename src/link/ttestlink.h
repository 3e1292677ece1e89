#pragma once

#include "tlinkresult.h"
#include "ttiming.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <functional>

class TSessionControl;
class TTransport;

// The exchanges of the test mode on the worker's transport. Every wait ends at its deadline,
// at once when the session is cancelled, and within a few milliseconds when `interrupted`
// says so (the window is closing), so that the closing commands need not wait for an
// answer nobody wants any more; sending is stopped by a cancel only. Outcomes: Success,
// Timeout, LineError, AckRefused, Cancelled (cancelled or interrupted).
class TTestLink
{
public:
    TTestLink(TTransport &transport, const TSessionControl &control, const TTiming::TTest &timing,
              std::function<bool()> interrupted);

    // Sends `command` and collects exactly `expected` bytes. Bytes left over from before are
    // dropped, so are bytes beyond `expected`.
    TLinkOutcome Exchange(const QByteArray &command, int expected, QByteArray &answer);
    // Sends `command` and waits until an answer shows the acknowledge among its first two
    // bytes; anything else is passed over, as the radio may put a stray byte first. At the
    // deadline: AckRefused when something else came, Timeout when nothing did.
    TLinkOutcome AwaitAck(const QByteArray &command);
    // Sends `command` and waits until it has left the port; then takes the answer the radio
    // gives to such a command (Settle at most), so that it cannot pass for the next answer.
    TLinkOutcome Send(const QByteArray &command);

    // False when cancelled or interrupted meanwhile.
    bool Pause(int ms);
    void Flush();
    QString ErrorText() const;

private:
    bool Stopped() const;
    TLinkOutcome Write(const QByteArray &bytes);
    TLinkOutcome ReadInto(QByteArray &into, const QDeadlineTimer &deadline);
    void DropStale();

    TTransport &m_transport;
    const TSessionControl &m_control;
    TTiming::TTest m_timing;
    std::function<bool()> m_interrupted;
};
