/*
 * Judges the whole text of an edit against a key set. A text AcceptsText refuses is Invalid, so
 * the keystroke or paste is dropped. Any other text is rewritten through ShownKeyText and is
 * Acceptable, never Intermediate.
 */
#include "tkeyfiltervalidator.h"

TKeyFilterValidator::TKeyFilterValidator(TKeySet set, bool upperCase, QObject *parent)
    : QValidator(parent), m_set(set), m_upperCase(upperCase)
{
}

QValidator::State TKeyFilterValidator::validate(QString &input, int &) const
{
    if (!AcceptsText(m_set, input)) return Invalid;
    input = ShownKeyText(m_set, m_upperCase, input);
    return Acceptable;
}
