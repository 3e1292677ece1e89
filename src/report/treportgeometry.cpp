#include "treportgeometry.h"

#include "reportfont.h"
#include "ttextblock.h"

namespace
{

const QMarginsF ReportMargins(10, 2, 10, 10); // millimetres: left, top, right, bottom

// The share of the width each cell gets, left to right. Captions get more room than the
// values they precede; the alignment report's first cell holds an item name, the others
// mostly short numbers.
const QVector<qreal> SettingsColumns = {0.28, 0.22, 0.28, 0.22};
const QVector<qreal> AlignmentColumns = {0.23, 0.11, 0.11, 0.11, 0.11, 0.11, 0.11, 0.11};

// Pixel sizes in report units rather than point sizes: metrics then depend on the font alone,
// not on the resolution of whatever device happens to measure them.
QFont MakeFont(const QStringList &families, qreal points, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(qRound(points * TReportGeometry::Dpi / 72));
    f.setBold(bold);
    return f;
}

qreal LineHeight(const QFont &f)
{
    return TTextBlock::LineHeight(f);
}

} // namespace

QPageLayout TReportGeometry::PageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, ReportMargins,
                       QPageLayout::Millimeter);
}

QSizeF TReportGeometry::Area()
{
    const QRectF mm = PageLayout().paintRect(QPageLayout::Millimeter);
    return QSizeF(Mm(mm.width()), Mm(mm.height()));
}

TReportGeometry::TReportGeometry(TReport::Layout layout)
    : m_width(Area().width()), m_height(Area().height())
{
    const QStringList family = ReportFontFamilies();
    TitleFont = MakeFont(family, 16, true);
    StampFont = MakeFont(family, 9, false);
    HeaderFont = MakeFont(family, 10.5, true);
    GroupFont = MakeFont(family, 12, true);
    BodyFont = MakeFont(family, 10, false);
    FooterFont = MakeFont(family, 10, true);

    RuleWidth = Mm(0.3);
    TitleTop = Mm(1);
    StampTop = TitleTop + LineHeight(TitleFont);
    FirstRuleY = StampTop + LineHeight(StampFont) + Mm(1);
    HeaderLinesTop = FirstRuleY + Mm(1.5);
    HeaderLineHeight = LineHeight(HeaderFont) * 1.15;
    SecondRuleY = HeaderLinesTop + 3 * HeaderLineHeight + Mm(1);
    HeaderCaptionWidth = Mm(40);
    BodyTop = SecondRuleY + Mm(3);

    HasFooter = layout == TReport::Layout::Settings;
    FooterTop = m_height - LineHeight(FooterFont);
    BodyBottom = HasFooter ? FooterTop - Mm(3) : m_height;

    CellPadding = Mm(1.5);
    RowPadding = Mm(0.6);
    qreal x = 0;
    for (qreal share : layout == TReport::Layout::Settings ? SettingsColumns : AlignmentColumns) {
        Columns.append({x, share * m_width});
        x += share * m_width;
    }
}
