#include "twritejob.h"

#include "handshake.h"
#include "modelcheck.h"
#include "protocol.h"
#include "tidentifyjob.h"
#include "tlinkio.h"
#include "tmaclist.h"
#include "tmactype.h"
#include "transferplan.h"

#include <algorithm>

TWriteJob::TWriteJob(const TMacType &model, QVector<TRecord> image, TModelPolicy policy,
                     TWriteIdentity identity)
    : m_model(model), m_image(std::move(image)), m_policy(policy), m_identity(identity)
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

bool TWriteJob::Identify(TLinkIo &io, TLinkContext &context, TLinkResult &result)
{
    const TTiming &t = context.Timing;
    if (!WakeAndIdentify(io, result, t.WriteAnswer, t.WriteIdentifyPause)) return false;
    if (m_identity == TWriteIdentity::ModelOnly) return true;
    return io.Pause(t.WriteWorkerPause) &&
           TIdentifyJob::SerialAndVersion(io, result, t.WriteAnswer);
}

bool TWriteJob::ImageChosen(TLinkIo &io, TLinkContext &context, TLinkResult &result)
{
    if (m_chosen || !context.ImageFor) return true;
    std::optional<QVector<TRecord>> image = context.ImageFor(result.Identity());
    // An image of another size is not one of this model's: it is not sent either.
    if (!image || image->size() != m_image.size()) {
        // Nothing was written: the radio leaves programming mode as after an identification.
        result.Outcome = image ? TLinkOutcome::BadDocument : TLinkOutcome::Cancelled;
        result.Stage = TLinkStage::Identification;
        io.EndLink(io.Cancelled() ? context.Timing.CancelDrain : context.Timing.EndDrain);
        return false;
    }
    m_image = std::move(*image);
    m_chosen = true;
    return true;
}

void TWriteJob::Attempt(TLinkIo &io, TLinkContext &context, TLinkResult &result)
{
    const TTiming &t = context.Timing;
    if (!Identify(io, context, result) || !ModelAccepted(context, result)) return;
    // The pause between the identification and the first acknowledge came before the
    // serial number when the radio was identified in full.
    if (m_identity == TWriteIdentity::ModelOnly ? !io.Pause(t.WriteWorkerPause)
                                                : !ImageChosen(io, context, result))
        return;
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
