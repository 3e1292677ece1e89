#pragma once

#include "tsettingsdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class TSettingsGrid;
class TSpinEdit;

// MSK (FleetSync, TFleet): the radio's own fleet and ID, the MSK timings and the group
// table of eight (fleet, ID) entries the channels' PTT ID setting refers to.
class TfFleetSync : public TSettingsDialog
{
    Q_OBJECT
public:
    explicit TfFleetSync(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *tsFleetSync;
    QWidget *tsGroupList;
    TSpinEdit *seFleet;
    TSpinEdit *seID;
    QComboBox *cbBaudRate;
    TSpinEdit *seData;
    TSpinEdit *seMsg;
    QCheckBox *chPtt;
    TSettingsGrid *gvData;

protected:
    void Load() override;
    void Store() override;

private:
    void CellEdited(int entry, int column, const QString &text);

    QLabel *lbFleet;
    QLabel *lbID;
    QLabel *lbBaudRate;
    QLabel *lbData;
    QLabel *lbMsg;
};
