#pragma once

#include "tsettingsdialog.h"

class QTabWidget;
class TSettingsGrid;

// MSK (FleetSync, TFleet): the radio's own fleet and ID, the MSK timings and the group
// table of eight (fleet, ID) entries the channels' PTT ID setting refers to.
class TfFleetSync : public TSettingsDialog
{
    Q_OBJECT
public:
    TfFleetSync(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent = nullptr);

protected:
    void Load() override;
    void Store(TSettings &settings) override;

private:
    QWidget *NewPage(const char *name);
    void CellEdited(int entry, int column, const QString &text);

    QTabWidget *m_pages;
    TSettingsGrid *m_groups;
};
