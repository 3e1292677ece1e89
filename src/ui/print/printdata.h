#pragma once

#include "treport.h"

#include <QPageRanges>
#include <QString>
#include <QVector>

#include <functional>

class TAppSettings;

class QPrinter;
class QWidget;

// The page header of both reports: `title` (the application title), the model caption and
// name on the first line, an empty second line, the band caption and text on the third.
TMainRow MakeReportHeader(const QString &title, const QString &modelCaption,
                          const QString &modelName, const QString &bandCaption,
                          const QString &bandText);

// Fills the detail rows of the settings report, group after group.
using TCollectRows = std::function<void(QVector<TReportRow> &rows)>;

// The settings report of the print commands: empties myAdo and myMain of App().Report, puts
// `header` into myMain and lets `collectRows` fill myAdo, then shows the preview window
// (`preview`, in the language of `settings`) or prints through the print dialog.
void PrintData(QWidget *parent, const TAppSettings &settings, bool preview, const TMainRow &header,
               const TCollectRows &collectRows);

// The alignment report of the test mode: replaces myTest and myMain of App().Report with
// `rows` and `header`, then previews or prints it.
void PrintTestReport(QWidget *parent, const TAppSettings &settings, bool preview,
                     const TMainRow &header, const QVector<TTestRow> &rows);

// The same for report tables filled by the caller, in either layout.
void ShowReportPreview(const TReportData &data, TReport::Layout layout,
                       const TAppSettings &settings, QWidget *parent);
// True when pages went to the printer; false when the dialog was cancelled or printing failed.
bool PrintReport(const TReportData &data, TReport::Layout layout, QWidget *parent);
// False when the file cannot be written; an existing file is then left as it was.
bool ExportReportPdf(const TReportData &data, TReport::Layout layout, const QString &file);

// The building blocks, on a report made already.
void PreviewReport(QWidget *parent, const TAppSettings &settings, const TReport &report);
bool PrintWithDialog(QWidget *parent, const TReport &report);
// Prints to a printer set up already, honouring its page ranges and, where the printer does
// not make copies itself, its copy count and collation.
bool PrintReport(QPrinter *printer, const TReport &report);
// False when the file cannot be written; an existing file is then left as it was.
bool ExportPdf(const QString &file, const TReport &report);

// The 0-based pages to send, in order: the pages of `ranges` (all when empty), `copies`
// times, either as whole sets (collated) or each page repeated.
QVector<int> PrintOrder(int pageCount, const QPageRanges &ranges, int copies, bool collate);
