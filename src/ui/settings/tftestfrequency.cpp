/*
 * Builds the test-frequency dialog around a grid of TTestFre::Count rows with receive and transmit
 * columns. Load fills the grid from the document and clears m_changed; Store copies the cells
 * back. A typed cell reaches CellEdited through the delegate's commit hook, which writes
 * TestFrequencyEdit's text and queues its message keys. The queue is shown once the editor has
 * closed, or on OK through CanStore. done reminds the user to write to the radio whenever a cell
 * was edited.
 */
#include "tftestfrequency.h"

#include "common/named.h"
#include "common/showmsg.h"
#include "dialogwidgets.h"
#include "tapp.h"
#include "tdocument.h"
#include "tgridcelldelegate.h"
#include "tsettingsgrid.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TfTestFrequency::TfTestFrequency(TDocumentEditor &editor, const TAppSettings &settings,
                                 QWidget *parent)
    : TSettingsDialog(TestFrequencyForm(), 18, editor, settings, parent),
      m_channels(Named(new TSettingsGrid(TestFrequencyForm().GridCaptions(), {60, 100, 100},
                                         TTestFre::Count, this),
                       "gvData")),
      m_reminder(NewLabel(this, "Label1",
                          QStringLiteral("测试频率数据已更改。在进入测试模式之前执行\"向对讲机写入"
                                         "数据\".")))
{
    // Column 1 holds receive and column 2 transmit frequencies, right-aligned like numbers.
    m_channels->SetColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_channels->SetColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    TGridCellDelegate *cells = m_channels->Delegate();
    // Number cells: what cannot become a number is not typed at all.
    cells->SetPattern(QStringLiteral("^\\d*\\.?\\d*$"));
    cells->SetMaxLength(12);
    cells->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cells->SetCommit(
        [this](int row, int column, const QString &text) { CellEdited(row, column, text); });
    // The boxes wait until the editor is gone: a box opened while it commits would take its
    // focus away in the middle of the commit.
    connect(cells, &QAbstractItemDelegate::closeEditor, this,
            [this] { QTimer::singleShot(0, this, &TfTestFrequency::ShowPendingMessages); });
    m_reminder->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_channels);
    layout->addSpacing(4);
    layout->addLayout(ButtonRow());
}

void TfTestFrequency::Load()
{
    TSettingsDialog::Load();
    const TTestFre &test = Doc().Settings.TestFre;
    for (int i = 0; i < TTestFre::Count; ++i) {
        m_channels->SetCellText(i, 1, test.RxFrequency[std::size_t(i)]);
        m_channels->SetCellText(i, 2, test.TxFrequency[std::size_t(i)]);
    }
    // Load writes cells directly rather than through the delegate, so it never sets m_changed. The
    // reset clears a change left from an earlier opening.
    m_changed = false;
}

void TfTestFrequency::Store(TSettings &settings)
{
    TTestFre &test = settings.TestFre;
    for (int i = 0; i < TTestFre::Count; ++i) {
        test.RxFrequency[std::size_t(i)] = m_channels->CellText(i, 1);
        test.TxFrequency[std::size_t(i)] = m_channels->CellText(i, 2);
    }
}

void TfTestFrequency::CellEdited(int row, int column, const QString &text)
{
    const TALL &all = Doc().All;
    const auto edit =
        TestFrequencyEdit(text, all.ModelLow, all.ModelHigh, all.BandLow, all.BandHigh);
    if (!edit) return; // not a number: the cell keeps its text
    m_channels->SetCellText(row, column, edit->text);
    // Keys build up, so several edits made before the editor closes each keep their messages.
    m_pendingMessages << edit->messageKeys;
    m_changed = true;
}

void TfTestFrequency::ShowPendingMessages()
{
    // The queue is emptied before any box is shown. Messages already shown by the closeEditor path
    // are therefore not shown again by CanStore.
    const QStringList keys = std::exchange(m_pendingMessages, {});
    for (const QString &key : keys)
        ShowMsg(App().Lang.Caution, App().Lang.Text(key), MsgInfo);
}

bool TfTestFrequency::CanStore()
{
    // OnOk has already ended any open edit, so its messages are queued and shown here. This check
    // never refuses.
    ShowPendingMessages();
    return true;
}

void TfTestFrequency::done(int result)
{
    // done also runs on Cancel or the close box, so any edit triggers the reminder even when
    // nothing is stored.
    if (m_changed) ShowMsg(App().Lang.Confirmation, m_reminder->text(), MsgInfo);
    TSettingsDialog::done(result);
}
