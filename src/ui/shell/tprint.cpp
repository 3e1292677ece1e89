#include "tprint.h"

#include "settingsreport.h"
#include "tapp.h"

void TPrint::CollectSettingsRows(QVector<TReportRow> &rows) const
{
    rows += SettingsReportRows(App().Doc, App().Lang);
}
