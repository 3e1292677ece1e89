#pragma once

#include <vector>

// The Tag of every command: the number the dispatcher acts on. The numbers are fixed; a
// command that is not dispatched (Exit) keeps its place.
enum class TCmd : int {
    Exit = 0,
    NewData = 1,
    OpenData = 2,
    Save = 3,
    SaveAs = 4,
    Import = 5,
    Export = 6,
    Print = 7,
    PrintPreview = 8,
    ChangeModel = 9,
    EditChannel = 10,
    OptionalFeatures = 11,
    ScanInfo = 13,
    Dtmf = 14,
    FleetSync = 15,
    TestFrequency = 18,
    EmbeddedMessage = 19,
    ReadRadio = 20,
    WriteRadio = 21,
    TestMode = 22,
    RadioInfo = 23,
    Port = 24,
    Language = 25,
    AdditionalFunctions = 26,
    Toolbar = 27,
    StatusBar = 28,
    Cascade = 29,
    TileHorizontal = 30,
    TileVertical = 31,
    ArrangeIcons = 32,
    CloseAll = 33,
    Help = 34,
    About = 35,
    EditBatch = 36,
    FleetWrite = 45,
    ShopRecord = 46,
    RadioHistory = 47,
};

// The top-level menus, in menu-bar order.
enum class TMenuId { File, Edit, Program, Settings, View, Window, Help };

struct TMenuDef {
    TMenuId Id;
    const char *Name; // objectName: the language files address the menu by it
    const char *Caption;
    bool Hidden;
};

// One menu item that the dispatcher acts on by its Tag (Exit: not dispatched, see the caller).
struct TCommand {
    TCmd Tag;
    TMenuId Menu;
    const char *Name;
    const char *Caption;
    const char *Shortcut; // portable QKeySequence text, or empty
    bool Hidden;
    bool SeparatorBefore;
};

// A toolbar button: its own action, dispatched by Tag like the menu items.
struct TToolButtonDef {
    TCmd Tag;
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
