#include "tchannelcontrols.h"

#include "channeleditrules.h"
#include "channelentry.h"
#include "channelfields.h"
#include "common/tags.h"
#include "tftoneoption.h"
#include "tkeyfilter.h"
#include "tones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace
{

QStringList Items(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

QStringList ColumnItems(const char *field)
{
    for (const TChannelColumn &c : ChannelColumns())
        if (qstrcmp(c.field, field) == 0) return c.items;
    return {};
}

// No item of `items` is cut short in the list.
void FitWidth(QComboBox *combo, const QStringList &items)
{
    int widest = 0;
    for (const QString &text : items)
        widest = qMax(widest, combo->fontMetrics().horizontalAdvance(text));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize contents(widest, combo->fontMetrics().height());
    combo->setMinimumWidth(
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width());
}

// A list that shows no item keeps the value it would otherwise overwrite.
void Take(const QComboBox *combo, int &value)
{
    if (combo->currentIndex() >= 0) value = combo->currentIndex();
}

} // namespace

TChannelControls::TChannelControls(QWidget *panel, QGridLayout *grid, const QStringList &noneTexts)
    : QObject(panel), m_panel(panel), m_grid(grid), m_noneTexts(noneTexts)
{
    const int row = grid->rowCount();
    cbQT = AddTone("cbQT", "QT/DQT解码", row, 0);
    cbDQT = AddTone("cbDQT", "QT/DQT编码", row, 1);
    cbkxxl = AddList("cbkxxl", "可选信令", ColumnItems("OptionalSignalling"), row + 1, 0);
    cbSp = AddList("cbSp", "SP不静音", {}, row + 1, 1);
    cbfsgl = AddList("cbfsgl", "发射功率", ColumnItems("TxPower"), row + 2, 0);
    cbkz = AddList("cbkz", "宽带/窄带", ColumnItems("Bandwidth"), row + 2, 1);
    cbfmsd = AddList("cbfmsd", "繁忙信道锁定", ColumnItems("BusyLockout"), row + 3, 0);
    cbPTT = AddList("cbPTT", "PTT ID", ColumnItems("PttId"), row + 3, 1);
    cbzdcc = AddList("cbzdcc", "自动拨号存储器", Items({"1", "2", "3", "4", "5", "6", "7", "8"}),
                     row + 4, 0);
    cbDQTbc = AddList("cbDQTbc", "扰频选择", Items({"关", "1", "2", "3", "4"}), row + 4, 1);
    cbglbc = AddList("cbglbc", "求救信号", Items({"关", "开"}), row + 5, 0);
    // Memory numbers are the same in every language; of the scrambler codes only "off" is a
    // word.
    SetTag(cbzdcc, -2);
    SetTag(cbDQTbc, -3);

    chsmtj = AddCheck("chsmtj", "扫描添加", "cbsmtj", Items({"无", "有"}), row + 6, 0);
    chpppy = AddCheck("chpppy", "拍频偏移", "cbpppy", Items({"否", "是"}), row + 6, 1);
    chykq = AddCheck("chykq", "压扩器", "cbykq", Items({"否", "是"}), row + 6, 2);
    cbsmtj = panel->findChild<QComboBox *>(QStringLiteral("cbsmtj"));
    cbpppy = panel->findChild<QComboBox *>(QStringLiteral("cbpppy"));
    cbykq = panel->findChild<QComboBox *>(QStringLiteral("cbykq"));

    lSp = new QListWidget(panel);
    lSp->setObjectName(QStringLiteral("lSp"));
    lSp->addItems(SpeakerUnmuteItems());
    lSp->hide();

    connect(cbkxxl, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading) return;
        RebuildSpUnmuteList();
        Changed();
    });
    SetDefaults();
}

QComboBox *TChannelControls::AddList(const char *name, const char *label, const QStringList &items,
                                     int row, int column)
{
    auto *l = new QLabel(QString::fromUtf8(label), m_panel);
    l->setObjectName(QStringLiteral("lb") + QString::fromLatin1(name + 2));
    auto *combo = new QComboBox(m_panel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    l->setBuddy(combo);
    m_grid->addWidget(l, row, 2 * column);
    m_grid->addWidget(combo, row, 2 * column + 1);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
        // A tone counts when it is left or chosen (CommitTone), not while it is typed.
        if (!m_loading && combo != cbkxxl && !combo->isEditable()) Changed();
    });
    return combo;
}

QComboBox *TChannelControls::AddTone(const char *name, const char *label, int row, int column)
{
    QComboBox *combo = AddList(name, label, ToneList(), row, column);
    // Only the none word of the tone list is a word.
    SetTag(combo, -3);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    auto *filter = new TKeyFilter(QStringLiteral("0123456789.DINdin"), combo);
    filter->onEnter = [this, combo] { CommitTone(combo); };
    combo->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(this); // leaving commits, double-click picks
    connect(combo, &QComboBox::textActivated, this, [this, combo] { CommitTone(combo); });
    return combo;
}

QCheckBox *TChannelControls::AddCheck(const char *name, const char *text, const char *companion,
                                      const QStringList &items, int row, int column)
{
    auto *check = new QCheckBox(QString::fromUtf8(text), m_panel);
    check->setObjectName(QString::fromLatin1(name));
    m_grid->addWidget(check, row, 2 * column, 1, 2);
    auto *list = new QComboBox(m_panel);
    list->setObjectName(QString::fromLatin1(companion));
    list->addItems(items);
    list->hide();
    connect(check, &QCheckBox::clicked, this, [this, list](bool on) {
        list->setCurrentIndex(on ? 1 : 0);
        Changed();
    });
    return check;
}

bool TChannelControls::eventFilter(QObject *watched, QEvent *event)
{
    for (QComboBox *combo : {cbQT, cbDQT}) {
        if (watched != combo->lineEdit()) continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            PickTone(combo);
            return true;
        }
        // Its own list opening is not leaving the tone.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            CommitTone(combo);
    }
    return QObject::eventFilter(watched, event);
}

void TChannelControls::PickTone(QComboBox *combo)
{
    if (!combo->isEnabled()) return;
    const bool loading = m_loading;
    m_loading = true; // the picker takes the focus; nothing is committed meanwhile
    const QString tone = TfToneOption::Pick(m_panel);
    m_loading = loading;
    if (tone.isEmpty()) return;
    combo->setEditText(tone);
    CommitTone(combo);
}

void TChannelControls::Changed()
{
    if (!m_loading && onChanged) onChanged();
}

TTone TChannelControls::ToneOf(const QComboBox *combo) const
{
    return EnterTone(combo->currentText().trimmed(), m_noneTexts + QStringList{combo->itemText(0)});
}

void TChannelControls::ShowTone(QComboBox *combo, const TTone &tone)
{
    const bool loading = m_loading;
    m_loading = true;
    const int index = tone.isNone() ? 0 : combo->findText(tone.Text());
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(tone.Text()); // a tone the list does not offer, 254.1 or D525N
    (combo == cbQT ? m_shownRx : m_shownTx) = tone;
    m_loading = loading;
}

void TChannelControls::CommitTone(QComboBox *combo)
{
    if (m_loading) return;
    const TTone tone = ToneOf(combo);
    const TTone before = combo == cbQT ? m_shownRx : m_shownTx;
    ShowTone(combo, tone);
    if (tone == before) return;
    if (combo == cbQT) RebuildSpUnmuteList();
    Changed();
}

void TChannelControls::RebuildSpUnmuteList()
{
    QStringList all;
    for (int i = 0; i < lSp->count(); ++i)
        all << lSp->item(i)->text();
    const bool loading = m_loading;
    m_loading = true;
    cbSp->clear();
    cbSp->addItems(SpUnmuteChoices(all, !ToneOf(cbQT).isNone(), cbkxxl->currentIndex() > 0));
    cbSp->setCurrentIndex(0);
    m_loading = loading;
    // The unmute list as wide as the longest choice it can ever offer, so that the dialog
    // keeps its width as the list is rebuilt; every list as wide as its (translated) items.
    FitWidth(cbSp, all);
    for (QComboBox *combo : {cbkxxl, cbfsgl, cbkz, cbfmsd, cbPTT, cbzdcc, cbDQTbc, cbglbc}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        FitWidth(combo, items);
    }
}

void TChannelControls::SetDefaults()
{
    Show(TChannel::WithDefaults(0));
}

void TChannelControls::Show(const TChannel &c)
{
    const bool loading = m_loading;
    m_loading = true;
    ShowTone(cbQT, c.RxTone);
    ShowTone(cbDQT, c.TxTone);
    cbfsgl->setCurrentIndex(c.TxPower);
    cbkz->setCurrentIndex(c.Bandwidth);
    cbkxxl->setCurrentIndex(c.OptionalSignalling);
    cbPTT->setCurrentIndex(c.PttId);
    cbfmsd->setCurrentIndex(c.BusyLockout);
    RebuildSpUnmuteList();
    cbSp->setCurrentIndex(c.SpUnmute);
    cbzdcc->setCurrentIndex(c.AutoDialMemory);
    cbDQTbc->setCurrentIndex(c.ScramblerCode);
    cbglbc->setCurrentIndex(c.Emergency);
    const std::pair<QCheckBox *, QComboBox *> checks[] = {
        {chsmtj, cbsmtj}, {chpppy, cbpppy}, {chykq, cbykq}};
    const int values[] = {c.ScanAdd, c.BeatShift, c.Compander};
    for (int i = 0; i < 3; ++i) {
        checks[i].first->setChecked(values[i] == 1);
        checks[i].second->setCurrentIndex(values[i]);
    }
    m_loading = loading;
}

TChannel TChannelControls::Apply(TChannel base) const
{
    base.RxTone = ToneOf(cbQT);
    base.TxTone = ToneOf(cbDQT);
    Take(cbfsgl, base.TxPower);
    Take(cbkz, base.Bandwidth);
    Take(cbsmtj, base.ScanAdd);
    Take(cbkxxl, base.OptionalSignalling);
    Take(cbPTT, base.PttId);
    Take(cbfmsd, base.BusyLockout);
    Take(cbSp, base.SpUnmute);
    Take(cbzdcc, base.AutoDialMemory);
    Take(cbpppy, base.BeatShift);
    Take(cbykq, base.Compander);
    Take(cbDQTbc, base.ScramblerCode);
    Take(cbglbc, base.Emergency);
    return base;
}
