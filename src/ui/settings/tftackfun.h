#pragma once

#include "tsettingsdialog.h"

#include <QList>

class QComboBox;
class QLabel;

// Additional functions (TTackFun): six fixed lists whose item index is the stored value.
class TfTackFun : public TSettingsDialog
{
    Q_OBJECT
public:
    explicit TfTackFun(QWidget *parent = nullptr);

    QComboBox *cbCloseSelf;
    QComboBox *cbVolShow;
    QComboBox *cbRadioliset;
    QComboBox *cbPoorlset;
    QComboBox *cbOpenShow;
    QComboBox *cbFrqStep;
    QLabel *lbKHz;

protected:
    void Load() override;
    void Store() override;

private:
    QList<QLabel *> m_labels; // in the order of the lists
    QList<QComboBox *> m_combos;
};
