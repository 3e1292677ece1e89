/*
 * Shows one adjustment item in a tabbed window with a page per position, each page holding a
 * slider, a value bar and a spin box for a value from 0 to 255. On the first show it puts the test
 * channel's frequencies on page 0, shows only the item's pages and loads their stored values
 * without sending them back. Moving a slider sends the value for the item and page. Changing tab
 * asks the controller to select that page and, after PointDelay, shows the values read back. Ok
 * confirms the item, while any other close asks the controller to cancel it, and does so once.
 */
#include "tftesttx.h"

#include "common/named.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "indicator.h"
#include "tdocument.h"
#include "testprotocol.h"
#include "ttestmodecontroller.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace TP = TestProtocol;

namespace
{

// One page per position: the test position, low, lower middle, centre, upper middle, high.
// Page 0 shows the chosen test channel; the others keep their fixed frequencies.
struct TPage {
    // Holds the object names for the page, its frequency labels, slider, bar and spin box. Caption
    // is the tab text, and RxText/TxText are the fixed frequencies.
    const char *Sheet;
    const char *Caption;
    const char *Rx;
    const char *RxText;
    const char *Tx;
    const char *TxText;
    const char *Slider;
    const char *Bar;
    const char *UpDown;
};

// clang-format off
const TPage kPages[TfTestTx::PageCount] = {
    {"tsa", " 测试", "laRx", "", "laTx", "", "tba", "pba", "upa"},
    {"tsb", "   低 ", "lbRx", "450.05000MHz", "lbTx", "450.10000MHz", "tbb", "pbb", "upb"},
    {"tsc", " 较低", "lcRx", "460.05000MHz", "lcTx", "460.10000MHz", "tbc", "pbc", "upc"},
    {"tsd", " 中心", "ldRx", "470.05000MHz", "ldTx", "470.10000MHz", "tbd", "pbd", "upd"},
    {"tse", " 较高", "leRx", "480.05000MHz", "leTx", "480.10000MHz", "tbe", "pbe", "upe"},
    {"tsf", "   高 ", "lfRx", "489.95000MHz", "lfTx", "489.90000MHz", "tbf", "pbf", "upf"},
};
// clang-format on

QString Suffixed(const char *stem, int page)
{
    // Builds per-page object names; for example, ("lRec", 0) gives "lReca", the name ShowPtt looks
    // up.
    return QLatin1String(stem) + QLatin1Char(char('a' + page));
}

} // namespace

// m_controller is a reference, so the controller must outlive this window. The pages are built
// before BuildLayout places m_pages and before any signal is connected.
TfTestTx::TfTestTx(TTestModeController &controller, const TDocument &doc, int item,
                   const QString &caption, const QString &rx, const QString &tx, QWidget *parent)
    : QDialog(parent), m_controller(controller), m_doc(doc), m_item(item), m_rx(rx), m_tx(tx)
{
    setObjectName(QStringLiteral("fTestTx"));
    setWindowTitle(caption);
    m_pages = Named(new QTabWidget(this), QStringLiteral("pc"));
    for (int p = 0; p < PageCount; ++p)
        BuildPage(p);
    m_pttButton = Named(new QPushButton(QStringLiteral("PTT"), this), QStringLiteral("btnPtt"));
    SetTag(m_pttButton, 0);
    m_pttLamp = Indicator::MakePtt(this, "aer");
    m_okButton = Named(new QPushButton(QStringLiteral("确定(&O)"), this), QStringLiteral("btnOk"));
    m_cancelButton =
        Named(new QPushButton(QStringLiteral("取消(&C)"), this), QStringLiteral("btnClose"));
    for (QPushButton *b : {m_pttButton, m_okButton, m_cancelButton})
        b->setAutoDefault(false);
    m_startCaption = Named(new QLabel(QStringLiteral("开始"), this), QStringLiteral("lbStart"));
    m_startCaption->hide();
    m_pointTimer = Named(new QTimer(this), QStringLiteral("RTimer"));
    m_pointTimer->setSingleShot(true);
    // A single-shot PointDelay sets the wait between selecting a page and showing the values read
    // for it.
    m_pointTimer->setInterval(m_controller.Timing().Test.PointDelay);
    BuildLayout();

    connect(m_pttButton, &QPushButton::clicked, this, &TfTestTx::Ptt);
    connect(m_okButton, &QPushButton::clicked, this, &TfTestTx::Ok);
    connect(m_cancelButton, &QPushButton::clicked, this, &TfTestTx::Cancel);
    connect(m_pointTimer, &QTimer::timeout, this, &TfTestTx::PointTimerFired);
    connect(m_pages, &QTabWidget::currentChanged, this, &TfTestTx::PageChanged);
    connect(&m_controller, &TTestModeController::pointValuesStored, this,
            &TfTestTx::PointValuesStored);
}

void TfTestTx::BuildPage(int p)
{
    const TPage &info = kPages[p];
    QWidget *page = m_sheets[p] = Named(new QWidget(m_pages), QLatin1String(info.Sheet));
    m_rxLabels[p] = Named(new QLabel(QString::fromUtf8(info.RxText), page), QLatin1String(info.Rx));
    m_txLabels[p] = Named(new QLabel(QString::fromUtf8(info.TxText), page), QLatin1String(info.Tx));

    QSlider *slider = m_sliders[p] =
        Named(new QSlider(Qt::Horizontal, page), QLatin1String(info.Slider));
    // The range 0–255 is one byte. Ticks fall every 16, and Page Up/Down moves by 8.
    slider->setRange(0, 255);
    slider->setPageStep(8);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(16);

    QProgressBar *bar = m_bars[p] = Named(new QProgressBar(page), QLatin1String(info.Bar));
    bar->setRange(0, 255);
    bar->setValue(0);
    bar->setFormat(QStringLiteral("%v"));
    bar->setAlignment(Qt::AlignCenter);

    QSpinBox *updown = m_spins[p] = Named(new QSpinBox(page), QLatin1String(info.UpDown));
    updown->setRange(0, 255);
    updown->setAlignment(Qt::AlignCenter);
    // Arrows only: a typed value would reach the radio digit by digit.
    if (auto *edit = updown->findChild<QLineEdit *>()) edit->setReadOnly(true);
    QFont bold = updown->font();
    bold.setBold(true);
    updown->setFont(bold);
    updown->setMinimumWidth(80);

    auto *grid = new QGridLayout(page);
    grid->addWidget(Named(new QLabel(QStringLiteral("接收"), page), Suffixed("lRec", p)), 0, 0);
    grid->addWidget(m_rxLabels[p], 0, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("发射"), page), Suffixed("lSend", p)), 0, 2);
    grid->addWidget(m_txLabels[p], 0, 3);
    grid->addWidget(slider, 1, 0, 1, 4);
    auto *barRow = new QHBoxLayout;
    barRow->addWidget(Named(new QLabel(QStringLiteral("0"), page), Suffixed("lMin", p)));
    barRow->addWidget(bar, 1);
    barRow->addWidget(Named(new QLabel(QStringLiteral("255"), page), Suffixed("lMax", p)));
    grid->addLayout(barRow, 2, 0, 1, 4);
    grid->addWidget(updown, 3, 0, 1, 4, Qt::AlignHCenter);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_pages->addTab(page, QString::fromUtf8(info.Caption));

    // The spin box feeds the slider, and the slider feeds the bar, the spin box and the radio
    // through SliderMoved. This loop ends because setting an unchanged value emits nothing.
    connect(slider, &QSlider::valueChanged, this, [this, p](int v) { SliderMoved(p, v); });
    connect(updown, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
}

void TfTestTx::BuildLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pttButton);
    buttons->addWidget(m_pttLamp);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    setMinimumWidth(430);
}

bool TfTestTx::IsMeasurement() const
{
    // An item that AdjustItem does not know counts as not a measurement.
    const TP::Item *item = TP::AdjustItem(m_item);
    return item && item->Kind == TP::ItemKind::Measurement;
}

// ---- opening

void TfTestTx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Open runs before m_opened is set, so PageChanged ignores the tab change ShowPages makes, and
    // nothing is requested from the radio while opening.
    if (event->spontaneous() || m_opened) return;
    Open();
    m_opened = true;
}

void TfTestTx::Open()
{
    TranslateOnShow(this, m_doc.All, true);
    // Page 0 takes the test channel's frequency texts passed in by the test window.
    m_rxLabels[0]->setText(m_rx);
    m_txLabels[0]->setText(m_tx);
    ShowPages();
    // The measurement items' button starts a measurement; the others follow the radio.
    ShowPtt(!IsMeasurement() && m_controller.Transmitting());
    QVector<int> bytes;
    // For example, an item with pages 0 and 3 yields the tuning indexes for pages 0 and 3 in that
    // order. A page without an index gets -1, which ShowValues skips.
    for (int p : TP::Pages(m_item))
        bytes << TP::TuningIndex(m_item, p).value_or(-1);
    ShowValues(m_controller.TuningData(), bytes);
}

void TfTestTx::ShowPages()
{
    const QVector<int> pages = TP::Pages(m_item);
    m_pages->setCurrentIndex(0);
    for (int p = 0; p < PageCount; ++p)
        m_pages->setTabVisible(p, pages.contains(p));
    if (!IsMeasurement()) return;
    // A measurement's page 0 shows no controls, and the PTT button takes the start caption. Open
    // calls ShowPtt after this, so the lamp's accessible name uses that caption.
    m_pages->setTabText(0, QString());
    m_sliders[0]->hide();
    m_spins[0]->hide();
    m_pttButton->setText(m_startCaption->text());
}

// `values` holds at `bytes[i]` the value of the item's i-th page (in page order); a byte
// the values do not hold leaves its slider alone.
void TfTestTx::ShowValues(const QByteArray &values, const QVector<int> &bytes)
{
    const QVector<int> pages = TP::Pages(m_item);
    // m_suppressSend keeps SliderMoved from sending stored values back to the radio while they are
    // only being shown.
    m_suppressSend = true;
    for (int i = 0; i < pages.size() && i < bytes.size(); ++i)
        if (bytes[i] >= 0 && bytes[i] < values.size())
            m_sliders[pages[i]]->setValue(quint8(values.at(bytes[i])));
    m_suppressSend = false;
}

// ---- the user moves things

void TfTestTx::SliderMoved(int page, int value)
{
    m_bars[page]->setValue(value);
    m_spins[page]->setValue(value);
    // The bar and the spin box always follow, but measurement items never send slider values.
    if (m_suppressSend || IsMeasurement()) return;
    m_controller.SetValue(m_item, page, value);
}

void TfTestTx::PageChanged(int page)
{
    // Tab changes are ignored before the first show and for items that read no values.
    if (!m_opened || TP::ReadLength(m_item) == 0) return;
    // Recording the requested page and clearing the flag let PointValuesStored accept only the
    // reply for this page. The timer restarts on each change, so quick tab changes show only the
    // last page.
    m_requestedPage = page;
    m_freshValues = false;
    m_controller.SelectPage(m_item, page);
    m_pointTimer->start();
}

void TfTestTx::PointValuesStored(int item, int page)
{
    if (item == m_item && page == m_requestedPage) m_freshValues = true;
}

void TfTestTx::PointTimerFired()
{
    // Only values read for this item since the page changed are the radio's; without them
    // the sliders keep what they show rather than show another item's values or zeros.
    if (!m_freshValues) return;
    QVector<int> bytes;
    // PointValues holds the i-th page's value at index i, so bytes is simply 0, 1, …, n-1.
    for (int i = 0; i < TP::Pages(m_item).size(); ++i)
        bytes << i;
    ShowValues(m_controller.PointValues(), bytes);
}

void TfTestTx::Ptt()
{
    // Tag 0 means receiving, so a click asks to transmit; the lamp changes before the controller
    // is told.
    const bool transmit = Tag(m_pttButton) == 0;
    ShowPtt(transmit);
    m_controller.AlignmentPtt(m_item, transmit);
}

void TfTestTx::ShowPtt(bool transmit)
{
    // Page 0's receive/transmit captions supply the state words, and a missing one gives an empty
    // word.
    const QLabel *rx = findChild<QLabel *>(QStringLiteral("lReca"));
    const QLabel *tx = findChild<QLabel *>(QStringLiteral("lSenda"));
    Indicator::ShowPtt(m_pttLamp, transmit, m_pttButton->text(), rx ? rx->text() : QString(),
                       tx ? tx->text() : QString());
    SetTag(m_pttButton, transmit ? 1 : 0);
}

void TfTestTx::Ok()
{
    // The item is confirmed before accept, and m_closedBy is set before accept, so done does not
    // restore it.
    m_controller.AlignmentOk(m_item);
    m_closedBy = TClosedBy::Ok;
    accept();
}

void TfTestTx::Cancel()
{
    m_closedBy = TClosedBy::Cancel;
    reject();
}

void TfTestTx::Restore()
{
    // Reached only from done, for any close other than Ok: Escape, the title-bar close, or the
    // test window rejecting this one.
    m_controller.AlignmentCancel(m_item);
}

void TfTestTx::done(int result)
{
    // Told once, however often the window is closed.
    if (!m_left && m_opened) {
        m_left = true;
        if (m_closedBy != TClosedBy::Ok) Restore();
    }
    // The timer stops on every close, so a pending read cannot update the sliders of a closed
    // window.
    m_pointTimer->stop();
    QDialog::done(result);
}
