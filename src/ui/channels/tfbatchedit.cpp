#include "tfbatchedit.h"

#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "fieldutils.h"
#include "freqedit.h"
#include "settings/tspinedit.h"
#include "tapp.h"
#include "tchannelcontrols.h"
#include "tfchinfo.h"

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

QLabel *Label(QWidget *parent, const char *name, const char *text, QWidget *buddy)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
}

QRadioButton *Radio(QWidget *parent, const char *name, const char *text)
{
    auto *r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QSpinBox *ChannelSpin(QWidget *parent, const char *name)
{
    // A typed number above the last channel is clamped, not cut to its first digit.
    auto *spin = new TSpinEdit(1, qMax(1, App().Doc.All.ChannelCount), 1, parent);
    spin->setObjectName(QLatin1String(name));
    return spin;
}

} // namespace

TfBatchEdit::TfBatchEdit(TfChInfo *table, QWidget *parent) : QDialog(parent), m_table(table)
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
    eReceive = new QLineEdit(QStringLiteral("0.00000"), panel);
    eReceive->setObjectName(QStringLiteral("eReceive"));
    eSend = new QLineEdit(QStringLiteral("0.00000"), panel);
    eSend->setObjectName(QStringLiteral("eSend"));
    cbjg = new QComboBox(panel);
    cbjg->setObjectName(QStringLiteral("cbjg"));
    cbjg->addItems({QStringLiteral("25.0"), QStringLiteral("12.5"), QStringLiteral("6.25"),
                    QStringLiteral("5.00")});
    SetTag(cbjg, -2);
    grid->addWidget(Label(panel, "lReceive", "起始接收频率(MHz)", eReceive), 0, 0);
    grid->addWidget(eReceive, 0, 1);
    grid->addWidget(Label(panel, "lSend", "起始发射频率(MHz)", eSend), 0, 2);
    grid->addWidget(eSend, 0, 3);
    grid->addWidget(Label(panel, "ljg", "频道间隔(KHz)", cbjg), 1, 0);
    grid->addWidget(cbjg, 1, 1);
    m_controls = new TChannelControls(panel, grid, {m_table->NoneText()});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(panel);
    layout->addWidget(BuildRangePanel());

    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *b : {btnOk, btnCancel})
        b->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TfBatchEdit::Ok);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    SetupFrequencyEdit(eReceive, [this] { SnapStart(eReceive); });
    SetupFrequencyEdit(eSend, [this] { SnapStart(eSend); });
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
    rall = Radio(channels, "rall", "全部频道(&A)");
    rOne = Radio(channels, "rOne", "频道(&G)");
    pPd = new QFrame(channels);
    pPd->setObjectName(QStringLiteral("pPd"));
    auto *range = new QHBoxLayout(pPd);
    range->setContentsMargins(0, 0, 0, 0);
    seFrom = ChannelSpin(pPd, "seFrom");
    seTo = ChannelSpin(pPd, "seTo");
    range->addWidget(Label(pPd, "lFrom", "从(&F)", seFrom));
    range->addWidget(seFrom);
    range->addWidget(Label(pPd, "lTo", "到(&T)", seTo));
    range->addWidget(seTo);
    channelsLayout->addWidget(rall);
    channelsLayout->addWidget(rOne);
    channelsLayout->addWidget(pPd);
    channelsLayout->addStretch();

    auto *direction = new QGroupBox(frame);
    direction->setObjectName(QStringLiteral("gbDirection"));
    auto *directionLayout = new QHBoxLayout(direction);
    rasc = Radio(direction, "rasc", "递增");
    rdesc = Radio(direction, "rdesc", "递减");
    directionLayout->addWidget(rasc);
    directionLayout->addWidget(rdesc);

    rall->setChecked(true);
    rasc->setChecked(true);
    for (QRadioButton *r : {rall, rOne, rasc, rdesc})
        connect(r, &QRadioButton::toggled, this, &TfBatchEdit::UpdateRangePanel);
    row->addWidget(channels, 1);
    row->addWidget(direction);
    return frame;
}

void TfBatchEdit::showEvent(QShowEvent *event)
{
    TranslateOnShow(this, true);
    // The unmute list is built from lSp, which may have been translated.
    RebuildSpUnmuteList();
    QDialog::showEvent(event);
}

void TfBatchEdit::UpdateRangePanel()
{
    pPd->setEnabled(rOne->isChecked());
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
    if (f) edit->setText(FormatFrequency(SnapFreq(*f)));
}

TBatchRun TfBatchEdit::Run() const
{
    TBatchRun run;
    run.rxText = eReceive->text();
    run.txText = eSend->text();
    run.range = rOne->isChecked();
    run.from = seFrom->value();
    run.to = seTo->value();
    run.step = SpacingUnits(cbjg->currentText()) * (rdesc->isChecked() ? -1 : 1);
    return run;
}

bool TfBatchEdit::ValidateBatch()
{
    const TLanguage &lang = App().Lang;
    switch (::ValidateBatch(Run(), TFreqLimits::Of(App().Doc.All))) {
    case TBatchCheck::Ok:
        return true;
    case TBatchCheck::Empty:
        return false;
    case TBatchCheck::FromAfterTo:
        ShowMsg(lang.Confirmation, lang.FChBigT, MsgInfo);
        return false;
    case TBatchCheck::NotANumber:
    case TBatchCheck::OutOfRange:
        ShowMsg(lang.Caution, lang.ErrRange, MsgInfo);
        return false;
    }
    return false;
}

void TfBatchEdit::ApplyBatch()
{
    const TChannel settings = m_controls->Apply(TChannel());
    m_table->EditChannels(
        ::ApplyBatch(Run(), App().Doc.All.ChannelCount, settings, TFreqLimits::Of(App().Doc.All)));
}

void TfBatchEdit::Ok()
{
    // A start frequency still being typed counts as entered.
    SnapStart(eReceive);
    SnapStart(eSend);
    if (ValidateBatch()) ApplyBatch();
}
