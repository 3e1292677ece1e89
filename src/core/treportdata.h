#pragma once

#include <QString>
#include <QVector>

// The rows the printouts are made from.

// The page header (one row).
struct TMainRow {
    QString Title;
    QString AField, AValue;
    QString BField, BValue;
    QString CField, CValue;
};

// A detail row of the settings report; a new group starts where TypeID changes.
struct TReportRow {
    int TypeID = 0;
    QString TypeName;
    QString AField, AValue;
    QString BField, BValue;

    bool operator==(const TReportRow &o) const
    {
        return TypeID == o.TypeID && TypeName == o.TypeName && AField == o.AField &&
               AValue == o.AValue && BField == o.BField && BValue == o.BValue;
    }
};

// A detail row of the alignment report.
struct TTestRow {
    QString Title;
    QString AField, BField, CField, DField;
    QString EField, FField, GField;
};

// What one printout is made from, built where it is printed: the page header, and the detail
// rows of whichever of the two reports it is.
struct TReportData {
    TMainRow Header;
    QVector<TReportRow> SettingsRows; // the settings report, group after group
    QVector<TTestRow> AlignmentRows;  // the alignment report
};
