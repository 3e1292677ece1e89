/*
 * Sends a report to a printer by turning the printer's range, copy and collation settings into a
 * list of page indexes that the renderer prints in order.
 */
#include "reportprinter.h"

#include "treportrenderer.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

bool PrintWithDialog(QWidget *parent, const TReport &report)
{
    const TReportRenderer renderer(report);
    QPrinter printer(QPrinter::HighResolution);
    TReportRenderer::SetupPage(&printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    // The dialog's page range runs from 1, matching the page numbers QPageRanges uses.
    dialog.setMinMax(1, renderer.PageCount());
    if (dialog.exec() != QDialog::Accepted) return false;
    return PrintReport(&printer, report);
}

bool PrintReport(QPrinter *printer, const TReport &report)
{
    const TReportRenderer renderer(report);
    // A printer that makes copies itself gets each page once; otherwise the copies are sent as
    // repeated pages.
    const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
    const QPageRanges ranges =
        printer->printRange() == QPrinter::PageRange ? printer->pageRanges() : QPageRanges();
    return renderer.Render(
        printer, PrintOrder(renderer.PageCount(), ranges, copies, printer->collateCopies()));
}

QVector<int> PrintOrder(int pageCount, const QPageRanges &ranges, int copies, bool collate)
{
    QVector<int> pages;
    for (int page = 0; page < pageCount; ++page) {
        // Ranges count pages from 1, so page index 0 is page 1.
        if (ranges.isEmpty() || ranges.contains(page + 1)) pages.append(page);
    }
    QVector<int> order;
    // A copy count below 1 still prints one set.
    const int sets = std::max(copies, 1);
    if (collate) {
        // With pages 0–2 and 2 copies, collated order is 0,1,2,0,1,2, while uncollated order is
        // 0,0,1,1,2,2.
        for (int copy = 0; copy < sets; ++copy)
            order += pages;
    } else {
        for (int page : pages)
            order += QVector<int>(sets, page);
    }
    return order;
}
