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
    TfModelInfo(TDocument &doc, const TAppSettings &settings, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Start();
    void Finished(const TLinkResult &result);
    void Show(const TLinkResult &result);

    QLabel *m_modelCaption;
    QLabel *m_bandCaption;
    QLabel *m_serialCaption;
    QLabel *m_versionCaption;
    QLineEdit *m_modelField;
    QLineEdit *m_bandField;
    QLineEdit *m_serialField;
    QLineEdit *m_versionField;
    QPushButton *m_okButton;
};
