#include "indicator.h"

#include <QFrame>

namespace Indicator
{

QFrame *Make(QWidget *parent, const char *name, const QColor &color)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameShape(QFrame::Box);
    box->setFixedSize(16, 16);
    box->setAutoFillBackground(true);
    Paint(box, color);
    return box;
}

void Paint(QWidget *box, const QColor &color)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Window, color);
    box->setPalette(p);
}

QColor ColorOf(const QWidget *box)
{
    return box->palette().color(QPalette::Window);
}

} // namespace Indicator
