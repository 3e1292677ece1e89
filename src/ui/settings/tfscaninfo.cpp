#include "tfscaninfo.h"

#include "common/showmsg.h"
#include "dialogwidgets.h"
#include "tapp.h"
#include "tspinedit.h"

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
    TScan scan;
    scan.Visit(find);
    return find.max;
}

} // namespace

TfScanInfo::TfScanInfo(QWidget *parent)
    : TSettingsDialog("fScanInfo", QStringLiteral("扫描信息"), 13, parent)
{
    cbPriority = NewCombo(this, "cbPriority",
                          {QStringLiteral("无"), QStringLiteral("固定"), QStringLiteral("选定")});
    edPriorChan = NewEdit(this, "edPriorChan", 16, TKeySet::Digits, false);
    seLookA = NewSpin(this, "seLookA", 500, 5000, 50);
    seLookB = NewSpin(this, "seLookB", 500, 5000, 50);
    cbRevert = NewCombo(this, "cbRevert",
                        {QStringLiteral("选定"), QStringLiteral("选定+当前通话"),
                         QStringLiteral("优先"), QStringLiteral("优先+当前通话")});
    seDropout = NewSpin(this, "seDropout", 0, 300, 1);
    seTxDwell = NewSpin(this, "seTxDwell", 0, 300, 1);
    lbError = NewLabel(this, "lbError", QStringLiteral("必须从已编程的信道中选择信道。"));
    lbError->hide();

    lbPriority = NewLabel(this, "lbPriority", QStringLiteral("优先"));
    lbPriorChan = NewLabel(this, "lbPriorChan", QStringLiteral("优先信道"));
    lbLookA = NewLabel(this, "lbLookA", QStringLiteral("回扫时间A[毫秒]"));
    lbLookB = NewLabel(this, "lbLookB", QStringLiteral("回扫时间B[毫秒]"));
    lbRevert = NewLabel(this, "lbRevert", QStringLiteral("返回信道"));
    lbDropout = NewLabel(this, "lbDropout", QStringLiteral("扫描接收恢复延迟时间[秒]"));
    lbTxDwell = NewLabel(this, "lbTxDwell", QStringLiteral("扫描发射恢复延迟时间[秒]"));

    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(1, 160);
    AddRow(grid, 0, lbPriority, cbPriority);
    AddRow(grid, 1, lbPriorChan, edPriorChan);
    AddRow(grid, 2, lbLookA, seLookA);
    AddRow(grid, 3, lbLookB, seLookB);
    AddRow(grid, 4, lbRevert, cbRevert);
    AddRow(grid, 5, lbDropout, seDropout);
    AddRow(grid, 6, lbTxDwell, seTxDwell);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());

    connect(cbPriority, &QComboBox::currentIndexChanged, this, &TfScanInfo::OnPriorityChanged);
    connect(edPriorChan, &QLineEdit::editingFinished, this, &TfScanInfo::CheckPriorityChannel);
}

QString TfScanInfo::ProgrammedChannels() const
{
    return m_programmed ? *m_programmed : ProgrammedChannelMap(Doc().Channels);
}

void TfScanInfo::LoadScanSettings()
{
    const TScan &scan = Doc().Settings.Scan;
    m_loading = true;
    LoadIndex(cbPriority, scan.Priority);
    edPriorChan->setText(scan.PriorChan == 0 ? QString() : QString::number(scan.PriorChan));
    m_checkedText = edPriorChan->text();
    seLookA->setValue(scan.LookA);
    seLookB->setValue(scan.LookB);
    LoadIndex(cbRevert, scan.Revert);
    seDropout->setValue(scan.Dropout);
    seTxDwell->setValue(scan.TxDwell);
    m_loading = false;
    // Loading only sets the enabling; a stored channel stays in the box.
    const int mode = cbPriority->currentIndex();
    edPriorChan->setEnabled(mode == 1);
    seLookA->setEnabled(mode != 0);
    seLookB->setEnabled(mode != 0);
}

void TfScanInfo::StoreScanSettings()
{
    TScan &scan = Doc().Settings.Scan;
    StoreIndex(cbPriority, scan.Priority);
    scan.PriorChan = PriorChannelValue(edPriorChan->text());
    scan.LookA = seLookA->value();
    scan.LookB = seLookB->value();
    StoreIndex(cbRevert, scan.Revert);
    scan.Dropout = seDropout->value();
    scan.TxDwell = seTxDwell->value();
}

void TfScanInfo::UpdatePriorityControls()
{
    const int mode = cbPriority->currentIndex();
    if (mode == 0) edPriorChan->clear();
    edPriorChan->setEnabled(mode == 1);
    seLookA->setEnabled(mode != 0);
    seLookB->setEnabled(mode != 0);
}

void TfScanInfo::OnPriorityChanged()
{
    if (!m_loading) UpdatePriorityControls();
}

bool TfScanInfo::CheckPriorityChannel()
{
    const QString text = edPriorChan->text();
    if (text == m_checkedText) return true;
    if (PriorChannelAccepted(text, ProgrammedChannels(), Doc().All.ChannelCount,
                             MaxPriorChannel())) {
        m_checkedText = text;
        return true;
    }
    // Emptied before the message, so the focus change the box causes finds nothing to judge.
    edPriorChan->clear();
    m_checkedText.clear();
    ShowMsg(App().Lang.Confirmation, lbError->text(), MsgInfo);
    return false;
}
