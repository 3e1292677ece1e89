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

QStringList FieldItems(const char *field)
{
    const TChannelField *f = FindChannelField(field);
    return f ? f->items : QStringList();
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

TChannelControls::TChannelControls(QWidget *panel, QGridLayout *grid, const QStringList &noneTexts,
                                   const TAppSettings &settings)
    : QObject(panel), m_panel(panel), m_grid(grid), m_noneTexts(noneTexts), m_settings(settings)
{
    const int row = grid->rowCount();
    m_rxTone = AddTone("cbQT", "QT/DQT解码", row, 0);
    m_txTone = AddTone("cbDQT", "QT/DQT编码", row, 1);
    m_signalling = AddList("cbkxxl", "可选信令", FieldItems("OptionalSignalling"), row + 1, 0);
    m_spUnmute = AddList("cbSp", "SP不静音", {}, row + 1, 1);
    m_power = AddList("cbfsgl", "发射功率", FieldItems("TxPower"), row + 2, 0);
    m_bandwidth = AddList("cbkz", "宽带/窄带", FieldItems("Bandwidth"), row + 2, 1);
    m_busyLockout = AddList("cbfmsd", "繁忙信道锁定", FieldItems("BusyLockout"), row + 3, 0);
    m_pttId = AddList("cbPTT", "PTT ID", FieldItems("PttId"), row + 3, 1);
    m_autoDial = AddList("cbzdcc", "自动拨号存储器", FieldItems("AutoDialMemory"), row + 4, 0);
    m_scrambler = AddList("cbDQTbc", "扰频选择", FieldItems("ScramblerCode"), row + 4, 1);
    m_emergency = AddList("cbglbc", "求救信号", FieldItems("Emergency"), row + 5, 0);
    // Memory numbers are the same in every language; of the scrambler codes only "off" is a
    // word.
    SetTag(m_autoDial, -2);
    SetTag(m_scrambler, -3);

    m_scanCheck = AddCheck("chsmtj", "扫描添加", "cbsmtj", FieldItems("ScanAdd"), row + 6, 0);
    m_beatCheck = AddCheck("chpppy", "拍频偏移", "cbpppy", FieldItems("BeatShift"), row + 6, 1);
    m_companderCheck = AddCheck("chykq", "压扩器", "cbykq", FieldItems("Compander"), row + 6, 2);
    m_scanList = panel->findChild<QComboBox *>(QStringLiteral("cbsmtj"));
    m_beatList = panel->findChild<QComboBox *>(QStringLiteral("cbpppy"));
    m_companderList = panel->findChild<QComboBox *>(QStringLiteral("cbykq"));

    m_spUnmuteTexts = new QListWidget(panel);
    m_spUnmuteTexts->setObjectName(QStringLiteral("lSp"));
    m_spUnmuteTexts->addItems(SpeakerUnmuteItems());
    m_spUnmuteTexts->hide();

    connect(m_signalling, &QComboBox::currentIndexChanged, this, [this] {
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
        if (!m_loading && combo != m_signalling && !combo->isEditable()) Changed();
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
    for (QComboBox *combo : {m_rxTone, m_txTone}) {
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
    const QString tone = TfToneOption::Pick(m_settings, m_panel);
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
    (combo == m_rxTone ? m_shownRx : m_shownTx) = tone;
    m_loading = loading;
}

void TChannelControls::CommitTone(QComboBox *combo)
{
    if (m_loading) return;
    const TTone tone = ToneOf(combo);
    const TTone before = combo == m_rxTone ? m_shownRx : m_shownTx;
    ShowTone(combo, tone);
    if (tone == before) return;
    if (combo == m_rxTone) RebuildSpUnmuteList();
    Changed();
}

void TChannelControls::RebuildSpUnmuteList()
{
    QStringList all;
    for (int i = 0; i < m_spUnmuteTexts->count(); ++i)
        all << m_spUnmuteTexts->item(i)->text();
    const bool loading = m_loading;
    m_loading = true;
    m_spUnmute->clear();
    m_spUnmute->addItems(
        SpUnmuteChoices(all, !ToneOf(m_rxTone).isNone(), m_signalling->currentIndex() > 0));
    m_spUnmute->setCurrentIndex(0);
    m_loading = loading;
    // The unmute list as wide as the longest choice it can ever offer, so that the dialog
    // keeps its width as the list is rebuilt; every list as wide as its (translated) items.
    FitWidth(m_spUnmute, all);
    for (QComboBox *combo : {m_signalling, m_power, m_bandwidth, m_busyLockout, m_pttId, m_autoDial,
                             m_scrambler, m_emergency}) {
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
    ShowTone(m_rxTone, c.RxTone);
    ShowTone(m_txTone, c.TxTone);
    m_power->setCurrentIndex(c.TxPower);
    m_bandwidth->setCurrentIndex(c.Bandwidth);
    m_signalling->setCurrentIndex(c.OptionalSignalling);
    m_pttId->setCurrentIndex(c.PttId);
    m_busyLockout->setCurrentIndex(c.BusyLockout);
    RebuildSpUnmuteList();
    m_spUnmute->setCurrentIndex(c.SpUnmute);
    m_autoDial->setCurrentIndex(c.AutoDialMemory);
    m_scrambler->setCurrentIndex(c.ScramblerCode);
    m_emergency->setCurrentIndex(c.Emergency);
    const std::pair<QCheckBox *, QComboBox *> checks[] = {
        {m_scanCheck, m_scanList}, {m_beatCheck, m_beatList}, {m_companderCheck, m_companderList}};
    const int values[] = {c.ScanAdd, c.BeatShift, c.Compander};
    for (int i = 0; i < 3; ++i) {
        checks[i].first->setChecked(values[i] == 1);
        checks[i].second->setCurrentIndex(values[i]);
    }
    m_loading = loading;
}

TChannel TChannelControls::Apply(TChannel base) const
{
    base.RxTone = ToneOf(m_rxTone);
    base.TxTone = ToneOf(m_txTone);
    Take(m_power, base.TxPower);
    Take(m_bandwidth, base.Bandwidth);
    Take(m_scanList, base.ScanAdd);
    Take(m_signalling, base.OptionalSignalling);
    Take(m_pttId, base.PttId);
    Take(m_busyLockout, base.BusyLockout);
    Take(m_spUnmute, base.SpUnmute);
    Take(m_autoDial, base.AutoDialMemory);
    Take(m_beatList, base.BeatShift);
    Take(m_companderList, base.Compander);
    Take(m_scrambler, base.ScramblerCode);
    Take(m_emergency, base.Emergency);
    return base;
}
