/*
 * Builds the DTMF settings dialog as three tabs: encode and decode tabs of field rows made from
 * the form, and an auto-dial tab holding an eight-row grid. Load runs the base load and then
 * copies the document's auto-dial codes into the grid. Store writes the eight grid texts into the
 * given settings. Every committed cell passes through DtmfMemoryText, so a memory holds at most 16
 * upper-case characters.
 */
#include "tfdtmf.h"

#include "common/named.h"
#include "dialogwidgets.h"
#include "tdocument.h"
#include "tgridcelldelegate.h"
#include "tsettingsgrid.h"
#include "common/tspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// The memory text sits in grid column 1, the second of the two columns that are 40 and 200 wide.
constexpr int kMemoryColumn = 1;
constexpr int kMemoryLength = 16;

// Caption and control of each field, a row each from `row` on; returns the next free row.
int AddFieldRows(TFieldControls &fields, QGridLayout *grid, QWidget *parent, int row,
                 std::initializer_list<const char *> controls)
{
    for (const char *name : controls) {
        QLabel *label = fields.Label(parent, name);
        AddRow(grid, row++, label, fields.Make<QWidget>(parent, name));
    }
    return row;
}

} // namespace

TfDTMF::TfDTMF(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent)
    : TSettingsDialog(DtmfForm(), 14, editor, settings, parent),
      m_pages(Named(new QTabWidget(this), "PageControl1"))
{
    // Every tab in view, in every language: the dialog widens instead of scrolling its tabs.
    m_pages->setUsesScrollButtons(false);
    QWidget *encode = NewPage("tsEncode");
    QWidget *decode = NewPage("tsDecode");
    QWidget *autoDial = NewPage("tsAutoDial");
    BuildEncodePage(encode);
    BuildDecodePage(decode);
    BuildAutoDialPage(autoDial);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_pages);
    layout->addLayout(ButtonRow());
}

QWidget *TfDTMF::NewPage(const char *name)
{
    auto *page = Named(new QWidget(m_pages), name);
    // The tab caption is the form's page caption for this page name, read as UTF-8.
    m_pages->addTab(page, QString::fromUtf8(Fields().Form().PageCaption(name)));
    return page;
}

void TfDTMF::BuildEncodePage(QWidget *p)
{
    auto *form = new QGridLayout(p);
    int row = AddFieldRows(Fields(), form, p, 0,
                           {"cbSpeed", "cbDigitTime", "cbDigitDelay", "cbTone", "cbDCode"});
    form->addWidget(Fields().Make<QCheckBox>(p, "chSide"), row++, 0, 1, 2);
    form->setRowStretch(row, 1);
    form->setColumnMinimumWidth(1, 120);
}

void TfDTMF::BuildDecodePage(QWidget *p)
{
    auto *form = new QGridLayout(p);
    int row = AddFieldRows(Fields(), form, p, 0,
                           {"edIDCode", "cbGroupCode", "seAutoRset", "cbCallAlert", "cbTranspond"});
    form->addWidget(Fields().Make<QCheckBox>(p, "chClearTran"), row++, 0, 1, 2);

    auto *stunGroup = NewGroup(p, "gbStun", QStringLiteral("遥毙"));
    auto *stun = new QGridLayout(stunGroup);
    AddFieldRows(Fields(), stun, stunGroup, 0, {"edStunCode", "cbStunType"});
    stun->setColumnStretch(1, 1);
    form->addWidget(stunGroup, row++, 0, 1, 2);
    // A field without a place of its own joins the decoding ones.
    row = Fields().AddRemainingRows(form, p, row);
    form->setRowStretch(row, 1);
    form->setColumnMinimumWidth(1, 120);
}

void TfDTMF::BuildAutoDialPage(QWidget *page)
{
    m_memories =
        Named(new TSettingsGrid(Fields().Form().GridCaptions(), {40, 200}, 8, page), "gvData");
    m_memories->SetEditOnClick(true);
    TGridCellDelegate *cells = m_memories->Delegate();
    cells->SetKeySet(TKeySet::Dtmf, true);
    cells->SetMaxLength(kMemoryLength);
    // The commit replaces the typed text with the form it is kept in: "12ab" becomes "12AB", and
    // anything past 16 characters is cut.
    cells->SetCommit([this](int entry, int column, const QString &text) {
        m_memories->SetCellText(entry, column, DtmfMemoryText(text));
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_memories, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void TfDTMF::Load()
{
    TSettingsDialog::Load();
    const TCDTMF &d = Doc().Settings.CDTMF;
    // Grid rows 0..7 match AutoDialCode indexes 0..7.
    for (int n = 0; n < 8; ++n)
        m_memories->SetCellText(n, kMemoryColumn, d.AutoDialCode[std::size_t(n)]);
}

void TfDTMF::Store(TSettings &settings)
{
    // The cell text is stored as shown, already cut and upper-cased when it was committed.
    for (int n = 0; n < 8; ++n)
        settings.CDTMF.AutoDialCode[std::size_t(n)] = m_memories->CellText(n, kMemoryColumn);
}
