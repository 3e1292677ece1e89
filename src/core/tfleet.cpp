/*
 * Maps a list entry of "0" to the all-text cell and back; other texts pass unchanged.
 */
#include "tfleet.h"

QString MskCellFromEntry(const QString &entry, const QString &allText)
{
    return entry == QLatin1String("0") ? allText : entry;
}

QString MskEntryFromCell(const QString &cell, const QString &allText)
{
    return cell == allText ? QStringLiteral("0") : cell;
}
