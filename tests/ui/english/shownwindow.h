#pragma once

// What a window shows, read back from its widgets: every text with the widget and the
// language-file key it answers to, and the texts their widgets cut short.

#include "common/tags.h"

#include <QtWidgets>

struct TShownText {
    QString form;   // the language-file section: the nearest window's objectName
    QString widget; // objectName, or the class name when the walk cannot address it
    QString key;    // what the language file would need, empty when no key can reach it
    QString text;
};

inline bool HasChinese(const QString &text)
{
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han) return true;
    return false;
}

inline bool IsForm(const QWidget *w)
{
    if (qobject_cast<const QMenu *>(w)) return false; // a popup of its window's menu bar
    return w->isWindow() || qobject_cast<const QDialog *>(w) || w->property("nqForm").toBool();
}

inline QString FormName(const QWidget *w)
{
    while (w && !IsForm(w))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// The text as drawn: "&&" is one ampersand, a single '&' only underlines.
inline QString DrawnText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline QString PlainLabelText(const QLabel *l)
{
    const QString t = l->text();
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    return rich ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
}

class TShownTexts
{
public:
    // Everything `root` shows or may show: visible widgets, and the widgets the translation
    // walk reaches even while hidden (a page not yet picked, a label of the other model
    // kind). Hidden Tag -2 widgets hold data for the code and are never seen.
    explicit TShownTexts(QWidget *root)
    {
        Add(root, QStringLiteral("Caption"), root->windowTitle(), FormName(root));
        for (QWidget *w : root->findChildren<QWidget *>()) {
            const bool named = !w->objectName().isEmpty() && !w->objectName().startsWith("qt_");
            if (InsideComposite(w)) continue;
            if (w->isVisibleTo(root) || (named && Tag(w) != -2)) Collect(w);
        }
    }

    QList<TShownText> texts;

private:
    // The line edit of a spin box or combo box shows the owner's text, collected there.
    static bool InsideComposite(const QWidget *w)
    {
        const QWidget *p = w->parentWidget();
        return p &&
               (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p));
    }

    void Add(const QWidget *w, const QString &suffix, const QString &text, const QString &form)
    {
        if (text.isEmpty()) return;
        const QString name = w->objectName();
        const bool named = !name.isEmpty() && !name.startsWith("qt_");
        texts.append({form, named ? name : QString::fromLatin1(w->metaObject()->className()),
                      named && !suffix.isEmpty() ? name + QLatin1Char('.') + suffix : QString(),
                      text});
    }

    void Add(const QWidget *w, const QString &suffix, const QString &text)
    {
        Add(w, suffix, text, IsForm(w) ? w->objectName() : FormName(w));
    }

    void Collect(QWidget *w)
    {
        const QString caption = QStringLiteral("Caption");
        if (auto *l = qobject_cast<QLabel *>(w)) return Add(w, caption, PlainLabelText(l));
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (qobject_cast<QTabBar *>(w->parentWidget())) return; // scroll arrows
            Add(w, caption, b->text());
            return Add(w, QString(), b->toolTip());
        }
        if (auto *g = qobject_cast<QGroupBox *>(w)) return Add(w, caption, g->title());
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                Add(w, QString::number(i), c->itemText(i));
            return;
        }
        if (auto *t = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                Add(t->widget(i), caption, t->tabText(i), FormName(t));
            return;
        }
        if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) return Add(w, QString(), s->text());
        if (auto *e = qobject_cast<QLineEdit *>(w)) return Add(w, QString(), e->text());
        if (auto *e = qobject_cast<QTextEdit *>(w)) return Add(w, QString(), e->toPlainText());
        if (auto *l = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < l->count(); ++i)
                Add(w, QString::number(i), l->item(i)->text());
            return;
        }
        if (qobject_cast<QHeaderView *>(w)) return; // its view collects the titles
        if (auto *v = qobject_cast<QAbstractItemView *>(w)) return Items(v);
        if (auto *bar = qobject_cast<QMenuBar *>(w)) return Actions(w, bar->actions());
        if (auto *bar = qobject_cast<QToolBar *>(w)) return Actions(w, bar->actions());
    }

    void Items(QAbstractItemView *v)
    {
        const QAbstractItemModel *m = v->model();
        if (!m) return;
        for (int c = 0; c < m->columnCount(); ++c)
            Add(v, QString::number(c + 1), m->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                Add(v, QString(), m->index(r, c).data().toString());
    }

    // Menus and toolbars: the actions, their submenus, and the hints of the toolbar buttons.
    void Actions(QWidget *owner, const QList<QAction *> &actions)
    {
        const bool toolBar = qobject_cast<QToolBar *>(owner) != nullptr;
        for (QAction *a : actions) {
            if (a->isSeparator()) continue;
            const QString form = FormName(owner);
            const QString name = a->objectName();
            auto add = [&](const char *suffix, const QString &text) {
                if (text.isEmpty()) return;
                texts.append({form, name.isEmpty() ? QStringLiteral("QAction") : name,
                              name.isEmpty() ? QString() : name + QLatin1String(suffix), text});
            };
            add(".Caption", a->menu() ? a->menu()->title() : a->text());
            if (toolBar) add(".Hint", a->toolTip());
            if (a->menu()) Actions(a->menu(), a->menu()->actions());
        }
    }
};

// The widest line of a text as `fm` draws it.
inline int TextWidth(const QFontMetrics &fm, const QString &text)
{
    int width = 0;
    for (const QString &line : DrawnText(text).split(QLatin1Char('\n')))
        width = qMax(width, fm.horizontalAdvance(line));
    return width;
}

// The room a label, button, check box, radio button or group box gives its text, or -1 for
// a widget whose text is not checked here (word-wrapped labels are checked by height).
inline int TextRoom(QWidget *w)
{
    QStyle *style = w->style();
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->wordWrap() || !l->pixmap().isNull()) return -1;
        int indent = l->indent();
        if (indent < 0)
            indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance('x') / 2 : 0;
        return l->contentsRect().width() - 2 * l->margin() - indent;
    }
    QStyleOptionButton opt;
    opt.initFrom(w);
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return style->subElementRect(QStyle::SE_PushButtonContents, &opt, w).width() - icon;
    }
    if (qobject_cast<QCheckBox *>(w))
        return style->subElementRect(QStyle::SE_CheckBoxContents, &opt, w).width();
    if (qobject_cast<QRadioButton *>(w))
        return style->subElementRect(QStyle::SE_RadioButtonContents, &opt, w).width();
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        QStyleOptionGroupBox box;
        box.initFrom(g);
        box.text = g->title();
        box.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (g->isCheckable()) box.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, g);
        return g->width() - 2 * label.left();
    }
    return -1;
}

inline QString WidgetText(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w)) return PlainLabelText(l);
    if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w)) return g->title();
    return QString();
}

// The visible texts of `root` that their widget or grid column cuts short, as
// "form / widget: "text" needs N px, has M".
inline QStringList ClippedTexts(QWidget *root)
{
    QStringList clipped;
    auto report = [&](QWidget *w, const QString &text, int need, int room) {
        clipped << QStringLiteral("%1 / %2: \"%3\" needs %4 px, has %5")
                       .arg(FormName(w), w->objectName(), text)
                       .arg(need)
                       .arg(room);
    };
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root)) continue;
        const QString text = WidgetText(w);
        if (!text.isEmpty()) {
            const QFontMetrics fm(w->font());
            const int room = TextRoom(w);
            if (room >= 0 && TextWidth(fm, text) > room) report(w, text, TextWidth(fm, text), room);
            auto *l = qobject_cast<QLabel *>(w);
            if (l && l->wordWrap() && l->heightForWidth(l->width()) > l->height())
                report(w, text, l->heightForWidth(l->width()), l->height());
        }
        // A fixed list shows any of its items: the widest must fit.
        if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable() && c->count() > 0) {
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            const int room =
                c->style()
                    ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c)
                    .width();
            const QFontMetrics fm(c->font());
            for (int i = 0; i < c->count(); ++i)
                if (TextWidth(fm, c->itemText(i)) > room)
                    report(c, c->itemText(i), TextWidth(fm, c->itemText(i)), room);
        }
        // Tabs that do not all fit make the bar scroll.
        if (auto *bar = qobject_cast<QTabBar *>(w); bar && bar->width() < bar->sizeHint().width())
            report(bar, bar->tabText(bar->count() - 1), bar->sizeHint().width(), bar->width());
        // A column title wider than its column is cut short in the header.
        if (auto *h = qobject_cast<QHeaderView *>(w); h && h->orientation() == Qt::Horizontal) {
            const QAbstractItemModel *m = h->model();
            const QFontMetrics fm(h->font());
            for (int c = 0; m && c < m->columnCount(); ++c) {
                if (h->isSectionHidden(c)) continue;
                const QString title = m->headerData(c, Qt::Horizontal).toString();
                const int need = TextWidth(fm, title) + 8;
                if (need > h->sectionSize(c))
                    report(h->parentWidget(), title, need, h->sectionSize(c));
            }
        }
    }
    return clipped;
}

// A label that repeats the label beside it on the same line, such as a caption that already
// names the unit shown after the field: "Frequency step [kHz]" ... "kHz".
inline QStringList RepeatedTexts(QWidget *root)
{
    QStringList repeated;
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    for (QLabel *a : labels) {
        const QString shown = PlainLabelText(a).trimmed();
        if (!a->isVisibleTo(root) || shown.size() < 2) continue;
        const QRect ra = a->geometry();
        for (QLabel *b : labels) {
            if (b == a || !b->isVisibleTo(root) || b->parentWidget() != a->parentWidget()) continue;
            const QRect rb = b->geometry();
            const bool sameLine = rb.top() < ra.center().y() && ra.center().y() < rb.bottom();
            if (sameLine && rb.left() < ra.left() &&
                DrawnText(PlainLabelText(b)).contains(shown, Qt::CaseInsensitive))
                repeated << QStringLiteral("%1 / %2: \"%3\" repeats \"%4\"")
                                .arg(FormName(a), b->objectName(), PlainLabelText(b), shown);
        }
    }
    return repeated;
}
