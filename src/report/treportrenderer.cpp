/*
 * Turns a TReport into pages and paints them. The constructor builds the geometry for the report's
 * layout and paginates at once, storing each page as a list of lines, either group headers or
 * rows, whose heights are measured with TTextBlock. Painting replays those lines with the same
 * fonts and cell widths, so the text breaks as it was measured. Render scales report units onto
 * any paged device and paints each chosen page as its header, its lines and, for settings, a
 * footer.
 */
#include "treportrenderer.h"

#include "ttextblock.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace
{

void DrawRule(QPainter &p, const TReportGeometry &g, qreal y)
{
    p.setPen(QPen(Qt::black, g.RuleWidth));
    p.drawLine(QPointF(0, y), QPointF(g.Width(), y));
}

// One line of text cut to the room it has, for the header fields that must stay on one line,
// on the common baseline of its font centred in the box.
void DrawLine(QPainter &p, const QFont &font, const QRectF &box, Qt::Alignment align,
              const QString &text)
{
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    // Alignment uses the width of the elided text, so right-aligned text ends exactly at the box
    // edge.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    const qreal width = metrics.horizontalAdvance(shown);
    qreal x = box.left();
    if (align & Qt::AlignRight)
        x = box.right() - width;
    else if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    // The common line height is centred, not the string's own glyphs, so every text in one font
    // sits on the same baseline.
    const qreal baseline = box.top() + (box.height() - TTextBlock::LineHeight(font)) / 2 +
                           TTextBlock::LineAscent(font);
    p.drawText(QPointF(x, baseline), shown);
}

} // namespace

// Paginate reads m_geometry, which is declared before m_pages and so is built first.
TReportRenderer::TReportRenderer(const TReport &report)
    : m_report(report), m_geometry(report.layout), m_pages(Paginate())
{
}

void TReportRenderer::SetupPage(QPagedPaintDevice *device)
{
    const QPageLayout wanted = TReportGeometry::PageLayout();
    // setPageLayout fails when a margin is below the device minimum. The fallback keeps Letter
    // size and raises each margin to at least that minimum: a wanted 2 mm top against a 5 mm
    // minimum gives 5 mm.
    if (device->setPageLayout(wanted)) return;
    device->setPageSize(wanted.pageSize());
    const QMarginsF least = device->pageLayout().minimumMargins();
    const QMarginsF margins = wanted.margins();
    device->setPageMargins(QMarginsF(std::max(margins.left(), least.left()),
                                     std::max(margins.top(), least.top()),
                                     std::max(margins.right(), least.right()),
                                     std::max(margins.bottom(), least.bottom())),
                           QPageLayout::Millimeter);
}

int TReportRenderer::RowCount() const
{
    return m_report.layout == TReport::Layout::Settings ? m_report.rows.size()
                                                        : m_report.testRows.size();
}

bool TReportRenderer::StartsGroup(int row) const
{
    if (m_report.layout != TReport::Layout::Settings) return false;
    // Groups are runs of consecutive rows with equal TypeID, so a TypeID that comes back after
    // another one starts a second group.
    return row == 0 || m_report.rows.at(row).TypeID != m_report.rows.at(row - 1).TypeID;
}

QStringList TReportRenderer::Cells(int row) const
{
    if (m_report.layout == TReport::Layout::Settings) {
        const TReportRow &r = m_report.rows.at(row);
        return {r.AField, QStringLiteral("  ") + r.AValue, r.BField, r.BValue};
    }
    const TTestRow &r = m_report.testRows.at(row);
    return {r.Title, r.AField, r.BField, r.CField, r.DField, r.EField, r.FField, r.GField};
}

qreal TReportRenderer::RowHeight(int row) const
{
    const TReportGeometry &g = m_geometry;
    const QStringList cells = Cells(row);
    qreal height = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const TTextBlock block(cells.at(i), g.BodyFont, g.Columns.at(i).width - g.CellPadding);
        height = std::max(height, block.Height());
    }
    // The tallest wrapped cell sets the row height. Cells of two and three lines at line height h
    // give 3h + 2 × RowPadding.
    return height + 2 * g.RowPadding;
}

qreal TReportRenderer::GroupHeight(int row) const
{
    const TTextBlock block(m_report.rows.at(row).TypeName, m_geometry.GroupFont,
                           m_geometry.Width());
    // PaintLine draws the name one padding down, which leaves two paddings of space below it.
    return block.Height() + 3 * m_geometry.RowPadding;
}

QVector<TReportRenderer::TPage> TReportRenderer::Paginate() const
{
    const qreal room = m_geometry.BodyBottom - m_geometry.BodyTop;
    // Starting with one page means a report with no rows still has one page, with its header.
    QVector<TPage> pages(1);
    qreal used = 0;
    auto newPage = [&] {
        pages.append(TPage());
        used = 0;
    };
    auto place = [&](const TLine &line) {
        // A page that is still empty takes the line even when it overflows, so every page holds at
        // least one line.
        if (used + line.height > room && !pages.last().isEmpty()) newPage();
        pages.last().append(line);
        used += line.height;
    };
    for (int row = 0; row < RowCount(); ++row) {
        if (StartsGroup(row)) {
            // Each group begins at the top of a page.
            if (!pages.last().isEmpty()) newPage();
            place({row, true, GroupHeight(row)});
        }
        // Only an absurdly long text makes a row taller than a page; it is cut at the foot.
        place({row, false, std::min(RowHeight(row), room)});
    }
    return pages;
}

bool TReportRenderer::Render(QPagedPaintDevice *device) const
{
    QVector<int> all(PageCount());
    std::iota(all.begin(), all.end(), 0);
    return Render(device, all);
}

bool TReportRenderer::Render(QPagedPaintDevice *device, const QVector<int> &order) const
{
    QVector<int> wanted;
    std::copy_if(order.begin(), order.end(), std::back_inserter(wanted),
                 [this](int page) { return page >= 0 && page < PageCount(); });
    if (wanted.isEmpty()) return true;

    QPainter p;
    if (!p.begin(device)) return false;
    // The device's area is the report's at its own resolution, unless a printer insisted on
    // wider margins: then the page shrinks to fit rather than losing its edges.
    const QSizeF area = TReportGeometry::Area();
    // The smaller ratio keeps the aspect ratio. An area 9000 units wide on a device 4500 pixels
    // wide scales by 0.5.
    const qreal scale = std::min(device->width() / area.width(), device->height() / area.height());
    for (int i = 0; i < wanted.size(); ++i) {
        // The device is already on its first page, so newPage is called only between pages.
        if (i > 0 && !device->newPage()) return false;
        // save and restore stop the scale from compounding from page to page.
        p.save();
        p.scale(scale, scale);
        PaintPage(p, wanted.at(i));
        p.restore();
    }
    return p.end();
}

void TReportRenderer::PaintPage(QPainter &p, int index) const
{
    PaintHeader(p);
    qreal y = m_geometry.BodyTop;
    for (const TLine &line : m_pages.at(index)) {
        PaintLine(p, line, y);
        y += line.height;
    }
    // The number is the page's position in m_pages, not in the render order, so a repeated page
    // shows the same number.
    if (m_geometry.HasFooter) PaintFooter(p, index + 1);
}

void TReportRenderer::PaintHeader(QPainter &p) const
{
    const TReportGeometry &g = m_geometry;
    const TMainRow &h = m_report.header;
    DrawLine(p, g.TitleFont, QRectF(0, g.TitleTop, g.Width(), g.StampTop - g.TitleTop),
             Qt::AlignHCenter, h.Title);
    const QString stamp = m_report.printed.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    DrawLine(p, g.StampFont, QRectF(0, g.StampTop, g.Width(), g.FirstRuleY - g.StampTop),
             Qt::AlignRight, stamp);
    DrawRule(p, g, g.FirstRuleY);

    const QString lines[3][2] = {{h.AField, h.AValue}, {h.BField, h.BValue}, {h.CField, h.CValue}};
    const qreal valueX = g.HeaderCaptionWidth + g.CellPadding;
    for (int i = 0; i < 3; ++i) {
        const qreal y = g.HeaderLinesTop + i * g.HeaderLineHeight;
        DrawLine(p, g.HeaderFont, QRectF(0, y, g.HeaderCaptionWidth, g.HeaderLineHeight),
                 Qt::AlignRight, lines[i][0]);
        DrawLine(p, g.HeaderFont, QRectF(valueX, y, g.Width() - valueX, g.HeaderLineHeight),
                 Qt::AlignLeft, lines[i][1]);
    }
    DrawRule(p, g, g.SecondRuleY);
}

void TReportRenderer::PaintLine(QPainter &p, const TLine &line, qreal y) const
{
    const TReportGeometry &g = m_geometry;
    p.setPen(Qt::black);
    if (line.groupHeader) {
        const TTextBlock block(m_report.rows.at(line.row).TypeName, g.GroupFont, g.Width());
        block.Draw(p, QPointF(0, y + g.RowPadding), line.height - g.RowPadding);
        return;
    }
    const QStringList cells = Cells(line.row);
    // The blocks use the same widths as RowHeight. room leaves out any lines of a row that was cut
    // to the page height.
    const qreal room = line.height - 2 * g.RowPadding;
    for (int i = 0; i < cells.size(); ++i) {
        const TReportGeometry::TColumn &c = g.Columns.at(i);
        const TTextBlock block(cells.at(i), g.BodyFont, c.width - g.CellPadding);
        block.Draw(p, QPointF(c.x, y + g.RowPadding), room);
    }
}

void TReportRenderer::PaintFooter(QPainter &p, int number) const
{
    const TReportGeometry &g = m_geometry;
    DrawLine(p, g.FooterFont, QRectF(0, g.FooterTop, g.Width(), g.Height() - g.FooterTop),
             Qt::AlignHCenter, QString::number(number));
}
