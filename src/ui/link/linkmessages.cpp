#include "linkmessages.h"

#include "common/showmsg.h"
#include "tapp.h"

bool TLinkMessage::OffersRetry() const
{
    return Kind == MsgRetryCancel;
}

namespace
{

TLinkMessage Message(const char *key, int kind)
{
    return {QLatin1String(key), kind};
}

} // namespace

TLinkMessage FailureMessage(TLinkDialog dialog, const TLinkResult &result)
{
    switch (result.Outcome) {
    case TLinkOutcome::Success:
    case TLinkOutcome::Cancelled:
        // A refused model question ends as ModelSameSize, a closed dialog as Cancelled:
        // neither needs a word.
    case TLinkOutcome::ModelSameSize:
        return {};
    case TLinkOutcome::PortError:
        return Message("LPortError", MsgInfo);
    case TLinkOutcome::Timeout:
        return Message("ComError", MsgRetryCancel);
    case TLinkOutcome::LineError:
        // Read and write restart once by themselves; a line error that still ends the
        // attempt is reported like a silent radio. The identification has no restart.
        return dialog == TLinkDialog::Identify ? Message("ComError", MsgInfo)
                                               : Message("ComError", MsgRetryCancel);
    case TLinkOutcome::AckRefused:
        // The identification just leaves its fields empty.
        return dialog == TLinkDialog::Identify ? TLinkMessage{} : Message("ComError", MsgInfo);
    case TLinkOutcome::ModelUnknown:
        // The identification shows the other fields with an empty model.
        return dialog == TLinkDialog::Identify ? TLinkMessage{} : Message("ModError", MsgInfo);
    case TLinkOutcome::ModelDiffers:
        return Message("ModError", MsgInfo);
    case TLinkOutcome::BadDocument:
        return Message("ErrRange", MsgInfo);
    }
    return {};
}

QString MessageText(const QString &key)
{
    return App().Lang.Text(key);
}

QString ForceWriteQuestion()
{
    return App().Lang.ModError + App().Lang.Modforce;
}
