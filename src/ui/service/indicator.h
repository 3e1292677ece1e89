#pragma once

#include <QColor>

class QFrame;
class QString;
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

// A transmitter lamp does not rely on its colour alone: it carries "TX" or "RX" and an
// accessible name of `caption` and the state word (`rxWord` or `txWord`, as the window
// shows them in its language).
QFrame *MakePtt(QWidget *parent, const char *name);
void ShowPtt(QWidget *lamp, bool transmit, const QString &caption, const QString &rxWord,
             const QString &txWord);
// What a transmitter lamp says: "TX" or "RX".
QString MarkOf(const QWidget *lamp);

} // namespace Indicator
