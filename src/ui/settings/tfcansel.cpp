#include "tfcansel.h"

#include "dialogwidgets.h"
#include "tapp.h"
#include "tshape.h"
#include "tspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace
{

// The time-out timer is kept in units of 15 seconds and shown in seconds.
constexpr int kTotUnit = 15;
constexpr int kPttCodeLength = 16;

const char *const kKeyFunctions[] = {
    "无",   "自动拨号", "自身报警", "自身瞬时报警", "监听",     "瞬时监听",
    "扫描", "扰频器",   "对方报警", "对方瞬时报警", "求救信号", "报警&求救信号",
};

QStringList Items(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

quint8 Flag(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

TfCanSel::TfCanSel(QWidget *parent)
    : TSettingsDialog("fCanSel", QStringLiteral("可选功能"), 11, parent)
{
    KeyList = new QListWidget(this);
    KeyList->setObjectName(QStringLiteral("KeyList"));
    for (const char *item : kKeyFunctions)
        KeyList->addItem(QString::fromUtf8(item));
    KeyList->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(BuildGeneral());
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(BuildPttId());
    right->addWidget(BuildVox());
    gbMode = NewGroup(this, "gbMode", QStringLiteral("模式"));
    chClone = NewCheck(gbMode, "chClone", QStringLiteral("复制模式"));
    (new QVBoxLayout(gbMode))->addWidget(chClone);
    right->addWidget(gbMode);
    right->addWidget(BuildKeys());
    right->addStretch(1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(8);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(columns);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());

    connect(cbRSPTTID, &QComboBox::currentIndexChanged, this, &TfCanSel::OnPttIdModeChanged);
    connect(chVoxFun, &QCheckBox::toggled, Panel1, &QWidget::setEnabled);
    connect(chScrambler, &QCheckBox::clicked, this, &TfCanSel::OnScramblerClicked);
    cbPF1->installEventFilter(this);
    cbPF2->installEventFilter(this);
    MarkSideKey(1);
}

QWidget *TfCanSel::BuildGeneral()
{
    auto *box = new QWidget(this);
    lbTot = NewLabel(box, "lbTot", QStringLiteral("超时定时器(TOT)[秒]"));
    seTot = NewSpin(box, "seTot", kTotUnit, 40 * kTotUnit, kTotUnit);
    lbTotPre = NewLabel(box, "lbTotPre", QStringLiteral("超时定时器预警[秒]"));
    seTotPre = NewSpin(box, "seTotPre", 0, 100, 1);
    lbSqlevel = NewLabel(box, "lbSqlevel", QStringLiteral("静噪电平"));
    seSqlevel = NewSpin(box, "seSqlevel", 0, 9, 1);
    lbMicSen = NewLabel(box, "lbMicSen", QStringLiteral("麦克风灵敏度"));
    cbMicSen = NewCombo(box, "cbMicSen", Items({"常规", "高"}));
    lbVoice = NewLabel(box, "lbVoice", QStringLiteral("语音通知"));
    cbVoice = NewCombo(box, "cbVoice", Items({"关", "中文", "英文"}));
    chBaterySave = NewCheck(box, "chBaterySave", QStringLiteral("电池省电"));
    chBeep = NewCheck(box, "chBeep", QStringLiteral("哔音"));
    chScrambler = NewCheck(box, "chScrambler", QStringLiteral("扰频器激活"));
    chScramblerbak = NewCheck(box, "chScramblerbak", QStringLiteral("扰频器备份"));
    chScramblerbak->hide(); // loaded, stored and printed, never shown

    auto *form = new QGridLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    AddRow(form, 0, lbTot, seTot);
    AddRow(form, 1, lbTotPre, seTotPre);
    AddRow(form, 2, lbSqlevel, seSqlevel);
    AddRow(form, 3, lbMicSen, cbMicSen);
    AddRow(form, 4, lbVoice, cbVoice);
    form->addWidget(chBaterySave, 5, 0, 1, 2);
    form->addWidget(chBeep, 6, 0, 1, 2);
    form->addWidget(chScrambler, 7, 0, 1, 2);
    form->setColumnMinimumWidth(1, 90);
    return box;
}

QWidget *TfCanSel::BuildPttId()
{
    gbPttId = NewGroup(this, "gbPttId", QStringLiteral("PTT ID"));
    lbPTType = NewLabel(gbPttId, "lbPTType", QStringLiteral("PTT ID类型"));
    cbPTType = NewCombo(gbPttId, "cbPTType", Items({"DTMF(双音多频)", "MSK(分组同步)"}));
    lbRSPTTID = NewLabel(gbPttId, "lbRSPTTID", QStringLiteral("PTT ID"));
    cbRSPTTID = NewCombo(gbPttId, "cbRSPTTID", Items({"发射开始", "发射结束", "两者"}));
    lbBeginTx = NewLabel(gbPttId, "lbBeginTx", QStringLiteral("发射开始"));
    edBeginTx = NewEdit(gbPttId, "edBeginTx", kPttCodeLength, TKeySet::Dtmf, true);
    lbEndTx = NewLabel(gbPttId, "lbEndTx", QStringLiteral("发射结束"));
    edEndTx = NewEdit(gbPttId, "edEndTx", kPttCodeLength, TKeySet::Dtmf, true);
    const int codeWidth =
        edBeginTx->fontMetrics().horizontalAdvance(QString(kPttCodeLength, QLatin1Char('D'))) + 12;
    edBeginTx->setMinimumWidth(codeWidth);
    edEndTx->setMinimumWidth(codeWidth);

    auto *form = new QGridLayout(gbPttId);
    AddRow(form, 0, lbPTType, cbPTType);
    AddRow(form, 1, lbRSPTTID, cbRSPTTID);
    AddRow(form, 2, lbBeginTx, edBeginTx);
    AddRow(form, 3, lbEndTx, edEndTx);
    form->setColumnStretch(1, 1);
    return gbPttId;
}

QWidget *TfCanSel::BuildVox()
{
    gbVox = NewGroup(this, "gbVox", QStringLiteral("VOX(声控发射)"));
    chVoxFun = NewCheck(gbVox, "chVoxFun", QStringLiteral("VOX功能"));
    Panel1 = new QWidget(gbVox);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    lbVoxLevel = NewLabel(Panel1, "lbVoxLevel", QStringLiteral("VOX增益电平"));
    seVoxLevel = NewSpin(Panel1, "seVoxLevel", 0, 10, 1);
    lbVoxDeay = NewLabel(Panel1, "lbVoxDeay", QStringLiteral("VOX延迟时间[秒]"));
    cbVoxDeay = NewCombo(Panel1, "cbVoxDeay", Items({"0.3", "0.5", "1.0", "1.5", "2.0", "3.0"}));
    chVoxInhibit = NewCheck(Panel1, "chVoxInhibit", QStringLiteral("接收时禁止VOX"));
    chVoxTone = NewCheck(Panel1, "chVoxTone", QStringLiteral("VOX可进行音调"));
    chCancelOpration = NewCheck(Panel1, "chCancelOpration", QStringLiteral("取消操作"));
    chVoxTone->hide();
    chCancelOpration->hide();

    auto *panel = new QGridLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    AddRow(panel, 0, lbVoxLevel, seVoxLevel);
    AddRow(panel, 1, lbVoxDeay, cbVoxDeay);
    panel->addWidget(chVoxInhibit, 2, 0, 1, 2);
    panel->setColumnStretch(1, 1);
    auto *group = new QVBoxLayout(gbVox);
    group->addWidget(chVoxFun);
    group->addWidget(Panel1);
    return gbVox;
}

QWidget *TfCanSel::BuildKeys()
{
    gbKeys = NewGroup(this, "gbKeys", QStringLiteral("键设定"));
    lbPF1 = NewLabel(gbKeys, "lbPF1", QStringLiteral("侧键1"));
    lbPF2 = NewLabel(gbKeys, "lbPF2", QStringLiteral("侧键2"));
    // Filled from KeyList, which carries the translation.
    cbPF1 = NewCombo(gbKeys, "cbPF1", {}, -2);
    cbPF2 = NewCombo(gbKeys, "cbPF2", {}, -2);
    sh1 = new TShape(gbKeys);
    sh1->setObjectName(QStringLiteral("sh1"));
    sh2 = new TShape(gbKeys);
    sh2->setObjectName(QStringLiteral("sh2"));
    FillKeyLists(); // so the lists are sized for their items before the first showing

    auto *form = new QGridLayout(gbKeys);
    AddRow(form, 0, lbPF1, cbPF1);
    form->addWidget(sh1, 0, 2);
    AddRow(form, 1, lbPF2, cbPF2);
    form->addWidget(sh2, 1, 2);
    form->setColumnStretch(1, 1);
    return gbKeys;
}

void TfCanSel::FillKeyLists()
{
    for (QComboBox *combo : {cbPF1, cbPF2}) {
        combo->clear();
        for (int i = 0; i < KeyList->count(); ++i)
            combo->addItem(KeyList->item(i)->text());
    }
}

void TfCanSel::Load()
{
    FillKeyLists();
    const TOpFea &o = Doc().Settings.OpFea;
    const TOther &other = Doc().Settings.Other;
    m_loading = true;
    seTot->setValue(o.Tot * kTotUnit);
    seTotPre->setValue(o.TotPre);
    seSqlevel->setValue(o.Sqlevel);
    LoadIndex(cbMicSen, o.MicSen);
    LoadIndex(cbVoice, o.Voice);
    chBaterySave->setChecked(o.BaterySave != 0);
    chBeep->setChecked(o.Beep != 0);
    chScrambler->setChecked(o.Scrambler != 0);
    chScramblerbak->setChecked(o.Scramblerbak != 0);
    LoadIndex(cbPTType, o.PTType);
    LoadIndex(cbRSPTTID, o.RSPTTID);
    edBeginTx->setText(o.BeginTx);
    edEndTx->setText(o.EndTx);
    chVoxFun->setChecked(o.VoxFun != 0);
    seVoxLevel->setValue(o.VoxLevel);
    LoadIndex(cbVoxDeay, o.VoxDeay);
    chVoxInhibit->setChecked(o.VoxInhibit != 0);
    chVoxTone->setChecked(o.VoxTone != 0);
    chCancelOpration->setChecked(o.CancelOpration != 0);
    chClone->setChecked(o.Clone != 0);
    LoadIndex(cbPF1, other.PF1);
    LoadIndex(cbPF2, other.PF2);
    m_loading = false;
    ApplyEnabling();
}

void TfCanSel::Store()
{
    TOpFea &o = Doc().Settings.OpFea;
    TOther &other = Doc().Settings.Other;
    o.Tot = seTot->value() / kTotUnit;
    o.TotPre = seTotPre->value();
    o.Sqlevel = seSqlevel->value();
    StoreIndex(cbMicSen, o.MicSen);
    StoreIndex(cbVoice, o.Voice);
    o.BaterySave = Flag(chBaterySave);
    o.Beep = Flag(chBeep);
    o.Scrambler = Flag(chScrambler);
    o.Scramblerbak = Flag(chScramblerbak);
    StoreIndex(cbPTType, o.PTType);
    StoreIndex(cbRSPTTID, o.RSPTTID);
    o.BeginTx = edBeginTx->text();
    o.EndTx = edEndTx->text();
    o.VoxFun = Flag(chVoxFun);
    o.VoxLevel = seVoxLevel->value();
    StoreIndex(cbVoxDeay, o.VoxDeay);
    o.VoxInhibit = Flag(chVoxInhibit);
    o.VoxTone = Flag(chVoxTone);
    o.CancelOpration = Flag(chCancelOpration);
    o.Clone = Flag(chClone);
    StoreIndex(cbPF1, other.PF1);
    StoreIndex(cbPF2, other.PF2);
}

// What the loaded state allows; loading itself clears nothing.
void TfCanSel::ApplyEnabling()
{
    Panel1->setEnabled(chVoxFun->isChecked());
    chScramblerbak->setEnabled(chScrambler->isChecked());
    const TPttIdRule rule = PttIdRule(cbRSPTTID->currentIndex());
    edBeginTx->setEnabled(rule.beginEnabled);
    edEndTx->setEnabled(rule.endEnabled);
}

void TfCanSel::OnPttIdModeChanged()
{
    if (m_loading) return;
    const TPttIdRule rule = PttIdRule(cbRSPTTID->currentIndex());
    if (rule.clearsBegin) edBeginTx->clear();
    if (rule.clearsEnd) edEndTx->clear();
    edBeginTx->setEnabled(rule.beginEnabled);
    edEndTx->setEnabled(rule.endEnabled);
}

void TfCanSel::OnScramblerClicked(bool checked)
{
    chScramblerbak->setEnabled(checked);
    if (!checked) chScramblerbak->setChecked(false);
}

void TfCanSel::MarkSideKey(int key)
{
    const QColor face = palette().button().color();
    sh1->SetColor(key == 1 ? QColor(Qt::red) : face);
    sh2->SetColor(key == 2 ? QColor(Qt::red) : face);
}

bool TfCanSel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == cbPF1) MarkSideKey(1);
        if (watched == cbPF2) MarkSideKey(2);
    }
    return TSettingsDialog::eventFilter(watched, event);
}
