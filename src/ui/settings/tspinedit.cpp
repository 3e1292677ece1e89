/*
 * A spin box that accepts an optionally signed integer of up to nine digits. Arrow steps go
 * through StepOnGrid, and finished typed entries go through SnapToStep, so both keep the value on
 * the step grid within the range.
 */
#include "tspinedit.h"

#include "settingsrules.h"

#include <QLineEdit>
#include <QRegularExpression>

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
    // The value is selected so the next digits typed replace it.
    lineEdit()->selectAll();
}

QValidator::State TSpinEdit::validate(QString &input, int &) const
{
    // Nine digits keep every typed value inside an int.
    static const QRegularExpression integer(QStringLiteral("^-?\\d{0,9}$"));
    if (!integer.match(input).hasMatch()) return QValidator::Invalid;
    const bool digits =
        std::any_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); });
    // An empty text or a lone "-" is Intermediate, so the user can keep typing.
    return digits ? QValidator::Acceptable : QValidator::Intermediate;
}

int TSpinEdit::valueFromText(const QString &text) const
{
    // A finished entry is snapped by SnapToStep against the range and step rather than refused.
    return SnapToStep(text.toLongLong(), minimum(), maximum(), singleStep());
}
