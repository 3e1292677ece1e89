#include "fleettable.h"

#include <QStringList>

#include <algorithm>

namespace
{

const QString kEraseLine = QStringLiteral("\x1b[K");

QString Cells(const QStringList &cells, const QVector<int> &widths)
{
    QString line;
    for (int i = 0; i < cells.size(); ++i) {
        // The last column takes what is left; no padding trails the line.
        line += i + 1 == cells.size() ? cells.at(i) : cells.at(i).leftJustified(widths.at(i));
        if (i + 1 < cells.size()) line += QStringLiteral("  ");
    }
    return line;
}

QStringList RowCells(const TFleetReport &r)
{
    const bool moving = r.State == TFleetState::Writing || r.State == TFleetState::Verifying ||
                        r.State == TFleetState::Done;
    return {r.Port,
            TFleetTable::StateName(r.State),
            r.Identity.SerialNumber,
            moving ? QStringLiteral("%1 %").arg(r.Percent, 3) : QString(),
            r.Row > 0
                ? QStringLiteral("%1: %2").arg(r.Row).arg(r.RowValues.join(QStringLiteral(", ")))
                : QString(),
            r.Cause};
}

} // namespace

QString TFleetTable::StateName(TFleetState state)
{
    switch (state) {
    case TFleetState::Waiting:
        return QStringLiteral("waiting");
    case TFleetState::Identified:
        return QStringLiteral("identified");
    case TFleetState::Reserved:
        return QStringLiteral("row reserved");
    case TFleetState::Writing:
        return QStringLiteral("writing");
    case TFleetState::Verifying:
        return QStringLiteral("verifying");
    case TFleetState::Done:
        return QStringLiteral("done");
    case TFleetState::Failed:
        return QStringLiteral("failed");
    }
    return QString();
}

void TFleetTable::Update(const TFleetReport &report)
{
    m_changed = true;
    for (TFleetReport &row : m_rows)
        if (row.Port == report.Port) {
            row = report;
            return;
        }
    m_rows << report;
}

QString TFleetTable::Draw(int width)
{
    QVector<QStringList> lines{{QStringLiteral("PORT"), QStringLiteral("STATE"),
                                QStringLiteral("SERIAL"), QStringLiteral("%"),
                                QStringLiteral("ID ROW"), QStringLiteral("CAUSE")}};
    for (const TFleetReport &r : m_rows)
        lines << RowCells(r);
    // Room for the longest state, a serial number and "100 %" from the start, so that the
    // columns do not jump as the radios move on.
    QVector<int> widths{0, int(StateName(TFleetState::Reserved).size()), 16, 5, 0, 0};
    for (const QStringList &cells : lines)
        for (int i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths.at(i), int(cells.at(i).size()));

    // Back to the first line of the table drawn before, at its start.
    QString text = m_drawn > 0 ? QStringLiteral("\x1b[%1A\r").arg(m_drawn) : QString();
    for (const QStringList &cells : lines) {
        QString line = Cells(cells, widths);
        // The last column is never written into, so a terminal that wraps there still holds.
        if (width > 1 && line.size() >= width) line = line.left(width - 1);
        text += line + kEraseLine + QLatin1Char('\n');
    }
    m_drawn = int(lines.size());
    m_changed = false;
    return text;
}
