#include "printdata.h"

#include "reportprinter.h"
#include "tfreportpreview.h"

namespace
{

void PreviewReport(QWidget *parent, const TALL &all, const TReport &report)
{
    TfReportPreview preview(report, all, parent);
    preview.exec();
}

void Show(QWidget *parent, const TALL &all, bool preview, const TReport &report)
{
    if (preview)
        PreviewReport(parent, all, report);
    else
        PrintWithDialog(parent, report);
}

} // namespace

void PrintData(QWidget *parent, const TALL &all, bool preview, const TMainRow &header,
               const TCollectRows &collectRows)
{
    QVector<TReportRow> rows;
    if (collectRows) collectRows(rows);
    Show(parent, all, preview, TReport::Settings(header, rows));
}

void PrintTestReport(QWidget *parent, const TALL &all, bool preview, const TMainRow &header,
                     const QVector<TTestRow> &rows)
{
    Show(parent, all, preview, TReport::Alignment(header, rows));
}
