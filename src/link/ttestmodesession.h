#pragma once

#include "tlinkresult.h"
#include "ttestcheck.h"
#include "ttestrequest.h"
#include "ttiming.h"
#include "ttransport.h"

#include <QObject>

#include <atomic>
#include <memory>

class TLinkSession;
class TTestFre;
class TTestQueue;

// The radio's test mode for the lifetime of the test window and its alignment windows. One
// worker thread owns the transport from Start until the window closes: the port stays open
// between button presses, as the radio expects, and a serial port must stay in the thread
// that opened it. The worker enters test mode, runs the start-up check, then carries out
// the requests below one at a time in the order given (a request made while the check runs
// waits for it). Every wait has a deadline (TTiming::Test.Answer). All signals are emitted
// on the thread the session lives in, never on the worker.
class TTestModeSession : public QObject
{
    Q_OBJECT
public:
    // `testFre` is what the start-up check compares the radio's test channels with.
    TTestModeSession(TTransportFactory factory, const TTestFre &testFre,
                     TTiming timing = TTiming::RealLine(), QObject *parent = nullptr);
    // Ends as Finish does.
    ~TTestModeSession() override;

    // Opens the port, sends the entry word and runs the start-up check. Once per session.
    void Start();

    // The test window.
    void Wide();
    void Narrow();
    void Ptt(bool transmit);
    // btnTx: reads the tuning data, acknowledges it and opens the item's test position;
    // itemOpened follows when the radio acknowledged both.
    void OpenItem(int item);
    // btnPrint: reads the tuning data (tuningRead) and acknowledges it.
    void ReadTuningForPrint();

    // The alignment window of `item`.
    void SelectPage(int item, int page); // pointValuesRead follows
    void SetValue(int item, int page, int value);
    void AlignmentPtt(int item, bool transmit);
    void AlignmentOk(int item);
    // Writes back `tuningData`, the bytes itemOpened brought.
    void AlignmentCancel(int item, const QByteArray &tuningData);

    // The window closes: a pending answer is given up, the commands asked for before still go
    // out (reads are dropped), then the closing commands, and the worker ends (finished).
    void Close();
    // Ends the worker at once, without the closing commands.
    void Cancel();
    // Closes, waits at most CloseWait for the closing commands to go out, then cancels and
    // waits for the worker. True when the radio may still be transmitting: a key-up went
    // out and no release after it.
    bool Finish();
    // Whether the radio may be transmitting now (see Finish).
    bool Keyed() const;
    bool IsRunning() const;
    // Waits for the worker; true when it has ended. For callers without an event loop.
    bool Wait(int ms);

signals:
    // The radio acknowledged the entry word; the start-up check runs.
    void entered();
    void checked(const TTestCheck &check);
    void itemOpened(int item, const QByteArray &tuningData);
    void tuningRead(const QByteArray &tuningData);
    void pointValuesRead(int item, int page, const QByteArray &values);
    void failed(const TTestFailure &failure);
    // Once, last: the port is closed. PortError when it could not be opened, Cancelled after
    // Cancel, Success when the closing commands went out.
    void finished(const TLinkResult &result);

private:
    void Push(TTestStep step, int item, int page, const QList<QByteArray> &commands);
    template <typename F> void Post(F &&emitter);

    TTiming m_timing;
    std::shared_ptr<TTestQueue> m_queue;
    std::shared_ptr<std::atomic<bool>> m_keyed;
    std::unique_ptr<TLinkSession> m_session;
};
