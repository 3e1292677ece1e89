/*
 * Drives a link session to its end from the command line and turns its result into words and an
 * exit code. RunToEnd starts the session inside a local event loop and follows its progress
 * signals with a bar or verbose step lines on the error stream. It leaves the loop on the
 * session's finished signal and returns the result that signal carried. DescribeFailure then
 * builds one line from that result's outcome, stage, address and port problem through the helpers
 * above it, and FailureExitCode picks the exit code from the outcome alone.
 */
#include "linkrunner.h"

#include "cliexit.h"
#include "clioutput.h"
#include "commandstop.h"

#include "portstatus.h"
#include "tlinksession.h"
#include "tmaclist.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <unistd.h>

namespace
{

// The leading carriage return sends the cursor back to the start of the line, so each call redraws
// the bar in place instead of adding a line.
void DrawBar(QTextStream &err, int position, int maximum)
{
    constexpr int width = 40;
    // The share of 40 cells is rounded down. For example, position 5 of maximum 20 gives 40*5/20 =
    // 10 '#' and 30 spaces. A maximum of 0, before any range is known, gives an empty bar.
    const int filled = maximum > 0 ? width * position / maximum : 0;
    err << "\r[" << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char(' '))
        << "] " << position << "/" << maximum;
    err.flush();
}

// The address is padded to four upper-case hex digits, so 255 becomes "0x00FF". A longer number is
// kept whole, because rightJustified does not truncate by default.
QString Hex(int address)
{
    return QStringLiteral("0x") +
           QString::number(address, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

// Busy asks for the port's holder only now, when the failure is described, and says "another
// program" when no holder is found.
QString PortAdvice(const TLinkResult &r, const QString &port)
{
    switch (r.PortProblem) {
    case TPortError::Permission:
        return QStringLiteral("permission denied; add your user to the dialout group "
                              "(sudo usermod -aG dialout $USER) and log in again");
    case TPortError::NotFound:
        return QStringLiteral("there is no such port (see nqprg-cli ports)");
    case TPortError::Busy: {
        const QString holder = PortHolder(DevicePath(port));
        return QStringLiteral("the port is in use by %1; close it and try again")
            .arg(holder.isEmpty() ? QStringLiteral("another program") : holder);
    }
    // These problems have no advice of their own, so they fall through to the session's own error
    // text, or to a generic line when that text is empty.
    case TPortError::Vanished:
    case TPortError::Other:
    case TPortError::None:
        break;
    }
    return r.ErrorText.isEmpty() ? QStringLiteral("the port cannot be opened") : r.ErrorText;
}

// A failure in one of the opening stages is named by that stage. Any later stage is named by the
// last address, or by nothing when the address is negative.
QString Where(const TLinkResult &r)
{
    switch (r.Stage) {
    case TLinkStage::WakeUp:
        return QStringLiteral("the radio did not answer the wake-up (is it switched on and the "
                              "cable plugged in?)");
    case TLinkStage::Identification:
        return QStringLiteral("the radio did not identify itself");
    case TLinkStage::SerialNumber:
        return QStringLiteral("the radio did not send its serial number");
    case TLinkStage::Version:
        return QStringLiteral("the radio did not send its version");
    default:
        break;
    }
    if (r.Address >= 0)
        return QStringLiteral("the radio stopped answering at address %1").arg(Hex(r.Address));
    return QStringLiteral("the radio stopped answering");
}

} // namespace

TLinkResult RunToEnd(TLinkSession &session, QTextStream &err)
{
    // --verbose says every step on a line of its own; a terminal that is redrawn in place
    // gets a bar; pipes, logs and dumb terminals nothing.
    const bool verbose = CliOutput::Verbose();
    // The bar is only for a terminal that is not in verbose mode, so the step lines and the bar
    // never mix on one stream.
    const bool bar = !verbose && CliOutput::RichTerminal(STDERR_FILENO);
    int maximum = 0;
    bool drawn = false;
    TLinkResult result;
    TCommandStop *stop = TCommandStop::Current();
    // A stop that was already asked for returns Cancelled without starting the session, so the
    // port is never touched.
    if (stop && stop->Requested()) {
        result.Outcome = TLinkOutcome::Cancelled;
        return result;
    }
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    // The stop is wired to the session itself, so a signal during the run cancels it and the loop
    // still ends through the finished signal.
    if (stop) QObject::connect(stop, &TCommandStop::stopRequested, &session, &TLinkSession::Cancel);
    QObject::connect(&session, &TLinkSession::progressRange, &loop, [&](int m) { maximum = m; });
    // This remembers the last step printed, so repeated progress signals with the same value give
    // one verbose line.
    int said = -1;
    QObject::connect(&session, &TLinkSession::progress, &loop, [&](int p) {
        if (verbose && p != said) {
            said = p;
            err << "nqprg-cli: step " << p << " of " << maximum << "\n";
            err.flush();
        }
        if (!bar) return;
        DrawBar(err, p, maximum);
        drawn = true;
    });
    // The finished handler is the only way out of loop.exec(). The result is copied here because
    // the signal's argument does not outlive the call.
    QObject::connect(&session, &TLinkSession::finished, &loop, [&](const TLinkResult &r) {
        result = r;
        loop.quit();
    });
    session.Start();
    loop.exec();
    // A newline closes a bar that was drawn, so that later messages start on a line of their own.
    if (drawn) err << "\n";
    if (verbose)
        err << "nqprg-cli: the conversation took " << clock.elapsed() << " ms, " << result.BytesSent
            << " bytes sent, " << result.BytesReceived << " received\n";
    return result;
}

QString DescribeFailure(const TLinkResult &r, const QString &port)
{
    // The model name is looked up for every outcome but used only in the two model-mismatch
    // messages.
    const QString radio = MacList().CodeToName(r.RadioCode);
    switch (r.Outcome) {
    case TLinkOutcome::Success:
        return QString();
    case TLinkOutcome::PortError:
        return QStringLiteral("%1: %2").arg(port, PortAdvice(r, port));
    case TLinkOutcome::Timeout:
        return QStringLiteral("%1: no answer: %2").arg(port, Where(r));
    case TLinkOutcome::LineError:
        // A port that vanished is reported with the cable hint instead of the generic line error.
        if (r.PortProblem == TPortError::Vanished)
            return QStringLiteral("%1: the port went away%2 (was the cable pulled out?)")
                .arg(port,
                     r.Address >= 0 ? QStringLiteral(" at address ") + Hex(r.Address) : QString());
        return QStringLiteral("%1: line error (%2): %3")
            .arg(port, r.ErrorText.isEmpty() ? QStringLiteral("the port failed") : r.ErrorText,
                 Where(r));
    case TLinkOutcome::AckRefused:
        return QStringLiteral("%1: the radio refused to go on%2")
            .arg(port,
                 r.Address >= 0 ? QStringLiteral(" at address ") + Hex(r.Address) : QString());
    case TLinkOutcome::ModelUnknown:
        return QStringLiteral("%1: the radio reports model code \"%2\", which this program does "
                              "not know")
            .arg(port, r.RadioCode);
    case TLinkOutcome::ModelSameSize:
        return QStringLiteral("%1: the radio is an %2, not the model of the file; --force writes "
                              "it anyway")
            .arg(port, radio);
    case TLinkOutcome::ModelDiffers:
        return QStringLiteral("%1: the radio is an %2, which cannot take this file")
            .arg(port, radio);
    case TLinkOutcome::BadDocument:
        // This is the only message that does not start with the port.
        return QStringLiteral("the document holds a value that does not convert");
    case TLinkOutcome::Cancelled:
        break;
    }
    // Cancelled and any outcome not handled above end here as "stopped", with the address when it
    // is known.
    return QStringLiteral("%1: stopped%2")
        .arg(port, r.Address >= 0 ? QStringLiteral(" at address ") + Hex(r.Address) : QString());
}

// Only the three model outcomes give ExitModelRefused. Every other outcome, Success and Cancelled
// included, maps to ExitLink, so callers use this only after a failure.
int FailureExitCode(const TLinkResult &r)
{
    switch (r.Outcome) {
    case TLinkOutcome::ModelUnknown:
    case TLinkOutcome::ModelSameSize:
    case TLinkOutcome::ModelDiffers:
        return ExitModelRefused;
    default:
        return ExitLink;
    }
}
