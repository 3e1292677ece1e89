/*
 * Wraps text to a given width and draws it. Each line sits on a baseline and height measured once
 * per font from a fixed probe text and then cached, so blocks in different fonts and scripts line
 * up.
 */
#include "ttextblock.h"

#include <QHash>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

namespace
{

struct TLineMetrics {
    qreal ascent;
    qreal height;
};

TLineMetrics Metrics(const QFont &font)
{
    static QHash<QString, TLineMetrics> known;
    // The key is QFont::key(), so fonts that differ in any attribute are measured separately.
    const auto it = known.constFind(font.key());
    if (it != known.constEnd()) return *it;
    QTextLayout probe(QStringLiteral("Ag\u6C49"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setNumColumns(3);
    probe.endLayout();
    const TLineMetrics m{line.ascent(), line.height()};
    known.insert(font.key(), m);
    return m;
}

} // namespace

qreal TTextBlock::LineAscent(const QFont &font)
{
    return Metrics(font).ascent;
}

qreal TTextBlock::LineHeight(const QFont &font)
{
    return Metrics(font).height;
}

TTextBlock::TTextBlock(const QString &text, const QFont &font, qreal width) : m_layout(text, font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    const TLineMetrics common = Metrics(font);
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        // A line with a smaller ascent moves down by the difference. With a common ascent of 30
        // and a line ascent of 24, the line sits 6 units lower, and its baseline stays at m_height
        // + 30.
        line.setPosition(QPointF(0, m_height + common.ascent - line.ascent()));
        // A line never advances less than the common height, even when its own glyphs are shorter.
        m_height += std::max(common.height, line.height());
    }
    m_layout.endLayout();
}

void TTextBlock::Draw(QPainter &painter, const QPointF &topLeft, qreal maxHeight) const
{
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        // The 0.5 slack keeps a line that overshoots only by rounding.
        if (line.y() + line.height() > maxHeight + 0.5) break;
        line.draw(&painter, topLeft);
    }
}
