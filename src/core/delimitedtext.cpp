/*
 * Walks the text once with a quoted flag. Outside quotes a separator ends a cell, LF ends a line
 * and CR is dropped. Inside quotes a doubled quote gives one quote and a single one closes the
 * cell.
 */
#include "delimitedtext.h"

TDelimitedText SplitDelimited(const QString &text, QChar separator)
{
    TDelimitedText result;
    QStringList line;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                cell += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            line << cell;
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            result.Lines << (line << cell);
            line.clear();
            cell.clear();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    result.UnclosedQuote = quoted;
    // Text after the last LF forms a last line; a closing LF leaves nothing to add.
    if (!cell.isEmpty() || !line.isEmpty() || quoted) result.Lines << (line << cell);
    return result;
}
