#pragma once

#include <QSpinBox>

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
