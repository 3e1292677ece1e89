/*
 * Builds the channel settings controls into a grid from the channel field table and moves values
 * between them and a TChannel. The constructor lays out the fields in EditorFields order. It
 * records list fields in m_controls and keeps pointers to the tone, signalling and unmute combos.
 * Show fills the controls with m_loading set, so no change is reported, and Apply reads them back.
 * Tone combos are editable: typed text is committed on Enter, activation, focus loss or a
 * double-click picker through CommitTone. CommitTone canonicalises the text and, for the decode
 * tone, rebuilds the unmute list from the hidden "lSp" list box.
 */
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

#include <algorithm>
#include <utility>

namespace
{

// The fields the editors show, in their order: by row, then by column.
std::vector<const TChannelField *> EditorFields()
{
    std::vector<const TChannelField *> fields;
    // Only fields marked editor.shown get a control.
    for (const TChannelField &f : ChannelFields())
        if (f.editor.shown) fields.push_back(&f);
    // stable_sort keeps field-table order among fields that share the same row and column.
    std::stable_sort(fields.begin(), fields.end(), [](const auto *a, const auto *b) {
        return std::pair(a->editor.row, a->editor.column) <
               std::pair(b->editor.row, b->editor.column);
    });
    return fields;
}

// No item of `items` is cut short in the list.
void FitWidth(QComboBox *combo, const QStringList &items)
{
    // Measures the widest item in pixels of the combo's font; the style then adds the frame and
    // arrow through sizeFromContents.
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
    // currentIndex is -1 when the list is empty or shows nothing, so that case leaves `value`
    // untouched.
    if (combo->currentIndex() >= 0) value = combo->currentIndex();
}

} // namespace

TChannelControls::TChannelControls(QWidget *panel, QGridLayout *grid, const QStringList &noneTexts,
                                   const TAppSettings &settings)
    : QObject(panel), m_panel(panel), m_grid(grid), m_noneTexts(noneTexts), m_settings(settings)
{
    // Editor rows are offset below the rows the dialog already placed. For example, the batch
    // dialog fills rows 0 and 1, so editor row 0 lands on grid row 2.
    const int first = grid->rowCount();
    for (const TChannelField *f : EditorFields()) {
        const int row = first + f->editor.row;
        // Each editor column takes two grid columns: the label goes at 2*column and the control at
        // 2*column+1.
        const int column = f->editor.column;
        // Falls back to the field's caption when the editor has no label of its own.
        const char *label = f->editor.label ? f->editor.label : f->caption;
        QComboBox *list = nullptr;
        QCheckBox *check = nullptr;
        if (f->IsTone()) {
            list = AddTone(f->dropDown, label, row, column);
            (f->kind == TChannelFieldKind::RxTone ? m_rxTone : m_txTone) = list;
        } else if (f->editor.check) {
            check = AddCheck(f->editor.check, f->caption, f->editor.companion, f->items, row,
                             column, list);
        } else {
            // The unmute list is built from "lSp" as the tone and the signalling change.
            const bool rebuilt = f->member == &TChannel::SpUnmute;
            // The unmute list starts empty and is filled by RebuildSpUnmuteList once the tones and
            // signalling exist.
            list = AddList(f->dropDown, label,
                           rebuilt ? QStringList() : f->items.mid(0, f->listCount), row, column);
            if (rebuilt) m_spUnmute = list;
            if (f->member == &TChannel::OptionalSignalling) m_signalling = list;
        }
        // For a check field, `list` is the hidden companion, so the tag goes on that companion.
        if (f->editor.tag) SetTag(list, f->editor.tag);
        // Only these entries are read and written by Show and Apply; tones go through m_rxTone and
        // m_txTone instead.
        if (f->IsList()) m_controls.push_back({f, list, check});
    }

    // Hidden holder of every unmute text. Because it is a named widget, translation can replace
    // its items, and RebuildSpUnmuteList reads them from here each time.
    m_spUnmuteTexts = new QListWidget(panel);
    m_spUnmuteTexts->setObjectName(QStringLiteral("lSp"));
    m_spUnmuteTexts->addItems(SpeakerUnmuteItems());
    m_spUnmuteTexts->hide();

    // Signalling changes are handled here rather than in AddList's handler, which skips
    // m_signalling. This way the unmute list is rebuilt before onChanged runs.
    connect(m_signalling, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading) return;
        RebuildSpUnmuteList();
        Changed();
    });
    // Runs last because Show touches every control, including m_spUnmute.
    SetDefaults();
}

QComboBox *TChannelControls::AddList(const char *name, const char *label, const QStringList &items,
                                     int row, int column)
{
    auto *l = new QLabel(QString::fromUtf8(label), m_panel);
    // Drops the combo name's first two characters and adds "lb", so a combo named cbFoo gets the
    // label lbFoo.
    l->setObjectName(QStringLiteral("lb") + QString::fromLatin1(name + 2));
    auto *combo = new QComboBox(m_panel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    // The buddy lets the label's mnemonic move focus to the combo.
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
    // With NoInsert and no completer, typed text never becomes a list item and is not
    // auto-completed; CommitTone sets the canonical text.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // The filter goes on both the combo and its line edit, because keys may reach either one.
    auto *filter = new TKeyFilter(QStringLiteral("0123456789.DINdin"), combo);
    filter->onEnter = [this, combo] { CommitTone(combo); };
    combo->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(this); // leaving commits, double-click picks
    // textActivated also fires when the same item is chosen again; CommitTone then finds no
    // change.
    connect(combo, &QComboBox::textActivated, this, [this, combo] { CommitTone(combo); });
    return combo;
}

QCheckBox *TChannelControls::AddCheck(const char *name, const char *text, const char *companion,
                                      const QStringList &items, int row, int column,
                                      QComboBox *&list)
{
    auto *check = new QCheckBox(QString::fromUtf8(text), m_panel);
    check->setObjectName(QString::fromLatin1(name));
    // The check spans both grid columns of its editor column.
    m_grid->addWidget(check, row, 2 * column, 1, 2);
    list = new QComboBox(m_panel);
    list->setObjectName(QString::fromLatin1(companion));
    list->addItems(items);
    list->hide();
    connect(check, &QCheckBox::clicked, this, [this, companionList = list](bool on) {
        // Stores 1 for on and 0 for off in the companion, which Apply reads. Show checks the box
        // only for the value 1.
        companionList->setCurrentIndex(on ? 1 : 0);
        Changed();
    });
    return check;
}

bool TChannelControls::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two tone line edits are handled here; events of other watched objects pass straight
    // through.
    for (QComboBox *combo : {m_rxTone, m_txTone}) {
        if (watched != combo->lineEdit()) continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            PickTone(combo);
            // The double-click is consumed, so the line edit does not also select a word.
            return true;
        }
        // Its own list opening is not leaving the tone.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            CommitTone(combo);
    }
    // A focus-out is not consumed: after committing, the line edit still receives it.
    return QObject::eventFilter(watched, event);
}

void TChannelControls::PickTone(QComboBox *combo)
{
    if (!combo->isEnabled()) return;
    // The previous value is restored rather than cleared, so a caller's own loading state survives
    // the picker.
    const bool loading = m_loading;
    m_loading = true; // the picker takes the focus; nothing is committed meanwhile
    const QString tone = TfToneOption::Pick(m_settings, m_panel);
    m_loading = loading;
    // An empty result means nothing was picked, and the tone stays as it was.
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
    // Item 0 of the combo also counts as no tone, besides m_noneTexts. The text is trimmed before
    // EnterTone sees it.
    return EnterTone(combo->currentText().trimmed(), m_noneTexts + QStringList{combo->itemText(0)});
}

void TChannelControls::ShowTone(QComboBox *combo, const TTone &tone)
{
    const bool loading = m_loading;
    m_loading = true;
    // No tone selects item 0. Otherwise the canonical text is matched exactly, and findText
    // returns -1 when the list does not offer it.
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
    // Compared with the tone last shown, so leaving the field or retyping the same tone reports
    // nothing.
    const TTone before = combo == m_rxTone ? m_shownRx : m_shownTx;
    ShowTone(combo, tone);
    if (tone == before) return;
    // Only the decode tone affects the unmute choices.
    if (combo == m_rxTone) RebuildSpUnmuteList();
    Changed();
}

void TChannelControls::RebuildSpUnmuteList()
{
    QStringList all;
    for (int i = 0; i < m_spUnmuteTexts->count(); ++i)
        all << m_spUnmuteTexts->item(i)->text();
    const bool loading = m_loading;
    // Clearing and refilling emit currentIndexChanged on m_spUnmute; m_loading keeps those signals
    // from reaching Changed.
    m_loading = true;
    m_spUnmute->clear();
    m_spUnmute->addItems(
        SpUnmuteChoices(all, !ToneOf(m_rxTone).isNone(), m_signalling->currentIndex() > 0));
    m_spUnmute->setCurrentIndex(0);
    m_loading = loading;
    // The unmute list as wide as the longest choice it can ever offer, so that the dialog
    // keeps its width as the list is rebuilt; every list as wide as its (translated) items.
    FitWidth(m_spUnmute, all);
    for (const TControl &control : m_controls) {
        // Check companions are hidden, and the unmute list was already fitted to every text above.
        if (control.check || control.list == m_spUnmute) continue;
        QComboBox *combo = control.list;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        FitWidth(combo, items);
    }
}

void TChannelControls::SetDefaults()
{
    // Frequency 0 is only a placeholder: these controls show no frequency, only the default
    // settings.
    Show(TChannel::WithDefaults(0));
}

void TChannelControls::Show(const TChannel &c)
{
    const bool loading = m_loading;
    m_loading = true;
    ShowTone(m_rxTone, c.RxTone);
    ShowTone(m_txTone, c.TxTone);
    for (const TControl &control : m_controls) {
        // Reads the field's int through its pointer to member of TChannel.
        const int value = c.*control.field->member;
        if (control.check) control.check->setChecked(value == 1);
        // A value beyond the list's items leaves the combo showing no item, which Apply then
        // skips. The unmute list is set only after its rebuild below.
        if (control.list != m_spUnmute) control.list->setCurrentIndex(value);
    }
    // The unmute choices depend on the tone and the signalling just shown.
    RebuildSpUnmuteList();
    // Set after the rebuild, which always resets the selection to item 0.
    m_spUnmute->setCurrentIndex(c.SpUnmute);
    m_loading = loading;
}

TChannel TChannelControls::Apply(TChannel base) const
{
    // Tones are taken from the edit text, not from an item index, so tones the list does not offer
    // are kept.
    base.RxTone = ToneOf(m_rxTone);
    base.TxTone = ToneOf(m_txTone);
    // Covers plain lists, check companions and the unmute list alike.
    for (const TControl &control : m_controls)
        Take(control.list, base.*control.field->member);
    return base;
}
