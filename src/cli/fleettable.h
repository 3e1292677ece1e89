#pragma once

#include "tfleetengine.h"

#include <QString>
#include <QVector>

// The live table of a fleet run on a terminal: a row per port (port, state, serial number,
// percent, IDs row, cause), drawn again over itself as the ports change. Knows nothing of the
// terminal beyond its width and the cursor controls every terminal emulator takes.
class TFleetTable
{
public:
    // The port's row takes the report; a port seen first gets a row at the end.
    void Update(const TFleetReport &report);
    bool Changed() const { return m_changed; }
    // The text that draws the table: below the cursor the first time, over the table drawn
    // before after that. Lines are cut to `width` columns, so that none wraps and moves the
    // table out of its place.
    QString Draw(int width);

    static QString StateName(TFleetState state);

private:
    QVector<TFleetReport> m_rows;
    int m_drawn = 0; // lines on the terminal
    bool m_changed = false;
};
