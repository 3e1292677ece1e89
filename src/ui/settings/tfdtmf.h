#pragma once

#include "tsettingsdialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TSettingsGrid;
class TSpinEdit;

// DTMF (TCDTMF): how the radio sends and decodes DTMF digits, and the eight auto-dial
// memories.
class TfDTMF : public TSettingsDialog
{
    Q_OBJECT
public:
    explicit TfDTMF(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *tsEncode;
    QWidget *tsDecode;
    QWidget *tsAutoDial;
    QComboBox *cbSpeed;
    QComboBox *cbDigitTime;
    QComboBox *cbDigitDelay;
    QComboBox *cbTone;
    QComboBox *cbDCode;
    QCheckBox *chSide;
    QLineEdit *edIDCode;
    QComboBox *cbGroupCode;
    TSpinEdit *seAutoRset;
    QComboBox *cbCallAlert;
    QComboBox *cbTranspond;
    QCheckBox *chClearTran;
    QGroupBox *gbStun;
    QLineEdit *edStunCode;
    QComboBox *cbStunType;
    TSettingsGrid *gvData;

protected:
    void Load() override;
    void Store() override;

private:
    void BuildEncodePage();
    void BuildDecodePage();
    void BuildAutoDialPage();
    QString PageCaption(QWidget *page) const;

    QLabel *lbSpeed;
    QLabel *lbDigitTime;
    QLabel *lbDigitDelay;
    QLabel *lbTone;
    QLabel *lbDCode;
    QLabel *lbIDCode;
    QLabel *lbGroupCode;
    QLabel *lbAutoRset;
    QLabel *lbCallAlert;
    QLabel *lbTranspond;
    QLabel *lbStunCode;
    QLabel *lbStunType;
};
