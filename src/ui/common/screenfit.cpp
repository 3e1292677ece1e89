#include "screenfit.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace
{

bool IsFitted(const QWidget *w)
{
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// Once the window is up its frame is known, and whatever placed it has done so.
void FitLater(QWidget *window)
{
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
        if (w && w->isVisible() && IsFitted(w)) FitToScreen(w, true, true);
    });
}

class TScreenFit : public QObject
{
public:
    explicit TScreenFit(QObject *owner) : QObject(owner) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowStateChange) return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !IsFitted(w)) return false;
        if (type == QEvent::Show) {
            if (event->spontaneous()) return false;
            // A dialog is centred over its owner and kept on the screen by its own show.
            // Whether the contents need to scroll is known once the window has translated
            // and arranged itself on showing.
            FitToScreen(w, !qobject_cast<QDialog *>(w), false);
            FitLater(w);
        } else if (static_cast<QWindowStateChangeEvent *>(event)->oldState() &
                   (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            // Back to the size it had, which a smaller screen may no longer hold.
            FitLater(w);
        }
        return false;
    }
};

// A row of buttons only: it stays in view below what scrolls.
bool IsButtonRow(QLayoutItem *item)
{
    QLayout *row = item ? item->layout() : nullptr;
    if (!row) return item && qobject_cast<QDialogButtonBox *>(item->widget());
    bool any = false;
    for (int i = 0; i < row->count(); ++i) {
        QWidget *w = row->itemAt(i)->widget();
        if (w && !qobject_cast<QAbstractButton *>(w)) return false;
        any = any || w;
    }
    return any;
}

// Contents taller or wider than the screen scroll inside the window; its buttons below them
// stay where they can be reached.
void ScrollWhenLarger(QWidget *window, const QSize &room)
{
    auto *box = qobject_cast<QBoxLayout *>(window->layout());
    if (!box || box->count() == 0) return;
    const QSize needs = box->totalMinimumSize();
    if (needs.width() <= room.width() && needs.height() <= room.height()) return;
    QLayoutItem *buttons =
        IsButtonRow(box->itemAt(box->count() - 1)) ? box->takeAt(box->count() - 1) : nullptr;
    const QMargins margins = box->contentsMargins();
    auto *content = new QWidget;
    content->setLayout(box); // takes the layout and its widgets over from the window
    box->setSizeConstraint(QLayout::SetMinimumSize);
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("sbFit"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // The fixed size the old layout gave the window goes with it.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, buttons ? margins.bottom() : 0);
    outer->addWidget(scroll, 1);
    if (buttons) {
        if (QLayout *row = buttons->layout()) {
            row->setContentsMargins(margins.left(), 0, margins.right(), 0);
            outer->addLayout(row);
        } else {
            outer->addItem(buttons);
        }
    }
    outer->activate();
    const QSize wanted = content->sizeHint();
    QLayoutItem *row = outer->count() > 1 ? outer->itemAt(1) : nullptr;
    const int below = row ? row->sizeHint().height() + outer->spacing() + margins.bottom() : 0;
    window->resize(QSize(wanted.width() + scroll->verticalScrollBar()->sizeHint().width(),
                         wanted.height() + below)
                       .boundedTo(room));
}

} // namespace

QRect FitIntoArea(const QRect &frame, const QRect &area)
{
    QRect r = frame;
    r.moveLeft(qMax(area.left(), qMin(r.left(), area.right() + 1 - r.width())));
    r.moveTop(qMax(area.top(), qMin(r.top(), area.bottom() + 1 - r.height())));
    return r;
}

void FitToScreen(QWidget *window, bool move, bool scroll)
{
    QScreen *screen = window->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame =
        window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize room = area.marginsRemoved(frame).size();
    // The layout sets the smallest size as it is first activated; it is bounded after that.
    if (window->layout()) window->layout()->activate();
    if (scroll) ScrollWhenLarger(window, room);
    const QSize smallest = window->minimumSize();
    if (smallest.width() > room.width() || smallest.height() > room.height())
        window->setMinimumSize(smallest.boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    if (!move) return;
    const QRect placed = FitIntoArea(window->frameGeometry(), area);
    if (placed.topLeft() != window->frameGeometry().topLeft()) window->move(placed.topLeft());
}

void FitWindowsToScreen(QObject *owner)
{
    qApp->installEventFilter(new TScreenFit(owner));
}
