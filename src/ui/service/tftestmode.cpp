/*
 * Drives the online test dialog. The constructor builds the controls, lays them out and wires
 * them. The first non-spontaneous show translates the window, lists the document's test channels,
 * shows receive state and starts a session on the controller. After that the buttons only ask the
 * controller, and its signals come back to enable the radio buttons, repaint the transmit lamps,
 * raise alarms, or start the short single-shot timers that open the alignment window or print the
 * tuning data. Every close goes through done, which stops the timers, rejects any open alignment
 * window and ends the session.
 */
#include "tftestmode.h"

#include "alignmentreport.h"
#include "alignmentwindow.h"
#include "common/named.h"
#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "indicator.h"
#include "link/linkmessages.h"
#include "link/tdialoglink.h"
#include "print/printdata.h"
#include "tapp.h"
#include "tdocument.h"
#include "testprotocol.h"
#include "ttestmodecontroller.h"
#include "ttestmodesession.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace TP = TestProtocol;

namespace
{

// A function-local static, so one hook is shared by every TfTestMode window. An empty
// std::function tests false, and PrintRows then falls back to the preview.
TfTestMode::TPrintHook &PrintHook()
{
    static TfTestMode::TPrintHook hook;
    return hook;
}

// Receive text, "|", transmit text: item i belongs to signalling number i + 1.
const char *const kSignalling[] = {
    "无|无",
    "无|100HzSw",
    "QT 67.0Hz|QT 67.0Hz",
    "QT 151.4Hz|QT 151.4Hz",
    "QT 250.3Hz|QT 250.3Hz",
    "DQT D023N|DQT D023N",
    "DQT D754I|DQT D754I",
    "DTMF DEC(159D)|DTMF ENC(159D)",
    "无|DTMF 音调9",
};

QLabel *Label(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QLabel(text, parent), name);
}

QLabel *Hidden(QWidget *parent, const char *name, const QString &text)
{
    QLabel *l = Label(parent, name, text);
    l->hide();
    return l;
}

// Auto-default is off so that Enter does not press whichever button has focus. Every button made
// here shares the 110 px minimum width.
QPushButton *Button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = Named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}

// Single-shot: each start fires the slot once after the interval, and starting again before it
// fires restarts the wait.
QTimer *Timer(QObject *parent, const char *name, int ms)
{
    auto *t = Named(new QTimer(parent), name);
    t->setSingleShot(true);
    t->setInterval(ms);
    return t;
}

QHBoxLayout *Row(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    return row;
}

} // namespace

// The order matters. BuildControls creates what BuildLayout places and Connect wires, and it reads
// m_controller's timing, which the initialiser list has already set.
TfTestMode::TfTestMode(const TDocument &doc, QWidget *parent)
    : QDialog(parent), m_doc(doc),
      m_controller(new TTestModeController(TDialogLink::Timing(), this))
{
    setObjectName(QStringLiteral("fTestMode"));
    setWindowTitle(QStringLiteral("在线调试"));
    BuildControls();
    BuildLayout();
    Connect();
}

TfTestMode::~TfTestMode()
{
    // Reached both after done and when the dialog is destroyed without being closed, so EndSession
    // can run twice.
    EndSession();
}

QDialog *TfTestMode::TestTx() const
{
    // m_testTx is a QPointer, so this returns null once the alignment window has been deleted
    // after closing.
    return m_testTx;
}

void TfTestMode::BuildControls()
{
    m_channelBox = Named(new QComboBox(this), "cbNo");
    SetTag(m_channelBox, -2);
    // These are placeholder texts until ShowChannel shows a listed test channel; with no channel
    // listed, they stay.
    m_rxFrequency = Label(this, "laRx", QStringLiteral("470.05000MHZ"));
    m_txFrequency = Label(this, "laTx", QStringLiteral("470.10000MHZ"));
    m_rxLamp = Indicator::Make(this, "aer", Indicator::Lime);
    m_txLamp = Indicator::Make(this, "aet", Indicator::Red);
    // Receive lamps start visible and transmit lamps hidden; ShowTransmit swaps them.
    m_txLamp->hide();
    m_signallingBox = Named(new QComboBox(this), "cbXl");
    SetTag(m_signallingBox, -2);
    // Items read "1" to "9". Item i selects line i of m_signallingTexts, which is filled from
    // kSignalling in the same order.
    for (int i = 1; i <= 9; ++i)
        m_signallingBox->addItem(QString::number(i));
    m_rxSignalling = Label(this, "lbRx", QStringLiteral("无"));
    m_txSignalling = Label(this, "lbTx", QStringLiteral("无"));
    m_rxSignallingLamp = Indicator::Make(this, "ber", Indicator::Lime);
    m_txSignallingLamp = Indicator::Make(this, "bet", Indicator::Red);
    m_txSignallingLamp->hide();

    m_items = Named(new QListWidget(this), "lbValue");
    for (int k = 0; k < TP::ItemCount; ++k)
        m_items->addItem(TP::ItemText(k));
    m_signallingTexts = Named(new QListWidget(this), "lbQT");
    for (const char *pair : kSignalling)
        m_signallingTexts->addItem(QString::fromUtf8(pair));
    // It is kept hidden; ShowSignalling reads the receive/transmit pair for the chosen index from
    // it.
    m_signallingTexts->hide();

    m_wideButton = Button(this, "btnWide", QStringLiteral("宽带(&W)"));
    // Both width lamps are blue, so the visible one tells the width; only the wide one starts
    // visible.
    m_wideLamp = Indicator::Make(this, "eWide", Indicator::Blue);
    m_narrowButton = Button(this, "btnNation", QStringLiteral("窄带(&N)"));
    m_narrowLamp = Indicator::Make(this, "eNawid", Indicator::Blue);
    m_narrowLamp->hide();
    m_pttButton = Button(this, "btnPtt", QStringLiteral("PTT"));
    SetTag(m_pttButton, 0);
    m_pttLamp = Indicator::MakePtt(this, "ePtt");
    m_alignButton = Button(this, "btnTx", QStringLiteral("调谐模式(&T)"));
    // It stays off until an item in m_items is clicked, and OpenItem forwards nothing while it is
    // off.
    m_alignButton->setEnabled(false);
    m_printButton = Button(this, "btnPrint", QStringLiteral("打印(&P)"));
    m_closeButton = Button(this, "btnClose", QStringLiteral("关闭(&C)"));

    m_testCaption = Hidden(this, "lTest", QStringLiteral("测试"));
    m_lowCaption = Hidden(this, "llow", QStringLiteral("低"));
    m_lowerCaption = Hidden(this, "lmlow", QStringLiteral("较低"));
    m_centreCaption = Hidden(this, "lCenter", QStringLiteral("中心"));
    m_higherCaption = Hidden(this, "lmHigh", QStringLiteral("较高"));
    m_highCaption = Hidden(this, "lHigh", QStringLiteral("高"));
    m_narrowCaption = Hidden(this, "lNarr", QStringLiteral("窄带"));
    m_allCaption = Hidden(this, "lAll", QStringLiteral("所有调谐数据"));
    m_programCaption = Hidden(this, "lPro", QStringLiteral("对讲机编程信息"));
    m_modelCaption = Hidden(this, "lMode", QStringLiteral("机型"));
    m_bandCaption = Hidden(this, "lFrq", QStringLiteral("频率"));

    // The three delays come from the controller's test timing, so the controller must already
    // exist here.
    const TTiming::TTest &timing = m_controller->Timing().Test;
    m_closeTimer = Timer(this, "CloseTime", timing.CloseDelay);
    m_openTimer = Timer(this, "TimerTx", timing.OpenDelay);
    m_printTimer = Timer(this, "tePrint", timing.PrintDelay);
}

// Runs with false on opening and then on each transmitChanged. It swaps the visible rx/tx lamps,
// updates the PTT lamp and records the state on the PTT button's tag (1 transmitting, 0
// receiving), which the tag readers rely on.
void TfTestMode::ShowTransmit(bool transmit)
{
    m_rxLamp->setVisible(!transmit);
    m_rxSignallingLamp->setVisible(!transmit);
    m_txLamp->setVisible(transmit);
    m_txSignallingLamp->setVisible(transmit);
    // The labels are found by object name because BuildLayout keeps no pointers to them. findChild
    // searches all descendants, so their group box does not hide them; a missing label gives an
    // empty word.
    const QLabel *rx = findChild<QLabel *>(QStringLiteral("lChRx"));
    const QLabel *tx = findChild<QLabel *>(QStringLiteral("lChTx"));
    Indicator::ShowPtt(m_pttLamp, transmit, m_pttButton->text(), rx ? rx->text() : QString(),
                       tx ? tx->text() : QString());
    SetTag(m_pttButton, transmit ? 1 : 0);
    // The lamps tell by colour and by which of them shows; a screen reader gets their words,
    // as the window shows them in its language.
    const QString rxWord = rx ? rx->text() : QString(), txWord = tx ? tx->text() : QString();
    const std::pair<QFrame *, QString> lamps[] = {{m_rxLamp, rxWord},
                                                  {m_txLamp, txWord},
                                                  {m_rxSignallingLamp, rxWord},
                                                  {m_txSignallingLamp, txWord}};
    for (const auto &[lamp, word] : lamps) {
        // Adding a lamp to a group box's grid reparents it to that group box, so the group title
        // prefixes its name. A lamp outside any group box is named by the word alone.
        const auto *group = qobject_cast<QGroupBox *>(lamp->parentWidget());
        lamp->setAccessibleName(group ? CaptionName(group->title()) + QStringLiteral(": ") + word
                                      : word);
        lamp->setAccessibleDescription(word);
    }
    // Each width lamp is named after its own button's text, so the name follows translation.
    for (const auto &[lamp, button] :
         {std::pair{m_wideLamp, m_wideButton}, std::pair{m_narrowLamp, m_narrowButton}}) {
        lamp->setAccessibleName(CaptionName(button->text()));
        lamp->setAccessibleDescription(CaptionName(button->text()));
    }
}

void TfTestMode::EnableRadioButtons(bool enabled)
{
    for (QPushButton *b : {m_wideButton, m_narrowButton, m_pttButton})
        b->setEnabled(enabled);
}

void TfTestMode::BuildLayout()
{
    // Each row holds a label, a frequency and a lamp. Column 1 stretches, so spare width goes to
    // the frequency and the lamps stay at the right edge.
    auto *channel = Named(new QGroupBox(QStringLiteral("测试信道"), this), "gbChannel");
    auto *cg = new QGridLayout(channel);
    cg->addWidget(Label(channel, "lNo", QStringLiteral("信道编号")), 0, 0);
    cg->addWidget(m_channelBox, 0, 1, 1, 2);
    cg->addWidget(Label(channel, "lChRx", QStringLiteral("接收")), 1, 0);
    cg->addWidget(m_rxFrequency, 1, 1);
    cg->addWidget(m_rxLamp, 1, 2);
    cg->addWidget(Label(channel, "lChTx", QStringLiteral("发射")), 2, 0);
    cg->addWidget(m_txFrequency, 2, 1);
    cg->addWidget(m_txLamp, 2, 2);
    cg->setColumnStretch(1, 1);

    auto *signalling = Named(new QGroupBox(QStringLiteral("测试信令"), this), "gbSignal");
    auto *sg = new QGridLayout(signalling);
    sg->addWidget(Label(signalling, "lXl", QStringLiteral("信令")), 0, 0);
    sg->addWidget(m_signallingBox, 0, 1, 1, 2);
    sg->addWidget(Label(signalling, "lSgRx", QStringLiteral("接收")), 1, 0);
    sg->addWidget(m_rxSignalling, 1, 1);
    sg->addWidget(m_rxSignallingLamp, 1, 2);
    sg->addWidget(Label(signalling, "lSgTx", QStringLiteral("发射")), 2, 0);
    sg->addWidget(m_txSignalling, 2, 1);
    sg->addWidget(m_txSignallingLamp, 2, 2);
    sg->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(channel);
    left->addWidget(signalling);
    left->addStretch(1);

    // All fifteen items at a glance: the technician picks from the whole list.
    m_items->setMinimumWidth(170);
    // Makes room for every row at once: row height times item count, plus both frames and 4 px.
    // For example, 15 rows of 18 px with a 1 px frame give 15 × 18 + 2 + 4 = 276.
    m_items->setMinimumHeight(m_items->sizeHintForRow(0) * m_items->count() +
                              2 * m_items->frameWidth() + 4);

    auto *buttons = new QVBoxLayout;
    buttons->addLayout(Row({m_wideButton, m_wideLamp}));
    buttons->addLayout(Row({m_narrowButton, m_narrowLamp}));
    buttons->addLayout(Row({m_pttButton, m_pttLamp}));
    buttons->addSpacing(12);
    buttons->addWidget(m_alignButton);
    buttons->addWidget(m_printButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    // The lamps keep their place when hidden, so the buttons do not jump.
    for (QFrame *lamp : {m_wideLamp, m_narrowLamp, m_pttLamp, m_rxLamp, m_txLamp,
                         m_rxSignallingLamp, m_txSignallingLamp}) {
        QSizePolicy p = lamp->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        lamp->setSizePolicy(p);
    }

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(m_items, 2);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and the
    // minimum sizes above decide its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Several flows take two steps. itemReady and printReady only start single-shot timers, whose
// timeouts run OpenAlignment and PrintRows. Likewise, the close button and alarms close the dialog
// only when m_closeTimer fires.
void TfTestMode::Connect()
{
    connect(m_channelBox, &QComboBox::currentIndexChanged, this, &TfTestMode::ShowChannel);
    connect(m_signallingBox, &QComboBox::currentIndexChanged, this, &TfTestMode::ShowSignalling);
    // A single click only enables the align button; a double click also opens the item at once.
    connect(m_items, &QListWidget::itemClicked, this, [this] { m_alignButton->setEnabled(true); });
    connect(m_items, &QListWidget::itemDoubleClicked, this, [this] {
        m_alignButton->setEnabled(true);
        OpenItem();
    });
    connect(m_wideButton, &QPushButton::clicked, this, &TfTestMode::Wide);
    connect(m_narrowButton, &QPushButton::clicked, this, &TfTestMode::Narrow);
    connect(m_pttButton, &QPushButton::clicked, this, &TfTestMode::Ptt);
    connect(m_alignButton, &QPushButton::clicked, this, &TfTestMode::OpenItem);
    connect(m_printButton, &QPushButton::clicked, this, &TfTestMode::Print);
    connect(m_closeButton, &QPushButton::clicked, m_closeTimer, qOverload<>(&QTimer::start));
    connect(m_closeTimer, &QTimer::timeout, this, &QDialog::reject);
    connect(m_openTimer, &QTimer::timeout, this, &TfTestMode::OpenAlignment);
    connect(m_printTimer, &QTimer::timeout, this, &TfTestMode::PrintRows);

    connect(m_controller, &TTestModeController::radioReady, this, &TfTestMode::EnableRadioButtons);
    connect(m_controller, &TTestModeController::transmitChanged, this, &TfTestMode::ShowTransmit);
    connect(m_controller, &TTestModeController::itemReady, m_openTimer,
            qOverload<>(&QTimer::start));
    connect(m_controller, &TTestModeController::printReady, m_printTimer,
            qOverload<>(&QTimer::start));
    connect(m_controller, &TTestModeController::alarm, this, &TfTestMode::Alarm);
}

// This replaces the hook shared by all windows, including any already open.
void TfTestMode::SetPrintHook(TPrintHook hook)
{
    PrintHook() = std::move(hook);
}

// ---- opening

void TfTestMode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring from minimised, and
    // m_opened blocks repeats, so Open and its session start run once per dialog.
    if (event->spontaneous() || m_opened) return;
    m_opened = true;
    Open();
}

void TfTestMode::Open()
{
    // Translation runs first so that ShowTransmit below reads the translated receive/transmit
    // words for the accessible names.
    TranslateOnShow(this, m_doc.All, false);
    FillChannels();
    // Setting the index that is already current emits no change, so ShowSignalling is called
    // directly.
    m_signallingBox->setCurrentIndex(0);
    ShowSignalling();
    // Every opening starts in receive: nothing has keyed the radio in this test mode yet.
    ShowTransmit(false);
    StartSession();
}

// Only channels whose receive frequency is set are listed, each under its own number, so position
// and number differ when there are gaps. With channels 1 and 3 set, the box holds "1" and "3", and
// index 1 is channel 3.
void TfTestMode::FillChannels()
{
    const TTestFre &tf = m_doc.Settings.TestFre;
    // clear() emits currentIndexChanged with empty text, which ShowChannel rejects.
    m_channelBox->clear();
    for (int n = 1; n <= TTestFre::Count; ++n)
        if (!tf.RxFrequency[std::size_t(n - 1)].isEmpty())
            m_channelBox->addItem(QString::number(n));
    // With no channel set, the box stays empty and the frequency labels keep their earlier text.
    if (m_channelBox->count() > 0) {
        m_channelBox->setCurrentIndex(0);
        ShowChannel();
    }
}

void TfTestMode::ShowChannel()
{
    bool ok = false;
    // The number is parsed from the item text rather than taken from the index, because of the
    // gaps above. The range check keeps n - 1 inside the frequency arrays.
    const int n = m_channelBox->currentText().toInt(&ok);
    if (!ok || n < 1 || n > TTestFre::Count) return;
    const TTestFre &tf = m_doc.Settings.TestFre;
    m_rxFrequency->setText(tf.RxFrequency[std::size_t(n - 1)] + QStringLiteral("MHz"));
    m_txFrequency->setText(tf.TxFrequency[std::size_t(n - 1)] + QStringLiteral("MHz"));
}

void TfTestMode::ShowSignalling()
{
    // item() returns null for index -1 or past the list end, and then both signalling labels keep
    // their text.
    const QListWidgetItem *item = m_signallingTexts->item(m_signallingBox->currentIndex());
    if (!item) return;
    const QString pair = item->text();
    // For example, "QT 67.0Hz|QT 67.0Hz" splits at the bar into receive and transmit "QT 67.0Hz".
    // A text without a bar goes whole to receive and leaves transmit empty.
    const int bar = pair.indexOf(QLatin1Char('|'));
    m_rxSignalling->setText(bar < 0 ? pair : pair.left(bar));
    m_txSignalling->setText(bar < 0 ? QString() : pair.mid(bar + 1));
}

void TfTestMode::StartSession()
{
    // The session is given a transport for the document's port, the test frequencies and the
    // controller's timing, and the unique_ptr hands its ownership to the controller.
    m_controller->Start(
        std::make_unique<TTestModeSession>(TDialogLink::TransportFactory(m_doc.All.ComPort),
                                           m_doc.Settings.TestFre, m_controller->Timing()));
}

// ---- the end of the test mode

void TfTestMode::Alarm(TTestAlarm alarm, const TLinkResult &why)
{
    // A mismatch shows the TestError message. PortError and every other alarm name the link
    // failure with its cause for the document's port. In each case the window then closes once
    // CloseDelay has passed.
    if (alarm == TTestAlarm::Mismatch) {
        ShowMsg(App().Lang.Confirmation, MessageText(QStringLiteral("TestError")), MsgInfo);
    } else {
        const QLatin1String key(alarm == TTestAlarm::PortError ? "LPortError" : "ComError");
        ShowMsg(App().Lang.Confirmation,
                MessageText(TLinkMessage{key, MsgInfo, FailureCause(why, m_doc.All.ComPort)}),
                MsgInfo);
    }
    m_closeTimer->start();
}

// ---- buttons

void TfTestMode::Wide()
{
    // The width lamps switch before the controller is asked, so they show the width requested.
    m_wideLamp->show();
    m_narrowLamp->hide();
    m_controller->Wide();
}

void TfTestMode::Narrow()
{
    m_wideLamp->hide();
    m_narrowLamp->show();
    m_controller->Narrow();
}

void TfTestMode::Ptt()
{
    // The lamps are not painted here; they change when the controller emits transmitChanged.
    m_controller->TogglePtt();
}

void TfTestMode::OpenItem()
{
    // Both the double-click handler and the align button land here; the guard drops calls while
    // the button is off, and currentRow is the highlighted item.
    if (m_alignButton->isEnabled()) m_controller->OpenItem(m_items->currentRow());
}

void TfTestMode::Print()
{
    // The header is built now and kept, because the rows are printed later, when printReady starts
    // m_printTimer and PrintRows runs.
    m_printHeader = MakeReportHeader(
        m_doc.All.AppTitle + QLatin1Char(' ') + m_programCaption->text(), m_modelCaption->text(),
        m_doc.All.ModelName, m_bandCaption->text(), m_doc.All.BandText);
    m_controller->Print();
}

void TfTestMode::PrintRows()
{
    TAlignmentCaptions captions;
    captions.All = m_allCaption->text();
    // The column captions, in the order test, low, lower, centre, higher, high, narrow, come from
    // the hidden labels.
    captions.Columns = {m_testCaption->text(),   m_lowCaption->text(),    m_lowerCaption->text(),
                        m_centreCaption->text(), m_higherCaption->text(), m_highCaption->text(),
                        m_narrowCaption->text()};
    // Item captions are read from m_items, so the printout uses the same item texts the list
    // shows.
    for (int k = 0; k < m_items->count(); ++k)
        captions.Items << m_items->item(k)->text();
    const QVector<TTestRow> rows = AlignmentReportRows(m_controller->TuningData(), captions);
    if (PrintHook())
        PrintHook()(m_printHeader, rows);
    else
        PrintTestReport(this, m_doc.All, true, m_printHeader, rows);
}

void TfTestMode::OpenAlignment()
{
    // Runs when m_openTimer fires after itemReady. A negative OpenedItem means no item is open,
    // and an existing window blocks a second one.
    const int item = m_controller->OpenedItem();
    if (item < 0 || m_testTx) return;
    // The window receives the current channel's frequency texts for its first page, with this
    // dialog as parent.
    QDialog *tx = NewAlignmentWindow(*m_controller, m_doc, item, m_items->item(item)->text(),
                                     m_rxFrequency->text(), m_txFrequency->text(), this);
    m_testTx = tx;
    // The window is deleted once it finishes, and m_testTx, a QPointer, then reads null, so the
    // next item can open a fresh window.
    connect(tx, &QDialog::finished, tx, &QObject::deleteLater);
    // open() shows it window-modal and returns at once, unlike exec().
    tx->open();
}

// ---- closing

void TfTestMode::done(int result)
{
    // Stopping the timers first keeps a pending close, open or print from firing into a dialog
    // that is closing.
    m_closeTimer->stop();
    m_openTimer->stop();
    m_printTimer->stop();
    // Rejecting runs the alignment window's own done, which, unless it was closed with Ok, asks
    // the controller to cancel the item before the session ends below.
    if (m_testTx && m_testTx->isVisible()) m_testTx->reject();
    EndSession();
    QDialog::done(result);
}

void TfTestMode::EndSession()
{
    // The release did not go out: the radio may still be transmitting.
    if (m_controller->End())
        ShowMsg(App().Lang.Confirmation, MessageText(QStringLiteral("ComError")), MsgInfo);
}
