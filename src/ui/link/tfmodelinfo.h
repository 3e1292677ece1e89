#pragma once

#include "tradiodialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct TLinkResult;

// The identification dialog: as soon as it is shown it wakes the radio and shows its
// model, band, serial number and version. It changes nothing in the document.
class TfModelInfo : public TRadioDialog
{
    Q_OBJECT
public:
    explicit TfModelInfo(QWidget *parent = nullptr);

    QLabel *lbModel;
    QLabel *lbFreq;
    QLabel *lbCode;
    QLabel *lbVersion;
    QLineEdit *eModel;
    QLineEdit *eFreq;
    QLineEdit *eCode;
    QLineEdit *eVersion;
    QPushButton *btnOk;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Start();
    void Finished(const TLinkResult &result);
    void Show(const TLinkResult &result);
};
