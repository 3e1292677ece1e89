/*
 * Runs the radio's test-mode conversation on the worker thread. Run pauses, sends the entry word
 * and runs the start-up check, then takes requests from the queue it shares with the session until
 * Take returns nothing, and finally sends the closing commands. Results reach the session through
 * the TTestEvents callbacks, and failures go through Report. The shared atomic m_keyed is written
 * only by SendTracked, so the session can read at any time whether the radio may be transmitting.
 */
#include "ttestmodejob.h"

#include "testcommands.h"
#include "testprotocol.h"
#include "tsessioncontrol.h"
#include "ttestlink.h"
#include "ttestqueue.h"

namespace TC = TestCommands;
namespace TP = TestProtocol;
using O = TLinkOutcome;

// With no flag given, the job makes its own, so SendTracked and CloseRadio can always dereference
// m_keyed.
TTestModeJob::TTestModeJob(const TTestFre &expected, std::shared_ptr<TTestQueue> queue,
                           TTestEvents events, std::shared_ptr<std::atomic<bool>> keyed)
    : m_expected(expected), m_queue(std::move(queue)), m_events(std::move(events)),
      m_keyed(keyed ? std::move(keyed) : std::make_shared<std::atomic<bool>>(false))
{
}

void TTestModeJob::Run(TLinkContext &context, TLinkResult &result)
{
    m_timing = context.Timing.Test;
    // The link gets the queue's closing state as a callback, read each time it is called rather
    // than copied once.
    TTestLink link(*context.Transport, *context.Control, m_timing,
                   [queue = m_queue] { return queue->Closing(); });
    link.Flush();
    // If the pause or the entry word fails, the check is skipped but the request loop below still
    // runs.
    if (link.Pause(m_timing.EntryPause) && Enter(link)) Check(link);
    // Requests wait for the check: sent in between, they would spoil its exchanges.
    while (const auto request = m_queue->Take())
        Perform(link, *request);
    // After Cancel no closing commands go out; the outcome is Cancelled and the error text stays
    // untouched.
    if (context.Control->Cancelled()) {
        result.Outcome = O::Cancelled;
        return;
    }
    CloseRadio(link, result);
}

// Success gives true and no event. Cancelled gives false without an event. Any other outcome is
// reported as a failure; the port's error text is attached only for LineError.
bool TTestModeJob::Report(const TTestRequest &request, TLinkOutcome outcome, bool teOut,
                          TTestLink &link)
{
    if (outcome == O::Success) return true;
    if (outcome != O::Cancelled) {
        TTestFailure f;
        f.Step = request.Step;
        f.Outcome = outcome;
        f.Item = request.Item;
        f.TeOut = teOut;
        if (outcome == O::LineError) f.ErrorText = link.ErrorText();
        m_events.Failed(f);
    }
    return false;
}

bool TTestModeJob::Enter(TTestLink &link)
{
    TTestRequest enter;
    enter.Step = TTestStep::Enter;
    // The entry word's wait is one the window's teOut watches, hence teOut true.
    if (!Report(enter, link.AwaitAck(TC::EntryWord()), true, link)) return false;
    m_events.Entered();
    return true;
}

void TTestModeJob::Check(TTestLink &link)
{
    TTestRequest step;
    step.Step = TTestStep::Check;
    TTestCheck check;
    QByteArray answer;
    // Each successful exchange is followed by ReleasePause. A pause that does not complete turns
    // the success into Cancelled.
    auto exchange = [&](const QByteArray &command, int expected) {
        O o = link.Exchange(command, expected, answer);
        if (o == O::Success && !link.Pause(m_timing.ReleasePause)) o = O::Cancelled;
        return o;
    };
    // `answer` is read only after a successful exchange, so it holds the one byte. Any byte other
    // than TP::Ack becomes AckRefused.
    auto ack = [&] {
        const O o = exchange(TC::Ack(), 1);
        return o == O::Success && quint8(answer.at(0)) != TP::Ack ? O::AckRefused : o;
    };
    // A refused acknowledge ends the check quietly; test mode goes on.
    auto stop = [&](O o) {
        if (o != O::AckRefused) {
            Report(step, o, true, link);
            return;
        }
        check.Verdict = TTestVerdict::Ended;
        m_events.Checked(check);
    };

    // The order is identify, acknowledge, tuning data, acknowledge. Any failure ends the check
    // before the channels are read.
    O o = exchange(TC::Identify(), TP::IdentifyAnswer);
    if (o == O::Success) o = ack();
    if (o == O::Success) o = exchange(TC::ReadTuning(), TP::TuningDataLength);
    if (o == O::Success) o = ack();
    if (o != O::Success) return stop(o);

    for (int n = 1; n <= TP::TestChannelCount; ++n) {
        check.Channel = n;
        o = exchange(TC::TestChannel(n), TP::TestChannelAnswer);
        // The receive and transmit bytes are sliced before ack() runs, because ack() writes its
        // one-byte reply into the same `answer`.
        const QByteArray rx = answer.left(4), tx = answer.mid(4, 4);
        if (o == O::Success) o = ack();
        if (o != O::Success) return stop(o);
        check.RadioRx = TTestCheck::FrequencyText(rx);
        check.RadioTx = TTestCheck::FrequencyText(tx);
        // A channel whose text contains 'F' ends the check at that channel, with no End command
        // sent.
        if (check.RadioRx.contains(QLatin1Char('F')) || check.RadioTx.contains(QLatin1Char('F'))) {
            check.Verdict = TTestVerdict::Unprogrammed;
            m_events.Checked(check);
            return;
        }
        // Channels are numbered from 1 and the expected arrays from 0, so channel 1 compares with
        // index 0.
        const std::size_t i = std::size_t(n - 1);
        if (!TTestCheck::Matches(rx, m_expected.RxFrequency[i]) ||
            !TTestCheck::Matches(tx, m_expected.TxFrequency[i])) {
            // End goes out before the Mismatch verdict is reported, and the verdict follows
            // whatever that send returns.
            link.Send(TC::End());
            check.Verdict = TTestVerdict::Mismatch;
            m_events.Checked(check);
            return;
        }
    }
    // Reached only when every channel from 1 to TestChannelCount matched.
    check.Verdict = TTestVerdict::AllMatch;
    m_events.Checked(check);
}

void TTestModeJob::Perform(TTestLink &link, const TTestRequest &request)
{
    // Once the window closes, reads are of no use; what changes the radio still goes out,
    // or an alignment cancelled just before would stay half written back.
    switch (request.Step) {
    case TTestStep::OpenItem:
        if (!m_queue->Closing()) OpenItem(link, request);
        break;
    case TTestStep::Print:
        if (!m_queue->Closing()) Print(link, request);
        break;
    case TTestStep::SelectPage:
        if (!m_queue->Closing()) SelectPage(link, request);
        break;
    default:
        // Wide, Narrow, Ptt, SetValue and the alignment steps only send; they go out even while
        // closing.
        SendAll(link, request);
        break;
    }
}

void TTestModeJob::SendAll(TTestLink &link, const TTestRequest &request)
{
    // Sending stops at the first command that does not go out; the failure is reported with teOut
    // false.
    for (const QByteArray &command : request.Commands)
        if (!Report(request, SendTracked(link, command), false, link)) return;
}

TLinkOutcome TTestModeJob::SendTracked(TTestLink &link, const QByteArray &command)
{
    // A key-up that fails part way may still have reached the radio; a release counts only
    // once it has left the port.
    if (command == TC::Transmit(true)) *m_keyed = true;
    // Matching is by exact bytes, so a key-up or release inside any request's command list is
    // tracked the same way.
    const O o = link.Send(command);
    if (o == O::Success && command == TC::Transmit(false)) *m_keyed = false;
    return o;
}

// The item's commands are sent only after the tuning read and its acknowledge, and ItemOpened
// fires only after all three steps succeed. Push refuses empty lists, so value(0) is the item's
// command.
void TTestModeJob::OpenItem(TTestLink &link, const TTestRequest &request)
{
    QByteArray tuning;
    if (!Report(request, link.Exchange(TC::ReadTuning(), TP::TuningDataLength, tuning), true, link))
        return;
    if (!Report(request, link.AwaitAck(TC::Ack()), false, link)) return;
    if (!Report(request, link.AwaitAck(request.Commands.value(0)), false, link)) return;
    m_events.ItemOpened(request.Item, tuning);
}

void TTestModeJob::Print(TTestLink &link, const TTestRequest &request)
{
    QByteArray tuning;
    if (!Report(request, link.Exchange(TC::ReadTuning(), TP::TuningDataLength, tuning), true, link))
        return;
    // The tuning data are handed on before the acknowledge, so the printout gets them even if the
    // acknowledge then fails.
    m_events.TuningRead(tuning);
    Report(request, link.Send(TC::Ack()), false, link);
}

void TTestModeJob::SelectPage(TTestLink &link, const TTestRequest &request)
{
    if (!Report(request, link.AwaitAck(request.Commands.value(0)), false, link)) return;
    QByteArray values;
    // The read length depends on the item, through TP::ReadLength. Neither wait here is
    // teOut-watched.
    if (!Report(request, link.Exchange(TC::ReadPoint(), TP::ReadLength(request.Item), values),
                false, link))
        return;
    m_events.PointValuesRead(request.Item, request.Page, values);
    Report(request, link.Send(TC::Ack()), false, link);
}

// Sending stops at the first command that fails, and that outcome becomes the job's result;
// Success when all went out. A release sent here clears m_keyed through SendTracked.
void TTestModeJob::CloseRadio(TTestLink &link, TLinkResult &result)
{
    // Whether leaving test mode drops the transmitter is the radio's business: release it
    // first, so that no radio is left transmitting.
    QList<QByteArray> commands = TC::Closing();
    if (*m_keyed) commands.prepend(TC::Transmit(false));
    O o = O::Success;
    for (const QByteArray &command : commands) {
        o = SendTracked(link, command);
        if (o != O::Success) break;
    }
    result.Outcome = o;
    if (o == O::LineError) result.ErrorText = link.ErrorText();
}
