#pragma once

#include "treportdata.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TAppSettings;
class TIniFile;
class TLanguage;
struct TDocument;

// The texts one window shows, in the current language: a language file replaces a built-in
// text by "<objectName>.Caption" or, for the items of a list, "<objectName>.<n>", in the
// window's own section. Without a file every text is the built-in one.
class TFormTexts
{
public:
    TFormTexts(const TIniFile *languageFile, const QString &form);

    QString Title(const QString &builtIn) const { return Caption(m_form, builtIn); }
    QString Caption(const QString &name, const QString &builtIn) const;
    QString Item(const QString &name, int index, const QString &builtIn) const;
    // Column `column` of a grid: language files count grid columns from 1.
    QString Column(const QString &grid, int column, const QString &builtIn) const
    {
        return Item(grid, column + 1, builtIn);
    }

private:
    const TIniFile *m_ini;
    QString m_form;
};

// The settings groups of the report, in print order (optional features, additional
// functions, scan, DTMF, MSK, test frequencies), from the document in the language of
// `languageFile` (none: the built-in texts) with the switch words of `lang`. The same
// rows the settings windows would show, without a window.
QVector<TReportRow> SettingsReportRows(const TDocument &doc, const TLanguage &lang,
                                       const TIniFile *languageFile);

// The same in the language of `settings`: its language file when one is chosen.
QVector<TReportRow> SettingsReportRows(const TDocument &doc, const TAppSettings &settings,
                                       const TLanguage &lang);
