#pragma once

#include "tsettingsdialog.h"

class QLineEdit;

// The two embedded message texts of TOther: what the radio's display can show, 32
// characters each.
class TfEmbeddedMessage : public TSettingsDialog
{
    Q_OBJECT
public:
    explicit TfEmbeddedMessage(QWidget *parent = nullptr);

    QLineEdit *edEMA;
    QLineEdit *edEMB;

protected:
    void Load() override;
    void Store() override;
};
