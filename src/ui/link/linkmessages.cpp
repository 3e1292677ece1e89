/*
 * Turns the outcome of a link attempt into a message: the text key, the box kind, which decides
 * whether Retry is offered, and a cause line built from the port. Keys are resolved in the current
 * language only when the text is asked for.
 */
#include "linkmessages.h"

#include "common/showmsg.h"
#include "portstatus.h"
#include "tapp.h"

bool TLinkMessage::OffersRetry() const
{
    return Kind == MsgRetryCancel;
}

namespace
{

TLinkMessage Message(const char *key, int kind)
{
    // The key is stored as text and looked up later by MessageText; the cause starts empty.
    return {QLatin1String(key), kind, QString()};
}

} // namespace

TLinkMessage FailureMessage(TLinkDialog dialog, const TLinkResult &result, const QString &port)
{
    // The cause is added only when Shown() holds, so an outcome that needs no message stays empty.
    TLinkMessage m = FailureMessage(dialog, result);
    if (m.Shown()) m.Cause = FailureCause(result, port);
    return m;
}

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
    // Reached only by a value outside the listed outcomes.
    return {};
}

QString DialoutCommand()
{
    // The shell command that goes into the permission text.
    return QStringLiteral("sudo usermod -aG dialout $USER");
}

QString FailureCause(const TLinkResult &result, const QString &port)
{
    const TLanguage &lang = App().Lang;
    switch (result.Outcome) {
    case TLinkOutcome::PortError:
        switch (result.PortProblem) {
        case TPortError::NotFound:
            return lang.PortMissing.arg(port);
        case TPortError::Permission:
            return lang.PortDenied.arg(port, DialoutCommand());
        case TPortError::Busy: {
            // Names the program found holding the device, or the language's generic text when none
            // is found.
            const QString holder = PortHolder(DevicePath(port));
            return lang.PortBusy.arg(port, holder.isEmpty() ? lang.OtherProgram : holder);
        }
        default:
            // Any other port problem shows the error text exactly as the link gave it.
            return result.ErrorText;
        }
    case TLinkOutcome::LineError:
        if (result.PortProblem == TPortError::Vanished) return lang.PortGone.arg(port);
        // Any error text from the link goes on its own line, above the no-answer sentence.
        return result.ErrorText.isEmpty()
                   ? lang.NoAnswer.arg(port)
                   : result.ErrorText + QLatin1Char('\n') + lang.NoAnswer.arg(port);
    case TLinkOutcome::Timeout:
        return lang.NoAnswer.arg(port);
    default:
        return QString();
    }
}

QString MessageText(const TLinkMessage &message)
{
    const QString headline = MessageText(message.Key);
    // The headline and the cause are separated by a blank line.
    return message.Cause.isEmpty() ? headline : headline + QStringLiteral("\n\n") + message.Cause;
}

QString MessageText(const QString &key)
{
    return App().Lang.Text(key);
}

QString ForceWriteQuestion()
{
    // The question is the model-error text followed directly by the force-write text.
    return App().Lang.ModError + App().Lang.Modforce;
}
