#pragma once

#include "treport.h"

#include <QFont>
#include <QPageLayout>
#include <QVector>

// Where everything of a report page goes, in report units (1/1200 inch) with the origin at
// the top-left corner inside the margins. The page is laid out once in these units and only
// scaled onto the printer, the preview or a PDF, so every device gets the same page breaks.
class TReportGeometry
{
public:
    static constexpr qreal Dpi = 1200;
    static qreal Mm(qreal mm) { return mm * Dpi / 25.4; }
    // Letter paper, margins 10 mm left, right and bottom, 2 mm top.
    static QPageLayout PageLayout();
    // The area inside the margins, in report units.
    static QSizeF Area();

    explicit TReportGeometry(TReport::Layout layout);

    struct TColumn {
        qreal x;
        qreal width;
    };

    qreal Width() const { return m_width; }
    qreal Height() const { return m_height; }

    // The page header.
    QFont TitleFont, StampFont, HeaderFont;
    qreal TitleTop = 0, StampTop = 0, FirstRuleY = 0, HeaderLinesTop = 0, HeaderLineHeight = 0,
          SecondRuleY = 0, HeaderCaptionWidth = 0, RuleWidth = 0;

    // The detail band: from BodyTop to BodyBottom.
    QFont GroupFont, BodyFont;
    qreal BodyTop = 0, BodyBottom = 0, CellPadding = 0, RowPadding = 0;
    QVector<TColumn> Columns;

    // The page number (settings report only).
    QFont FooterFont;
    qreal FooterTop = 0;
    bool HasFooter = false;

private:
    qreal m_width;
    qreal m_height;
};
