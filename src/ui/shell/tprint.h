#pragma once

#include "treportdata.h"

#include <QVector>

class TAppSettings;
struct TDocument;

// The settings groups of the report, in print order, from the document it is given in the
// language of the settings it is given.
class TPrint
{
public:
    TPrint(const TDocument &doc, const TAppSettings &settings) : m_doc(doc), m_settings(settings) {}
    void CollectSettingsRows(QVector<TReportRow> &rows) const;

private:
    const TDocument &m_doc;
    const TAppSettings &m_settings;
};
