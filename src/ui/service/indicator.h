#pragma once

#include <QColor>

class QFrame;
class QWidget;

// The small coloured boxes beside the buttons that show what the radio is doing.
namespace Indicator
{

const QColor Lime = QColor(0x00, 0xFF, 0x00);
const QColor Red = QColor(0xFF, 0x00, 0x00);
const QColor Blue = QColor(0x00, 0x00, 0xFF);

QFrame *Make(QWidget *parent, const char *name, const QColor &color);
void Paint(QWidget *box, const QColor &color);
QColor ColorOf(const QWidget *box);

} // namespace Indicator
