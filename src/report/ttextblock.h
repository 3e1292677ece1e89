#pragma once

#include <QTextLayout>

#include <limits>

class QPainter;

// A text laid out in lines no wider than a cell: lines break between words where they can
// and anywhere where a word alone is wider than the cell, so a long caption or value grows
// downwards and never runs into the next cell.
class TTextBlock
{
public:
    TTextBlock(const QString &text, const QFont &font, qreal width);
    TTextBlock(const TTextBlock &) = delete;
    TTextBlock &operator=(const TTextBlock &) = delete;

    // One line of `font` holding both scripts. The report fonts take letters and digits from
    // a Latin face and ideographs from a Chinese one, whose ascents differ: every line is
    // set on this common baseline so neighbouring cells line up.
    static qreal LineAscent(const QFont &font);
    static qreal LineHeight(const QFont &font);

    qreal Height() const { return m_height; }
    // Lines that would end below `maxHeight` are left out rather than drawn over the next row.
    void Draw(QPainter &painter, const QPointF &topLeft,
              qreal maxHeight = std::numeric_limits<qreal>::max()) const;

private:
    QTextLayout m_layout;
    qreal m_height = 0;
};
