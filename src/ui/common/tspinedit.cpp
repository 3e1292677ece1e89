/*
 * Keeps a spin box on the grid minimum + k * step. Typed text is accepted freely by validate and
 * only snapped in valueFromText once the entry is finished. Arrow presses go through StepOnGrid,
 * so an off-grid value moves to the neighbouring grid value.
 */
#include "tspinedit.h"

#include <QLineEdit>
#include <QRegularExpression>

int SnapToStep(qint64 value, int minimum, int maximum, int step)
{
    if (step < 1) step = 1;
    const qint64 offset = value - minimum;
    qint64 k = offset / step;
    qint64 rest = offset % step;
    if (rest < 0) { // floor division, so that the rest is always 0..step-1
        rest += step;
        --k;
    }
    // Ties go to the even k. With minimum 0 and step 10, 25 gives k 2, rest 5, so 20; 35 gives k
    // 3, so 40. The value -3 has floor k -1 and rest 7, which rounds up to 0.
    if (2 * rest > step || (2 * rest == step && k % 2 != 0)) ++k;
    const qint64 snapped = minimum + k * step;
    return int(qBound(qint64(minimum), snapped, qint64(maximum)));
}

int StepOnGrid(int value, int steps, int minimum, int maximum, int step)
{
    if (step < 1) step = 1;
    const qint64 offset = qint64(value) - minimum;
    qint64 k = offset / step; // towards zero; corrected below to floor or ceiling
    // Truncation is corrected to floor when going up and ceiling when going down. With minimum 0
    // and step 10, 25 goes up to 30 and down to 20, not to 10.
    if (steps > 0 && offset < 0 && offset % step != 0) --k;
    if (steps < 0 && offset > 0 && offset % step != 0) ++k;
    const qint64 target = minimum + (k + steps) * qint64(step);
    return int(qBound(qint64(minimum), target, qint64(maximum)));
}

TSpinEdit::TSpinEdit(int minimum, int maximum, int step, QWidget *parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(step);
    // The correction belongs to the finished entry, not to every keystroke.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TSpinEdit::stepBy(int steps)
{
    setValue(StepOnGrid(value(), steps, minimum(), maximum(), singleStep()));
    // The text stays selected after an arrow press, as it does in a plain spin box.
    lineEdit()->selectAll();
}

QValidator::State TSpinEdit::validate(QString &input, int &) const
{
    // Nine digits keep every typed value inside an int.
    static const QRegularExpression integer(QStringLiteral("^-?\\d{0,9}$"));
    if (!integer.match(input).hasMatch()) return QValidator::Invalid;
    const bool digits =
        std::any_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); });
    // An empty entry or a lone "-" is Intermediate, so typing can go on. Digits beyond the range
    // are still Acceptable, because valueFromText clamps them.
    return digits ? QValidator::Acceptable : QValidator::Intermediate;
}

int TSpinEdit::valueFromText(const QString &text) const
{
    return SnapToStep(text.toLongLong(), minimum(), maximum(), singleStep());
}
