#pragma once

#include "tsettingsdialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TShape;
class TSpinEdit;

// Optional features (TOpFea) and the two side-key functions (TOther).
class TfCanSel : public TSettingsDialog
{
    Q_OBJECT
public:
    explicit TfCanSel(QWidget *parent = nullptr);

    TSpinEdit *seTot;
    TSpinEdit *seTotPre;
    TSpinEdit *seSqlevel;
    QComboBox *cbMicSen;
    QComboBox *cbVoice;
    QCheckBox *chBaterySave;
    QCheckBox *chBeep;
    QCheckBox *chScrambler;
    QCheckBox *chScramblerbak;
    QGroupBox *gbPttId;
    QComboBox *cbPTType;
    QComboBox *cbRSPTTID;
    QLineEdit *edBeginTx;
    QLineEdit *edEndTx;
    QGroupBox *gbVox;
    QCheckBox *chVoxFun;
    QWidget *Panel1;
    TSpinEdit *seVoxLevel;
    QComboBox *cbVoxDeay;
    QCheckBox *chVoxInhibit;
    QCheckBox *chVoxTone;
    QCheckBox *chCancelOpration;
    QGroupBox *gbMode;
    QCheckBox *chClone;
    QGroupBox *gbKeys;
    QComboBox *cbPF1;
    QComboBox *cbPF2;
    TShape *sh1;
    TShape *sh2;
    QListWidget *KeyList;

protected:
    void Load() override;
    void Store() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildGeneral();
    QWidget *BuildPttId();
    QWidget *BuildVox();
    QWidget *BuildKeys();
    void FillKeyLists();
    void ApplyEnabling();
    void OnPttIdModeChanged();
    void OnScramblerClicked(bool checked);
    void MarkSideKey(int key);

    QLabel *lbTot;
    QLabel *lbTotPre;
    QLabel *lbSqlevel;
    QLabel *lbMicSen;
    QLabel *lbVoice;
    QLabel *lbPTType;
    QLabel *lbRSPTTID;
    QLabel *lbBeginTx;
    QLabel *lbEndTx;
    QLabel *lbVoxLevel;
    QLabel *lbVoxDeay;
    QLabel *lbPF1;
    QLabel *lbPF2;
    bool m_loading = false;
};
