#pragma once

#include "treportdata.h"
#include "ttestcheck.h"
#include "ttestrequest.h"
#include "ttesttiming.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TAppSettings;
class TfTestTx;
class TTestModeSession;
struct TDocument;
struct TLinkResult;

// What the next report of the worker means. The numbers are the window's own state numbers;
// 4 and 7 are steps the worker takes within one request and have no value here.
enum class TTestState {
    Checking = 0,    // the start-up check
    Entering = 1,    // the entry word
    Idle = 2,        // nothing awaited
    OpeningItem = 3, // an adjustment item is being opened
    ItemOpen = 5,    // the item is open; the alignment window follows
    PointValues = 6, // a page change reads the point values
    Printing = 8,    // the printout reads the tuning data
};

// The online test window: puts the radio into its test mode, checks its test channels
// against the program's, switches band width, keys the transmitter, opens an adjustment
// item in the alignment window and prints every stored alignment value. The conversation
// runs on the session's worker from opening to closing; this window only asks and shows.
// It reads the document it is given (test channels, model) and changes nothing in it; it
// talks to the port of the settings it is given and speaks their language.
class TfTestMode : public QDialog
{
    Q_OBJECT
public:
    TfTestMode(const TDocument &doc, const TAppSettings &settings, QWidget *parent = nullptr);
    ~TfTestMode() override;

    const TDocument &Document() const { return m_doc; }
    const TAppSettings &Settings() const { return m_settings; }

    // What the next report of the worker means (dispatch table in the source); the
    // alignment window moves it too, as it asks the worker.
    TTestState State() const { return m_state; }
    void SetState(TTestState state) { m_state = state; }
    // 62 bytes as last read from the radio.
    const QByteArray &TuningData() const { return m_tuningData; }
    // Up to 6 bytes, the last point-value read.
    const QByteArray &PointValues() const { return m_pointValues; }

    // The alignment window sends through this; nothing before the window was shown.
    TTestModeSession *Session() const { return m_session.get(); }
    // The alignment window that is open, if any.
    TfTestTx *TestTx() const;

    // The transmitter as this program last set it, shown by m_pttButton's Tag and the lamps; the
    // alignment window starts from it and keeps it up to date.
    bool Transmitting() const;
    void ShowTransmit(bool transmit);

    void done(int result) override;

    // Tests: quicker waits (nothing restores the real ones), and a printout that goes to
    // `hook` instead of the preview window (empty restores it).
    using TPrintHook = std::function<void(const TMainRow &header, const QVector<TTestRow> &rows)>;
    static void SetTestTiming(std::optional<TTestTiming> timing);
    // The waits in force: the test's, or the real ones.
    static TTestTiming Timing();
    static void SetPrintHook(TPrintHook hook);

signals:
    // PointValues holds a fresh read of (item, page).
    void pointValuesStored(int item, int page);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class TReport { Entered, Checked, ItemOpened, TuningRead, PointValues };
    struct TAnswer {
        TReport Kind;
        TTestCheck Check;
        int Item = -1;
        int Page = -1;
        QByteArray Bytes;
    };
    struct TDispatch {
        std::optional<TTestState> State; // nothing: whatever the state
        TReport Kind;
        void (TfTestMode::*Handle)(const TAnswer &);
    };
    static const TDispatch kDispatch[];

    void BuildControls();
    void BuildLayout();
    void Connect();
    void FillChannels();
    void ShowChannel();
    void ShowSignalling();
    void Open();
    void StartSession();
    void EndSession();
    // m_wideButton, m_narrowButton and m_pttButton: off while the start-up check runs, since what
    // they ask waits for it and the lamps would show what the radio has not been told yet.
    void EnableRadioButtons(bool enabled);

    void Dispatch(const TAnswer &answer);
    void Entered(const TAnswer &);
    void Checked(const TAnswer &answer);
    void ItemOpened(const TAnswer &answer);
    void TuningReadForPrint(const TAnswer &answer);
    void PointValuesRead(const TAnswer &answer);
    void Failed(const TTestFailure &failure);
    void Finished(const TLinkResult &result);
    // Shows the message of `key` unless one was shown already, then closes soon.
    void FailOnce(const char *key, const QString &cause);

    void Wide();
    void Narrow();
    void Ptt();
    void OpenItem();
    void Print();
    void PrintRows();
    void OpenAlignment();

    QComboBox *m_channelBox;
    QLabel *m_rxFrequency;
    QLabel *m_txFrequency;
    QFrame *m_rxLamp;
    QFrame *m_txLamp;
    QComboBox *m_signallingBox;
    QLabel *m_rxSignalling;
    QLabel *m_txSignalling;
    QFrame *m_rxSignallingLamp;
    QFrame *m_txSignallingLamp;
    QListWidget *m_items;
    QPushButton *m_wideButton;
    QFrame *m_wideLamp;
    QPushButton *m_narrowButton;
    QFrame *m_narrowLamp;
    QPushButton *m_pttButton;
    QFrame *m_pttLamp;
    QPushButton *m_alignButton;
    QPushButton *m_closeButton;
    QPushButton *m_printButton;
    QListWidget *m_signallingTexts;
    // Hidden: they carry the printout's captions through translation.
    QLabel *m_testCaption, *m_lowCaption, *m_lowerCaption, *m_centreCaption, *m_higherCaption,
        *m_highCaption, *m_narrowCaption;
    QLabel *m_allCaption, *m_programCaption, *m_modelCaption, *m_bandCaption;

    QTimer *m_closeTimer;
    QTimer *m_openTimer;
    QTimer *m_printTimer;

    const TDocument &m_doc;
    const TAppSettings &m_settings;
    QByteArray m_tuningData;
    QByteArray m_pointValues;
    TTestState m_state = TTestState::Idle;
    std::unique_ptr<TTestModeSession> m_session;
    bool m_opened = false;
    bool m_errorShown = false;
    int m_openItem = -1;
    TMainRow m_printHeader;
    QPointer<TfTestTx> m_testTx;
};
