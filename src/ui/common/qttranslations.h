#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the program's
// language: Chinese for the built-in language, else the locale the language file names in
// [Language] Locale (English when it names none). Replaces what an earlier call installed.
// Returns the locale whose translations were loaded, empty when Qt has none installed.
QString LoadQtTranslations(int languageIndex, const QString &languageFile);

// The locale LoadQtTranslations picks.
QString QtLocaleFor(int languageIndex, const QString &languageFile);
