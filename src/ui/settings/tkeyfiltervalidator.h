#pragma once

#include "settingsrules.h"

#include <QValidator>

// The key filter of an edit: a text with a key outside the set is refused, so typed and
// pasted characters alike are dropped; with `upperCase` letters are shown in upper case.
class TKeyFilterValidator : public QValidator
{
    Q_OBJECT
public:
    TKeyFilterValidator(TKeySet set, bool upperCase, QObject *parent);
    State validate(QString &input, int &pos) const override;

private:
    TKeySet m_set;
    bool m_upperCase;
};
