#include "tftackfun.h"

#include "dialogwidgets.h"
#include "tapp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TfTackFun::TfTackFun(QWidget *parent)
    : TSettingsDialog("fTackFun", QStringLiteral("附加功能"), 26, parent)
{
    auto *grid = new QGridLayout;
    int row = 0;
    for (const TTackFunField &field : TackFunFields()) {
        m_labels << NewLabel(this, field.label, QString::fromUtf8(field.caption));
        m_combos << NewCombo(this, field.combo, field.items, field.fixedItems ? -2 : 0);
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
        LoadIndex(m_combos[i], fun.*(TackFunFields()[i].member));
}

void TfTackFun::Store()
{
    TTackFun &fun = Doc().Settings.TackFun;
    for (int i = 0; i < m_combos.size(); ++i)
        StoreIndex(m_combos[i], fun.*(TackFunFields()[i].member));
}
