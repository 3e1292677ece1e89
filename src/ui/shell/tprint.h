#pragma once

#include "treportdata.h"

#include <QVector>

struct TDocument;

// The settings groups of the report, in print order, from the document it is given in the
// current language.
class TPrint
{
public:
    explicit TPrint(const TDocument &doc) : m_doc(doc) {}
    void CollectSettingsRows(QVector<TReportRow> &rows) const;

private:
    const TDocument &m_doc;
};
