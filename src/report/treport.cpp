/*
 * Builds TReport values from report data. FromData picks the settings or alignment builder by
 * layout, and each builder stamps the current time from ReportNow. MakeReportHeader fills the
 * header's A and C lines and leaves the B line empty.
 */
#include "treport.h"

#include "reportclock.h"

TReport TReport::FromData(const TReportData &data, Layout layout)
{
    return layout == Layout::Settings ? Settings(data.Header, data.SettingsRows)
                                      : Alignment(data.Header, data.AlignmentRows);
}

TReport TReport::Settings(const TMainRow &header, const QVector<TReportRow> &rows)
{
    // layout keeps its default, Layout::Settings, so only Alignment has to set it.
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

TMainRow MakeReportHeader(const QString &title, const QString &modelCaption,
                          const QString &modelName, const QString &bandCaption,
                          const QString &bandText)
{
    TMainRow header;
    header.Title = title;
    header.AField = modelCaption;
    header.AValue = modelName;
    header.CField = bandCaption;
    header.CValue = bandText;
    return header;
}
