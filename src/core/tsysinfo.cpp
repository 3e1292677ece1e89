#include "tsysinfo.h"

#include "tall.h"
#include "tinifile.h"
#include "tlanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

namespace
{

const QString kSysInfo = QStringLiteral("SysInfo");

QString DefaultLanguages()
{
    return QStringLiteral("Chinese|English");
}

} // namespace

QString TAppPaths::SysInfoFile(const QString &programPath)
{
    const QString beside = QDir(programPath).filePath(QStringLiteral("SysInfo.Ini"));
    const QFileInfo folder(programPath);
    if (QFileInfo::exists(beside) ? QFileInfo(beside).isWritable() : folder.isWritable())
        return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return QDir(config).filePath(QStringLiteral("SysInfo.Ini"));
}

QString TAppPaths::LanguageFile(const QString &programPath, const QString &languageName)
{
    const QString name = languageName + QStringLiteral(".Ini");
    const QString beside = QDir(programPath).filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation)) {
        const QString candidate = QDir(dir).filePath(name);
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return beside;
}

void LoadSysInfo(TALL &all, const QString &sysInfoFile)
{
    const TIniFile ini(sysInfoFile);
    all.ComPort = ini.ReadString(kSysInfo, QStringLiteral("Com"), QStringLiteral("Com1"));
    all.HelpBase = ini.ReadString(kSysInfo, QStringLiteral("Help"), QStringLiteral("NQ"));
    all.LanguageIndex = ini.ReadInteger(kSysInfo, QStringLiteral("DefaultLanguage"), 0);
    // The picture number is the stored value + 1. The largest value has no successor; it
    // stays the largest number, which like any number above 4 shows no picture.
    const int pic = ini.ReadInteger(kSysInfo, QStringLiteral("PicID"), 0);
    all.PicID = pic < std::numeric_limits<int>::max() ? pic + 1 : pic;

    // Taking LanguageIndex + 1 names off the front of the list, one "|" at a time, leaves
    // item LanguageIndex of the list, or an empty name once the list has run out: the same
    // without a loop as long as the index.
    const QStringList names =
        ini.ReadString(kSysInfo, QStringLiteral("Language"), DefaultLanguages())
            .split(QLatin1Char('|'));
    all.LanguageName = all.LanguageIndex >= 0 && all.LanguageIndex < names.size()
                           ? names.at(all.LanguageIndex)
                           : QString();
}

bool SaveSysInfo(const TALL &all, const QString &sysInfoFile, QString *why)
{
    TIniFile ini(sysInfoFile);
    ini.WriteString(kSysInfo, QStringLiteral("Com"), all.ComPort);
    ini.WriteInteger(kSysInfo, QStringLiteral("DefaultLanguage"), all.LanguageIndex);
    ini.WriteInteger(kSysInfo, QStringLiteral("PicID"), all.PicID - 1);
    return ini.UpdateFile(why);
}

void LoadLanguageTexts(TLanguage &language, QString &appTitle, const QString &languageFile)
{
    const TIniFile ini(languageFile);
    const QString section = QStringLiteral("Language");
    appTitle = ini.ReadString(section, QStringLiteral("AppName"), DefaultAppTitle());
    const TLanguage defaults;
    for (const QString &key : TLanguage::Keys())
        language.SetText(key, ini.ReadString(section, key, defaults.Text(key)));
}

void LoadLanguageList(TALL &all, const QString &sysInfoFile, QStringList &displayNames,
                      QStringList &fileNames)
{
    const TIniFile ini(sysInfoFile);
    all.HelpBase = ini.ReadString(kSysInfo, QStringLiteral("Help"), QStringLiteral("NQ"));
    fileNames << ini.ReadString(kSysInfo, QStringLiteral("Language"), DefaultLanguages())
                     .split(QLatin1Char('|'));
    // Without a display-name key for the current language, an English user still reads the
    // second language as "English", not as "英文".
    const QString fallback = all.LanguageName == QLatin1String("English")
                                 ? QStringLiteral("中文|English")
                                 : QStringLiteral("中文|英文");
    displayNames << ini.ReadString(kSysInfo, all.LanguageName, fallback).split(QLatin1Char('|'));
}
