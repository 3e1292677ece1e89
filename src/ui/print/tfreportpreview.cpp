/*
 * A modal preview that paints one report page at a time into an image, using the renderer the
 * printer also uses. The page index and zoom are the only view state, and every change to either
 * goes through Refresh(). Refresh() repaints the page and updates the counter and the enabled
 * state of the buttons. The first show translates the window, wraps the button bar if it is too
 * wide and fits the page to the view. Only then is the viewport's real size known.
 */
#include "tfreportpreview.h"

#include "common/filedialogs.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "reportpdf.h"
#include "reportprinter.h"
#include "tapp.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// 96 screen pixels per inch is what zoom 1 means.
constexpr qreal ScreenDpi = 96;
constexpr qreal ZoomStep = 1.25;
constexpr qreal MinZoom = 0.2;
constexpr qreal MaxZoom = 4;

QSizeF PageSizeMm()
{
    return TReportGeometry::PageLayout().fullRect(QPageLayout::Millimeter).size();
}

// 25.4 mm make an inch, so 25.4 mm at zoom 2 gives 192 pixels.
qreal MmToPixels(qreal mm, qreal zoom)
{
    return mm * ScreenDpi * zoom / 25.4;
}

} // namespace

TfReportPreview::TfReportPreview(const TReport &report, const TAppSettings &settings,
                                 QWidget *parent)
    : QDialog(parent), m_report(report), m_settings(settings), m_renderer(report)
{
    setObjectName(QStringLiteral("fReportPreview"));
    setWindowTitle(report.header.Title);
    BuildWindow();
    resize(900, 960);
    // This paints at zoom 1; showEvent fits the page once the window has its size.
    Refresh();
}

QPushButton *TfReportPreview::AddButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, m_bar);
    button->setObjectName(QLatin1String(name));
    // Keeps Enter from pressing whichever bar button has focus.
    button->setAutoDefault(false);
    m_barTop->addWidget(button);
    return button;
}

void TfReportPreview::BuildWindow()
{
    auto *layout = new QVBoxLayout(this);
    m_bar = new QWidget(this);
    auto *rows = new QVBoxLayout(m_bar);
    rows->setContentsMargins(0, 0, 0, 0);
    m_barTop = new QHBoxLayout;
    m_barBottom = new QHBoxLayout;
    rows->addLayout(m_barTop);
    rows->addLayout(m_barBottom);
    // The stretch added through this sits before the close button, pushing it to the right end.
    auto *barLayout = m_barTop;
    layout->addWidget(m_bar);

    connect(AddButton("btnPrint", QStringLiteral("打印")), &QPushButton::clicked, this,
            &TfReportPreview::Print);
    connect(AddButton("btnZoomIn", QStringLiteral("放大")), &QPushButton::clicked, this,
            [this] { SetZoom(m_zoom * ZoomStep); });
    connect(AddButton("btnZoomOut", QStringLiteral("缩小")), &QPushButton::clicked, this,
            [this] { SetZoom(m_zoom / ZoomStep); });
    connect(AddButton("btnFit", QStringLiteral("整页")), &QPushButton::clicked, this,
            &TfReportPreview::FitPage);
    connect(AddButton("btnFirst", QStringLiteral("首页")), &QPushButton::clicked, this,
            [this] { ShowPage(0); });
    connect(AddButton("btnPrior", QStringLiteral("上一页")), &QPushButton::clicked, this,
            [this] { ShowPage(m_page - 1); });
    m_pageText = new QLabel(m_bar);
    m_pageText->setObjectName(QStringLiteral("lPage"));
    m_pageText->setAlignment(Qt::AlignCenter);
    m_barTop->addWidget(m_pageText);
    // Never shown: it holds the page counter's wording, which a language file translates.
    m_pageFormat = new QLabel(QStringLiteral("第 %1 / %2 页"), this);
    m_pageFormat->setObjectName(QStringLiteral("lPageFormat"));
    m_pageFormat->hide();
    connect(AddButton("btnNext", QStringLiteral("下一页")), &QPushButton::clicked, this,
            [this] { ShowPage(m_page + 1); });
    connect(AddButton("btnLast", QStringLiteral("末页")), &QPushButton::clicked, this,
            [this] { ShowPage(PageCount() - 1); });
    connect(AddButton("btnExport", QStringLiteral("导出PDF")), &QPushButton::clicked, this,
            &TfReportPreview::ExportPdf);
    barLayout->addStretch();
    connect(AddButton("btnClose", QStringLiteral("关闭")), &QPushButton::clicked, this,
            &QDialog::accept);

    m_view = new QScrollArea(this);
    m_view->setObjectName(QStringLiteral("sbView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_image = new QLabel(m_view);
    m_image->setObjectName(QStringLiteral("imPage"));
    m_view->setWidget(m_image);
    layout->addWidget(m_view, 1);
}

void TfReportPreview::ShowPage(int page)
{
    // The early return keeps the scroll position when the page does not change, for example "next"
    // on the last page.
    const int clamped = std::clamp(page, 0, PageCount() - 1);
    if (clamped == m_page) return;
    m_page = clamped;
    Refresh();
    // A new page starts at its top.
    m_view->verticalScrollBar()->setValue(0);
}

void TfReportPreview::SetZoom(qreal zoom)
{
    // Clamping lets the zoom buttons step without overshooting, and Refresh disables each button
    // once its limit is reached.
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    Refresh();
}

void TfReportPreview::FitPage()
{
    const QSizeF page = PageSizeMm();
    // The 8-pixel allowance keeps the page from touching the edges. For a 210 mm wide page, zoom 1
    // gives about 793.7 px, so 800 px of room fit it at about 1.008.
    const QSize room = m_view->viewport()->size() - QSize(8, 8);
    SetZoom(std::min(room.width() / MmToPixels(page.width(), 1),
                     room.height() / MmToPixels(page.height(), 1)));
}

void TfReportPreview::Print()
{
    PrintWithDialog(this, m_report);
}

void TfReportPreview::ExportPdf()
{
    const QString file =
        ShowSaveDialog(this, QStringLiteral("PDF文件(*.pdf)"), QStringLiteral("pdf"));
    // An empty name means the user cancelled the save dialog.
    if (file.isEmpty()) return;
    if (!::ExportPdf(file, m_report))
        ShowMsg(App().Lang.Confirmation, App().Lang.SaveError, MsgInfo);
}

void TfReportPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on the first show only, so that later shows keep the user's zoom and bar layout.
    if (!m_fitted) {
        m_fitted = true;
        // Translation comes before wrapping, because translated captions change the width of the
        // bar.
        TranslateOnShow(this, m_settings, false);
        WrapBar();
        FitPage();
        Refresh();
    }
}

void TfReportPreview::WrapBar()
{
    // On a narrow screen (a large scale factor) the page buttons go to a second row, so that
    // every button stays in reach.
    const QScreen *screen = this->screen();
    const int room = screen ? screen->availableGeometry().width() : 0;
    const QMargins margins = layout()->contentsMargins();
    // Without a screen, or when the bar fits within the screen width plus the layout margins, the
    // bar stays a single row.
    if (!screen || m_barTop->sizeHint().width() + margins.left() + margins.right() <= room) return;
    const int from = m_barTop->indexOf(findChild<QPushButton *>(QStringLiteral("btnFirst")));
    // Everything from the first-page button to the end moves to the lower row, including the
    // stretch and the close button; the top row then gets its own stretch.
    while (from >= 0 && m_barTop->count() > from)
        m_barBottom->addItem(m_barTop->takeAt(from));
    m_barTop->addStretch();
}

QImage TfReportPreview::PaintedPage() const
{
    const QPageLayout layout = TReportGeometry::PageLayout();
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    // One image pixel per screen pixel: on a scaled screen the page is drawn with as many
    // pixels as it covers there, and the painter keeps working in window units.
    const qreal ratio = devicePixelRatioF();
    // At a device pixel ratio of 1.5 the image has 1.5 times the pixels. setDevicePixelRatio keeps
    // its logical size, so painting coordinates stay in window units.
    QImage image(qRound(MmToPixels(mm.width(), m_zoom) * ratio),
                 qRound(MmToPixels(mm.height(), m_zoom) * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The origin moves to the page margins, and the renderer paints from there.
    p.translate(MmToPixels(margins.left(), m_zoom), MmToPixels(margins.top(), m_zoom));
    // The renderer works at TReportGeometry::Dpi, and this scale maps its units to screen pixels
    // at the current zoom.
    const qreal scale = ScreenDpi * m_zoom / TReportGeometry::Dpi;
    p.scale(scale, scale);
    m_renderer.PaintPage(p, m_page);
    return image;
}

void TfReportPreview::Refresh()
{
    m_image->setPixmap(QPixmap::fromImage(PaintedPage()));
    // Sizing by the device-independent size keeps a high-ratio image from showing enlarged.
    m_image->resize(m_image->pixmap().deviceIndependentSize().toSize());
    m_pageText->setText(m_pageFormat->text().arg(m_page + 1).arg(PageCount()));
    const bool notFirst = m_page > 0;
    // The buttons are enabled from the same clamps that ShowPage and SetZoom apply.
    const bool notLast = m_page < PageCount() - 1;
    findChild<QPushButton *>(QStringLiteral("btnFirst"))->setEnabled(notFirst);
    findChild<QPushButton *>(QStringLiteral("btnPrior"))->setEnabled(notFirst);
    findChild<QPushButton *>(QStringLiteral("btnNext"))->setEnabled(notLast);
    findChild<QPushButton *>(QStringLiteral("btnLast"))->setEnabled(notLast);
    findChild<QPushButton *>(QStringLiteral("btnZoomIn"))->setEnabled(m_zoom < MaxZoom);
    findChild<QPushButton *>(QStringLiteral("btnZoomOut"))->setEnabled(m_zoom > MinZoom);
}
