#pragma once

#include "treport.h"

#include <QPageRanges>
#include <QVector>

class QPrinter;
class QWidget;

// The report on paper: through the print dialog (copies, page range, collation) or to a
// printer set up already. True when pages went to the printer; false when the dialog was
// cancelled or printing failed.
bool PrintWithDialog(QWidget *parent, const TReport &report);
// Honours the printer's page ranges and, where the printer does not make copies itself, its
// copy count and collation.
bool PrintReport(QPrinter *printer, const TReport &report);

// The 0-based pages to send, in order: the pages of `ranges` (all when empty), `copies`
// times, either as whole sets (collated) or each page repeated.
QVector<int> PrintOrder(int pageCount, const QPageRanges &ranges, int copies, bool collate);
