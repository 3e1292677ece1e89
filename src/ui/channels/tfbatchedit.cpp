/*
 * Builds the batch editor dialog: start frequencies, the spacing list, the channel controls shared
 * through TChannelControls, range and direction radios, and OK and Cancel buttons. OK snaps both
 * start frequencies and collects the controls into a TBatchRun. It checks the run against the
 * document's limits with ValidateBatch and, when the run passes, passes the result of ::ApplyBatch
 * to EditChannels. Each show translates the form and then rebuilds the unmute list.
 */
#include "tfbatchedit.h"

#include "channelfields.h"
#include "common/labels.h"
#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "common/tspinedit.h"
#include "document/tdocumenteditor.h"
#include "fieldutils.h"
#include "freqedit.h"
#include "tapp.h"
#include "tchannelcontrols.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

QRadioButton *Radio(QWidget *parent, const char *name, const char *text)
{
    auto *r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QSpinBox *ChannelSpin(QWidget *parent, const char *name, int channelCount)
{
    // A typed number above the last channel is clamped, not cut to its first digit.
    auto *spin = new TSpinEdit(1, qMax(1, channelCount), 1, parent);
    spin->setObjectName(QLatin1String(name));
    return spin;
}

} // namespace

TfBatchEdit::TfBatchEdit(TDocumentEditor *editor, const TAppSettings &settings, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_settings(settings)
{
    setObjectName(QStringLiteral("fBatchEdit"));
    setWindowTitle(QStringLiteral("批量编辑信道"));
    BuildForm();
    UpdateRangePanel();
}

void TfBatchEdit::BuildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pSet"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    m_rxEdit = new QLineEdit(QStringLiteral("0.00000"), panel);
    m_rxEdit->setObjectName(QStringLiteral("eReceive"));
    m_txEdit = new QLineEdit(QStringLiteral("0.00000"), panel);
    m_txEdit->setObjectName(QStringLiteral("eSend"));
    m_spacing = new QComboBox(panel);
    m_spacing->setObjectName(QStringLiteral("cbjg"));
    m_spacing->addItems({QStringLiteral("25.0"), QStringLiteral("12.5"), QStringLiteral("6.25"),
                         QStringLiteral("5.00")});
    SetTag(m_spacing, -2);
    grid->addWidget(NewLabel(panel, "lReceive", QStringLiteral("起始接收频率(MHz)"), m_rxEdit), 0,
                    0);
    grid->addWidget(m_rxEdit, 0, 1);
    grid->addWidget(NewLabel(panel, "lSend", QStringLiteral("起始发射频率(MHz)"), m_txEdit), 0, 2);
    grid->addWidget(m_txEdit, 0, 3);
    grid->addWidget(NewLabel(panel, "ljg", QStringLiteral("频道间隔(KHz)"), m_spacing), 1, 0);
    grid->addWidget(m_spacing, 1, 1);
    // Built after rows 0 and 1 are filled, so the shared controls start on the grid's next free
    // row. The language's none text is passed as a text meaning no tone.
    m_controls =
        new TChannelControls(panel, grid, {LanguageChannelTexts(m_settings).noneText}, m_settings);
    // Only the two edit columns take the extra width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(panel);
    layout->addWidget(BuildRangePanel());

    m_okButton = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_okButton->setObjectName(QStringLiteral("btnOk"));
    m_cancelButton = new QPushButton(QStringLiteral("取消(&C)"), this);
    m_cancelButton->setObjectName(QStringLiteral("btnCancel"));
    // Without autoDefault, Enter in a field does not press OK; the frequency fields commit on
    // Enter instead.
    for (QPushButton *b : {m_okButton, m_cancelButton})
        b->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &TfBatchEdit::Ok);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    // Committing a start field snaps it right away, as SnapStart describes.
    SetupFrequencyEdit(m_rxEdit, [this] { SnapStart(m_rxEdit); });
    SetupFrequencyEdit(m_txEdit, [this] { SnapStart(m_txEdit); });
}

QFrame *TfBatchEdit::BuildRangePanel()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pRange"));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);

    auto *channels = new QGroupBox(frame);
    channels->setObjectName(QStringLiteral("gbChannels"));
    auto *channelsLayout = new QHBoxLayout(channels);
    m_allChannels = Radio(channels, "rall", "全部频道(&A)");
    m_someChannels = Radio(channels, "rOne", "频道(&G)");
    m_rangePanel = new QFrame(channels);
    m_rangePanel->setObjectName(QStringLiteral("pPd"));
    auto *range = new QHBoxLayout(m_rangePanel);
    range->setContentsMargins(0, 0, 0, 0);
    // The upper bound of both spins is the channel count read when the form is built.
    const int count = m_editor->Document().All.ChannelCount;
    m_fromBox = ChannelSpin(m_rangePanel, "seFrom", count);
    m_toBox = ChannelSpin(m_rangePanel, "seTo", count);
    range->addWidget(NewLabel(m_rangePanel, "lFrom", QStringLiteral("从(&F)"), m_fromBox));
    range->addWidget(m_fromBox);
    range->addWidget(NewLabel(m_rangePanel, "lTo", QStringLiteral("到(&T)"), m_toBox));
    range->addWidget(m_toBox);
    channelsLayout->addWidget(m_allChannels);
    channelsLayout->addWidget(m_someChannels);
    channelsLayout->addWidget(m_rangePanel);
    channelsLayout->addStretch();

    auto *direction = new QGroupBox(frame);
    direction->setObjectName(QStringLiteral("gbDirection"));
    auto *directionLayout = new QHBoxLayout(direction);
    m_ascending = Radio(direction, "rasc", "递增");
    m_descending = Radio(direction, "rdesc", "递减");
    directionLayout->addWidget(m_ascending);
    directionLayout->addWidget(m_descending);

    // Default choices: all channels, ascending frequencies.
    m_allChannels->setChecked(true);
    m_ascending->setChecked(true);
    // The direction radios are connected as well; UpdateRangePanel looks only at the range choice.
    for (QRadioButton *r : {m_allChannels, m_someChannels, m_ascending, m_descending})
        connect(r, &QRadioButton::toggled, this, &TfBatchEdit::UpdateRangePanel);
    row->addWidget(channels, 1);
    row->addWidget(direction);
    return frame;
}

void TfBatchEdit::showEvent(QShowEvent *event)
{
    TranslateOnShow(this, m_settings, true);
    // The unmute list is built from lSp, which may have been translated.
    RebuildSpUnmuteList();
    QDialog::showEvent(event);
}

void TfBatchEdit::UpdateRangePanel()
{
    // From and to can be set only when a range is chosen.
    m_rangePanel->setEnabled(m_someChannels->isChecked());
}

void TfBatchEdit::RebuildSpUnmuteList()
{
    m_controls->RebuildSpUnmuteList();
}

// A start frequency goes onto the raster as soon as it is entered; its range is checked by
// the run.
void TfBatchEdit::SnapStart(QLineEdit *edit)
{
    const std::optional<TFreq> f = ParseFrequency(edit->text());
    // Text that does not parse is left as typed; ValidateBatch reports it when OK is pressed.
    if (f) edit->setText(FormatFrequency(SnapFreq(*f)));
}

TBatchRun TfBatchEdit::Run() const
{
    TBatchRun run;
    run.rxText = m_rxEdit->text();
    run.txText = m_txEdit->text();
    run.range = m_someChannels->isChecked();
    run.from = m_fromBox->value();
    run.to = m_toBox->value();
    // Descending runs use a negative step; for example, "12.5" with Descending selected gives the
    // negated SpacingUnits of 12.5 kHz.
    run.step = SpacingUnits(m_spacing->currentText()) * (m_descending->isChecked() ? -1 : 1);
    return run;
}

bool TfBatchEdit::ValidateBatch()
{
    const TLanguage &lang = App().Lang;
    // Calls the free function of the same name with the run and the model and band limits.
    switch (::ValidateBatch(Run(), TFreqLimits::Of(m_editor->Document().All))) {
    case TBatchCheck::Ok:
        return true;
    case TBatchCheck::Empty:
        // An empty run is refused without any message.
        return false;
    case TBatchCheck::FromAfterTo:
        ShowMsg(lang.Confirmation, lang.FChBigT, MsgInfo);
        return false;
    case TBatchCheck::NotANumber:
    case TBatchCheck::OutOfRange:
        ShowMsg(lang.Caution, lang.ErrRange, MsgInfo);
        return false;
    }
    // Reached only by a value outside the enum's listed cases.
    return false;
}

void TfBatchEdit::ApplyBatch()
{
    // The settings are taken over a default-constructed TChannel; the frequencies come from the
    // run.
    const TChannel settings = m_controls->Apply(TChannel());
    const TALL &all = m_editor->Document().All;
    // One EditChannels call carries the whole run.
    m_editor->EditChannels(::ApplyBatch(Run(), all.ChannelCount, settings, TFreqLimits::Of(all)));
}

void TfBatchEdit::Ok()
{
    // A start frequency still being typed counts as entered.
    SnapStart(m_rxEdit);
    SnapStart(m_txEdit);
    if (ValidateBatch()) ApplyBatch();
}
