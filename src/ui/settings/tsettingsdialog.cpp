/*
 * Base of the settings dialogs. Each opening runs Prepare once: translate, widen grid columns to
 * fit their captions, then Load. done clears that flag so the next showing loads again. OK ends
 * any open grid edit and asks CanStore. It then copies the document's settings, lets the field
 * table and then the subclass Store write into the copy, and hands the copy to the editor only if
 * some stored value differs.
 */
#include "tsettingsdialog.h"

#include "common/named.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "document/tdocumenteditor.h"
#include "tsettingsgrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVariantList>

namespace
{

// Every stored value of the seven settings objects, in field order.
class TValueList : public TFieldVisitor
{
public:
    // Flags are pushed as int, so they compare by value like the other numbers.
    void Int(const char *, int &value, const TIntRule &) override { values << value; }
    void Flag(const char *, quint8 &value) override { values << int(value); }
    void Text(const char *, QString &value, const TTextRule &) override { values << value; }
    void TextList(const char *, QString *texts, int count, const TTextRule &) override
    {
        for (int i = 0; i < count; ++i)
            values << texts[i];
    }

    QVariantList values;
};

// The settings are taken by value because the visitor needs non-const references; the copy keeps
// the caller's object untouched.
QVariantList StoredValues(TSettings settings)
{
    TValueList list;
    ForEachSettingsObject(settings, [&list](const char *, auto &object) { object.Visit(list); });
    return list.values;
}

} // namespace

TSettingsDialog::TSettingsDialog(const TSettingsForm &form, int tag, TDocumentEditor &editor,
                                 const TAppSettings &settings, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_settings(settings), m_fields(form),
      m_ok(Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk")),
      m_cancel(Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel"))
{
    Named(this, form.name);
    setWindowTitle(QString::fromUtf8(form.title));
    SetTag(this, tag);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TSettingsDialog::OnOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

const TDocument &TSettingsDialog::Doc() const
{
    return m_editor.Document();
}

void TSettingsDialog::Load()
{
    m_fields.Load(Doc().Settings);
}

void TSettingsDialog::Prepare()
{
    // Translation comes first so FitColumnsToCaptions measures the translated captions.
    TranslateOnShow(this, m_settings, true);
    for (TSettingsGrid *grid : findChildren<TSettingsGrid *>())
        grid->FitColumnsToCaptions();
    Load();
}

QBoxLayout *TSettingsDialog::ButtonRow()
{
    // The buttons are made first but belong last in the tab order.
    QWidget *last = nullptr;
    // Walks the focus chain around to the dialog and keeps the last widget that is not one of the
    // buttons. ButtonRow must therefore be called after every other control is created, as each
    // subclass constructor does.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != m_ok && w != m_cancel) last = w;
    // When the dialog has no other widget, the tab order is left as it is.
    if (last) {
        setTabOrder(last, m_ok);
        setTabOrder(m_ok, m_cancel);
    }
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    return row;
}

void TSettingsDialog::showEvent(QShowEvent *event)
{
    // Restoring a minimised window is not a new showing.
    if (!event->spontaneous() && !m_prepared) {
        // The flag stays set until done, so a second non-spontaneous show does not reload over the
        // user's entries.
        Prepare();
        m_prepared = true;
    }
    QDialog::showEvent(event);
}

void TSettingsDialog::done(int result)
{
    // The next showing reloads from the document, which discards whatever a cancelled opening left
    // in the controls.
    m_prepared = false;
    QDialog::done(result);
}

void TSettingsDialog::OnOk()
{
    // A cell still being typed in counts as entered.
    for (TSettingsGrid *grid : findChildren<TSettingsGrid *>())
        grid->EndEdit();
    // A refusal leaves the dialog open with the entries as typed.
    if (!CanStore()) return;
    const TSettings &before = Doc().Settings;
    // Both Store steps write into this copy, never into the document directly.
    TSettings after = before;
    // The field table writes first, so a subclass Store can overwrite a value the table also
    // holds.
    m_fields.Store(after);
    Store(after);
    // Only a change is a step of the editor, which it can undo.
    if (StoredValues(before) != StoredValues(after)) m_editor.EditSettings(after);
    accept();
}
