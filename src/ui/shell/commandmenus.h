#pragma once

#include "commands.h"

#include <QList>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QUndoStack;
class QWidget;

// What a command item does when triggered, and whether it has anything to do (the others are
// disabled entries).
using TDispatch = std::function<void(TCmd)>;
using THasCommand = std::function<bool(TCmd)>;

// The menus of the menu bar with their command items from the tables of commands.h, each item
// dispatching its Tag; Exit closes `window`. The model item's separator is "N9", also as the
// first item of its menu.
std::map<TMenuId, QMenu *> BuildCommandMenus(QMenuBar *bar, QWidget *window,
                                             const TDispatch &dispatch,
                                             const THasCommand &hasCommand);
// The toolbar's buttons, dispatched by Tag like the menu items.
void AddToolButtons(QToolBar *bar, const TDispatch &dispatch, const THasCommand &hasCommand);

// Undo and redo at the top of the Edit menu (they carry no Tag), disabled until `stack` allows
// them; `run` is called with whether redo was chosen.
struct THistoryActions {
    QAction *undo = nullptr;
    QAction *redo = nullptr;
};
THistoryActions AddHistoryItems(QMenu *edit, const std::function<void(bool redo)> &run);
void FollowUndoStack(const THistoryActions &items, QUndoStack *stack);
// The channel table's own cut, copy and paste, below undo and redo.
void AddClipboardItems(QMenu *edit, const THistoryActions &history, const QList<QAction *> &items);
