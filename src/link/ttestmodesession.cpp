/*
 * Bridges the user-interface thread and the test-mode worker. The session owns the request queue
 * and the keyed flag, shares both with a TTestModeJob, and hands the job to a TLinkSession that
 * runs it. The job's callbacks repost each report to this object's thread as a signal. The button
 * methods turn into TTestRequest entries in the queue, while Close, Cancel and Finish control how
 * the worker ends.
 */
#include "ttestmodesession.h"

#include "testcommands.h"
#include "tlinksession.h"
#include "ttestmodejob.h"
#include "ttestqueue.h"

template <typename F> void TTestModeSession::Post(F &&emitter)
{
    // Queued to this object: the signal leaves on its thread, and nothing is left to run
    // once it is gone.
    QMetaObject::invokeMethod(this, std::forward<F>(emitter), Qt::QueuedConnection);
}

TTestModeSession::TTestModeSession(TTransportFactory factory, const TTestFre &testFre,
                                   TTiming timing, QObject *parent)
    : QObject(parent), m_timing(timing), m_queue(std::make_shared<TTestQueue>()),
      m_keyed(std::make_shared<std::atomic<bool>>(false))
{
    // These registrations let TTestCheck and TTestFailure travel through queued connections to
    // receivers in other threads.
    qRegisterMetaType<TTestCheck>();
    qRegisterMetaType<TTestFailure>();

    TTestEvents events;
    // The posted lambdas capture the values by copy, because the references the worker passes in
    // point at its locals, which do not outlive the callback.
    events.Entered = [this] { Post([this] { emit entered(); }); };
    events.Checked = [this](const TTestCheck &c) { Post([this, c] { emit checked(c); }); };
    events.ItemOpened = [this](int item, const QByteArray &tuning) {
        Post([this, item, tuning] { emit itemOpened(item, tuning); });
    };
    events.TuningRead = [this](const QByteArray &tuning) {
        Post([this, tuning] { emit tuningRead(tuning); });
    };
    events.PointValuesRead = [this](int item, int page, const QByteArray &values) {
        Post([this, item, page, values] { emit pointValuesRead(item, page, values); });
    };
    events.Failed = [this](const TTestFailure &f) { Post([this, f] { emit failed(f); }); };

    // The job gets the same queue and flag pointers, so Push, Close, Cancel and Keyed act on
    // exactly what the worker sees.
    m_session = std::make_unique<TLinkSession>(
        std::move(factory), std::make_unique<TTestModeJob>(testFre, m_queue, events, m_keyed),
        timing);
    connect(m_session.get(), &TLinkSession::finished, this, &TTestModeSession::finished,
            Qt::QueuedConnection);
}

TTestModeSession::~TTestModeSession()
{
    Finish();
}

bool TTestModeSession::Finish()
{
    Close();
    // Close comes first, so pending commands and the closing commands can still go out. If the
    // worker is not done within CloseWait (1000 ms in RealLine), it is cancelled, and the
    // unbounded wait then makes sure the flag read below is final.
    if (!m_session->Wait(m_timing.Test.CloseWait)) Cancel();
    m_session->Wait(-1);
    return Keyed();
}

bool TTestModeSession::Keyed() const
{
    return *m_keyed;
}

void TTestModeSession::Start()
{
    m_session->Start();
}

void TTestModeSession::Push(TTestStep step, int item, int page, const QList<QByteArray> &commands)
{
    // A command for an item or page that does not exist is not sent at all.
    if (commands.isEmpty() || commands.contains(QByteArray())) return;
    TTestRequest r;
    r.Step = step;
    r.Item = item;
    r.Page = page;
    r.Commands = commands;
    m_queue->Push(r);
}

void TTestModeSession::Wide()
{
    // Buttons of the test window carry no item or page, hence -1.
    Push(TTestStep::Wide, -1, -1, {TestCommands::Wide()});
}

void TTestModeSession::Narrow()
{
    Push(TTestStep::Narrow, -1, -1, {TestCommands::Narrow()});
}

void TTestModeSession::Ptt(bool transmit)
{
    Push(TTestStep::Ptt, -1, -1, {TestCommands::Transmit(transmit)});
}

void TTestModeSession::OpenItem(int item)
{
    Push(TTestStep::OpenItem, item, 0, {TestCommands::OpenItem(item)});
}

void TTestModeSession::ReadTuningForPrint()
{
    Push(TTestStep::Print, -1, -1, {TestCommands::ReadTuning()});
}

void TTestModeSession::SelectPage(int item, int page)
{
    Push(TTestStep::SelectPage, item, page, {TestCommands::SelectPage(item, page)});
}

void TTestModeSession::SetValue(int item, int page, int value)
{
    Push(TTestStep::SetValue, item, page, {TestCommands::SetValue(item, page, value)});
}

void TTestModeSession::AlignmentPtt(int item, bool transmit)
{
    // The alignment steps may carry several commands, each sent in turn by the worker.
    Push(TTestStep::AlignmentPtt, item, -1, TestCommands::AlignmentPtt(item, transmit));
}

void TTestModeSession::AlignmentOk(int item)
{
    Push(TTestStep::AlignmentOk, item, -1, TestCommands::AlignmentOk(item));
}

void TTestModeSession::AlignmentCancel(int item, const QByteArray &tuningData)
{
    Push(TTestStep::AlignmentCancel, item, -1, TestCommands::AlignmentCancel(item, tuningData));
}

void TTestModeSession::Close()
{
    m_queue->Close();
}

void TTestModeSession::Cancel()
{
    // Stopping the queue first drops what is queued, so Take returns nothing and no further
    // request starts after the cancel.
    m_queue->Stop();
    m_session->Cancel();
}

bool TTestModeSession::IsRunning() const
{
    return m_session->IsRunning();
}

bool TTestModeSession::Wait(int ms)
{
    return m_session->Wait(ms);
}
