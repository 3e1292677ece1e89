/*
 * Runs a read or a verify. RunWithRestart repeats Attempt, which identifies the model by
 * Handshake, reads the memory with ReadBlocks and ends the link. m_begun is reset on each attempt
 * and tells Run whether a verify stopped after identification and so still has to end the link
 * itself.
 */
#include "treadjob.h"

#include "handshake.h"
#include "memorymap.h"
#include "protocol.h"
#include "tlinkio.h"
#include "tmactype.h"
#include "transferplan.h"

#include <algorithm>

void TReadJob::Run(TLinkContext &context, TLinkResult &result)
{
    const bool verify = m_purpose == TPurpose::Verify;
    // A copy, so the verify pause replaces StartPause without changing the caller's timing.
    TLinkContext own = context;
    if (verify) own.Timing.StartPause = context.Timing.VerifyPause;
    RunWithRestart(own, result, [&](TLinkResult &r) {
        TLinkIo io(own, r);
        m_begun = false;
        Attempt(io, own, r);
        // No end is sent after a line error.
        if (verify && m_begun && !r.Ok() && r.Outcome != TLinkOutcome::LineError)
            io.EndLink(own.Timing.CancelDrain);
    });
}

void TReadJob::Attempt(TLinkIo &io, TLinkContext &context, TLinkResult &result)
{
    const TTiming &t = context.Timing;
    const TMacType *model = Handshake(io, result, t.ReadAnswer, t.ReadIdentifyPause);
    if (!model) return;
    m_begun = true;
    if (!io.Pause(t.ReadWorkerPause)) return;
    io.SetReleasePause(t.ReleasePause);
    if (!ReadBlocks(io, context, *model, result)) return;
    io.EndLink(t.EndDrain);
    result.Outcome = TLinkOutcome::Success;
}

bool TReadJob::ReadBlocks(TLinkIo &io, TLinkContext &context, const TMacType &model,
                          TLinkResult &result)
{
    const int deadline = context.Timing.ReadAnswer;
    const int progressMax = model.ChannelCount + MemoryMap::SettingsCount;
    // Sized to every record of the model and filled with empty records, so a record that no block
    // reaches stays empty.
    result.Image = QVector<TRecord>(MemoryMap::RecordCount(model), EmptyRecord());
    result.RecordsRead = 0;
    context.ProgressRange(progressMax);
    context.Progress(0);
    if (!io.AckExchange(deadline, 0)) return false;

    const int blocks = ReadBlockCount(model);
    for (int b = 0; b < blocks; ++b) {
        const int address = b * Protocol::BlockLength;
        QByteArray answer;
        if (!io.Exchange(Protocol::ReadCommand(address), Protocol::ReadAnswer, deadline, answer,
                         TLinkStage::Read, address))
            return false;
        for (int k = 0; k < Protocol::BlockLength / 16; ++k) {
            // Records past the image are not copied but still counted. Progress is clamped, since
            // a block can run past channels plus settings.
            const int record = address / 16 + k;
            if (record < result.Image.size())
                std::copy_n(answer.constData() + Protocol::ReadAnswerHeader + 16 * k, 16,
                            reinterpret_cast<char *>(result.Image[record].data()));
            result.RecordsRead = record + 1;
            context.Progress(std::min(record + 1, progressMax));
        }
        // Each block after the first is preceded by an acknowledge that carries its address; the
        // last block is not followed by one, because Attempt ends the link next.
        if (b + 1 < blocks && !io.AckExchange(deadline, address + Protocol::BlockLength))
            return false;
    }
    return true;
}
