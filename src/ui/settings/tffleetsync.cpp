#include "tffleetsync.h"

#include "dialogwidgets.h"
#include "tapp.h"
#include "tgridcelldelegate.h"
#include "tsettingsgrid.h"
#include "tspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Grid columns of the group table.
constexpr int kFleetColumn = 1;
constexpr int kIdColumn = 2;

QWidget *NewPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    tabs->addTab(page, caption);
    return page;
}

} // namespace

TfFleetSync::TfFleetSync(QWidget *parent)
    : TSettingsDialog("fFleetSync", QStringLiteral("MSK(分组同步码)"), 15, parent)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsFleetSync = NewPage(PageControl1, "tsFleetSync", QStringLiteral("分组同步"));
    tsGroupList = NewPage(PageControl1, "tsGroupList", QStringLiteral("分组表"));

    QWidget *p = tsFleetSync;
    lbFleet = NewLabel(p, "lbFleet", QStringLiteral("分组(自身)"));
    seFleet = NewSpin(p, "seFleet", 100, 349, 15);
    lbID = NewLabel(p, "lbID", QStringLiteral("ID(自身)"));
    seID = NewSpin(p, "seID", 1000, 4999, 1);
    lbBaudRate = NewLabel(p, "lbBaudRate", QStringLiteral("分组同步波特率(bps)"));
    cbBaudRate = NewCombo(p, "cbBaudRate", {QStringLiteral("1200"), QStringLiteral("2400")}, -2);
    lbData = NewLabel(p, "lbData", QStringLiteral("数据发射调制延迟时间[毫秒]"));
    seData = NewSpin(p, "seData", 0, 6000, 1);
    lbMsg = NewLabel(p, "lbMsg", QStringLiteral("信息模式定时器[秒]"));
    seMsg = NewSpin(p, "seMsg", 0, 300, 15);
    chPtt = NewCheck(p, "chPtt", QStringLiteral("PTT ID 侧音"));

    auto *form = new QGridLayout(p);
    AddRow(form, 0, lbFleet, seFleet);
    AddRow(form, 1, lbID, seID);
    AddRow(form, 2, lbBaudRate, cbBaudRate);
    AddRow(form, 3, lbData, seData);
    AddRow(form, 4, lbMsg, seMsg);
    form->addWidget(chPtt, 5, 0, 1, 2);
    form->setRowStretch(6, 1);
    form->setColumnMinimumWidth(1, 100);

    gvData =
        new TSettingsGrid({QStringLiteral("编号"), QStringLiteral("分组"), QStringLiteral("ID")},
                          {40, 100, 100}, 8, tsGroupList);
    gvData->setObjectName(QStringLiteral("gvData"));
    gvData->SetColumnAlignment(kFleetColumn, Qt::AlignCenter);
    gvData->SetColumnAlignment(kIdColumn, Qt::AlignCenter);
    gvData->SetEditOnClick(true);
    TGridCellDelegate *cells = gvData->Delegate();
    cells->SetKeySet(TKeySet::Digits, false);
    cells->SetAlignment(Qt::AlignCenter);
    cells->SetCommit(
        [this](int entry, int column, const QString &text) { CellEdited(entry, column, text); });
    auto *gridPage = new QVBoxLayout(tsGroupList);
    gridPage->addWidget(gvData, 0, Qt::AlignHCenter);
    gridPage->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PageControl1);
    layout->addLayout(ButtonRow());
}

void TfFleetSync::Load()
{
    const TFleet &fleet = Doc().Settings.Fleet;
    seFleet->setValue(fleet.Fleet);
    seID->setValue(fleet.ID);
    LoadIndex(cbBaudRate, fleet.BaudRate);
    seData->setValue(fleet.Data);
    seMsg->setValue(fleet.Msg);
    chPtt->setChecked(fleet.Ptt != 0);
    const QString all = App().Lang.All;
    for (int n = 0; n < 8; ++n) {
        gvData->SetCellText(n, kFleetColumn,
                            MskCellFromEntry(fleet.ListFleet[std::size_t(n)], all));
        gvData->SetCellText(n, kIdColumn, MskCellFromEntry(fleet.ListID[std::size_t(n)], all));
    }
}

void TfFleetSync::Store()
{
    TFleet &fleet = Doc().Settings.Fleet;
    fleet.Fleet = seFleet->value();
    fleet.ID = seID->value();
    StoreIndex(cbBaudRate, fleet.BaudRate);
    fleet.Data = seData->value();
    fleet.Msg = seMsg->value();
    fleet.Ptt = chPtt->isChecked() ? 1 : 0;
    const QString all = App().Lang.All;
    for (int n = 0; n < 8; ++n) {
        fleet.ListFleet[std::size_t(n)] = MskEntryFromCell(gvData->CellText(n, kFleetColumn), all);
        fleet.ListID[std::size_t(n)] = MskEntryFromCell(gvData->CellText(n, kIdColumn), all);
    }
}

void TfFleetSync::CellEdited(int entry, int column, const QString &text)
{
    const QString all = App().Lang.All;
    const TMskColumn kind = column == kFleetColumn ? TMskColumn::Fleet : TMskColumn::Id;
    const auto edit = MskCellEdit(text, kind, all);
    if (!edit) return;
    const int partner = column == kFleetColumn ? kIdColumn : kFleetColumn;
    if (edit->clearEntry) {
        gvData->SetCellText(entry, kFleetColumn, QString());
        gvData->SetCellText(entry, kIdColumn, QString());
        return;
    }
    gvData->SetCellText(entry, column, edit->text);
    // An entry is a pair: typing either half makes the other "any" until it is typed too.
    if (gvData->CellText(entry, partner).isEmpty()) gvData->SetCellText(entry, partner, all);
}
