#pragma once

#include <QSpinBox>

// A typed spin value moved onto the step grid minimum + k * step (halves go to the even k)
// and then into minimum..maximum. Spin edits correct silently, they never refuse.
int SnapToStep(qint64 value, int minimum, int maximum, int step);
// An arrow press: the next grid value in the arrow's direction, also from a value that is
// off the grid (a loaded default), and never beyond the range.
int StepOnGrid(int value, int steps, int minimum, int maximum, int step);

// A spin edit with a step grid: a typed value (any integer, also beyond the range) is moved
// onto minimum + k * step and into the range when it is entered, and the arrows stay on the
// grid too. The range edges are always reachable.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT
public:
    TSpinEdit(int minimum, int maximum, int step, QWidget *parent = nullptr);

    void stepBy(int steps) override;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
};
