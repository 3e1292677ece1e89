#pragma once

#include "treportdata.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TTestModeController;
struct TDocument;
struct TLinkResult;
enum class TTestAlarm;

// The online test window: puts the radio into its test mode, checks its test channels
// against the program's, switches band width, keys the transmitter, opens an adjustment
// item in the alignment window and prints every stored alignment value. The conversation
// runs on the session's worker from opening to closing; this window only asks and shows.
// It reads the document it is given (test channels, port, model) and changes nothing in it.
class TfTestMode : public QDialog
{
    Q_OBJECT
public:
    explicit TfTestMode(const TDocument &doc, QWidget *parent = nullptr);
    ~TfTestMode() override;

    const TDocument &Document() const { return m_doc; }
    // The test mode the alignment window shares; its waits are TDialogLink::Timing().
    TTestModeController &Controller() const { return *m_controller; }
    // The alignment window that is open, if any.
    QDialog *TestTx() const;

    void done(int result) override;

    // Tests: a printout that goes to `hook` instead of the preview window (empty restores it).
    using TPrintHook = std::function<void(const TMainRow &header, const QVector<TTestRow> &rows)>;
    static void SetPrintHook(TPrintHook hook);

protected:
    void showEvent(QShowEvent *event) override;

private:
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

    void ShowTransmit(bool transmit);
    // Tells why the test mode is over, then closes soon.
    void Alarm(TTestAlarm alarm, const TLinkResult &why);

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
    TTestModeController *m_controller;
    bool m_opened = false;
    TMainRow m_printHeader;
    QPointer<QDialog> m_testTx;
};
