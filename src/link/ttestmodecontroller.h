#pragma once

#include "tlinkresult.h"
#include "ttestcheck.h"
#include "ttestrequest.h"
#include "ttiming.h"

#include <QByteArray>
#include <QObject>

#include <memory>
#include <optional>

class TTestModeSession;

// What the next report of the worker means. The numbers are the test window's own state
// numbers; 4 and 7 are steps the worker takes within one request and have no value here.
enum class TTestState {
    Checking = 0,    // the start-up check
    Entering = 1,    // the entry word
    Idle = 2,        // nothing awaited
    OpeningItem = 3, // an adjustment item is being opened
    ItemOpen = 5,    // the item is open; the alignment window follows
    PointValues = 6, // a page change reads the point values
    Printing = 8,    // the printout reads the tuning data
};

// Why the test mode ends; the windows tell the user and close.
enum class TTestAlarm {
    Mismatch,  // the radio's test channels are not the program's ("E" has gone out)
    NoAnswer,  // an awaited answer did not come, or the radio did not take a PTT command
    PortError, // the port could not be opened
};

// The test mode as the test window and its alignment window share it: which report of the
// worker is awaited, what the radio last told (tuning data, point values), whether this
// program has keyed the transmitter, and the one alarm per attempt. The windows ask through
// it and follow its signals; neither knows the other. Without a session (before Start, after
// End, or given none) the requests change the state and go nowhere.
class TTestModeController : public QObject
{
    Q_OBJECT
public:
    explicit TTestModeController(TTiming timing, QObject *parent = nullptr);
    ~TTestModeController() override;

    const TTiming &Timing() const { return m_timing; }
    TTestState State() const { return m_state; }
    // 62 bytes as last read from the radio.
    const QByteArray &TuningData() const { return m_tuningData; }
    // Up to 6 bytes, the last point-value read.
    const QByteArray &PointValues() const { return m_pointValues; }
    // The item the radio last opened; -1 before.
    int OpenedItem() const { return m_openedItem; }
    // The transmitter as this program last set it.
    bool Transmitting() const { return m_transmitting; }
    bool InSession() const { return m_session != nullptr; }

    // Takes the session and starts it: the entry word and the start-up check; the radio's
    // buttons wait for the check (radioReady).
    void Start(std::unique_ptr<TTestModeSession> session);
    // Lets what was asked go out, releases a keyed transmitter, sends the closing commands
    // and ends the session. True when the release did not go out: the radio may still be
    // transmitting.
    bool End();

    // The test window.
    void Wide();
    void Narrow();
    // Keys the transmitter or releases it, whichever it is not.
    void TogglePtt();
    // False (nothing asked) for an item that does not exist.
    bool OpenItem(int item);
    void Print();

    // The alignment window of `item`.
    void SelectPage(int item, int page);
    void SetValue(int item, int page, int value);
    void AlignmentPtt(int item, bool transmit);
    void AlignmentOk(int item);
    // Releases a keyed transmitter first, then writes back the tuning data the item opened with.
    void AlignmentCancel(int item);

    // The session's reports; public so that a test can play them without a radio.
    void Entered();
    void Checked(const TTestCheck &check);
    void ItemOpened(int item, const QByteArray &tuningData);
    void TuningRead(const QByteArray &tuningData);
    void PointValuesRead(int item, int page, const QByteArray &values);
    void Failed(const TTestFailure &failure);
    void Finished(const TLinkResult &result);

signals:
    // The wide, narrow and PTT buttons may ask (after the start-up check) or not (while it runs).
    void radioReady(bool ready);
    void transmitChanged(bool transmitting);
    // The tuning data hold the item's values; the alignment window may open.
    void itemReady(int item);
    // The tuning data hold a fresh read for the printout.
    void printReady();
    // PointValues holds a fresh read of (item, page).
    void pointValuesStored(int item, int page);
    // Once per attempt (the mismatch always): the test mode is over. `why` says what the line
    // did, for the message's cause.
    void alarm(TTestAlarm alarm, const TLinkResult &why);

private:
    enum class TReport { Entered, Checked, ItemOpened, TuningRead, PointValues };
    struct TDispatch {
        std::optional<TTestState> State; // nothing: whatever the state
        TReport Kind;
    };
    // Whether `kind` is taken in the present state.
    bool Takes(TReport kind) const;
    void SetTransmit(bool transmit);
    void AlarmOnce(TTestAlarm alarm, const TLinkResult &why);

    TTiming m_timing;
    TTestState m_state = TTestState::Idle;
    QByteArray m_tuningData;
    QByteArray m_pointValues;
    int m_openedItem = -1;
    bool m_transmitting = false;
    bool m_alarmed = false;
    std::unique_ptr<TTestModeSession> m_session;
};
