/*
 * Factory helpers for the settings dialogs' controls. Each one makes a widget under `parent`,
 * gives it its object name through Named, and sets up its items, range or key filter. The list
 * helpers keep an index the list does not have out of both the widget and the stored field.
 */
#include "dialogwidgets.h"

#include "common/named.h"
#include "common/tags.h"
#include "common/tspinedit.h"
#include "tkeyfiltervalidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QComboBox *NewCombo(QWidget *parent, const char *name, const QStringList &items, int tag)
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A tag of 0 leaves the list untagged; any other tag, such as -2, is attached with SetTag.
    if (tag != 0) SetTag(combo, tag);
    return combo;
}

QCheckBox *NewCheck(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QCheckBox(text, parent), name);
}

QGroupBox *NewGroup(QWidget *parent, const char *name, const QString &title)
{
    return Named(new QGroupBox(title, parent), name);
}

TSpinEdit *NewSpin(QWidget *parent, const char *name, int minimum, int maximum, int step)
{
    return Named(new TSpinEdit(minimum, maximum, step, parent), name);
}

QLineEdit *NewEdit(QWidget *parent, const char *name, int maxLength, TKeySet keys, bool upperCase)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    // The validator is parented to the edit, so it goes when the edit goes.
    edit->setValidator(new TKeyFilterValidator(keys, upperCase, edit));
    return edit;
}

void AddRow(QGridLayout *grid, int row, QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

void LoadIndex(QComboBox *combo, int value)
{
    // For example, value 5 on a three-item list selects -1, so no item is shown.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

void StoreIndex(const QComboBox *combo, int &field)
{
    // With nothing selected, currentIndex is -1 and `field` keeps what it held.
    if (combo->currentIndex() >= 0) field = combo->currentIndex();
}
