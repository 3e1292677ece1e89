#pragma once

#include "treportdata.h"

#include <QDateTime>
#include <QVector>

// One printout: which of the two layouts, its page header, its detail rows, and the moment it
// was made (printed on every page).
struct TReport {
    // Settings: header from myMain, groups of rows from myAdo. Alignment: header from
    // myMain, eight-cell rows from myTest.
    enum class Layout { Settings, Alignment };

    Layout layout = Layout::Settings;
    TMainRow header;
    QVector<TReportRow> rows;   // the settings layout
    QVector<TTestRow> testRows; // the alignment layout
    QDateTime printed;

    // The report tables as they are now; a missing header row prints an empty header.
    static TReport FromData(const TReportData &data, Layout layout);
    static TReport Settings(const TMainRow &header, const QVector<TReportRow> &rows);
    static TReport Alignment(const TMainRow &header, const QVector<TTestRow> &rows);
};
