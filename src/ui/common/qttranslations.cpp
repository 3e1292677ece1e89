/*
 * Loads Qt's own translation catalogue for the locale that QtLocaleFor derives from the language
 * index and file. At most one installed translator is kept, in the static returned by Installed.
 */
#include "qttranslations.h"

#include "tinifile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace
{

std::unique_ptr<QTranslator> &Installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString QtLocaleFor(int languageIndex, const QString &languageFile)
{
    if (languageIndex <= 0) return QStringLiteral("zh_CN");
    const TIniFile ini(languageFile);
    // A blank or missing Locale entry falls back to English.
    const QString locale =
        ini.ReadString(QStringLiteral("Language"), QStringLiteral("Locale"), QString()).trimmed();
    return locale.isEmpty() ? QStringLiteral("en") : locale;
}

QString LoadQtTranslations(int languageIndex, const QString &languageFile)
{
    // The earlier translator is removed before the new locale loads, so a failed load leaves none
    // installed and Qt shows its untranslated texts.
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed().get());
        Installed().reset();
    }
    const QString locale = QtLocaleFor(languageIndex, languageFile);
    auto translator = std::make_unique<QTranslator>();
    // "qt_" is the catalogue that pulls in qtbase_ and the other modules' files.
    if (!translator->load(QLocale(locale), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return QString();
    QCoreApplication::installTranslator(translator.get());
    // Ownership moves into the static only after installation, which keeps the translator alive
    // for as long as Qt uses it.
    Installed() = std::move(translator);
    return locale;
}
