/*
 * Builds the optional-features dialog from the options form. The general fields go in a left
 * column, and the PTT ID, VOX, mode and side-key groups go in a right column. Leftover fields are
 * appended to the general grid and follow the scrambler in the tab order. Load refills the
 * side-key lists from a hidden list, runs the base load with m_loading set so the PTT ID mode
 * handler clears no code, and then sets which controls are open. A red mark follows whichever
 * side-key list last received focus.
 */
#include "tfcansel.h"

#include "common/named.h"
#include "dialogwidgets.h"
#include "tshape.h"
#include "common/tspinedit.h"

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

constexpr int kPttCodeLength = 16;

} // namespace

TfCanSel::TfCanSel(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent)
    : TSettingsDialog(OptionsForm(), 11, editor, settings, parent),
      m_keyFunctions(Named(new QListWidget(this), "KeyList"))
{
    // The hidden list starts with cbPF1's built-in items; FillKeyLists copies whatever it holds at
    // that moment into both side-key lists.
    m_keyFunctions->addItems(Fields().Form().Field("cbPF1").items);
    m_keyFunctions->hide();

    QWidget *general = BuildGeneral();
    auto *left = new QVBoxLayout;
    left->addWidget(general);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(BuildPttId());
    right->addWidget(BuildVox());
    auto *mode = NewGroup(this, "gbMode", QStringLiteral("模式"));
    (new QVBoxLayout(mode))->addWidget(Fields().Make<QCheckBox>(mode, "chClone"));
    right->addWidget(mode);
    right->addWidget(BuildKeys());
    right->addStretch(1);
    // A field without a place of its own joins the general ones.
    auto *generalRows = static_cast<QGridLayout *>(general->layout());
    // This runs after every Build call, so only fields that none of them placed are added.
    Fields().AddRemainingRows(generalRows, general, generalRows->rowCount(), m_scrambler);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(8);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(columns);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());

    // currentIndexChanged also fires when Load sets the mode, so OnPttIdModeChanged relies on
    // m_loading to tell a load from a user change.
    connect(m_pttIdMode, &QComboBox::currentIndexChanged, this, &TfCanSel::OnPttIdModeChanged);
    connect(m_vox, &QCheckBox::toggled, m_voxPanel, &QWidget::setEnabled);
    // clicked, unlike toggled, is not emitted by setChecked, so loading a state never unchecks the
    // backup.
    connect(m_scrambler, &QCheckBox::clicked, this, &TfCanSel::OnScramblerClicked);
    m_sideKey1->installEventFilter(this);
    m_sideKey2->installEventFilter(this);
    // Side key 1 is marked before either list has had focus.
    MarkSideKey(1);
}

QWidget *TfCanSel::BuildGeneral()
{
    auto *box = new QWidget(this);
    auto *form = new QGridLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const char *name : {"seTot", "seTotPre", "seSqlevel", "cbMicSen", "cbVoice"}) {
        QLabel *label = Fields().Label(box, name);
        AddRow(form, row++, label, Fields().Make<QWidget>(box, name));
    }
    for (const char *name : {"chBaterySave", "chBeep"})
        form->addWidget(Fields().Make<QCheckBox>(box, name), row++, 0, 1, 2);
    m_scrambler = Fields().Make<QCheckBox>(box, "chScrambler");
    form->addWidget(m_scrambler, row++, 0, 1, 2);
    m_scramblerBackup = Fields().Make<QCheckBox>(box, "chScramblerbak");
    m_scramblerBackup->hide(); // loaded, stored and printed, never shown
    form->setColumnMinimumWidth(1, 90);
    return box;
}

QWidget *TfCanSel::BuildPttId()
{
    auto *group = NewGroup(this, "gbPttId", QStringLiteral("PTT ID"));
    auto *form = new QGridLayout(group);
    QLabel *typeLabel = Fields().Label(group, "cbPTType");
    AddRow(form, 0, typeLabel, Fields().Make<QComboBox>(group, "cbPTType"));
    QLabel *modeLabel = Fields().Label(group, "cbRSPTTID");
    m_pttIdMode = Fields().Make<QComboBox>(group, "cbRSPTTID");
    AddRow(form, 1, modeLabel, m_pttIdMode);
    QLabel *beginLabel = Fields().Label(group, "edBeginTx");
    m_beginCode = Fields().Make<QLineEdit>(group, "edBeginTx");
    AddRow(form, 2, beginLabel, m_beginCode);
    QLabel *endLabel = Fields().Label(group, "edEndTx");
    m_endCode = Fields().Make<QLineEdit>(group, "edEndTx");
    AddRow(form, 3, endLabel, m_endCode);
    // Wide enough for 16 'D' characters plus 12 px of margin, the full length of a code.
    const int codeWidth =
        m_beginCode->fontMetrics().horizontalAdvance(QString(kPttCodeLength, QLatin1Char('D'))) +
        12;
    m_beginCode->setMinimumWidth(codeWidth);
    m_endCode->setMinimumWidth(codeWidth);
    form->setColumnStretch(1, 1);
    return group;
}

QWidget *TfCanSel::BuildVox()
{
    auto *group = NewGroup(this, "gbVox", QStringLiteral("VOX(声控发射)"));
    m_vox = Fields().Make<QCheckBox>(group, "chVoxFun");
    m_voxPanel = Named(new QWidget(group), "Panel1");
    auto *panel = new QGridLayout(m_voxPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    QLabel *levelLabel = Fields().Label(m_voxPanel, "seVoxLevel");
    AddRow(panel, 0, levelLabel, Fields().Make<QWidget>(m_voxPanel, "seVoxLevel"));
    QLabel *delayLabel = Fields().Label(m_voxPanel, "cbVoxDeay");
    AddRow(panel, 1, delayLabel, Fields().Make<QWidget>(m_voxPanel, "cbVoxDeay"));
    panel->addWidget(Fields().Make<QCheckBox>(m_voxPanel, "chVoxInhibit"), 2, 0, 1, 2);
    // Loaded, stored and printed, never shown.
    Fields().Make<QWidget>(m_voxPanel, "chVoxTone")->hide();
    Fields().Make<QWidget>(m_voxPanel, "chCancelOpration")->hide();
    panel->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_vox);
    layout->addWidget(m_voxPanel);
    return group;
}

QWidget *TfCanSel::BuildKeys()
{
    auto *group = NewGroup(this, "gbKeys", QStringLiteral("键设定"));
    QLabel *key1Label = Fields().Label(group, "cbPF1");
    QLabel *key2Label = Fields().Label(group, "cbPF2");
    m_sideKey1 = Fields().Make<QComboBox>(group, "cbPF1");
    m_sideKey2 = Fields().Make<QComboBox>(group, "cbPF2");
    m_sideKey1Mark = Named(new TShape(group), "sh1");
    m_sideKey2Mark = Named(new TShape(group), "sh2");
    FillKeyLists(); // so the lists are sized for their items before the first showing

    auto *form = new QGridLayout(group);
    AddRow(form, 0, key1Label, m_sideKey1);
    form->addWidget(m_sideKey1Mark, 0, 2);
    AddRow(form, 1, key2Label, m_sideKey2);
    form->addWidget(m_sideKey2Mark, 1, 2);
    form->setColumnStretch(1, 1);
    return group;
}

void TfCanSel::FillKeyLists()
{
    for (QComboBox *combo : {m_sideKey1, m_sideKey2}) {
        // The list is cleared first, so repeated loads do not pile up duplicate items.
        combo->clear();
        for (int i = 0; i < m_keyFunctions->count(); ++i)
            combo->addItem(m_keyFunctions->item(i)->text());
    }
}

void TfCanSel::Load()
{
    // The lists are refilled before the base load, so stored indexes land on full lists and
    // LoadIndex does not drop them as out of range.
    FillKeyLists();
    // Loading the mode list emits currentIndexChanged; without this flag the handler would empty a
    // code that was just loaded.
    m_loading = true;
    TSettingsDialog::Load();
    m_loading = false;
    // The handler returned early during loading, so enabling is set once here from the loaded
    // values.
    ApplyEnabling();
}

// What the loaded state allows; loading itself clears nothing.
void TfCanSel::ApplyEnabling()
{
    m_voxPanel->setEnabled(m_vox->isChecked());
    m_scramblerBackup->setEnabled(m_scrambler->isChecked());
    // Mode 0 (start) opens only the begin code, mode 1 (end) opens only the end code, and mode 2
    // opens both.
    const TPttIdRule rule = PttIdRule(m_pttIdMode->currentIndex());
    m_beginCode->setEnabled(rule.beginEnabled);
    m_endCode->setEnabled(rule.endEnabled);
}

void TfCanSel::OnPttIdModeChanged()
{
    if (m_loading) return;
    const TPttIdRule rule = PttIdRule(m_pttIdMode->currentIndex());
    // Switching to mode 0 empties the end code, switching to mode 1 empties the begin code, and
    // mode 2 empties neither.
    if (rule.clearsBegin) m_beginCode->clear();
    if (rule.clearsEnd) m_endCode->clear();
    m_beginCode->setEnabled(rule.beginEnabled);
    m_endCode->setEnabled(rule.endEnabled);
}

void TfCanSel::OnScramblerClicked(bool checked)
{
    m_scramblerBackup->setEnabled(checked);
    // Unchecking the scrambler also unchecks its backup; checking it only makes the backup
    // available.
    if (!checked) m_scramblerBackup->setChecked(false);
}

void TfCanSel::MarkSideKey(int key)
{
    // The unmarked key gets the button face color, so only the marked key stands out.
    const QColor face = palette().button().color();
    m_sideKey1Mark->SetColor(key == 1 ? QColor(Qt::red) : face);
    m_sideKey2Mark->SetColor(key == 2 ? QColor(Qt::red) : face);
}

bool TfCanSel::eventFilter(QObject *watched, QEvent *event)
{
    // Focus entering either side-key list moves the mark to that key.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_sideKey1) MarkSideKey(1);
        if (watched == m_sideKey2) MarkSideKey(2);
    }
    // The base filter's answer is returned, so no event is consumed here.
    return TSettingsDialog::eventFilter(watched, event);
}
