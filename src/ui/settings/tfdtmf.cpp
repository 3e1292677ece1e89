#include "tfdtmf.h"

#include "dialogwidgets.h"
#include "tapp.h"
#include "tgridcelldelegate.h"
#include "tsettingsgrid.h"
#include "tspinedit.h"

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

constexpr int kMemoryColumn = 1;
constexpr int kMemoryLength = 16;
constexpr int kCodeLength = 10;

QWidget *NewPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    tabs->addTab(page, caption);
    return page;
}

QStringList Items(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

QStringList DigitDelayItems()
{
    QStringList items;
    for (int ms = 100; ms <= 1000; ms += 50)
        items << QString::number(ms);
    return items;
}

} // namespace

TfDTMF::TfDTMF(QWidget *parent)
    : TSettingsDialog("fDTMF", QStringLiteral("DTMF(双音多频)"), 14, parent)
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Every tab in view, in every language: the dialog widens instead of scrolling its tabs.
    PageControl1->setUsesScrollButtons(false);
    tsEncode = NewPage(PageControl1, "tsEncode", QStringLiteral("编码"));
    tsDecode = NewPage(PageControl1, "tsDecode", QStringLiteral("解码"));
    tsAutoDial = NewPage(PageControl1, "tsAutoDial", QStringLiteral("自动拨号存储器"));
    BuildEncodePage();
    BuildDecodePage();
    BuildAutoDialPage();

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PageControl1);
    layout->addLayout(ButtonRow());
}

void TfDTMF::BuildEncodePage()
{
    QWidget *p = tsEncode;
    // The numeric lists are values, not words: no language changes them (Tag -2).
    lbSpeed = NewLabel(p, "lbSpeed", QStringLiteral("DTMF 速率[数字/秒]"));
    cbSpeed = NewCombo(p, "cbSpeed", Items({"6", "8", "10", "15"}), -2);
    lbDigitTime = NewLabel(p, "lbDigitTime", QStringLiteral("首位数码时间[毫秒]"));
    cbDigitTime = NewCombo(p, "cbDigitTime", Items({"0", "100", "500", "1000"}), -2);
    lbDigitDelay = NewLabel(p, "lbDigitDelay", QStringLiteral("首位数码延迟[毫秒]"));
    cbDigitDelay = NewCombo(p, "cbDigitDelay", DigitDelayItems(), -2);
    lbTone = NewLabel(p, "lbTone", QStringLiteral("*和#音[毫秒]"));
    cbTone = NewCombo(p, "cbTone", Items({"0", "100", "500", "1000"}), -2);
    lbDCode = NewLabel(p, "lbDCode", QStringLiteral("D 键设定"));
    cbDCode =
        NewCombo(p, "cbDCode", NumberedItems(QStringLiteral("D码"), 1, 16, QStringLiteral("秒")));
    chSide = NewCheck(p, "chSide", QStringLiteral("DTMF 侧音"));

    auto *form = new QGridLayout(p);
    AddRow(form, 0, lbSpeed, cbSpeed);
    AddRow(form, 1, lbDigitTime, cbDigitTime);
    AddRow(form, 2, lbDigitDelay, cbDigitDelay);
    AddRow(form, 3, lbTone, cbTone);
    AddRow(form, 4, lbDCode, cbDCode);
    form->addWidget(chSide, 5, 0, 1, 2);
    form->setRowStretch(6, 1);
    form->setColumnMinimumWidth(1, 120);
}

void TfDTMF::BuildDecodePage()
{
    QWidget *p = tsDecode;
    lbIDCode = NewLabel(p, "lbIDCode", QStringLiteral("ID 码"));
    edIDCode = NewEdit(p, "edIDCode", kCodeLength, TKeySet::Dtmf, true);
    lbGroupCode = NewLabel(p, "lbGroupCode", QStringLiteral("组呼码"));
    cbGroupCode = NewCombo(p, "cbGroupCode", Items({"关", "A", "B", "C", "D", "#", "*"}));
    lbAutoRset = NewLabel(p, "lbAutoRset", QStringLiteral("自动复位定时器[秒]"));
    seAutoRset = NewSpin(p, "seAutoRset", 0, 15, 1);
    lbCallAlert = NewLabel(p, "lbCallAlert", QStringLiteral("呼叫告警"));
    cbCallAlert = NewCombo(p, "cbCallAlert", Items({"常规", "连续", "关"}));
    lbTranspond = NewLabel(p, "lbTranspond", QStringLiteral("自动应答"));
    cbTranspond = NewCombo(p, "cbTranspond", Items({"关", "告警", "ID码"}));
    chClearTran = NewCheck(p, "chClearTran", QStringLiteral("清除自动应答"));

    gbStun = NewGroup(p, "gbStun", QStringLiteral("遥毙"));
    lbStunCode = NewLabel(gbStun, "lbStunCode", QStringLiteral("遥毙码"));
    edStunCode = NewEdit(gbStun, "edStunCode", kCodeLength, TKeySet::Dtmf, true);
    lbStunType = NewLabel(gbStun, "lbStunType", QStringLiteral("遥毙类型"));
    cbStunType = NewCombo(gbStun, "cbStunType", Items({"TX Inhibit", "TX/RX Inhibit"}));
    auto *stun = new QGridLayout(gbStun);
    AddRow(stun, 0, lbStunCode, edStunCode);
    AddRow(stun, 1, lbStunType, cbStunType);
    stun->setColumnStretch(1, 1);

    auto *form = new QGridLayout(p);
    AddRow(form, 0, lbIDCode, edIDCode);
    AddRow(form, 1, lbGroupCode, cbGroupCode);
    AddRow(form, 2, lbAutoRset, seAutoRset);
    AddRow(form, 3, lbCallAlert, cbCallAlert);
    AddRow(form, 4, lbTranspond, cbTranspond);
    form->addWidget(chClearTran, 5, 0, 1, 2);
    form->addWidget(gbStun, 6, 0, 1, 2);
    form->setRowStretch(7, 1);
    form->setColumnMinimumWidth(1, 120);
}

void TfDTMF::BuildAutoDialPage()
{
    gvData = new TSettingsGrid({QStringLiteral("编号"), QStringLiteral("自动拨号存储器")},
                               {40, 200}, 8, tsAutoDial);
    gvData->setObjectName(QStringLiteral("gvData"));
    gvData->SetEditOnClick(true);
    TGridCellDelegate *cells = gvData->Delegate();
    cells->SetKeySet(TKeySet::Dtmf, true);
    cells->SetMaxLength(kMemoryLength);
    cells->SetCommit([this](int entry, int column, const QString &text) {
        gvData->SetCellText(entry, column, DtmfMemoryText(text));
    });
    auto *page = new QVBoxLayout(tsAutoDial);
    page->addWidget(gvData, 0, Qt::AlignHCenter);
    page->addStretch(1);
}

void TfDTMF::Load()
{
    const TCDTMF &d = Doc().Settings.CDTMF;
    LoadIndex(cbSpeed, d.Speed);
    LoadIndex(cbDigitTime, d.DigitTime);
    LoadIndex(cbDigitDelay, d.DigitDelay);
    LoadIndex(cbTone, d.Tone);
    LoadIndex(cbDCode, d.DCode);
    chSide->setChecked(d.Side != 0);
    edIDCode->setText(d.IDCode);
    LoadIndex(cbGroupCode, d.GroupCode);
    seAutoRset->setValue(d.AutoRset);
    LoadIndex(cbCallAlert, d.CallAlert);
    LoadIndex(cbTranspond, d.Transpond);
    chClearTran->setChecked(d.ClearTran != 0);
    edStunCode->setText(d.StunCode);
    LoadIndex(cbStunType, d.StunType);
    for (int n = 0; n < 8; ++n)
        gvData->SetCellText(n, kMemoryColumn, d.AutoDialCode[std::size_t(n)]);
}

void TfDTMF::Store()
{
    TCDTMF &d = Doc().Settings.CDTMF;
    StoreIndex(cbSpeed, d.Speed);
    StoreIndex(cbDigitTime, d.DigitTime);
    StoreIndex(cbDigitDelay, d.DigitDelay);
    StoreIndex(cbTone, d.Tone);
    StoreIndex(cbDCode, d.DCode);
    d.Side = chSide->isChecked() ? 1 : 0;
    d.IDCode = edIDCode->text();
    StoreIndex(cbGroupCode, d.GroupCode);
    d.AutoRset = seAutoRset->value();
    StoreIndex(cbCallAlert, d.CallAlert);
    StoreIndex(cbTranspond, d.Transpond);
    d.ClearTran = chClearTran->isChecked() ? 1 : 0;
    d.StunCode = edStunCode->text();
    StoreIndex(cbStunType, d.StunType);
    for (int n = 0; n < 8; ++n)
        d.AutoDialCode[std::size_t(n)] = gvData->CellText(n, kMemoryColumn);
}

QString TfDTMF::PageCaption(QWidget *page) const
{
    return PageControl1->tabText(PageControl1->indexOf(page));
}
