#pragma once

#include "treportdata.h"

#include <QVector>

// The settings groups of the report, in print order, from the document in the current
// language.
class TPrint
{
public:
    void CollectSettingsRows(QVector<TReportRow> &rows) const;
};
