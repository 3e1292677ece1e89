#include "ttestmodecontroller.h"

#include "testcommands.h"
#include "testprotocol.h"
#include "ttestmodesession.h"

namespace TP = TestProtocol;

TTestModeController::TTestModeController(TTiming timing, QObject *parent)
    : QObject(parent), m_timing(timing), m_tuningData(TP::TuningDataLength, '\0'),
      m_pointValues(6, '\0')
{
}

TTestModeController::~TTestModeController() = default;

// Which report of the worker is taken in which state. A report nobody waits for any more
// (another button was pressed meanwhile) is dropped. The entry and the start-up check are
// taken whatever was pressed in between: a rejected radio must end the test mode.
bool TTestModeController::Takes(TReport kind) const
{
    static const TDispatch table[] = {
        {std::nullopt, TReport::Entered},
        {std::nullopt, TReport::Checked},
        {TTestState::OpeningItem, TReport::ItemOpened},
        {TTestState::PointValues, TReport::PointValues},
        {TTestState::Printing, TReport::TuningRead},
    };
    for (const TDispatch &d : table)
        if (d.Kind == kind && (!d.State || *d.State == m_state)) return true;
    return false;
}

// ---- the session

void TTestModeController::Start(std::unique_ptr<TTestModeSession> session)
{
    // The worker opens the port, pauses, sends the entry word and runs the start-up check;
    // its reports come back queued to this thread.
    m_session = std::move(session);
    if (TTestModeSession *s = m_session.get()) {
        connect(s, &TTestModeSession::entered, this, &TTestModeController::Entered);
        connect(s, &TTestModeSession::checked, this, &TTestModeController::Checked);
        connect(s, &TTestModeSession::itemOpened, this, &TTestModeController::ItemOpened);
        connect(s, &TTestModeSession::tuningRead, this, &TTestModeController::TuningRead);
        connect(s, &TTestModeSession::pointValuesRead, this, &TTestModeController::PointValuesRead);
        connect(s, &TTestModeSession::failed, this, &TTestModeController::Failed);
        connect(s, &TTestModeSession::finished, this, &TTestModeController::Finished);
    }
    m_state = TTestState::Entering;
    // What the buttons ask waits for the check, and their lamps would show what the radio
    // has not been told yet.
    emit radioReady(false);
    if (m_session) m_session->Start();
}

bool TTestModeController::End()
{
    if (!m_session) return false;
    // Finish lets what was asked go out, gives up a pending answer, releases a keyed
    // transmitter, then sends 0x11 0x01 and "E" and ends the worker; it waits a moment for
    // that before it goes.
    m_state = TTestState::Idle;
    const bool keyed = m_session->Finish();
    m_session.reset();
    return keyed;
}

// ---- the test window

void TTestModeController::Wide()
{
    m_state = TTestState::Idle;
    if (m_session) m_session->Wide();
}

void TTestModeController::Narrow()
{
    m_state = TTestState::Idle;
    if (m_session) m_session->Narrow();
}

void TTestModeController::TogglePtt()
{
    const bool transmit = !m_transmitting;
    SetTransmit(transmit);
    m_state = TTestState::Idle;
    if (m_session) m_session->Ptt(transmit);
}

bool TTestModeController::OpenItem(int item)
{
    if (item < 0 || item >= TP::ItemCount) return false;
    m_state = TTestState::OpeningItem;
    if (m_session) m_session->OpenItem(item);
    return true;
}

void TTestModeController::Print()
{
    m_state = TTestState::Printing;
    if (m_session) m_session->ReadTuningForPrint();
}

// ---- the alignment window

void TTestModeController::SelectPage(int item, int page)
{
    m_state = TTestState::PointValues;
    if (m_session) m_session->SelectPage(item, page);
}

void TTestModeController::SetValue(int item, int page, int value)
{
    m_state = TTestState::Idle;
    if (m_session) m_session->SetValue(item, page, value);
}

void TTestModeController::AlignmentPtt(int item, bool transmit)
{
    m_state = TTestState::Idle;
    // Items whose button keys the transmitter move the test window's transmitter along; a
    // measurement's button starts a measurement instead.
    if (TestCommands::AlignmentPtt(item, transmit) ==
        QList<QByteArray>{TestCommands::Transmit(transmit)})
        SetTransmit(transmit);
    if (m_session) m_session->AlignmentPtt(item, transmit);
}

void TTestModeController::AlignmentOk(int item)
{
    m_state = TTestState::Idle;
    if (m_session) m_session->AlignmentOk(item);
}

void TTestModeController::AlignmentCancel(int item)
{
    m_state = TTestState::Idle;
    // Released before the write-back: the old values are not to be put on the air.
    if (m_transmitting) {
        SetTransmit(false);
        if (m_session) m_session->Ptt(false);
    }
    if (m_session) m_session->AlignmentCancel(item, m_tuningData);
}

// ---- the worker's reports

void TTestModeController::Entered()
{
    m_alarmed = false;
    if (m_state == TTestState::Entering) m_state = TTestState::Checking;
}

void TTestModeController::Checked(const TTestCheck &check)
{
    if (m_state == TTestState::Checking) m_state = TTestState::Idle;
    if (check.Verdict != TTestVerdict::Mismatch) {
        emit radioReady(true);
        return;
    }
    // The worker has sent "E" already; the closing commands follow when the window closes.
    m_alarmed = true;
    emit alarm(TTestAlarm::Mismatch, TLinkResult());
}

void TTestModeController::ItemOpened(int item, const QByteArray &tuningData)
{
    if (!Takes(TReport::ItemOpened)) return;
    m_tuningData = tuningData;
    m_openedItem = item;
    m_state = TTestState::ItemOpen;
    emit itemReady(item);
}

void TTestModeController::TuningRead(const QByteArray &tuningData)
{
    if (!Takes(TReport::TuningRead)) return;
    m_tuningData = tuningData;
    m_state = TTestState::Idle;
    emit printReady();
}

void TTestModeController::PointValuesRead(int item, int page, const QByteArray &values)
{
    if (!Takes(TReport::PointValues)) return;
    m_pointValues = values;
    m_state = TTestState::Idle;
    emit pointValuesStored(item, page);
}

void TTestModeController::Failed(const TTestFailure &failure)
{
    // A silent radio is told so; one that answered something else needs no cause.
    TLinkResult why;
    why.Outcome = failure.TeOut ? TLinkOutcome::Timeout : TLinkOutcome::AckRefused;
    // The radio did not take a PTT command: show what it may be doing, and say so.
    if (failure.Step == TTestStep::Ptt || failure.Step == TTestStep::AlignmentPtt) {
        if (m_session) SetTransmit(m_session->Keyed());
        AlarmOnce(TTestAlarm::NoAnswer, why);
        return;
    }
    // Only the waits the answer time-out watches end the test mode; a missing acknowledge
    // elsewhere leaves the windows as they are.
    if (failure.TeOut) AlarmOnce(TTestAlarm::NoAnswer, why);
}

void TTestModeController::Finished(const TLinkResult &result)
{
    if (result.Outcome == TLinkOutcome::PortError) AlarmOnce(TTestAlarm::PortError, result);
}

void TTestModeController::AlarmOnce(TTestAlarm alarm, const TLinkResult &why)
{
    // One message per attempt: a time-out of a request still queued stays quiet.
    if (m_alarmed) return;
    m_alarmed = true;
    emit this->alarm(alarm, why);
}

void TTestModeController::SetTransmit(bool transmit)
{
    if (transmit == m_transmitting) return;
    m_transmitting = transmit;
    emit transmitChanged(transmit);
}
