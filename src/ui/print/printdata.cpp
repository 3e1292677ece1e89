#include "printdata.h"

#include "checkedfile.h"
#include "tapp.h"
#include "tfreportpreview.h"
#include "treportrenderer.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace
{

void Show(QWidget *parent, const TAppSettings &settings, bool preview, const TReport &report)
{
    if (preview)
        PreviewReport(parent, settings, report);
    else
        PrintWithDialog(parent, report);
}

} // namespace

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

void PrintData(QWidget *parent, const TAppSettings &settings, bool preview, const TMainRow &header,
               const TCollectRows &collectRows)
{
    TReportData &data = App().Report;
    data.myAdo.clear();
    data.myMain.clear();
    data.myMain.append(header);
    if (collectRows) collectRows(data.myAdo);
    Show(parent, settings, preview, TReport::FromData(data, TReport::Layout::Settings));
}

void PrintTestReport(QWidget *parent, const TAppSettings &settings, bool preview,
                     const TMainRow &header, const QVector<TTestRow> &rows)
{
    TReportData &data = App().Report;
    data.myTest = rows;
    data.myMain = {header};
    Show(parent, settings, preview, TReport::FromData(data, TReport::Layout::Alignment));
}

void ShowReportPreview(const TReportData &data, TReport::Layout layout,
                       const TAppSettings &settings, QWidget *parent)
{
    PreviewReport(parent, settings, TReport::FromData(data, layout));
}

bool PrintReport(const TReportData &data, TReport::Layout layout, QWidget *parent)
{
    return PrintWithDialog(parent, TReport::FromData(data, layout));
}

bool ExportReportPdf(const TReportData &data, TReport::Layout layout, const QString &file)
{
    return ExportPdf(file, TReport::FromData(data, layout));
}

void PreviewReport(QWidget *parent, const TAppSettings &settings, const TReport &report)
{
    TfReportPreview preview(report, settings, parent);
    preview.exec();
}

bool PrintWithDialog(QWidget *parent, const TReport &report)
{
    const TReportRenderer renderer(report);
    QPrinter printer(QPrinter::HighResolution);
    TReportRenderer::SetupPage(&printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    dialog.setMinMax(1, renderer.PageCount());
    if (dialog.exec() != QDialog::Accepted) return false;
    return PrintReport(&printer, report);
}

bool PrintReport(QPrinter *printer, const TReport &report)
{
    const TReportRenderer renderer(report);
    const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
    const QPageRanges ranges =
        printer->printRange() == QPrinter::PageRange ? printer->pageRanges() : QPageRanges();
    return renderer.Render(
        printer, PrintOrder(renderer.PageCount(), ranges, copies, printer->collateCopies()));
}

bool ExportPdf(const QString &file, const TReport &report)
{
    // Rendered in memory, then written whole through the checked writer, so a failed export
    // never leaves half a file in place of a good one.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setCreator(QStringLiteral("NQ-PRG"));
        writer.setTitle(report.header.Title);
        TReportRenderer::SetupPage(&writer);
        if (!TReportRenderer(report).Render(&writer)) return false;
    }
    QString error;
    return CheckedFile::WriteFile(file, out.data(), error);
}

QVector<int> PrintOrder(int pageCount, const QPageRanges &ranges, int copies, bool collate)
{
    QVector<int> pages;
    for (int page = 0; page < pageCount; ++page) {
        if (ranges.isEmpty() || ranges.contains(page + 1)) pages.append(page);
    }
    QVector<int> order;
    const int sets = std::max(copies, 1);
    if (collate) {
        for (int copy = 0; copy < sets; ++copy)
            order += pages;
    } else {
        for (int page : pages)
            order += QVector<int>(sets, page);
    }
    return order;
}
