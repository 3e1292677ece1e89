#include "tsettingsdialog.h"

#include "common/tags.h"
#include "common/translateform.h"
#include "document/tdocumenteditor.h"
#include "tapp.h"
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

QVariantList StoredValues(TSettings settings)
{
    TValueList list;
    ForEachSettingsObject(settings, [&list](const char *, auto &object) { object.Visit(list); });
    return list.values;
}

} // namespace

TSettingsDialog::TSettingsDialog(const char *formName, const QString &caption, int tag,
                                 QWidget *parent)
    : QDialog(parent), btnOk(new QPushButton(QStringLiteral("确定(&O)"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消(&C)"), this))
{
    setObjectName(QLatin1String(formName));
    setWindowTitle(caption);
    SetTag(this, tag);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TSettingsDialog::OnOk);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDocument &TSettingsDialog::Doc() const
{
    return m_editor ? m_editor->Document() : App().Doc;
}

void TSettingsDialog::Prepare()
{
    TranslateOnShow(this, true);
    for (TSettingsGrid *grid : findChildren<TSettingsGrid *>())
        grid->FitColumnsToCaptions();
    Load();
}

QBoxLayout *TSettingsDialog::ButtonRow()
{
    // The buttons are made first but belong last in the tab order.
    QWidget *last = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != btnOk && w != btnCancel) last = w;
    if (last) {
        setTabOrder(last, btnOk);
        setTabOrder(btnOk, btnCancel);
    }
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    return row;
}

void TSettingsDialog::showEvent(QShowEvent *event)
{
    // Restoring a minimised window is not a new showing.
    if (!event->spontaneous() && !m_prepared) {
        Prepare();
        m_prepared = true;
    }
    QDialog::showEvent(event);
}

void TSettingsDialog::done(int result)
{
    m_prepared = false;
    QDialog::done(result);
}

void TSettingsDialog::OnOk()
{
    // A cell still being typed in counts as entered.
    for (TSettingsGrid *grid : findChildren<TSettingsGrid *>())
        grid->EndEdit();
    if (!CanStore()) return;
    TDocument &doc = Doc();
    const TSettings before = doc.Settings;
    Store();
    if (StoredValues(before) != StoredValues(doc.Settings)) {
        if (m_editor) {
            // The change reaches the document as the editor's step, so that it can be undone.
            const TSettings after = doc.Settings;
            doc.Settings = before;
            m_editor->EditSettings(after);
        } else {
            doc.All.Dirty = true;
        }
    }
    accept();
}
