#include "tftackfun.h"

#include "dialogwidgets.h"
#include "tapp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

struct TTackFunList {
    const char *combo;
    const char *label;
    const char *caption;
    QStringList items;
    int TTackFun::*field;
    int tag;
};

const QList<TTackFunList> &Lists()
{
    static const QList<TTackFunList> lists{
        {"cbCloseSelf", "lbCloseSelf", "自动关机",
         NumberedItems(QStringLiteral("无"), 1, 15, QStringLiteral("小时")), &TTackFun::CloseSelf,
         0},
        {"cbVolShow",
         "lbVolShow",
         "实时电压显示",
         {QStringLiteral("关"), QStringLiteral("开")},
         &TTackFun::VolShow,
         0},
        {"cbRadioliset",
         "lbRadioliset",
         "收音机启动时监听设置",
         {QStringLiteral("关闭监听"), QStringLiteral("开启监听")},
         &TTackFun::Radioliset,
         0},
        {"cbPoorlset",
         "lbPoorlset",
         "背光灯设置",
         {QStringLiteral("关闭"), QStringLiteral("按键延时点亮"), QStringLiteral("瞬时点亮"),
          QStringLiteral("持续点亮")},
         &TTackFun::Poorlset,
         0},
        {"cbOpenShow",
         "lbOpenShow",
         "开机信息显示方式",
         {QStringLiteral("正常开机"), QStringLiteral("显示电压开机"),
          QStringLiteral("显示问候语开机")},
         &TTackFun::OpenShow,
         0},
        // Values, not words: no language changes them.
        {"cbFrqStep",
         "lbFrqStep",
         "频率步进值",
         {"5", "6.25", "10", "12.5", "25", "50", "100"},
         &TTackFun::FrqStep,
         -2},
    };
    return lists;
}

} // namespace

TfTackFun::TfTackFun(QWidget *parent)
    : TSettingsDialog("fTackFun", QStringLiteral("附加功能"), 26, parent)
{
    auto *grid = new QGridLayout;
    int row = 0;
    for (const TTackFunList &list : Lists()) {
        m_labels << NewLabel(this, list.label, QString::fromUtf8(list.caption));
        m_combos << NewCombo(this, list.combo, list.items, list.tag);
        AddRow(grid, row++, m_labels.last(), m_combos.last());
    }
    cbCloseSelf = m_combos[0];
    cbVolShow = m_combos[1];
    cbRadioliset = m_combos[2];
    cbPoorlset = m_combos[3];
    cbOpenShow = m_combos[4];
    cbFrqStep = m_combos[5];
    lbKHz = NewLabel(this, "lbKHz", QStringLiteral("KHz"));
    grid->addWidget(lbKHz, row - 1, 2);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());
}

void TfTackFun::Load()
{
    TTackFun &fun = Doc().Settings.TackFun;
    for (int i = 0; i < m_combos.size(); ++i)
        LoadIndex(m_combos[i], fun.*(Lists()[i].field));
}

void TfTackFun::Store()
{
    TTackFun &fun = Doc().Settings.TackFun;
    for (int i = 0; i < m_combos.size(); ++i)
        StoreIndex(m_combos[i], fun.*(Lists()[i].field));
}
