#pragma once

#include <QString>
#include <QTextStream>

// `report FILE.dat --out report.pdf [--lang NAME]`: the settings report of a data file as a
// PDF, the pages the program's preview shows, in the built-in texts or in those of the
// language file NAME.Ini beside the program. Needs a QGuiApplication (for fonts), no display.
int ReportCommand(const QString &dataFile, const QString &pdfFile, const QString &language,
                  QTextStream &err);
