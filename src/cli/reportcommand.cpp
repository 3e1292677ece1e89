#include "reportcommand.h"

#include "channelreport.h"
#include "clicommands.h"
#include "datafile.h"
#include "print/printdata.h"
#include "settingsreport.h"
#include "tappsettings.h"
#include "tdocument.h"
#include "tinifile.h"
#include "tlanguage.h"
#include "tsysinfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace
{

int Fail(QTextStream &err, const QString &file, const QString &what)
{
    err << "nqprg-cli: " << file << ": " << what << "\n";
    return ExitBadInput;
}

} // namespace

int ReportCommand(const QString &dataFile, const QString &pdfFile, const QString &language,
                  QTextStream &err)
{
    TDocument doc;
    QString why;
    switch (OpenDataFile(dataFile, doc, &why)) {
    case TOpenResult::Ok:
        break;
    case TOpenResult::ReadError:
        return Fail(err, dataFile, QStringLiteral("cannot be read: ") + why);
    case TOpenResult::ModError:
        return Fail(err, dataFile, QStringLiteral("is not a data file of a catalogued model"));
    case TOpenResult::FileError:
        return Fail(err, dataFile,
                    QStringLiteral("is damaged or incomplete (shorter than its model's layout)"));
    }

    // The report in a language is the program's report with that language chosen: its file
    // beside the program, the built-in texts where it has none.
    TLanguage lang;
    TAppSettings settings;
    settings.AppTitle = DefaultAppTitle();
    settings.ProgramPath = QCoreApplication::applicationDirPath();
    if (!language.isEmpty()) {
        const QString file = TAppPaths::LanguageFile(settings.ProgramPath, language);
        if (!QFileInfo(file).isFile())
            return Fail(err, language, QStringLiteral("has no language file beside the program"));
        settings.LanguageName = language;
        settings.LanguageIndex = 1;
        LoadLanguageTexts(lang, settings.AppTitle, file);
    }

    const TIniFile languageFile(
        settings.LanguageIndex > 0
            ? TAppPaths::LanguageFile(settings.ProgramPath, settings.LanguageName)
            : QString());
    const TFormTexts main(settings.LanguageIndex > 0 ? &languageFile : nullptr,
                          QStringLiteral("fMainFrm"));
    TReportData data;
    data.myMain << MakeReportHeader(
        settings.AppTitle, main.Caption(QStringLiteral("lMode"), QStringLiteral("机型:")),
        doc.All.ModelName, main.Caption(QStringLiteral("Label4"), QStringLiteral("频率:")),
        doc.All.BandText);
    data.myAdo = SettingsReportRows(doc, settings, lang);
    AddChannelReportRows(data.myAdo, LanguageChannelTexts(settings), doc.Channels, lang);
    if (!ExportReportPdf(data, TReport::Layout::Settings, pdfFile))
        return Fail(err, pdfFile, QStringLiteral("cannot be written (nothing was changed)"));
    return ExitOk;
}
