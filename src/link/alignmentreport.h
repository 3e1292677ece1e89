#pragma once

#include "treportdata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The texts of the alignment printout, as the test window shows them (translated).
struct TAlignmentCaptions {
    QString All;                    // title row ("所有调谐数据")
    std::array<QString, 7> Columns; // test, low, lower middle, centre, upper middle, high, narrow
    QStringList Items;              // the fifteen adjustment items

    // The program's own texts.
    static TAlignmentCaptions Default();
};

// The alignment report rows for `tuningData`: the title row, the column captions, then one row per
// adjustment item with the decimal value of each position it has and "---" for the others.
// A byte beyond a short `tuningData` prints as "---" too.
QVector<TTestRow> AlignmentReportRows(const QByteArray &tuningData,
                                      const TAlignmentCaptions &captions);
