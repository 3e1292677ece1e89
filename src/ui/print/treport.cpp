/*
 * Builds a report of either layout from its header and rows, stamping it with the time it was
 * made.
 */
#include "treport.h"

#include "reportclock.h"

TReport TReport::FromData(const TReportData &data, Layout layout)
{
    // An empty header table gives a default header.
    const TMainRow header = data.myMain.isEmpty() ? TMainRow() : data.myMain.first();
    return layout == Layout::Settings ? Settings(header, data.myAdo)
                                      : Alignment(header, data.myTest);
}

// The layout stays at its default, Settings.
TReport TReport::Settings(const TMainRow &header, const QVector<TReportRow> &rows)
{
    TReport r;
    r.header = header;
    r.rows = rows;
    r.printed = ReportNow();
    return r;
}

TReport TReport::Alignment(const TMainRow &header, const QVector<TTestRow> &rows)
{
    TReport r;
    r.layout = Layout::Alignment;
    r.header = header;
    r.testRows = rows;
    r.printed = ReportNow();
    return r;
}
