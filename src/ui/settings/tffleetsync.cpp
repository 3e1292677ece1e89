/*
 * Builds the MSK settings dialog as two tabs: a form of fields from the shared field table, and an
 * eight-row grid of (fleet, ID) group entries. The base dialog loads and stores the form fields.
 * Load and Store move the grid's two value columns to and from the document's ListFleet and
 * ListID, converting each cell through MskCellFromEntry or MskEntryFromCell with the language's
 * word for "all". A typed cell does not go straight into the grid: the delegate's commit hook
 * passes it to CellEdited, so every edit goes through MskCellEdit first.
 */
#include "tffleetsync.h"

#include "common/named.h"
#include "dialogwidgets.h"
#include "tapp.h"
#include "tdocument.h"
#include "tgridcelldelegate.h"
#include "tsettingsgrid.h"
#include "common/tspinedit.h"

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
// Column 0 is the grid's number column, so an entry's fleet and ID sit in columns 1 and 2.
constexpr int kIdColumn = 2;

} // namespace

TfFleetSync::TfFleetSync(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent)
    : TSettingsDialog(MskForm(), 15, editor, settings, parent),
      m_pages(Named(new QTabWidget(this), "PageControl1"))
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    // Tabs appear in the order they are made: the field form first, then the group list.
    QWidget *p = NewPage("tsFleetSync");
    QWidget *groupList = NewPage("tsGroupList");

    auto *form = new QGridLayout(p);
    int row = 0;
    // These five fields come first, in this order. AddRemainingRows then adds the table's other
    // fields, starting below the PTT check box.
    for (const char *name : {"seFleet", "seID", "cbBaudRate", "seData", "seMsg"}) {
        QLabel *label = Fields().Label(p, name);
        AddRow(form, row++, label, Fields().Make<QWidget>(p, name));
    }
    form->addWidget(Fields().Make<QCheckBox>(p, "chPtt"), row++, 0, 1, 2);
    row = Fields().AddRemainingRows(form, p, row);
    // The stretch below the last row keeps the rows at the top when the group tab makes the page
    // taller.
    form->setRowStretch(row, 1);
    form->setColumnMinimumWidth(1, 100);

    // Eight entries, one per slot of ListFleet and ListID. The widths are for the number, fleet
    // and ID columns.
    m_groups = Named(
        new TSettingsGrid(Fields().Form().GridCaptions(), {40, 100, 100}, 8, groupList), "gvData");
    m_groups->SetColumnAlignment(kFleetColumn, Qt::AlignCenter);
    m_groups->SetColumnAlignment(kIdColumn, Qt::AlignCenter);
    m_groups->SetEditOnClick(true);
    TGridCellDelegate *cells = m_groups->Delegate();
    // Cells take digits only, so upper-casing has nothing to act on.
    cells->SetKeySet(TKeySet::Digits, false);
    cells->SetAlignment(Qt::AlignCenter);
    cells->SetCommit(
        [this](int entry, int column, const QString &text) { CellEdited(entry, column, text); });
    auto *gridPage = new QVBoxLayout(groupList);
    gridPage->addWidget(m_groups, 0, Qt::AlignHCenter);
    gridPage->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_pages);
    layout->addLayout(ButtonRow());
}

QWidget *TfFleetSync::NewPage(const char *name)
{
    auto *page = Named(new QWidget(m_pages), name);
    m_pages->addTab(page, QString::fromUtf8(Fields().Form().PageCaption(name)));
    return page;
}

void TfFleetSync::Load()
{
    TSettingsDialog::Load();
    const TFleet &fleet = Doc().Settings.Fleet;
    const QString all = App().Lang.All;
    // Grid row n shows slot n of both lists.
    for (int n = 0; n < 8; ++n) {
        m_groups->SetCellText(n, kFleetColumn,
                              MskCellFromEntry(fleet.ListFleet[std::size_t(n)], all));
        m_groups->SetCellText(n, kIdColumn, MskCellFromEntry(fleet.ListID[std::size_t(n)], all));
    }
}

void TfFleetSync::Store(TSettings &settings)
{
    TFleet &fleet = settings.Fleet;
    const QString all = App().Lang.All;
    for (int n = 0; n < 8; ++n) {
        fleet.ListFleet[std::size_t(n)] =
            MskEntryFromCell(m_groups->CellText(n, kFleetColumn), all);
        fleet.ListID[std::size_t(n)] = MskEntryFromCell(m_groups->CellText(n, kIdColumn), all);
    }
}

// A refused text leaves the row as it was. A clearing edit empties both halves. Any other edit
// writes MskCellEdit's text, and an empty partner becomes "all": typing fleet 100 into an empty
// row gives (100, all).
void TfFleetSync::CellEdited(int entry, int column, const QString &text)
{
    const QString all = App().Lang.All;
    const TMskColumn kind = column == kFleetColumn ? TMskColumn::Fleet : TMskColumn::Id;
    const auto edit = MskCellEdit(text, kind, all);
    if (!edit) return;
    const int partner = column == kFleetColumn ? kIdColumn : kFleetColumn;
    if (edit->clearEntry) {
        m_groups->SetCellText(entry, kFleetColumn, QString());
        m_groups->SetCellText(entry, kIdColumn, QString());
        return;
    }
    m_groups->SetCellText(entry, column, edit->text);
    // An entry is a pair: typing either half makes the other "any" until it is typed too.
    if (m_groups->CellText(entry, partner).isEmpty()) m_groups->SetCellText(entry, partner, all);
}
