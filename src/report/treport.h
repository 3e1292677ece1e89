#pragma once

#include "treportdata.h"

#include <QDateTime>
#include <QVector>

// One printout: which of the two layouts, its page header, its detail rows, and the moment it
// was made (printed on every page).
struct TReport {
    // Settings: groups of four-cell rows. Alignment: eight-cell rows.
    enum class Layout { Settings, Alignment };

    Layout layout = Layout::Settings;
    TMainRow header;
    QVector<TReportRow> rows;   // the settings layout
    QVector<TTestRow> testRows; // the alignment layout
    QDateTime printed;

    // Made now from `data`: its settings rows or its alignment rows, as `layout` says.
    static TReport FromData(const TReportData &data, Layout layout);
    static TReport Settings(const TMainRow &header, const QVector<TReportRow> &rows);
    static TReport Alignment(const TMainRow &header, const QVector<TTestRow> &rows);
};

// The page header of both reports: `title` (the application title), the model caption and
// name on the first line, an empty second line, the band caption and text on the third.
TMainRow MakeReportHeader(const QString &title, const QString &modelCaption,
                          const QString &modelName, const QString &bandCaption,
                          const QString &bandText);
