#pragma once

class QMdiArea;
class QMdiSubWindow;
class QSize;
class QWidget;

// The main window's child windows: the Window menu's arrangements and the channel window's
// size and place in the area.

// Side by side in strips, across (`horizontal`) or down; minimised and hidden ones stay.
void TileChildWindows(QMdiArea *area, bool horizontal);
// The minimised windows in a row along the bottom of the area.
void ArrangeChildIcons(QMdiArea *area);
// Closes them, the newest first.
void CloseChildWindows(QMdiArea *area);
// A window that the area's `room` no longer holds is made smaller and moved back into it.
void KeepInside(QMdiSubWindow *window, const QSize &room);
// The size that shows the whole channel table of `window` (its widget), as far as `room` lets.
void FitToChannelTable(QMdiSubWindow *window, const QSize &room);
