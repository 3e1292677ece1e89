/*
 * Arranges the area's child windows for the Window menu and sizes a channel window to fit its
 * table. Each function works only on the area or window it is given and keeps no state of its own,
 * so they can be called in any order.
 */
#include "childwindows.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>

void TileChildWindows(QMdiArea *area, bool horizontal)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : area->subWindowList())
        if (!w->isMinimized() && w->isVisible()) windows << w;
    if (windows.isEmpty()) return;
    const QRect room = area->viewport()->rect();
    const int n = int(windows.size());
    // Strip i of n starts at i/n of the room, using integer division. For example, 3 windows in a
    // room 300 high get y = 0, 100 and 200, each 100 high; any remainder pixels at the end stay
    // empty.
    for (int i = 0; i < n; ++i) {
        const QRect r = horizontal
                            ? QRect(0, room.height() * i / n, room.width(), room.height() / n)
                            : QRect(room.width() * i / n, 0, room.width() / n, room.height());
        // showNormal comes before setGeometry, so a maximised window leaves that state before it
        // takes its strip.
        windows[i]->showNormal();
        windows[i]->setGeometry(r);
    }
}

void ArrangeChildIcons(QMdiArea *area)
{
    int x = 0;
    for (QMdiSubWindow *w : area->subWindowList()) {
        // Only minimised windows are placed, left to right in the list's order, and x grows by
        // each window's width with no wrap to a second row.
        if (!w->isMinimized()) continue;
        w->move(x, area->viewport()->height() - w->height());
        x += w->width();
    }
}

void CloseChildWindows(QMdiArea *area)
{
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
    // Walking creation order backwards closes the newest window first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

void KeepInside(QMdiSubWindow *window, const QSize &room)
{
    if (window->isMinimized() || window->isMaximized()) return;
    QRect r = window->geometry();
    // A window already fully inside the room is left as it is.
    if (QRect(QPoint(), room).contains(r)) return;
    // Shrinking first keeps each qBound range from going below zero. For example, a window 500
    // wide in a room 400 wide becomes 400 wide at x = 0.
    r.setSize(r.size().boundedTo(room));
    r.moveTo(qBound(0, r.x(), room.width() - r.width()),
             qBound(0, r.y(), room.height() - r.height()));
    window->setGeometry(r);
}

void FitToChannelTable(QMdiSubWindow *window, const QSize &room)
{
    // The whole table when the frame has room for it, as the table asks for its own width.
    QWidget *table = window->widget();
    const auto *grid = table ? table->findChild<QTableView *>(QStringLiteral("gvData")) : nullptr;
    if (!grid) return;
    // The frame is what the subwindow adds around its widget, such as the title bar and borders,
    // taken as the difference of the two size hints.
    const QSize frame = window->sizeHint() - table->sizeHint();
    const int width = grid->horizontalHeader()->length() + 50;
    const int height = grid->horizontalHeader()->height() + grid->verticalHeader()->length() +
                       2 * grid->frameWidth() + grid->horizontalScrollBar()->sizeHint().height();
    // Each side is capped by the room, but never below 200: with a room 150 wide and a wanted
    // width of 600, the result is 200.
    window->resize(qMin(width + frame.width(), qMax(room.width(), 200)),
                   qMin(height + frame.height(), qMax(room.height(), 200)));
}
