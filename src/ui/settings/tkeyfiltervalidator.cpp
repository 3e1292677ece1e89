#include "tkeyfiltervalidator.h"

TKeyFilterValidator::TKeyFilterValidator(TKeySet set, bool upperCase, QObject *parent)
    : QValidator(parent), m_set(set), m_upperCase(upperCase)
{
}

QValidator::State TKeyFilterValidator::validate(QString &input, int &) const
{
    if (!AcceptsText(m_set, input)) return Invalid;
    if (m_upperCase) input = input.toUpper();
    return Acceptable;
}
