/*
 * Builds the menu bar, the toolbar and the Edit menu's history items from the tables in
 * commands.h. All menus are created first, then each command is appended to the menu its entry
 * names, so table order is item order. Every triggered item calls the caller's dispatch with its
 * Tag, except Exit, which closes the window. AddClipboardItems finds its place by the redo action
 * that AddHistoryItems returns, so it must run after AddHistoryItems. FollowUndoStack ties those
 * same two actions to an undo stack.
 */
#include "commandmenus.h"

#include "common/tags.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QUndoStack>

std::map<TMenuId, QMenu *> BuildCommandMenus(QMenuBar *bar, QWidget *window,
                                             const TDispatch &dispatch,
                                             const THasCommand &hasCommand)
{
    std::map<TMenuId, QMenu *> menus;
    for (const TMenuDef &def : MenuDefs()) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(def.Caption));
        menu->setObjectName(QLatin1String(def.Name));
        menu->menuAction()->setVisible(!def.Hidden);
        menus[def.Id] = menu;
    }
    for (const TCommand &c : Commands()) {
        QMenu *menu = menus[c.Menu];
        // A separator that would become the menu's first entry is skipped. The code after the loop
        // makes up for this only for the model item.
        if (c.SeparatorBefore && !menu->isEmpty()) {
            QAction *separator = menu->addSeparator();
            // The separator before the model item belongs to it: both go in a single-model
            // catalogue.
            if (c.Tag == TCmd::ChangeModel) separator->setObjectName(QStringLiteral("N9"));
        }
        QAction *action = menu->addAction(QString::fromUtf8(c.Caption));
        action->setObjectName(QLatin1String(c.Name));
        // An empty Shortcut string leaves the action without a shortcut.
        if (*c.Shortcut) action->setShortcut(QKeySequence(QLatin1String(c.Shortcut)));
        action->setVisible(!c.Hidden);
        // Exit gets no Tag and no hasCommand check, so it stays enabled.
        if (c.Tag == TCmd::Exit) {
            QObject::connect(action, &QAction::triggered, window, &QWidget::close);
            continue;
        }
        SetTag(action, int(c.Tag));
        // The enabled state is set once, here. An item without a handler is still shown, only
        // disabled.
        action->setEnabled(hasCommand(c.Tag));
        // The lambda holds copies of dispatch and the tag, so the connection does not depend on
        // the caller's function object staying alive.
        QObject::connect(action, &QAction::triggered, window,
                         [dispatch, tag = c.Tag] { dispatch(tag); });
    }
    // The model item is preceded by N9 even as the first item of its menu.
    QMenu *settings = menus[TMenuId::Settings];
    // This is reached when ChangeModel's separator was skipped for being first in Settings. The
    // new separator goes before the current first action; on an empty menu value(0) is null, and
    // insertSeparator then appends.
    if (!settings->findChild<QAction *>(QStringLiteral("N9"))) {
        QAction *n9 = settings->insertSeparator(settings->actions().value(0));
        n9->setObjectName(QStringLiteral("N9"));
    }
    return menus;
}

void AddToolButtons(QToolBar *bar, const TDispatch &dispatch, const THasCommand &hasCommand)
{
    for (const TToolButtonDef &b : ToolButtons()) {
        if (b.DividerBefore) bar->addSeparator();
        const QString hint = QString::fromUtf8(b.Hint);
        QAction *action =
            bar->addAction(bar->style()->standardIcon(QStyle::StandardPixmap(b.Icon)), hint);
        action->setObjectName(QLatin1String(b.Name));
        action->setToolTip(hint);
        SetTag(action, int(b.Tag));
        action->setEnabled(hasCommand(b.Tag));
        QObject::connect(action, &QAction::triggered, bar,
                         [dispatch, tag = b.Tag] { dispatch(tag); });
    }
}

THistoryActions AddHistoryItems(QMenu *edit, const std::function<void(bool redo)> &run)
{
    THistoryActions items;
    // first is taken before anything is inserted, so undo, redo and the separator all land above
    // the menu's existing items, in table order. On an empty menu first is null and they are
    // appended.
    QAction *first = edit->actions().value(0);
    for (const THistoryItem &h : HistoryItems()) {
        auto *item = new QAction(QString::fromUtf8(h.Caption), edit);
        item->setObjectName(QLatin1String(h.Name));
        item->setShortcut(QKeySequence(QLatin1String(h.Shortcut)));
        item->setEnabled(false); // until there is something to undo
        edit->insertAction(first, item);
        QObject::connect(item, &QAction::triggered, edit, [run, redo = h.Redo] { run(redo); });
        (h.Redo ? items.redo : items.undo) = item;
    }
    // The separator is inserted last, so it ends up between redo and the items that were there
    // before.
    edit->insertSeparator(first);
    return items;
}

void FollowUndoStack(const THistoryActions &items, QUndoStack *stack)
{
    // The signals fire only on a change, which is why the current state is also set just below.
    QObject::connect(stack, &QUndoStack::canUndoChanged, items.undo, &QAction::setEnabled);
    QObject::connect(stack, &QUndoStack::canRedoChanged, items.redo, &QAction::setEnabled);
    items.undo->setEnabled(stack->canUndo());
    items.redo->setEnabled(stack->canRedo());
}

void AddClipboardItems(QMenu *edit, const THistoryActions &history, const QList<QAction *> &items)
{
    const QList<QAction *> actions = edit->actions();
    // If redo is not in the menu, indexOf gives -1 and after becomes the first action. If redo is
    // the last action, value returns null and the items are appended.
    QAction *after = actions.value(int(actions.indexOf(history.redo)) + 1);
    edit->insertSeparator(after);
    edit->insertActions(after, items);
}
