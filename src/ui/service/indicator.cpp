/*
 * Builds and updates the small square status lamps. Each lamp is a framed label whose palette
 * Window colour is the lamp's colour, and the same palette is both where that colour is set and
 * where it is read back. PTT lamps are larger and carry a bold TX/RX mark and accessible text, so
 * their state is not told by colour alone.
 */
#include "indicator.h"

#include <QLabel>

namespace Indicator
{

QFrame *Make(QWidget *parent, const char *name, const QColor &color)
{
    auto *box = new QLabel(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameShape(QFrame::Box);
    box->setFixedSize(16, 16);
    // Without auto-fill the palette's Window colour is not drawn, so Paint would change nothing
    // visible.
    box->setAutoFillBackground(true);
    box->setAlignment(Qt::AlignCenter);
    Paint(box, color);
    return box;
}

void Paint(QWidget *box, const QColor &color)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Window, color);
    // Dark text reads on every lamp colour but blue, which never carries text.
    p.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(p);
}

QColor ColorOf(const QWidget *box)
{
    return box->palette().color(QPalette::Window);
}

QFrame *MakePtt(QWidget *parent, const char *name)
{
    QFrame *lamp = Make(parent, name, Lime);
    QFont f = lamp->font();
    f.setBold(true);
    f.setPixelSize(11);
    lamp->setFont(f);
    // This overrides Make's 16×16 so that the bold "TX" or "RX" fits.
    lamp->setFixedSize(28, 18);
    return lamp;
}

void ShowPtt(QWidget *lamp, bool transmit, const QString &caption, const QString &rxWord,
             const QString &txWord)
{
    Paint(lamp, transmit ? Red : Lime);
    if (auto *label = qobject_cast<QLabel *>(lamp))
        label->setText(transmit ? QStringLiteral("TX") : QStringLiteral("RX"));
    QString word = transmit ? txWord : rxWord;
    // Strips mnemonic ampersands, so a button word such as "&Rx" is read out as "Rx".
    word.remove(QLatin1Char('&'));
    lamp->setAccessibleName(caption + QStringLiteral(": ") + word);
    // Its colour tells the state to the eye; the description tells it to a screen reader.
    lamp->setAccessibleDescription(word);
}

QString MarkOf(const QWidget *lamp)
{
    const auto *label = qobject_cast<const QLabel *>(lamp);
    // A lamp that is not a QLabel has no mark and yields an empty string.
    return label ? label->text() : QString();
}

} // namespace Indicator
