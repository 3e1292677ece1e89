/*
 * Turns a data file into the program's settings report as a PDF. The report uses the built-in
 * texts, or those of a named language file found beside the program. The data file is opened
 * first, then the language is checked and its texts loaded, then the header, settings rows and
 * channel rows are built and exported. Each failure returns through FailOn with the offending
 * name; only a finished export returns ExitOk.
 */
#include "reportcommand.h"

#include "channelreport.h"
#include "cliexit.h"
#include "datafile.h"
#include "reportpdf.h"
#include "settingsreport.h"
#include "tappsettings.h"
#include "tdocument.h"
#include "tinifile.h"
#include "tlanguage.h"
#include "tsysinfo.h"

#include <QCoreApplication>
#include <QFileInfo>

int ReportCommand(const QString &dataFile, const QString &pdfFile, const QString &language,
                  QTextStream &err)
{
    TDocument doc;
    QString why;
    const TOpenResult opened = OpenDataFile(dataFile, doc, &why);
    if (opened != TOpenResult::Ok) return FailOn(err, dataFile, OpenFailure(opened, why));

    // The report in a language is the program's report with that language chosen: its file
    // beside the program, the built-in texts where it has none.
    TLanguage lang;
    TAppSettings settings;
    settings.AppTitle = DefaultAppTitle();
    settings.ProgramPath = QCoreApplication::applicationDirPath();
    // An empty name loads no texts and leaves LanguageIndex as constructed, so both checks below
    // take their no-language branch.
    if (!language.isEmpty()) {
        const QString file = TAppPaths::LanguageFile(settings.ProgramPath, language);
        if (!QFileInfo(file).isFile())
            return FailOn(err, language, QStringLiteral("has no language file beside the program"));
        settings.LanguageName = language;
        // Index 1 marks a chosen language: the two checks below test LanguageIndex > 0 to read the
        // form captions from the same file.
        settings.LanguageIndex = 1;
        LoadLanguageTexts(lang, settings.AppTitle, file);
    }

    // The file is opened again here for the form captions. Without a language it gets an empty
    // path, and TFormTexts gets nullptr in place of a file.
    const TIniFile languageFile(
        settings.LanguageIndex > 0
            ? TAppPaths::LanguageFile(settings.ProgramPath, settings.LanguageName)
            : QString());
    const TFormTexts main(settings.LanguageIndex > 0 ? &languageFile : nullptr,
                          QStringLiteral("fMainFrm"));
    TReportData data;
    data.Header = MakeReportHeader(
        settings.AppTitle, main.Caption(QStringLiteral("lMode"), QStringLiteral("机型:")),
        doc.All.ModelName, main.Caption(QStringLiteral("Label4"), QStringLiteral("频率:")),
        doc.All.BandText);
    data.SettingsRows = SettingsReportRows(doc, settings, lang);
    // Channel rows are appended after the settings rows, so the PDF shows the settings first.
    AddChannelReportRows(data.SettingsRows, LanguageChannelTexts(settings), doc.Channels, lang);
    if (!ExportReportPdf(data, TReport::Layout::Settings, pdfFile))
        return FailOn(err, pdfFile, QStringLiteral("cannot be written (nothing was changed)"));
    return ExitOk;
}
