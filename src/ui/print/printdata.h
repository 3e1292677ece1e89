#pragma once

#include "treport.h"

#include <QVector>

#include <functional>

class TAppSettings;

class QWidget;

// Fills the detail rows of the settings report, group after group.
using TCollectRows = std::function<void(QVector<TReportRow> &rows)>;

// The settings report of the print commands, made now: `header` and the rows `collectRows`
// gives, shown in the preview window (`preview`, in the language of `settings`) or printed through
// the print dialog.
void PrintData(QWidget *parent, const TAppSettings &settings, bool preview, const TMainRow &header,
               const TCollectRows &collectRows);

// The alignment report of the test mode, made now from `header` and `rows`, previewed or
// printed.
void PrintTestReport(QWidget *parent, const TAppSettings &settings, bool preview, const TMainRow &header,
                     const QVector<TTestRow> &rows);
