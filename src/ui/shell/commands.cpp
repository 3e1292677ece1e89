#include "commands.h"

#include <QStyle>

#include <iterator>

namespace
{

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
    {1, TMenuId::File, "N1", "新建(&N)", "Ctrl+N", false, false},
    {2, TMenuId::File, "O1", "打开(&O)", "Ctrl+O", false, false},
    {3, TMenuId::File, "S2", "保存(&S)", "Ctrl+S", false, false},
    {4, TMenuId::File, "A1", "另存为(&A)", "Ctrl+A", false, false},
    {5, TMenuId::File, "nIn", "输入(&I)", "", true, true},
    {6, TMenuId::File, "nOut", "输出(&O)", "", true, false},
    {7, TMenuId::File, "P2", "打印(&P)", "Ctrl+P", false, true},
    {8, TMenuId::File, "V2", "打印浏览(&V)", "Ctrl+V", false, false},
    {0, TMenuId::File, "nExit", "退出(&E)", "Ctrl+X", false, true},
    {10, TMenuId::Edit, "E1", "信道编辑(&C)", "F11", false, false},
    {36, TMenuId::Edit, "E2", "批量编辑信道(&P)", "F10", false, false},
    {11, TMenuId::Edit, "E3", "可选功能(&O)", "", false, true},
    {26, TMenuId::Edit, "E26", "附加功能(&N)", "", false, false},
    {13, TMenuId::Edit, "E5", "扫描信息(&S)", "", false, false},
    {14, TMenuId::Edit, "E6", "DTMF(双音多频)(&D)", "", false, false},
    {15, TMenuId::Edit, "E7", "MSK(分组同步码)(&F)", "", false, false},
    {18, TMenuId::Edit, "E10", "测试频率(&T)", "", false, false},
    {19, TMenuId::Edit, "E11", "嵌入信息(&M)", "", true, false},
    {20, TMenuId::Program, "R1", "从对讲机读取数据(&R)", "Ctrl+R", false, false},
    {21, TMenuId::Program, "W2", "向对讲机写入数据(&W)", "Ctrl+W", false, false},
    {22, TMenuId::Program, "T3", "在线调试(&T)", "Ctrl+T", false, true},
    {23, TMenuId::Program, "R2", "对讲机信息(&R)", "", false, true},
    {9, TMenuId::Settings, "N4", "机型信息(&M)", "", false, false},
    {24, TMenuId::Settings, "C2", "通信端口(&C)", "", false, true},
    {25, TMenuId::Settings, "nLanguage", "语言设置(&L)", "", false, false},
    {29, TMenuId::Window, "nC", "层叠(&C)", "", false, false},
    {30, TMenuId::Window, "nH", "横向平铺窗口(&H)", "", false, false},
    {31, TMenuId::Window, "nV", "纵向平铺窗口(&V)", "", false, false},
    {32, TMenuId::Window, "npl", "排列图标(&A)", "", false, false},
    {33, TMenuId::Window, "nCloseAll", "关闭所有窗口(&W)", "", false, false},
    {34, TMenuId::Help, "nHelpTopics", "帮助主题(&H)", "", false, false},
    {35, TMenuId::Help, "nAbout", "关于...", "", false, true},
};

const TToolButtonDef kToolButtons[] = {
    {1, "tbNew", "新建", QStyle::SP_FileIcon, false},
    {2, "tbOpen", "打开", QStyle::SP_DialogOpenButton, false},
    {3, "tbSave", "保存", QStyle::SP_DialogSaveButton, false},
    {10, "ToolButton3", "信道编辑", QStyle::SP_FileDialogDetailedView, true},
    {7, "tbPrint", "打印", QStyle::SP_FileDialogContentsView, true},
    {20, "tbRead", "读取", QStyle::SP_ArrowUp, true},
    {21, "tbWrite", "写入", QStyle::SP_ArrowDown, false},
    {34, "tbHelp", "帮助", QStyle::SP_DialogHelpButton, true},
};

const THistoryItem kHistoryItems[] = {
    {false, "nUndo", "撤销", "Ctrl+Z"},
    {true, "nRedo", "重做", "Ctrl+Y"},
};

} // namespace

const std::vector<TMenuDef> &MenuDefs()
{
    static const std::vector<TMenuDef> table(std::begin(kMenus), std::end(kMenus));
    return table;
}

const std::vector<TCommand> &Commands()
{
    static const std::vector<TCommand> table(std::begin(kCommands), std::end(kCommands));
    return table;
}

const std::vector<TToolButtonDef> &ToolButtons()
{
    static const std::vector<TToolButtonDef> table(std::begin(kToolButtons),
                                                   std::end(kToolButtons));
    return table;
}

const std::vector<THistoryItem> &HistoryItems()
{
    static const std::vector<THistoryItem> table(std::begin(kHistoryItems),
                                                 std::end(kHistoryItems));
    return table;
}
