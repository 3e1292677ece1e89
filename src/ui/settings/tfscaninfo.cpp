/*
 * Builds the scan dialog from seven named controls in a fixed order, followed by any remaining
 * table fields. The priority combo decides which other controls are enabled. The priority channel
 * is judged when its box loses focus and again before storing, through CanStore. It is checked
 * against the programmed-channel map, the document's channel count and the highest channel allowed
 * by the scan record's own rule. m_checkedText holds the last text that was judged, so an
 * unchanged text is not judged again. m_loading stops the combo's index change during Load from
 * clearing a stored channel.
 */
#include "tfscaninfo.h"

#include "common/showmsg.h"
#include "dialogwidgets.h"
#include "tapp.h"
#include "tdocument.h"
#include "common/tspinedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>

namespace
{

// The highest channel number the scan record can carry, from the field's own rule.
int MaxPriorChannel()
{
    // Visits a default scan record and keeps the holdMax of the field named PriorChan, ignoring
    // every other field. If no field has that name, the result stays 0.
    struct TFind : TFieldVisitor {
        int max = 0;
        void Int(const char *name, int &, const TIntRule &rule) override
        {
            if (std::strcmp(name, "PriorChan") == 0) max = rule.holdMax;
        }
        void Flag(const char *, quint8 &) override {}
        void Text(const char *, QString &, const TTextRule &) override {}
        void TextList(const char *, QString *, int, const TTextRule &) override {}
    } find;
    // Only the field's rule is read, so a default-constructed record is enough.
    TScan scan;
    scan.Visit(find);
    return find.max;
}

} // namespace

TfScanInfo::TfScanInfo(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent)
    : TSettingsDialog(ScanForm(), 13, editor, settings, parent)
{
    TFieldControls &fields = Fields();
    m_priority = fields.Make<QComboBox>(this, "cbPriority");
    m_priorityChannel = fields.Make<QLineEdit>(this, "edPriorChan");
    m_lookBackA = fields.Make<TSpinEdit>(this, "seLookA");
    m_lookBackB = fields.Make<TSpinEdit>(this, "seLookB");
    auto *revert = fields.Make<QWidget>(this, "cbRevert");
    auto *dropout = fields.Make<QWidget>(this, "seDropout");
    auto *txDwell = fields.Make<QWidget>(this, "seTxDwell");
    // The refusal text is carried by a label, so it is translated along with the dialog's other
    // widgets; its text is then used for the message box.
    m_refusal = NewLabel(this, "lbError", QStringLiteral("必须从已编程的信道中选择信道。"));
    m_refusal->hide();

    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(1, 160);
    int row = 0;
    // The casts give the braced list a single element type.
    for (QWidget *control :
         {static_cast<QWidget *>(m_priority), static_cast<QWidget *>(m_priorityChannel),
          static_cast<QWidget *>(m_lookBackA), static_cast<QWidget *>(m_lookBackB), revert, dropout,
          txDwell}) {
        // Each control's objectName is its field name, which is how its caption label is found.
        const QByteArray name = control->objectName().toLatin1();
        AddRow(grid, row++, fields.Label(this, name.constData()), control);
    }
    fields.AddRemainingRows(grid, this, row);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());

    // This signal also fires while Load sets the combo, which is why OnPriorityChanged checks
    // m_loading.
    connect(m_priority, &QComboBox::currentIndexChanged, this, &TfScanInfo::OnPriorityChanged);
    connect(m_priorityChannel, &QLineEdit::editingFinished, this,
            &TfScanInfo::CheckPriorityChannel);
}

void TfScanInfo::Load()
{
    m_loading = true;
    TSettingsDialog::Load();
    // The loaded text counts as already judged, so a stored channel passes unless the user changes
    // it.
    m_checkedText = m_priorityChannel->text();
    m_loading = false;
    // Loading only sets the enabling; a stored channel stays in the box.
    const int mode = m_priority->currentIndex();
    // Only mode 1 enables the channel box; every mode except 0 enables the two look-back times.
    m_priorityChannel->setEnabled(mode == 1);
    m_lookBackA->setEnabled(mode != 0);
    m_lookBackB->setEnabled(mode != 0);
}

void TfScanInfo::UpdatePriorityControls()
{
    const int mode = m_priority->currentIndex();
    // Unlike Load, switching to mode 0 empties the channel box, so no channel is stored with
    // priority off.
    if (mode == 0) m_priorityChannel->clear();
    m_priorityChannel->setEnabled(mode == 1);
    m_lookBackA->setEnabled(mode != 0);
    m_lookBackB->setEnabled(mode != 0);
}

void TfScanInfo::OnPriorityChanged()
{
    if (!m_loading) UpdatePriorityControls();
}

bool TfScanInfo::CheckPriorityChannel()
{
    const QString text = m_priorityChannel->text();
    // An unchanged text, including the loaded one, passes without being judged again.
    if (text == m_checkedText) return true;
    if (PriorChannelAccepted(text,
                             m_programmed ? *m_programmed : ProgrammedChannelMap(Doc().Channels),
                             Doc().All.ChannelCount, MaxPriorChannel())) {
        m_checkedText = text;
        return true;
    }
    // Emptied before the message, so the focus change the box causes finds nothing to judge.
    m_priorityChannel->clear();
    m_checkedText.clear();
    // The false result makes CanStore keep the dialog open.
    ShowMsg(App().Lang.Confirmation, m_refusal->text(), MsgInfo);
    return false;
}
