/*
 * Runs the identification dialog on a session's worker: flush, wake-up, a pause for the worker,
 * the identify command, then SerialAndVersion (acknowledge, serial number, acknowledge, version),
 * a last acknowledge and the end command. Every exchange goes through TLinkIo, which writes
 * outcome and stage into the result when a step fails, so each failure here just returns. Outcome
 * is set to Success only on the final line; any earlier return leaves whatever TLinkIo or the
 * default put there.
 */
#include "tidentifyjob.h"

#include "protocol.h"
#include "tfrqlist.h"
#include "tlinkio.h"
#include "tmaclist.h"
#include "ttransport.h"

QString TIdentifyJob::AnswerText(const QByteArray &bytes)
{
    QByteArray kept = bytes;
    // The 0xFF bytes are removed before the Latin-1 conversion, so the text holds only the other
    // bytes, each mapped one to one to a character.
    kept.replace(char(0xFF), QByteArray());
    return QString::fromLatin1(kept);
}

bool TIdentifyJob::SerialAndVersion(TLinkIo &io, TLinkResult &result, int deadline)
{
    QByteArray serial, version;
    if (!io.AckExchange(deadline)) return false;
    if (!io.Exchange(QByteArray(Protocol::SerialNumber), Protocol::SerialNumberAnswer, deadline,
                     serial, TLinkStage::SerialNumber))
        return false;
    if (!io.AckExchange(deadline)) return false;
    if (!io.Exchange(QByteArray(1, char(Protocol::Version)), Protocol::VersionAnswer, deadline,
                     version, TLinkStage::Version))
        return false;
    // Model name and band are looked up only after both answers came in, so a failed serial or
    // version exchange leaves all four texts empty.
    result.ModelName = MacList().CodeToName(result.RadioCode);
    result.BandText = FrqList().IndexToBand(result.BandIndex);
    result.SerialNumber =
        AnswerText(serial.mid(Protocol::SerialNumberAt, Protocol::SerialNumberLength));
    result.Version = AnswerText(version);
    result.Identified = true;
    return true;
}

void TIdentifyJob::Run(TLinkContext &context, TLinkResult &result)
{
    const TTiming &t = context.Timing;
    const int deadline = t.IdentifyAnswer;
    TLinkIo io(context, result);
    io.SetReleasePause(t.ReleasePause);
    io.Flush();
    if (!io.WakeUp(deadline) || !io.Pause(t.IdentifyWorkerPause)) return;

    QByteArray id;
    if (!io.Exchange(QByteArray(1, char(Protocol::Identify)), Protocol::IdentifyAnswer, deadline,
                     id, TLinkStage::Identification))
        return;
    // The model code is counted in the text without 0xFF bytes; the band byte is raw.
    result.RadioCode = AnswerText(id).mid(1, 4);
    result.BandIndex = quint8(id.at(5));
    if (!SerialAndVersion(io, result, deadline)) return;
    if (!io.AckExchange(deadline)) {
        // All or nothing: the texts stay empty when the last acknowledge is refused.
        for (QString *text :
             {&result.ModelName, &result.BandText, &result.SerialNumber, &result.Version})
            text->clear();
        result.Identified = false;
        return;
    }
    // Reached only when every acknowledge was returned; a failing end command does not change the
    // outcome set below.
    io.EndLink(t.EndDrain);
    result.Outcome = TLinkOutcome::Success;
}
