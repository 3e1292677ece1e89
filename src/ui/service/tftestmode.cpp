#include "tftestmode.h"

#include "alignmentreport.h"
#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "indicator.h"
#include "link/linkmessages.h"
#include "link/tdialoglink.h"
#include "print/printdata.h"
#include "tapp.h"
#include "testprotocol.h"
#include "tftesttx.h"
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

std::optional<TTestTiming> &TimingOverride()
{
    static std::optional<TTestTiming> timing;
    return timing;
}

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

template <class T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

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

QPushButton *Button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = Named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}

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

// Which report of the worker is taken in which state. A report the window no longer waits
// for (another button was pressed meanwhile) is dropped. The entry and the start-up check
// are taken whatever was pressed in between: a rejected radio must close the window.
const TfTestMode::TDispatch TfTestMode::kDispatch[] = {
    {std::nullopt, TReport::Entered, &TfTestMode::Entered},
    {std::nullopt, TReport::Checked, &TfTestMode::Checked},
    {TTestState::OpeningItem, TReport::ItemOpened, &TfTestMode::ItemOpened},
    {TTestState::PointValues, TReport::PointValues, &TfTestMode::PointValuesRead},
    {TTestState::Printing, TReport::TuningRead, &TfTestMode::TuningReadForPrint},
};

TfTestMode::TfTestMode(QWidget *parent)
    : QDialog(parent), TuningData(TP::TuningDataLength, '\0'), PointValues(6, '\0')
{
    setObjectName(QStringLiteral("fTestMode"));
    setWindowTitle(QStringLiteral("在线调试"));
    BuildControls();
    BuildLayout();
    Connect();
}

TfTestMode::~TfTestMode()
{
    EndSession();
}

TfTestTx *TfTestMode::TestTx() const
{
    return m_testTx;
}

void TfTestMode::BuildControls()
{
    cbNo = Named(new QComboBox(this), "cbNo");
    SetTag(cbNo, -2);
    laRx = Label(this, "laRx", QStringLiteral("470.05000MHZ"));
    laTx = Label(this, "laTx", QStringLiteral("470.10000MHZ"));
    aer = Indicator::Make(this, "aer", Indicator::Lime);
    aet = Indicator::Make(this, "aet", Indicator::Red);
    aet->hide();
    cbXl = Named(new QComboBox(this), "cbXl");
    SetTag(cbXl, -2);
    for (int i = 1; i <= 9; ++i)
        cbXl->addItem(QString::number(i));
    lbRx = Label(this, "lbRx", QStringLiteral("无"));
    lbTx = Label(this, "lbTx", QStringLiteral("无"));
    ber = Indicator::Make(this, "ber", Indicator::Lime);
    bet = Indicator::Make(this, "bet", Indicator::Red);
    bet->hide();

    lbValue = Named(new QListWidget(this), "lbValue");
    for (int k = 0; k < TP::ItemCount; ++k)
        lbValue->addItem(TP::ItemText(k));
    lbQT = Named(new QListWidget(this), "lbQT");
    for (const char *pair : kSignalling)
        lbQT->addItem(QString::fromUtf8(pair));
    lbQT->hide();

    btnWide = Button(this, "btnWide", QStringLiteral("宽带(&W)"));
    eWide = Indicator::Make(this, "eWide", Indicator::Blue);
    btnNation = Button(this, "btnNation", QStringLiteral("窄带(&N)"));
    eNawid = Indicator::Make(this, "eNawid", Indicator::Blue);
    eNawid->hide();
    btnPtt = Button(this, "btnPtt", QStringLiteral("PTT"));
    SetTag(btnPtt, 0);
    ePtt = Indicator::MakePtt(this, "ePtt");
    btnTx = Button(this, "btnTx", QStringLiteral("调谐模式(&T)"));
    btnTx->setEnabled(false);
    btnPrint = Button(this, "btnPrint", QStringLiteral("打印(&P)"));
    btnClose = Button(this, "btnClose", QStringLiteral("关闭(&C)"));

    lTest = Hidden(this, "lTest", QStringLiteral("测试"));
    llow = Hidden(this, "llow", QStringLiteral("低"));
    lmlow = Hidden(this, "lmlow", QStringLiteral("较低"));
    lCenter = Hidden(this, "lCenter", QStringLiteral("中心"));
    lmHigh = Hidden(this, "lmHigh", QStringLiteral("较高"));
    lHigh = Hidden(this, "lHigh", QStringLiteral("高"));
    lNarr = Hidden(this, "lNarr", QStringLiteral("窄带"));
    lAll = Hidden(this, "lAll", QStringLiteral("所有调谐数据"));
    lPro = Hidden(this, "lPro", QStringLiteral("对讲机编程信息"));
    lMode = Hidden(this, "lMode", QStringLiteral("机型"));
    lFrq = Hidden(this, "lFrq", QStringLiteral("频率"));

    const TTestTiming timing = Timing();
    CloseTime = Timer(this, "CloseTime", timing.CloseDelay);
    TimerTx = Timer(this, "TimerTx", timing.OpenDelay);
    tePrint = Timer(this, "tePrint", timing.PrintDelay);
}

bool TfTestMode::Transmitting() const
{
    return Tag(btnPtt) == 1;
}

void TfTestMode::ShowTransmit(bool transmit)
{
    aer->setVisible(!transmit);
    ber->setVisible(!transmit);
    aet->setVisible(transmit);
    bet->setVisible(transmit);
    const QLabel *rx = findChild<QLabel *>(QStringLiteral("lChRx"));
    const QLabel *tx = findChild<QLabel *>(QStringLiteral("lChTx"));
    Indicator::ShowPtt(ePtt, transmit, btnPtt->text(), rx ? rx->text() : QString(),
                       tx ? tx->text() : QString());
    SetTag(btnPtt, transmit ? 1 : 0);
}

void TfTestMode::EnableRadioButtons(bool enabled)
{
    for (QPushButton *b : {btnWide, btnNation, btnPtt})
        b->setEnabled(enabled);
}

void TfTestMode::BuildLayout()
{
    auto *channel = Named(new QGroupBox(QStringLiteral("测试信道"), this), "gbChannel");
    auto *cg = new QGridLayout(channel);
    cg->addWidget(Label(channel, "lNo", QStringLiteral("信道编号")), 0, 0);
    cg->addWidget(cbNo, 0, 1, 1, 2);
    cg->addWidget(Label(channel, "lChRx", QStringLiteral("接收")), 1, 0);
    cg->addWidget(laRx, 1, 1);
    cg->addWidget(aer, 1, 2);
    cg->addWidget(Label(channel, "lChTx", QStringLiteral("发射")), 2, 0);
    cg->addWidget(laTx, 2, 1);
    cg->addWidget(aet, 2, 2);
    cg->setColumnStretch(1, 1);

    auto *signalling = Named(new QGroupBox(QStringLiteral("测试信令"), this), "gbSignal");
    auto *sg = new QGridLayout(signalling);
    sg->addWidget(Label(signalling, "lXl", QStringLiteral("信令")), 0, 0);
    sg->addWidget(cbXl, 0, 1, 1, 2);
    sg->addWidget(Label(signalling, "lSgRx", QStringLiteral("接收")), 1, 0);
    sg->addWidget(lbRx, 1, 1);
    sg->addWidget(ber, 1, 2);
    sg->addWidget(Label(signalling, "lSgTx", QStringLiteral("发射")), 2, 0);
    sg->addWidget(lbTx, 2, 1);
    sg->addWidget(bet, 2, 2);
    sg->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(channel);
    left->addWidget(signalling);
    left->addStretch(1);

    // All fifteen items at a glance: the technician picks from the whole list.
    lbValue->setMinimumWidth(170);
    lbValue->setMinimumHeight(lbValue->sizeHintForRow(0) * lbValue->count() +
                              2 * lbValue->frameWidth() + 4);

    auto *buttons = new QVBoxLayout;
    buttons->addLayout(Row({btnWide, eWide}));
    buttons->addLayout(Row({btnNation, eNawid}));
    buttons->addLayout(Row({btnPtt, ePtt}));
    buttons->addSpacing(12);
    buttons->addWidget(btnTx);
    buttons->addWidget(btnPrint);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    // The lamps keep their place when hidden, so the buttons do not jump.
    for (QFrame *lamp : {eWide, eNawid, ePtt, aer, aet, ber, bet}) {
        QSizePolicy p = lamp->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        lamp->setSizePolicy(p);
    }

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(lbValue, 2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfTestMode::Connect()
{
    connect(cbNo, &QComboBox::currentIndexChanged, this, &TfTestMode::ShowChannel);
    connect(cbXl, &QComboBox::currentIndexChanged, this, &TfTestMode::ShowSignalling);
    connect(lbValue, &QListWidget::itemClicked, this, [this] { btnTx->setEnabled(true); });
    connect(lbValue, &QListWidget::itemDoubleClicked, this, [this] {
        btnTx->setEnabled(true);
        OpenItem();
    });
    connect(btnWide, &QPushButton::clicked, this, &TfTestMode::Wide);
    connect(btnNation, &QPushButton::clicked, this, &TfTestMode::Narrow);
    connect(btnPtt, &QPushButton::clicked, this, &TfTestMode::Ptt);
    connect(btnTx, &QPushButton::clicked, this, &TfTestMode::OpenItem);
    connect(btnPrint, &QPushButton::clicked, this, &TfTestMode::Print);
    connect(btnClose, &QPushButton::clicked, CloseTime, qOverload<>(&QTimer::start));
    connect(CloseTime, &QTimer::timeout, this, &QDialog::reject);
    connect(TimerTx, &QTimer::timeout, this, &TfTestMode::OpenAlignment);
    connect(tePrint, &QTimer::timeout, this, &TfTestMode::PrintRows);
}

void TfTestMode::SetTestTiming(std::optional<TTestTiming> timing)
{
    TimingOverride() = timing;
}

TTestTiming TfTestMode::Timing()
{
    return TimingOverride().value_or(TTestTiming::RealLine());
}

void TfTestMode::SetPrintHook(TPrintHook hook)
{
    PrintHook() = std::move(hook);
}

// ---- opening

void TfTestMode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_opened) return;
    m_opened = true;
    Open();
}

void TfTestMode::Open()
{
    ReadLength = 0;
    TranslateOnShow(this, false);
    FillChannels();
    cbXl->setCurrentIndex(0);
    ShowSignalling();
    // Every opening starts in receive: nothing has keyed the radio in this test mode yet.
    ShowTransmit(false);
    StartSession();
}

void TfTestMode::FillChannels()
{
    const TTestFre &tf = App().Doc.Settings.TestFre;
    cbNo->clear();
    for (int n = 1; n <= TTestFre::Count; ++n)
        if (!tf.RxFrequency[std::size_t(n - 1)].isEmpty()) cbNo->addItem(QString::number(n));
    if (cbNo->count() > 0) {
        cbNo->setCurrentIndex(0);
        ShowChannel();
    }
}

void TfTestMode::ShowChannel()
{
    bool ok = false;
    const int n = cbNo->currentText().toInt(&ok);
    if (!ok || n < 1 || n > TTestFre::Count) return;
    const TTestFre &tf = App().Doc.Settings.TestFre;
    laRx->setText(tf.RxFrequency[std::size_t(n - 1)] + QStringLiteral("MHz"));
    laTx->setText(tf.TxFrequency[std::size_t(n - 1)] + QStringLiteral("MHz"));
}

void TfTestMode::ShowSignalling()
{
    const QListWidgetItem *item = lbQT->item(cbXl->currentIndex());
    if (!item) return;
    const QString pair = item->text();
    const int bar = pair.indexOf(QLatin1Char('|'));
    lbRx->setText(bar < 0 ? pair : pair.left(bar));
    lbTx->setText(bar < 0 ? QString() : pair.mid(bar + 1));
}

void TfTestMode::StartSession()
{
    // The worker opens the port, pauses, sends the entry word and runs the start-up check;
    // its reports come back queued to this thread.
    m_session = std::make_unique<TTestModeSession>(
        TDialogLink::TransportFactory(App().Doc.All.ComPort), App().Doc.Settings.TestFre,
        TDialogLink::Timing(), Timing());
    TTestModeSession *s = m_session.get();
    connect(s, &TTestModeSession::entered, this, [this] {
        Dispatch({TReport::Entered, {}, -1, -1, {}});
    });
    connect(s, &TTestModeSession::checked, this, [this](const TTestCheck &c) {
        Dispatch({TReport::Checked, c, -1, -1, {}});
    });
    connect(s, &TTestModeSession::itemOpened, this, [this](int item, const QByteArray &t) {
        Dispatch({TReport::ItemOpened, {}, item, 0, t});
    });
    connect(s, &TTestModeSession::tuningRead, this, [this](const QByteArray &t) {
        Dispatch({TReport::TuningRead, {}, -1, -1, t});
    });
    connect(s, &TTestModeSession::pointValuesRead, this,
            [this](int item, int page, const QByteArray &v) {
                Dispatch({TReport::PointValues, {}, item, page, v});
            });
    connect(s, &TTestModeSession::failed, this, &TfTestMode::Failed);
    connect(s, &TTestModeSession::finished, this, &TfTestMode::Finished);
    m_state = TTestState::Entering;
    EnableRadioButtons(false);
    s->Start();
}

// ---- the worker's reports

void TfTestMode::Dispatch(const TAnswer &answer)
{
    for (const TDispatch &d : kDispatch)
        if (d.Kind == answer.Kind && (!d.State || *d.State == m_state))
            return (this->*d.Handle)(answer);
}

void TfTestMode::Entered(const TAnswer &)
{
    m_errorShown = false;
    if (m_state == TTestState::Entering) m_state = TTestState::Checking;
}

void TfTestMode::Checked(const TAnswer &answer)
{
    if (m_state == TTestState::Checking) m_state = TTestState::Idle;
    if (answer.Check.Verdict != TTestVerdict::Mismatch) {
        EnableRadioButtons(true);
        return;
    }
    // The worker has sent "E" already; the closing commands follow when the window closes.
    // One message per attempt: a time-out of a request still queued stays quiet.
    m_errorShown = true;
    ShowMsg(App().Lang.Confirmation, MessageText(QStringLiteral("TestError")), MsgInfo);
    CloseTime->start();
}

void TfTestMode::ItemOpened(const TAnswer &answer)
{
    TuningData = answer.Bytes;
    m_openItem = answer.Item;
    m_state = TTestState::ItemOpen;
    TimerTx->start();
}

void TfTestMode::TuningReadForPrint(const TAnswer &answer)
{
    TuningData = answer.Bytes;
    m_state = TTestState::Idle;
    tePrint->start();
}

void TfTestMode::PointValuesRead(const TAnswer &answer)
{
    PointValues = answer.Bytes;
    m_state = TTestState::Idle;
    emit pointValuesStored(answer.Item, answer.Page);
}

void TfTestMode::Failed(const TTestFailure &failure)
{
    // A silent radio is told so; one that answered something else needs no cause.
    TLinkResult why;
    why.Outcome = failure.TeOut ? TLinkOutcome::Timeout : TLinkOutcome::AckRefused;
    const QString cause = FailureCause(why, App().Doc.All.ComPort);
    // The radio did not take a PTT command: show what it may be doing, and say so.
    if (failure.Step == TTestStep::Ptt || failure.Step == TTestStep::AlignmentPtt) {
        if (m_session) ShowTransmit(m_session->Keyed());
        FailOnce("ComError", cause);
        return;
    }
    // Only the waits the answer time-out watches end the test mode; a missing acknowledge
    // elsewhere leaves the window as it is.
    if (failure.TeOut) FailOnce("ComError", cause);
}

void TfTestMode::Finished(const TLinkResult &result)
{
    if (result.Outcome == TLinkOutcome::PortError)
        FailOnce("LPortError", FailureCause(result, App().Doc.All.ComPort));
}

void TfTestMode::FailOnce(const char *key, const QString &cause)
{
    if (m_errorShown) return;
    m_errorShown = true;
    ShowMsg(App().Lang.Confirmation, MessageText(TLinkMessage{QLatin1String(key), MsgInfo, cause}),
            MsgInfo);
    CloseTime->start();
}

// ---- buttons

void TfTestMode::Wide()
{
    m_state = TTestState::Idle;
    eWide->show();
    eNawid->hide();
    if (m_session) m_session->Wide();
}

void TfTestMode::Narrow()
{
    m_state = TTestState::Idle;
    eWide->hide();
    eNawid->show();
    if (m_session) m_session->Narrow();
}

void TfTestMode::Ptt()
{
    const bool transmit = !Transmitting();
    ShowTransmit(transmit);
    m_state = TTestState::Idle;
    if (m_session) m_session->Ptt(transmit);
}

void TfTestMode::OpenItem()
{
    const int item = lbValue->currentRow();
    if (!btnTx->isEnabled() || item < 0 || item >= TP::ItemCount) return;
    m_state = TTestState::OpeningItem;
    if (m_session) m_session->OpenItem(item);
}

void TfTestMode::Print()
{
    m_printHeader =
        MakeReportHeader(App().Doc.All.AppTitle + QLatin1Char(' ') + lPro->text(), lMode->text(),
                         App().Doc.All.ModelName, lFrq->text(), App().Doc.All.BandText);
    m_state = TTestState::Printing;
    if (m_session) m_session->ReadTuningForPrint();
}

void TfTestMode::PrintRows()
{
    TAlignmentCaptions captions;
    captions.All = lAll->text();
    captions.Columns = {lTest->text(),  llow->text(),  lmlow->text(), lCenter->text(),
                        lmHigh->text(), lHigh->text(), lNarr->text()};
    for (int k = 0; k < lbValue->count(); ++k)
        captions.Items << lbValue->item(k)->text();
    const QVector<TTestRow> rows = AlignmentReportRows(TuningData, captions);
    if (PrintHook())
        PrintHook()(m_printHeader, rows);
    else
        PrintTestReport(this, true, m_printHeader, rows);
}

void TfTestMode::OpenAlignment()
{
    if (m_openItem < 0 || m_testTx) return;
    auto *tx = new TfTestTx(this, m_openItem, lbValue->item(m_openItem)->text(), laRx->text(),
                            laTx->text());
    m_testTx = tx;
    connect(tx, &QDialog::finished, tx, &QObject::deleteLater);
    tx->open();
}

// ---- closing

void TfTestMode::done(int result)
{
    CloseTime->stop();
    TimerTx->stop();
    tePrint->stop();
    if (m_testTx && m_testTx->isVisible()) m_testTx->reject();
    EndSession();
    QDialog::done(result);
}

void TfTestMode::EndSession()
{
    if (!m_session) return;
    // Close lets what was asked go out, gives up a pending answer, releases a keyed
    // transmitter, then sends 0x11 0x01 and "E" and ends the worker; the session waits a
    // moment for that before it goes.
    m_state = TTestState::Idle;
    const bool keyed = m_session->Finish();
    m_session.reset();
    // The release did not go out: the radio may still be transmitting.
    if (keyed) ShowMsg(App().Lang.Confirmation, MessageText(QStringLiteral("ComError")), MsgInfo);
}
