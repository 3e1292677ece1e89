#pragma once

#include "common/labels.h"
#include "settingsrules.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class TSpinEdit;

// The controls of the settings dialogs, named as the language files address them.
QComboBox *NewCombo(QWidget *parent, const char *name, const QStringList &items, int tag = 0);
QCheckBox *NewCheck(QWidget *parent, const char *name, const QString &text);
QGroupBox *NewGroup(QWidget *parent, const char *name, const QString &title);
TSpinEdit *NewSpin(QWidget *parent, const char *name, int minimum, int maximum, int step);
// A text edit with a key filter and a length limit.
QLineEdit *NewEdit(QWidget *parent, const char *name, int maxLength, TKeySet keys, bool upperCase);

// A label and its control on one line of a grid layout.
void AddRow(QGridLayout *grid, int row, QLabel *label, QWidget *field);

// List fields: an index the list does not have is neither shown nor stored, so the field
// keeps its value instead of becoming -1.
void LoadIndex(QComboBox *combo, int value);
void StoreIndex(const QComboBox *combo, int &field);
