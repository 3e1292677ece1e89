#include "twritejob.h"

#include "handshake.h"
#include "modelcheck.h"
#include "protocol.h"
#include "tlinkio.h"
#include "tmaclist.h"
#include "tmactype.h"
#include "transferplan.h"

#include <algorithm>

TWriteJob::TWriteJob(const TMacType &model, QVector<TRecord> image, TModelPolicy policy)
    : m_model(model), m_image(std::move(image)), m_policy(policy)
{
}

void TWriteJob::Run(TLinkContext &context, TLinkResult &result)
{
    RunWithRestart(context, result, [&](TLinkResult &r) {
        TLinkIo io(context, r);
        m_begun = false;
        Attempt(io, context, r);
        // A write that stopped part way (the radio stalled, refused an acknowledge, or the
        // user gave up) still takes the radio out of programming mode. After a line error
        // the port itself has failed: the silent restart wakes the radio afresh.
        if (m_begun && !r.Ok() && r.Outcome != TLinkOutcome::LineError)
            io.EndLink(context.Timing.CancelDrain);
    });
}

bool TWriteJob::ModelAccepted(TLinkContext &context, TLinkResult &result)
{
    auto refuse = [&](TLinkOutcome why) {
        result.Outcome = why;
        result.Stage = TLinkStage::Identification;
        return false;
    };
    switch (CheckRadioModel(MacList(), result.RadioCode, m_model)) {
    case TModelCheck::Same:
        return true;
    case TModelCheck::Unknown:
        return refuse(TLinkOutcome::ModelUnknown);
    case TModelCheck::Differs:
        return refuse(TLinkOutcome::ModelDiffers);
    case TModelCheck::SameSize:
        break;
    }
    if (m_policy == TModelPolicy::Force) return true;
    if (m_policy == TModelPolicy::Refuse) return refuse(TLinkOutcome::ModelSameSize);
    if (!m_forced) {
        m_forced = context.AskModel(result.RadioCode);
        if (!m_forced) {
            result.Outcome = TLinkOutcome::Cancelled;
            result.Stage = TLinkStage::Identification;
            m_forced.reset();
            return false;
        }
    }
    return *m_forced || refuse(TLinkOutcome::ModelSameSize);
}

void TWriteJob::Attempt(TLinkIo &io, TLinkContext &context, TLinkResult &result)
{
    const TTiming &t = context.Timing;
    if (!Handshake(io, result, t.WriteAnswer, t.WriteIdentifyPause)) return;
    if (!ModelAccepted(context, result)) return;
    if (!io.Pause(t.WriteWorkerPause)) return;
    m_begun = true;
    if (!io.AckExchange(t.WriteAnswer)) return;

    const int progressMax = m_model.ChannelCount + 32;
    context.ProgressRange(progressMax);
    context.Progress(0);
    const QVector<TWriteCommand> sequence = WriteSequence(m_model, m_image);
    for (const TWriteCommand &c : sequence) {
        QByteArray answer; // one byte, whatever it says
        if (!io.Exchange(Protocol::WriteCommand(c.Address, c.Data), 1, t.WriteAnswer, answer,
                         TLinkStage::Write, c.Address))
            return;
        ++result.CommandsWritten;
        context.Progress(std::min(result.CommandsWritten, progressMax));
    }
    io.EndLink(t.EndDrain);
    context.Progress(progressMax);
    result.Outcome = TLinkOutcome::Success;
}
