#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

// Text cut into lines of cells the way spreadsheets write it: cells end at the separator,
// lines at LF or CRLF. A cell that starts with a quote runs to its closing quote and may hold
// separators, line breaks and doubled quotes; a quote later in a cell is a plain character.
// The line break after the last line makes no line of its own; a blank line is one empty cell.
struct TDelimitedText {
    QVector<QStringList> Lines;
    bool UnclosedQuote = false; // the text ended inside a quoted cell, which was taken whole
};

TDelimitedText SplitDelimited(const QString &text, QChar separator);
