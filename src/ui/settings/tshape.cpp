/*
 * A fixed 14 by 14 widget that paints a circle in m_color, starting from the button colour, with a
 * shadow-coloured outline. SetColor repaints it.
 */
#include "tshape.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent), m_color(palette().button().color())
{
    setFixedSize(sizeHint());
}

void TShape::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().shadow().color());
    p.setBrush(m_color);
    // The 1-pixel inset keeps the antialiased outline inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}
