/*
 * Builds a report from a header and rows, stamped with the current time, and sends it either to a
 * modal preview window or to the print dialog. Both public entry points share Show().
 */
#include "printdata.h"

#include "reportprinter.h"
#include "tfreportpreview.h"

namespace
{

void PreviewReport(QWidget *parent, const TAppSettings &settings, const TReport &report)
{
    TfReportPreview preview(report, settings, parent);
    preview.exec();
}

// Both paths block: the preview runs its own event loop, and the print dialog is modal.
void Show(QWidget *parent, const TAppSettings &settings, bool preview, const TReport &report)
{
    if (preview)
        PreviewReport(parent, settings, report);
    else
        PrintWithDialog(parent, report);
}

} // namespace

void PrintData(QWidget *parent, const TAppSettings &settings, bool preview, const TMainRow &header,
               const TCollectRows &collectRows)
{
    QVector<TReportRow> rows;
    // Without a collector the report has only its header.
    if (collectRows) collectRows(rows);
    Show(parent, settings, preview, TReport::Settings(header, rows));
}

void PrintTestReport(QWidget *parent, const TAppSettings &settings, bool preview,
                     const TMainRow &header, const QVector<TTestRow> &rows)
{
    Show(parent, settings, preview, TReport::Alignment(header, rows));
}
