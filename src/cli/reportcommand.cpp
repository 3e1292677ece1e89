#include "reportcommand.h"

#include "channelreport.h"
#include "cliexit.h"
#include "datafile.h"
#include "reportpdf.h"
#include "settingsreport.h"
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
    doc.All.AppTitle = DefaultAppTitle();
    doc.All.ProgramPath = QCoreApplication::applicationDirPath();
    if (!language.isEmpty()) {
        const QString file = TAppPaths::LanguageFile(doc.All.ProgramPath, language);
        if (!QFileInfo(file).isFile())
            return FailOn(err, language, QStringLiteral("has no language file beside the program"));
        doc.All.LanguageName = language;
        doc.All.LanguageIndex = 1;
        LoadLanguageTexts(lang, doc.All.AppTitle, file);
    }

    const TIniFile languageFile(
        doc.All.LanguageIndex > 0
            ? TAppPaths::LanguageFile(doc.All.ProgramPath, doc.All.LanguageName)
            : QString());
    const TFormTexts main(doc.All.LanguageIndex > 0 ? &languageFile : nullptr,
                          QStringLiteral("fMainFrm"));
    TReportData data;
    data.Header = MakeReportHeader(
        doc.All.AppTitle, main.Caption(QStringLiteral("lMode"), QStringLiteral("机型:")),
        doc.All.ModelName, main.Caption(QStringLiteral("Label4"), QStringLiteral("频率:")),
        doc.All.BandText);
    data.SettingsRows = SettingsReportRows(doc, lang);
    AddChannelReportRows(data.SettingsRows, LanguageChannelTexts(doc.All), doc.Channels, lang);
    if (!ExportReportPdf(data, TReport::Layout::Settings, pdfFile))
        return FailOn(err, pdfFile, QStringLiteral("cannot be written (nothing was changed)"));
    return ExitOk;
}
