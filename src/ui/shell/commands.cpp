/*
 * Holds the static tables from which the shell builds its menus, menu items, toolbar buttons and
 * undo/redo items. Each accessor copies its array into a function-local static vector on the first
 * call and returns that same vector afterwards, so array order is on-screen order. In each
 * command, the last two booleans are Hidden and SeparatorBefore. So EmbeddedMessage is built
 * hidden, and Import, Print, Exit, OptionalFeatures, TestMode, RadioInfo, Port and About each
 * start a new group in their menu. Names become the objectName of the created menus and actions,
 * and captions carry '&' mnemonics.
 */
#include "commands.h"

#include <QStyle>

#include <iterator>

namespace
{

// There is one entry per TMenuId, in enum order, and the bar gets the menus in this order. Window
// is flagged Hidden: its menu is still created and filled, but its menu action is not shown.
const TMenuDef kMenus[] = {
    {TMenuId::File, "nFile", "文件(&F)", false},
    {TMenuId::Edit, "nEdit", "编辑(&E)", false},
    {TMenuId::Program, "nProgram", "编程(&P)", false},
    {TMenuId::Settings, "nSet", "设置(&S)", false},
    {TMenuId::View, "nView", "视图(&V)", false},
    {TMenuId::Window, "nWindow", "窗口(&W)", true},
    {TMenuId::Help, "nHelp", "帮助(&H)", false},
};

// The View menu's own items (toolbar, status bar, pictures) are built by the main window:
// they toggle and check rather than dispatch.
const TCommand kCommands[] = {
    {TCmd::NewData, TMenuId::File, "N1", "新建(&N)", "Ctrl+N", false, false},
    {TCmd::OpenData, TMenuId::File, "O1", "打开(&O)", "Ctrl+O", false, false},
    {TCmd::Save, TMenuId::File, "S2", "保存(&S)", "Ctrl+S", false, false},
    {TCmd::SaveAs, TMenuId::File, "A1", "另存为(&A)", "Ctrl+A", false, false},
    {TCmd::Import, TMenuId::File, "nIn", "导入信道(&I)...", "", false, true},
    {TCmd::Export, TMenuId::File, "nOut", "导出信道(&T)...", "", false, false},
    {TCmd::Print, TMenuId::File, "P2", "打印(&P)", "Ctrl+P", false, true},
    {TCmd::PrintPreview, TMenuId::File, "V2", "打印浏览(&V)", "Ctrl+V", false, false},
    {TCmd::Exit, TMenuId::File, "nExit", "退出(&E)", "Ctrl+X", false, true},
    {TCmd::EditChannel, TMenuId::Edit, "E1", "信道编辑(&C)", "F11", false, false},
    {TCmd::EditBatch, TMenuId::Edit, "E2", "批量编辑信道(&P)", "F10", false, false},
    {TCmd::OptionalFeatures, TMenuId::Edit, "E3", "可选功能(&O)", "", false, true},
    {TCmd::AdditionalFunctions, TMenuId::Edit, "E26", "附加功能(&N)", "", false, false},
    {TCmd::ScanInfo, TMenuId::Edit, "E5", "扫描信息(&S)", "", false, false},
    {TCmd::Dtmf, TMenuId::Edit, "E6", "DTMF(双音多频)(&D)", "", false, false},
    {TCmd::FleetSync, TMenuId::Edit, "E7", "MSK(分组同步码)(&F)", "", false, false},
    {TCmd::TestFrequency, TMenuId::Edit, "E10", "测试频率(&T)", "", false, false},
    {TCmd::EmbeddedMessage, TMenuId::Edit, "E11", "嵌入信息(&M)", "", true, false},
    {TCmd::ReadRadio, TMenuId::Program, "R1", "从对讲机读取数据(&R)", "Ctrl+R", false, false},
    {TCmd::WriteRadio, TMenuId::Program, "W2", "向对讲机写入数据(&W)", "Ctrl+W", false, false},
    {TCmd::FleetWrite, TMenuId::Program, "nFleetWrite", "批量写频(&F)", "", false, false},
    {TCmd::RadioHistory, TMenuId::Program, "nRadioHistory", "对讲机历史(&H)...", "", false, false},
    {TCmd::TestMode, TMenuId::Program, "T3", "在线调试(&T)", "Ctrl+T", false, true},
    {TCmd::RadioInfo, TMenuId::Program, "R2", "对讲机信息(&R)", "", false, true},
    {TCmd::ChangeModel, TMenuId::Settings, "N4", "机型信息(&M)", "", false, false},
    {TCmd::Port, TMenuId::Settings, "C2", "通信端口(&C)", "", false, true},
    {TCmd::Language, TMenuId::Settings, "nLanguage", "语言设置(&L)", "", false, false},
    {TCmd::ShopRecord, TMenuId::Settings, "nShopRecord", "车间记录(&D)...", "", false, false},
    {TCmd::Cascade, TMenuId::Window, "nC", "层叠(&C)", "", false, false},
    {TCmd::TileHorizontal, TMenuId::Window, "nH", "横向平铺窗口(&H)", "", false, false},
    {TCmd::TileVertical, TMenuId::Window, "nV", "纵向平铺窗口(&V)", "", false, false},
    {TCmd::ArrangeIcons, TMenuId::Window, "npl", "排列图标(&A)", "", false, false},
    {TCmd::CloseAll, TMenuId::Window, "nCloseAll", "关闭所有窗口(&W)", "", false, false},
    {TCmd::Help, TMenuId::Help, "nHelpTopics", "帮助主题(&H)", "", false, false},
    {TCmd::About, TMenuId::Help, "nAbout", "关于...", "", false, true},
};

// Each button's Tag is a command Tag, so a button and its menu item dispatch the same command.
// DividerBefore puts separators before EditChannel, Print, ReadRadio and Help, which splits the
// toolbar into five groups.
const TToolButtonDef kToolButtons[] = {
    {TCmd::NewData, "tbNew", "新建", QStyle::SP_FileIcon, false},
    {TCmd::OpenData, "tbOpen", "打开", QStyle::SP_DialogOpenButton, false},
    {TCmd::Save, "tbSave", "保存", QStyle::SP_DialogSaveButton, false},
    {TCmd::EditChannel, "ToolButton3", "信道编辑", QStyle::SP_FileDialogDetailedView, true},
    {TCmd::Print, "tbPrint", "打印", QStyle::SP_FileDialogContentsView, true},
    {TCmd::ReadRadio, "tbRead", "读取", QStyle::SP_ArrowUp, true},
    {TCmd::WriteRadio, "tbWrite", "写入", QStyle::SP_ArrowDown, false},
    {TCmd::Help, "tbHelp", "帮助", QStyle::SP_DialogHelpButton, true},
};

// AddHistoryItems stores the entry with Redo false as undo and the one with Redo true as redo, and
// inserts them in this order.
const THistoryItem kHistoryItems[] = {
    {false, "nUndo", "撤销", "Ctrl+Z"},
    {true, "nRedo", "重做", "Ctrl+Y"},
};

} // namespace

const std::vector<TMenuDef> &MenuDefs()
{
    // The static is built on the first call, and since C++11 that first construction is
    // thread-safe. The reference returned stays valid for the rest of the program.
    static const std::vector<TMenuDef> table(std::begin(kMenus), std::end(kMenus));
    return table;
}

const std::vector<TCommand> &Commands()
{
    // Same pattern: copied once, then the same vector is shared by every caller.
    static const std::vector<TCommand> table(std::begin(kCommands), std::end(kCommands));
    return table;
}

const std::vector<TToolButtonDef> &ToolButtons()
{
    // Same pattern as above, for the toolbar table.
    static const std::vector<TToolButtonDef> table(std::begin(kToolButtons),
                                                   std::end(kToolButtons));
    return table;
}

const std::vector<THistoryItem> &HistoryItems()
{
    // Same pattern as above, for the two history entries.
    static const std::vector<THistoryItem> table(std::begin(kHistoryItems),
                                                 std::end(kHistoryItems));
    return table;
}
