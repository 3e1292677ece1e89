/*
 * Runs the opening steps of a radio session and wraps an attempt in one retry. WakeAndIdentify
 * wakes the radio, pauses, sends the identify byte and reads the model code and band from the
 * answer; Handshake then looks the code up in the model catalogue. RunWithRestart runs an attempt,
 * and on a line error reopens the port and runs it once more.
 */
#include "handshake.h"

#include "protocol.h"
#include "tlinkio.h"
#include "tmaclist.h"
#include "tsessioncontrol.h"
#include "ttransport.h"

bool WakeAndIdentify(TLinkIo &io, TLinkResult &result, int answerDeadline, int identifyPause)
{
    if (!io.WakeUp(answerDeadline)) return false;
    if (!io.Pause(identifyPause)) return false;
    QByteArray id;
    if (!io.Exchange(QByteArray(1, char(Protocol::Identify)), Protocol::IdentifyAnswer,
                     answerDeadline, id, TLinkStage::Identification))
        return false;
    // Bytes 1 to 4 of the answer give the model code as Latin-1 text and byte 5 gives the band
    // index.
    result.RadioCode = QString::fromLatin1(id.mid(1, 4));
    result.BandIndex = quint8(id.at(5));
    return true;
}

const TMacType *Handshake(TLinkIo &io, TLinkResult &result, int answerDeadline, int identifyPause)
{
    if (!WakeAndIdentify(io, result, answerDeadline, identifyPause)) return nullptr;
    const TMacType *model = MacList().FindByCode(result.RadioCode);
    // The outcome is set here only for an answered but unknown code; earlier failures return
    // without setting it here.
    if (!model) {
        result.Outcome = TLinkOutcome::ModelUnknown;
        result.Stage = TLinkStage::Identification;
    }
    return model;
}

void RunWithRestart(TLinkContext &context, TLinkResult &result,
                    const std::function<void(TLinkResult &)> &attempt)
{
    const TTiming &t = context.Timing;
    context.Transport->Flush();
    // If the first pause is cancelled, the result is returned untouched; only the later pauses set
    // Cancelled.
    if (!context.Control->Sleep(t.StartPause)) return;
    attempt(result);
    // Only a line error is retried; every other outcome stands.
    if (result.Outcome != TLinkOutcome::LineError) return;
    if (!context.Control->Sleep(t.RestartPause)) {
        result.Outcome = TLinkOutcome::Cancelled;
        return;
    }
    // If the port cannot be reopened, result keeps the first line error.
    if (!context.Reopen()) return;
    context.Transport->Flush();
    if (!context.Control->Sleep(t.StartPause)) {
        result.Outcome = TLinkOutcome::Cancelled;
        return;
    }
    TLinkResult second;
    second.Restarted = true;
    // The byte counters carry over so the totals cover both attempts; the second result then
    // replaces the first entirely.
    second.BytesSent = result.BytesSent;
    second.BytesReceived = result.BytesReceived;
    attempt(second);
    result = second;
}
