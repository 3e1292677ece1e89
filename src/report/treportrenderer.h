#pragma once

#include "treport.h"
#include "treportgeometry.h"

#include <QStringList>
#include <QVector>

class QPagedPaintDevice;
class QPainter;

// Lays a report out into pages and paints them. The printer, the preview window and the PDF
// export all go through here, so what is previewed is what is printed and exported.
//
// Every page carries the page header (title, print date and time, the three header lines
// between rules). The settings report starts a new page at each change of group, prints the
// group's name once at its top and the page number at the foot of every page; the alignment
// report has neither. Texts wider than their cell wrap inside it.
class TReportRenderer
{
public:
    explicit TReportRenderer(const TReport &report);

    // One line of the detail band: a row of the report or the group header before it.
    struct TLine {
        int row;
        bool groupHeader;
        qreal height;
    };
    using TPage = QVector<TLine>;

    // Letter paper with the report's margins. A device that cannot print that close to the
    // edge keeps its own minimum margins, and the page is shrunk to fit them.
    static void SetupPage(QPagedPaintDevice *device);

    const TReportGeometry &Geometry() const { return m_geometry; }
    const QVector<TPage> &Pages() const { return m_pages; }
    int PageCount() const { return m_pages.size(); }

    // Paints page `index` (0-based) in report units: the painter's origin is the top-left
    // corner inside the margins and one unit is 1/1200 inch.
    void PaintPage(QPainter &p, int index) const;

    // All pages, in order.
    bool Render(QPagedPaintDevice *device) const;
    // The pages listed (0-based, in the order given, repeats allowed; pages that do not exist
    // are skipped). False when the device cannot be painted on.
    bool Render(QPagedPaintDevice *device, const QVector<int> &order) const;

private:
    int RowCount() const;
    bool StartsGroup(int row) const;
    QStringList Cells(int row) const;
    qreal RowHeight(int row) const;
    qreal GroupHeight(int row) const;
    QVector<TPage> Paginate() const;

    void PaintHeader(QPainter &p) const;
    void PaintLine(QPainter &p, const TLine &line, qreal y) const;
    void PaintFooter(QPainter &p, int number) const;

    TReport m_report;
    TReportGeometry m_geometry;
    QVector<TPage> m_pages;
};
