#pragma once

#include "treport.h"

#include <QString>

// The report as a PDF file, the pages the preview shows and the printer prints. False when
// the file cannot be written; an existing file is then left as it was.
bool ExportPdf(const QString &file, const TReport &report);
bool ExportReportPdf(const TReportData &data, TReport::Layout layout, const QString &file);
