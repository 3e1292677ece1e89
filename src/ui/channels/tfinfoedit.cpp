#include "tfinfoedit.h"

#include "channeleditrules.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "freqedit.h"
#include "settings/tspinedit.h"
#include "tapp.h"
#include "tchannelcontrols.h"
#include "tchannelmodel.h"
#include "tfchinfo.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

QLabel *Label(QWidget *parent, const char *name, const char *text, QWidget *buddy)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
}

} // namespace

TfInfoEdit::TfInfoEdit(TfChInfo *table, int channel, QWidget *parent)
    : QDialog(parent), m_table(table)
{
    setObjectName(QStringLiteral("fInfoEdit"));
    setWindowTitle(QStringLiteral("信道编辑"));
    BuildForm();
    const QSignalBlocker block(sexd);
    sexd->setMaximum(qMax(1, App().Doc.All.ChannelCount));
    sexd->setValue(qMax(1, channel));
    LoadChannel();
}

void TfInfoEdit::BuildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    // A typed number above the last channel is clamped, not cut to its first digit.
    sexd = new TSpinEdit(1, qMax(1, App().Doc.All.ChannelCount), 1, this);
    sexd->setObjectName(QStringLiteral("sexd"));
    eReceive = new QLineEdit(this);
    eReceive->setObjectName(QStringLiteral("eReceive"));
    top->addWidget(Label(this, "lxd", "信道", sexd), 0, 0);
    top->addWidget(sexd, 0, 1);
    top->addWidget(Label(this, "lReceive", "接收频率", eReceive), 0, 2);
    top->addWidget(eReceive, 0, 3);
    layout->addLayout(top);

    pMain = new QFrame(this);
    pMain->setObjectName(QStringLiteral("pMain"));
    pMain->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(pMain);
    eSend = new QLineEdit(pMain);
    eSend->setObjectName(QStringLiteral("eSend"));
    grid->addWidget(Label(pMain, "lSend", "发射频率", eSend), 0, 2);
    grid->addWidget(eSend, 0, 3);
    m_controls = new TChannelControls(pMain, grid, {m_table->NoneText()});
    m_controls->onChanged = [this] { StoreChannel(); };
    for (int column : {1, 3})
        grid->setColumnStretch(column, 1);
    // The two halves of the panel line up with the channel and frequency above.
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    layout->addWidget(pMain);

    btnClose = new QPushButton(QStringLiteral("关闭(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    SetupFrequencyEdit(eReceive, [this] { ReceiveChanged(); });
    SetupFrequencyEdit(eSend, [this] { SendChanged(); });
    connect(sexd, &QSpinBox::valueChanged, this, [this] { LoadChannel(); });
}

void TfInfoEdit::showEvent(QShowEvent *event)
{
    m_loading = true;
    TranslateOnShow(this, true);
    m_loading = false;
    // Translated lists show their texts only once refilled.
    LoadChannel();
    QDialog::showEvent(event);
}

int TfInfoEdit::Channel() const
{
    return sexd->value();
}

void TfInfoEdit::LoadChannel()
{
    m_loading = true;
    const std::optional<TChannel> &c = m_table->ChannelModel()->Channel(Channel());
    if (!c) {
        SetEmptyChannelDefaults();
        pMain->setEnabled(false);
        m_loading = false;
        return;
    }
    pMain->setEnabled(true);
    m_rxText = FormatFrequency(c->RxFrequency);
    eReceive->setText(m_rxText);
    SetSendText(c->TxFrequency ? FormatFrequency(*c->TxFrequency) : QString());
    m_controls->Show(*c);
    m_loading = false;
}

void TfInfoEdit::SetEmptyChannelDefaults()
{
    const bool loading = m_loading;
    m_loading = true;
    m_rxText.clear();
    eReceive->clear();
    SetSendText(QString());
    m_controls->SetDefaults();
    m_loading = loading;
}

void TfInfoEdit::RebuildSpUnmuteList()
{
    m_controls->RebuildSpUnmuteList();
}

// The encode tone only means something with a transmit frequency.
void TfInfoEdit::SetSendText(const QString &text)
{
    m_txText = text;
    eSend->setText(text);
    m_controls->cbDQT->setEnabled(!text.isEmpty());
}

void TfInfoEdit::StoreChannel()
{
    if (m_loading) return;
    const int n = Channel();
    if (m_rxText.isEmpty()) {
        m_table->EditChannel(n, std::nullopt);
        return;
    }
    const std::optional<TChannel> &stored = m_table->ChannelModel()->Channel(n);
    TChannel c = m_controls->Apply(stored.value_or(TChannel()));
    c.RxFrequency = ParseFrequency(m_rxText).value_or(0);
    c.TxFrequency = ParseFrequency(m_txText);
    m_table->EditChannel(n, c);
}

// One box per entry; true when the entry is to be dropped.
bool TfInfoEdit::Warn(bool outOfRange, bool notANumber)
{
    if (notANumber)
        ShowMsg(App().Lang.Caution, App().Lang.ErrRange, MsgInfo);
    else if (outOfRange)
        ShowMsg(App().Lang.Caution, App().Lang.OutRange, MsgInfo);
    return notANumber;
}

void TfInfoEdit::ReceiveChanged()
{
    if (m_loading || m_committing || eReceive->text() == m_rxText) return;
    m_committing = true;
    const TFreqEntry entry = EnterEditorFrequency(eReceive->text(), TFreqLimits::Of(App().Doc.All));
    if (entry.outcome == TFreqEntry::Empty) {
        m_rxText.clear();
        StoreChannel();
        m_loading = true;
        SetEmptyChannelDefaults();
        m_loading = false;
        pMain->setEnabled(false);
    } else if (Warn(entry.outOfRange, entry.outcome == TFreqEntry::NotANumber)) {
        eReceive->setText(m_rxText);
    } else {
        m_rxText = FormatFrequency(entry.freq);
        eReceive->setText(m_rxText);
        pMain->setEnabled(true);
        if (m_txText.isEmpty()) SetSendText(m_rxText);
        StoreChannel();
    }
    m_committing = false;
}

void TfInfoEdit::SendChanged()
{
    if (m_loading || m_committing || eSend->text() == m_txText) return;
    m_committing = true;
    const TFreqEntry entry = EnterEditorFrequency(eSend->text(), TFreqLimits::Of(App().Doc.All));
    if (entry.outcome == TFreqEntry::Empty) {
        m_loading = true;
        m_controls->cbDQT->setCurrentIndex(0);
        SetSendText(QString());
        m_loading = false;
        // The encode tone goes with the transmit frequency.
        m_controls->CommitTone(m_controls->cbDQT);
        StoreChannel();
    } else if (Warn(entry.outOfRange, entry.outcome == TFreqEntry::NotANumber)) {
        eSend->setText(m_txText);
    } else {
        SetSendText(FormatFrequency(entry.freq));
        m_controls->cbQT->setFocus();
        StoreChannel();
    }
    m_committing = false;
}
