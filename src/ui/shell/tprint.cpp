/*
 * Appends the rows of the settings report for the document to the given list.
 */
#include "tprint.h"

#include "settingsreport.h"
#include "tapp.h"

void TPrint::CollectSettingsRows(QVector<TReportRow> &rows) const
{
    rows += SettingsReportRows(m_doc, m_settings, App().Lang);
}
