#pragma once

#include "treportdata.h"

#include <QVector>

// The settings groups of the report, in print order: every settings window is made without
// being shown, in the current language, and adds its rows.
class TPrint
{
public:
    void CollectSettingsRows(QVector<TReportRow> &rows) const;
};
