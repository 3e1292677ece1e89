/*
 * Edits one channel of the open document in place. The spin box picks a channel, and LoadChannel
 * copies it into the receive and transmit line edits and the TChannelControls panel. Every change
 * goes straight back through the document editor by way of StoreChannel. Typed frequencies are
 * committed by ReceiveChanged and SendChanged, which pass the text through EnterEditorFrequency
 * with the document's limits and then clear, reject or normalise it. m_rxText and m_txText hold
 * the committed texts that new entries are compared with. m_loading keeps StoreChannel from
 * writing while controls are being filled, and m_committing keeps a second commit from starting
 * while one is running.
 */
#include "tfinfoedit.h"

#include "channeleditrules.h"
#include "channelfields.h"
#include "common/labels.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "common/tspinedit.h"
#include "document/tdocumenteditor.h"
#include "freqedit.h"
#include "tapp.h"
#include "tchannelcontrols.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfInfoEdit::TfInfoEdit(TDocumentEditor *editor, const TAppSettings &settings, int channel,
                       QWidget *parent)
    : QDialog(parent), m_editor(editor), m_settings(settings)
{
    setObjectName(QStringLiteral("fInfoEdit"));
    setWindowTitle(QStringLiteral("信道编辑"));
    BuildForm();
    // The blocker keeps setMaximum and setValue from emitting valueChanged, which BuildForm wires
    // to LoadChannel, so the channel is loaded once, explicitly, below. qMax keeps both values at
    // least 1, so a document without channels, or channel 0, still gives a valid box.
    const QSignalBlocker block(m_channelBox);
    m_channelBox->setMaximum(qMax(1, m_editor->Document().All.ChannelCount));
    m_channelBox->setValue(qMax(1, channel));
    LoadChannel();
}

void TfInfoEdit::BuildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    // A typed number above the last channel is clamped, not cut to its first digit.
    m_channelBox = new TSpinEdit(1, qMax(1, m_editor->Document().All.ChannelCount), 1, this);
    m_channelBox->setObjectName(QStringLiteral("sexd"));
    m_rxEdit = new QLineEdit(this);
    m_rxEdit->setObjectName(QStringLiteral("eReceive"));
    top->addWidget(NewLabel(this, "lxd", QStringLiteral("信道"), m_channelBox), 0, 0);
    top->addWidget(m_channelBox, 0, 1);
    top->addWidget(NewLabel(this, "lReceive", QStringLiteral("接收频率"), m_rxEdit), 0, 2);
    top->addWidget(m_rxEdit, 0, 3);
    layout->addLayout(top);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("pMain"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(m_panel);
    m_txEdit = new QLineEdit(m_panel);
    m_txEdit->setObjectName(QStringLiteral("eSend"));
    grid->addWidget(NewLabel(m_panel, "lSend", QStringLiteral("发射频率"), m_txEdit), 0, 2);
    grid->addWidget(m_txEdit, 0, 3);
    m_controls = new TChannelControls(m_panel, grid, {LanguageChannelTexts(m_settings).noneText},
                                      m_settings);
    // Every change the panel reports is written into the channel at once; StoreChannel ignores
    // those that arrive while m_loading is set.
    m_controls->onChanged = [this] { StoreChannel(); };
    for (int column : {1, 3})
        grid->setColumnStretch(column, 1);
    // The two halves of the panel line up with the channel and frequency above.
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    layout->addWidget(m_panel);

    m_closeButton = new QPushButton(QStringLiteral("关闭(&C)"), this);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    // Without auto-default, Enter pressed in a line edit is not taken as a click on Close.
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);

    SetupFrequencyEdit(m_rxEdit, [this] { ReceiveChanged(); });
    SetupFrequencyEdit(m_txEdit, [this] { SendChanged(); });
    // Switching channels only reloads, because every edit has already been stored as it was made,
    // so nothing is pending.
    connect(m_channelBox, &QSpinBox::valueChanged, this, [this] { LoadChannel(); });
}

void TfInfoEdit::showEvent(QShowEvent *event)
{
    // Translating refills controls, which can emit change signals; with m_loading set, those reach
    // StoreChannel and return without writing.
    m_loading = true;
    TranslateOnShow(this, m_settings, true);
    m_loading = false;
    // Translated lists show their texts only once refilled.
    LoadChannel();
    QDialog::showEvent(event);
}

int TfInfoEdit::Channel() const
{
    return m_channelBox->value();
}

void TfInfoEdit::LoadChannel()
{
    m_loading = true;
    const std::optional<TChannel> &c = m_editor->Channel(Channel());
    // A channel with no value is an empty slot: the panel is reset and disabled, so only the
    // receive frequency can start it.
    if (!c) {
        SetEmptyChannelDefaults();
        m_panel->setEnabled(false);
        m_loading = false;
        return;
    }
    m_panel->setEnabled(true);
    // The stored texts are set along with the edits, so the next ReceiveChanged or SendChanged
    // finds no change and does nothing.
    m_rxText = FormatFrequency(c->RxFrequency);
    m_rxEdit->setText(m_rxText);
    SetSendText(c->TxFrequency ? FormatFrequency(*c->TxFrequency) : QString());
    m_controls->Show(*c);
    m_loading = false;
}

void TfInfoEdit::SetEmptyChannelDefaults()
{
    // The caller's m_loading is saved and restored, so this works both inside LoadChannel, which
    // keeps it set, and when called on its own.
    const bool loading = m_loading;
    m_loading = true;
    m_rxText.clear();
    m_rxEdit->clear();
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
    m_txEdit->setText(text);
    m_controls->TxTone()->setEnabled(!text.isEmpty());
}

void TfInfoEdit::StoreChannel()
{
    // A write made while controls are being filled would copy half-loaded values into the
    // document.
    if (m_loading) return;
    const int n = Channel();
    // No receive frequency means no channel: EditChannel gets nullopt, and the other controls are
    // not read.
    if (m_rxText.isEmpty()) {
        m_editor->EditChannel(n, std::nullopt);
        return;
    }
    const std::optional<TChannel> &stored = m_editor->Channel(n);
    // Apply starts from the stored channel, or a default TChannel for an empty slot, so fields the
    // controls do not cover are kept.
    TChannel c = m_controls->Apply(stored.value_or(TChannel()));
    // A receive text that does not parse becomes 0; the transmit frequency is stored exactly as
    // ParseFrequency returns it, a missing value included.
    c.RxFrequency = ParseFrequency(m_rxText).value_or(0);
    c.TxFrequency = ParseFrequency(m_txText);
    m_editor->EditChannel(n, c);
}

// One box per entry; true when the entry is to be dropped.
bool TfInfoEdit::Warn(bool outOfRange, bool notANumber)
{
    // Not a number takes precedence, so an entry that is both gets only the range message. An
    // out-of-range entry warns but returns false, so the caller goes on to store entry.freq.
    if (notANumber)
        ShowMsg(App().Lang.Caution, App().Lang.ErrRange, MsgInfo);
    else if (outOfRange)
        ShowMsg(App().Lang.Caution, App().Lang.OutRange, MsgInfo);
    return notANumber;
}

void TfInfoEdit::ReceiveChanged()
{
    // Comparing with m_rxText turns a repeated signal for the same text, or focus leaving an
    // untouched edit, into a no-op. m_committing stops the re-entry that a message box's focus
    // change would cause.
    if (m_loading || m_committing || m_rxEdit->text() == m_rxText) return;
    m_committing = true;
    const TFreqEntry entry =
        EnterEditorFrequency(m_rxEdit->text(), TFreqLimits::Of(m_editor->Document().All));
    if (entry.outcome == TFreqEntry::Empty) {
        // m_rxText is cleared before StoreChannel, which reads it, so the channel is deleted; only
        // then is the panel reset and disabled.
        m_rxText.clear();
        StoreChannel();
        m_loading = true;
        SetEmptyChannelDefaults();
        m_loading = false;
        m_panel->setEnabled(false);
    } else if (Warn(entry.outOfRange, entry.outcome == TFreqEntry::NotANumber)) {
        // A rejected entry brings back the last committed text.
        m_rxEdit->setText(m_rxText);
    } else {
        m_rxText = FormatFrequency(entry.freq);
        m_rxEdit->setText(m_rxText);
        m_panel->setEnabled(true);
        // A first receive frequency also becomes the transmit one when none is set. For example, a
        // value typed on an empty slot fills both edits with the same formatted text before the
        // channel is stored.
        if (m_txText.isEmpty()) SetSendText(m_rxText);
        StoreChannel();
    }
    m_committing = false;
}

void TfInfoEdit::SendChanged()
{
    if (m_loading || m_committing || m_txEdit->text() == m_txText) return;
    m_committing = true;
    const TFreqEntry entry =
        EnterEditorFrequency(m_txEdit->text(), TFreqLimits::Of(m_editor->Document().All));
    if (entry.outcome == TFreqEntry::Empty) {
        // The tone reset and the text change happen with m_loading set, so the panel's onChanged
        // does not store a half-updated channel in between.
        m_loading = true;
        m_controls->TxTone()->setCurrentIndex(0);
        SetSendText(QString());
        m_loading = false;
        // The encode tone goes with the transmit frequency.
        m_controls->CommitTone(m_controls->TxTone());
        StoreChannel();
    } else if (Warn(entry.outOfRange, entry.outcome == TFreqEntry::NotANumber)) {
        m_txEdit->setText(m_txText);
    } else {
        SetSendText(FormatFrequency(entry.freq));
        m_controls->RxTone()->setFocus();
        StoreChannel();
    }
    m_committing = false;
}
