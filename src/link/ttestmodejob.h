#pragma once

#include "tlinkjob.h"
#include "ttestcheck.h"
#include "ttestfre.h"
#include "ttestrequest.h"
#include "ttiming.h"

#include <atomic>
#include <functional>
#include <memory>

class TTestLink;
class TTestQueue;

// Where the worker reports; called on the worker thread.
struct TTestEvents {
    std::function<void()> Entered;
    std::function<void(const TTestCheck &)> Checked;
    std::function<void(int item, const QByteArray &tuningData)> ItemOpened;
    std::function<void(const QByteArray &tuningData)> TuningRead;
    std::function<void(int item, int page, const QByteArray &values)> PointValuesRead;
    std::function<void(const TTestFailure &)> Failed;
};

// The test mode for as long as the test window is open: the entry word, the start-up check,
// then the window's requests one at a time until it closes, then the closing commands. A
// transmitter keyed by a request is released before them.
class TTestModeJob : public TLinkJob
{
public:
    // `keyed` tells the caller, at any time, whether the radio may be transmitting: set as
    // soon as a key-up command is sent, cleared only once a release went out.
    // Its waits are the session's (TTiming::Test).
    TTestModeJob(const TTestFre &expected, std::shared_ptr<TTestQueue> queue, TTestEvents events,
                 std::shared_ptr<std::atomic<bool>> keyed = nullptr);
    void Run(TLinkContext &context, TLinkResult &result) override;

private:
    bool Enter(TTestLink &link);
    void Check(TTestLink &link);
    void Perform(TTestLink &link, const TTestRequest &request);
    void SendAll(TTestLink &link, const TTestRequest &request);
    void OpenItem(TTestLink &link, const TTestRequest &request);
    void Print(TTestLink &link, const TTestRequest &request);
    void SelectPage(TTestLink &link, const TTestRequest &request);
    void CloseRadio(TTestLink &link, TLinkResult &result);
    // Sends `command`, following the transmitter with the key-up and release commands.
    TLinkOutcome SendTracked(TTestLink &link, const QByteArray &command);
    // Reports a failed step unless it was cancelled; false for any outcome but Success.
    bool Report(const TTestRequest &request, TLinkOutcome outcome, bool teOut, TTestLink &link);

    TTestFre m_expected;
    TTiming::TTest m_timing{}; // the session's, from the start of Run
    std::shared_ptr<TTestQueue> m_queue;
    TTestEvents m_events;
    std::shared_ptr<std::atomic<bool>> m_keyed;
};
