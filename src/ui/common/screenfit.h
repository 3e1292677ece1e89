#pragma once

#include <QRect>

class QObject;
class QWidget;

// A window's frame moved inside `area`: where it is past an edge it comes back in; a frame
// larger than the area keeps its top left corner in it.
QRect FitIntoArea(const QRect &frame, const QRect &area);

// Makes a top-level window no larger than the area its screen leaves for windows, its
// smallest size included, and moves it inside that area when `move` is true. With `scroll`,
// contents that need more room than that scroll inside the window, below its buttons.
void FitToScreen(QWidget *window, bool move, bool scroll);

// From now on every top-level window fits its screen as it is shown and as it returns from
// maximized, for as long as `owner` lives. A large scale factor or a small screen would
// otherwise put buttons out of reach.
void FitWindowsToScreen(QObject *owner);
