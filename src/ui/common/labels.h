#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label named as the language files address it; with a buddy, its "&" key focuses that
// control.
QLabel *NewLabel(QWidget *parent, const char *name, const QString &text, QWidget *buddy = nullptr);
