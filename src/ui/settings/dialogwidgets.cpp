#include "dialogwidgets.h"

#include "common/tags.h"
#include "tkeyfiltervalidator.h"
#include "tspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QLabel *NewLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QComboBox *NewCombo(QWidget *parent, const char *name, const QStringList &items, int tag)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (tag != 0) SetTag(combo, tag);
    return combo;
}

QCheckBox *NewCheck(QWidget *parent, const char *name, const QString &text)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

QGroupBox *NewGroup(QWidget *parent, const char *name, const QString &title)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

TSpinEdit *NewSpin(QWidget *parent, const char *name, int minimum, int maximum, int step)
{
    auto *spin = new TSpinEdit(minimum, maximum, step, parent);
    spin->setObjectName(QLatin1String(name));
    return spin;
}

QLineEdit *NewEdit(QWidget *parent, const char *name, int maxLength, TKeySet keys, bool upperCase)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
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
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

void StoreIndex(const QComboBox *combo, int &field)
{
    if (combo->currentIndex() >= 0) field = combo->currentIndex();
}

QStringList NumberedItems(const QString &first, int from, int to, const QString &unit)
{
    QStringList items{first};
    for (int n = from; n <= to; ++n)
        items << QString::number(n) + unit;
    return items;
}
