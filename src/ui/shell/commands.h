#pragma once

#include <vector>

// The top-level menus, in menu-bar order.
enum class TMenuId { File, Edit, Program, Settings, View, Window, Help };

struct TMenuDef {
    TMenuId Id;
    const char *Name; // objectName: the language files address the menu by it
    const char *Caption;
    bool Hidden;
};

// One menu item that the dispatcher acts on by its Tag (0: not dispatched, see the caller).
struct TCommand {
    int Tag;
    TMenuId Menu;
    const char *Name;
    const char *Caption;
    const char *Shortcut; // portable QKeySequence text, or empty
    bool Hidden;
    bool SeparatorBefore;
};

// A toolbar button: its own action, dispatched by Tag like the menu items.
struct TToolButtonDef {
    int Tag;
    const char *Name;
    const char *Hint;
    int Icon; // QStyle::StandardPixmap
    bool DividerBefore;
};

// Undo and redo of channel changes, at the top of the Edit menu. They carry no Tag: the main
// window enables them as the undo stack allows.
struct THistoryItem {
    bool Redo;
    const char *Name;
    const char *Caption;
    const char *Shortcut;
};

const std::vector<TMenuDef> &MenuDefs();
const std::vector<TCommand> &Commands();
const std::vector<TToolButtonDef> &ToolButtons();
const std::vector<THistoryItem> &HistoryItems();
