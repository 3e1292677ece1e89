/*
 * Translates one window by walking its child objects and looking up each named object's key in the
 * window's section of a language file, then gives the keyboard-reachable controls accessible names
 * from their visible captions. Walk holds the file, the section and the list switch. Each text it
 * replaces first keeps its built-in value in a property, and a walk without a file puts those
 * values back; RetranslateForm relies on that to restore before it applies a new language.
 * BelongsTo keeps the walk and the naming out of nested forms, which are dialogs or widgets marked
 * with MarkAsForm. Naming always runs after the walk, so names come from the texts just shown.
 */
#include "translateform.h"

#include "tags.h"
#include "tappsettings.h"
#include "tinifile.h"
#include "tsysinfo.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

namespace
{

// A text the walk replaces keeps its built-in value in a property of its widget, so that a
// return to the built-in language at run time can put every text back.
QByteArray BuiltInKey(const char *suffix)
{
    // The property sits on the object itself, so only the suffix is needed to keep ".Caption",
    // ".Hint" and every ".n" item apart.
    return QByteArray("nqBuiltIn") + suffix;
}

// Without a language file the walk puts back the built-in texts it kept.
class Walk
{
public:
    // A null `ini` puts the walk into restore mode.
    Walk(const TIniFile *ini, const QString &section, bool lists)
        : m_ini(ini), m_section(section), m_lists(lists)
    {
    }

    // The text of key `name` + `suffix` for `o`, whose text now is `current`.
    QString Text(QObject *o, const QString &name, const char *suffix, const QString &current) const
    {
        const QByteArray kept = BuiltInKey(suffix);
        if (!m_ini) {
            const QVariant builtIn = o->property(kept.constData());
            // An object that was never replaced has no kept value and keeps its current text.
            return builtIn.isValid() ? builtIn.toString() : current;
        }
        // A missing key returns `current`, so the text stays as it is.
        const QString text = m_ini->ReadString(m_section, name + QLatin1String(suffix), current);
        // Only the first replacement is kept, so a later walk in another language cannot overwrite
        // the built-in value with a translated one.
        if (text != current && !o->property(kept.constData()).isValid())
            o->setProperty(kept.constData(), current);
        return text;
    }

    QString Item(QObject *o, const QString &name, int i, const QString &current) const
    {
        // Item 2 gives the suffix ".2", so the key is "<name>.2".
        const QByteArray suffix = '.' + QByteArray::number(i);
        return Text(o, name, suffix.constData(), current);
    }

    void Translate(QObject *o) const
    {
        const QString name = o->objectName();
        // An object without a name has no key to look up.
        if (name.isEmpty()) return;
        // The order of the casts matters: every specific kind is tried before the last line, so
        // only the remaining plain widgets get the tab-page check.
        if (auto *a = qobject_cast<QAction *>(o)) return Action(a, name);
        if (auto *m = qobject_cast<QMenu *>(o))
            return m->setTitle(Text(m, name, ".Caption", m->title()));
        if (auto *l = qobject_cast<QLabel *>(o))
            return l->setText(Text(l, name, ".Caption", l->text()));
        if (auto *b = qobject_cast<QAbstractButton *>(o))
            return b->setText(Text(b, name, ".Caption", b->text()));
        if (auto *g = qobject_cast<QGroupBox *>(o))
            return g->setTitle(Text(g, name, ".Caption", g->title()));
        if (auto *c = qobject_cast<QComboBox *>(o)) return Combo(c, name);
        if (auto *l = qobject_cast<QListWidget *>(o)) return List(l, name);
        if (auto *t = qobject_cast<QTableView *>(o)) return Grid(t, name);
        if (auto *w = qobject_cast<QWidget *>(o)) TabSheet(w, name);
    }

private:
    void Action(QAction *a, const QString &name) const
    {
        a->setText(Text(a, name, ".Caption", a->text()));
        // A tooltip is translated, under ".Hint", only for an action that sits on a toolbar.
        const auto owners = a->associatedObjects();
        const bool onToolBar = std::any_of(owners.begin(), owners.end(), [](QObject *w) {
            return qobject_cast<QToolBar *>(w) != nullptr;
        });
        if (onToolBar) a->setToolTip(Text(a, name, ".Hint", a->toolTip()));
    }

    void Combo(QComboBox *c, const QString &name) const
    {
        if (!m_lists || Tag(c) == -2) return;
        // With Tag -3 only item 0 is translated; on an empty combo, qMin gives 0 and nothing
        // happens.
        const int count = Tag(c) == -3 ? qMin(1, c->count()) : c->count();
        for (int i = 0; i < count; ++i)
            c->setItemText(i, Item(c, name, i, c->itemText(i)));
    }

    void List(QListWidget *l, const QString &name) const
    {
        // List widgets are translated whether or not `m_lists` is set.
        if (Tag(l) == -2) return;
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setText(Item(l, name, i, l->item(i)->text()));
    }

    // Language files count grid columns from 1, column 0 being the row-title column that
    // has no caption; key c therefore names the model's column c - 1.
    void Grid(QTableView *t, const QString &name) const
    {
        QAbstractItemModel *model = t->model();
        if (Tag(t) == -2 || !model) return;
        for (int c = 1; c <= model->columnCount(); ++c) {
            const QString current = model->headerData(c - 1, Qt::Horizontal).toString();
            model->setHeaderData(c - 1, Qt::Horizontal, Item(t, name, c, current));
        }
    }

    // A page of a tab widget is a tab sheet; its caption is the tab's text.
    void TabSheet(QWidget *w, const QString &name) const
    {
        // A tab page's parent is the tab widget's inner stack, whose parent is the tab widget;
        // widgets placed any other way are skipped.
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (!tabs) return;
        const int index = tabs->indexOf(w);
        if (index >= 0) tabs->setTabText(index, Text(w, name, ".Caption", tabs->tabText(index)));
    }

    const TIniFile *m_ini;
    QString m_section;
    bool m_lists;
};

const char *const kFormProperty = "nqForm";

bool IsForm(const QObject *o)
{
    return qobject_cast<const QDialog *>(o) || o->property(kFormProperty).toBool();
}

// True when no other form lies between the object and the form being translated.
bool BelongsTo(const QObject *o, const QObject *form)
{
    // The object itself is tested first, so a nested dialog stops at itself. An object outside
    // `form` climbs to null and also gives false, while `form` itself gives true.
    for (; o && o != form; o = o->parent())
        if (IsForm(o)) return false;
    return o == form;
}

} // namespace

void MarkAsForm(QWidget *form)
{
    form->setProperty(kFormProperty, true);
}

namespace
{

void WalkForm(QWidget *form, const TIniFile *ini, bool translateLists)
{
    // The objectName is both the section and the key of the window's own title,
    // "<section>.Caption".
    const QString section = form->objectName();
    const Walk walk(ini, section, translateLists);
    form->setWindowTitle(walk.Text(form, section, ".Caption", form->windowTitle()));
    // findChildren is recursive and so also returns the widgets of nested forms; BelongsTo removes
    // them.
    for (QObject *o : form->findChildren<QObject *>())
        if (BelongsTo(o, form)) walk.Translate(o);
}

} // namespace

namespace
{

const char *const kNamedProperty = "nqNamedFromCaption";

} // namespace

QString CaptionName(QString text)
{
    // "宽带(&W)": the key in brackets is the Chinese captions' way of marking it.
    text.remove(QRegularExpression(QStringLiteral("\\(&[^)]\\)")));
    // For "Save && &Exit:", the lookahead keeps the first of the pair and drops the second and the
    // lone marker, giving "Save & Exit:".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    text = text.trimmed();
    // Several closing colons, in either form, are chopped; the second trim removes a space that
    // stood before the colon.
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

namespace
{

QLabel *LabelOf(QLayoutItem *item)
{
    // Null for an empty cell, a spacer, a nested layout or a widget that is not a label.
    return item && item->widget() ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

// The label before `w` in the layout that holds it, searched through nested layouts.
QLabel *LabelBefore(QLayout *layout, QWidget *w)
{
    if (!layout) return nullptr;
    const int index = layout->indexOf(w);
    if (index >= 0) {
        // In a form layout, the label is the one in the field's label column.
        if (auto *form = qobject_cast<QFormLayout *>(layout))
            return qobject_cast<QLabel *>(form->labelForField(w));
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row, column, rows, columns;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            // In a grid, the nearest label to the left in the same row wins, and other widgets in
            // between are passed over.
            for (int c = column - 1; c >= 0; --c)
                if (QLabel *label = LabelOf(grid->itemAtPosition(row, c))) return label;
            return nullptr;
        }
        // In a box layout the walk goes back past spacers and nested layouts, but the first widget
        // that is not a label ends the search.
        for (int i = index - 1; i >= 0; --i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QLabel *label = LabelOf(item)) return label;
            if (item->widget()) return nullptr;
        }
        return nullptr;
    }
    // `w` is not directly in this layout, so the nested layouts are searched depth first; a widget
    // item has no layout, and the null check at the top returns for it.
    for (int i = 0; i < layout->count(); ++i)
        if (QLabel *label = LabelBefore(layout->itemAt(i)->layout(), w)) return label;
    return nullptr;
}

QString Caption(QWidget *w, QWidget *form)
{
    // A buddy label anywhere in the form comes before any label in the layout.
    for (QLabel *label : form->findChildren<QLabel *>())
        if (label->buddy() == w && !label->text().isEmpty()) return label->text();
    QWidget *parent = w->parentWidget();
    if (QLabel *label = parent ? LabelBefore(parent->layout(), w) : nullptr)
        if (!label->text().isEmpty()) return label->text();
    if (auto *group = qobject_cast<QGroupBox *>(parent); group && !group->title().isEmpty())
        return group->title();
    if (!w->toolTip().isEmpty()) return w->toolTip();
    return form->windowTitle();
}

} // namespace

void NameControls(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // Only widgets that Tab can reach get a name; tab bars are skipped.
        if (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QTabBar *>(w)) continue;
        if (!BelongsTo(w, form)) continue;
        const bool ours = w->property(kNamedProperty).toBool();
        // A name this code set earlier is renewed. A name from anywhere else, such as a button's
        // own text, is left as it is.
        if (!ours) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            if (a && !a->text(QAccessible::Name).isEmpty()) continue;
        }
        w->setAccessibleName(CaptionName(Caption(w, form)));
        // The mark lets the next call, after a change of language, rename this widget.
        w->setProperty(kNamedProperty, true);
    }
}

void TranslateFormFromFile(QWidget *form, const QString &languageFile, bool translateLists)
{
    const TIniFile ini(languageFile);
    // A missing file skips only the walk; the controls are still named.
    if (ini.Exists()) WalkForm(form, &ini, translateLists);
    NameControls(form);
}

void RetranslateForm(QWidget *form, const TAppSettings &settings, bool translateLists)
{
    // The restore pass runs first, so a key the new file lacks falls back to the built-in text
    // rather than staying in the old language.
    WalkForm(form, nullptr, translateLists);
    TranslateForm(form, settings, translateLists);
}

void TranslateForm(QWidget *form, const TAppSettings &settings, bool translateLists)
{
    TranslateFormFromFile(form, settings.LanguageFile(), translateLists);
}

void TranslateOnShow(QWidget *form, const TAppSettings &settings, bool translateLists)
{
    // In the built-in language there is nothing to walk, so only the names are set.
    if (settings.Translated())
        TranslateForm(form, settings, translateLists);
    else
        NameControls(form);
}
