/*
 * Reads and writes the application's settings file and the language files through TIniFile.
 * LoadSysInfo and WriteSysInfo handle the core SysInfo keys. LoadDesktopInfo and the second
 * SaveSysInfo add the recent files, the window geometry, the shop record and the FleetWrite
 * section, all in one write. Loading never fails: each key falls back to a default. Saving builds
 * on the file's current contents, writes only the keys it owns and reports failure from
 * UpdateFile.
 */
#include "tsysinfo.h"

#include "tappsettings.h"
#include "tinifile.h"
#include "tlanguage.h"

#include <QFileInfo>

#include <limits>

namespace
{

// The section that holds every key here except the fleet window's.
const QString kSysInfo = QStringLiteral("SysInfo");

// The default language list; it is also the list that LanguageFileNames and LoadLanguageList fall
// back to.
QString DefaultLanguages()
{
    return QStringLiteral("Chinese|English");
}

} // namespace

void LoadSysInfo(TAppSettings &settings, const QString &sysInfoFile)
{
    const TIniFile ini(sysInfoFile);
    settings.ComPort = ini.ReadString(kSysInfo, QStringLiteral("Com"), QStringLiteral("Com1"));
    settings.HelpBase = ini.ReadString(kSysInfo, QStringLiteral("Help"), QStringLiteral("NQ"));
    settings.LanguageIndex = ini.ReadInteger(kSysInfo, QStringLiteral("DefaultLanguage"), 0);
    // The picture number is the stored value + 1. The largest value has no successor; it
    // stays the largest number, which like any number above 4 shows no picture.
    const int pic = ini.ReadInteger(kSysInfo, QStringLiteral("PicID"), 0);
    // A stored 0, or a missing key, gives picture 1.
    settings.PicID = pic < std::numeric_limits<int>::max() ? pic + 1 : pic;

    // Taking LanguageIndex + 1 names off the front of the list, one "|" at a time, leaves
    // item LanguageIndex of the list, or an empty name once the list has run out: the same
    // without a loop as long as the index.
    const QStringList names =
        ini.ReadString(kSysInfo, QStringLiteral("Language"), DefaultLanguages())
            .split(QLatin1Char('|'));
    // With the default list, index 1 gives "English", while index 2 or -1 gives an empty name.
    settings.LanguageName = settings.LanguageIndex >= 0 && settings.LanguageIndex < names.size()
                                ? names.at(settings.LanguageIndex)
                                : QString();
}

namespace
{

// Writes PicID - 1, the inverse of loading; Help and Language are never written back.
void WriteSysInfo(TIniFile &ini, const TAppSettings &settings)
{
    ini.WriteString(kSysInfo, QStringLiteral("Com"), settings.ComPort);
    ini.WriteInteger(kSysInfo, QStringLiteral("DefaultLanguage"), settings.LanguageIndex);
    ini.WriteInteger(kSysInfo, QStringLiteral("PicID"), settings.PicID - 1);
}

// Index 0 gives key "RecentFile1".
QString RecentKey(int i)
{
    return QStringLiteral("RecentFile%1").arg(i + 1);
}

const QString kFleet = QStringLiteral("FleetWrite");

// Port names and device paths never hold "|".
QStringList PortList(const TIniFile &ini, const QString &key)
{
    // Because empty parts are skipped, an empty or missing key gives an empty list rather than one
    // empty name.
    return ini.ReadString(kFleet, key, QString()).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

TFleetChoices LoadFleetChoices(const TIniFile &ini)
{
    TFleetChoices c;
    // Kept depends only on the Ports key existing, so a window saved with no port ticked still
    // counts as used.
    c.Kept = ini.HasKey(kFleet, QStringLiteral("Ports"));
    c.Ports = PortList(ini, QStringLiteral("Ports"));
    c.AddedPorts = PortList(ini, QStringLiteral("AddedPorts"));
    // Any nonzero value means true; Verify defaults to true when the key is missing.
    c.FromFile = ini.ReadInteger(kFleet, QStringLiteral("FromFile"), 0) != 0;
    c.DataFile = ini.ReadString(kFleet, QStringLiteral("DataFile"), QString());
    c.IdsFile = ini.ReadString(kFleet, QStringLiteral("IdsFile"), QString());
    c.Journal = ini.ReadString(kFleet, QStringLiteral("Journal"), QString());
    c.Verify = ini.ReadInteger(kFleet, QStringLiteral("Verify"), 1) != 0;
    return c;
}

void SaveFleetChoices(TIniFile &ini, const TFleetChoices &c)
{
    // A window that was never used leaves the FleetWrite section exactly as the file had it.
    if (!c.Kept) return;
    ini.WriteString(kFleet, QStringLiteral("Ports"), c.Ports.join(QLatin1Char('|')));
    ini.WriteString(kFleet, QStringLiteral("AddedPorts"), c.AddedPorts.join(QLatin1Char('|')));
    ini.WriteInteger(kFleet, QStringLiteral("FromFile"), c.FromFile ? 1 : 0);
    ini.WriteString(kFleet, QStringLiteral("DataFile"), c.DataFile);
    ini.WriteString(kFleet, QStringLiteral("IdsFile"), c.IdsFile);
    ini.WriteString(kFleet, QStringLiteral("Journal"), c.Journal);
    ini.WriteInteger(kFleet, QStringLiteral("Verify"), c.Verify ? 1 : 0);
}

} // namespace

// Writes only Com, DefaultLanguage and PicID; the desktop keys stay as the file had them.
bool SaveSysInfo(const TAppSettings &settings, const QString &sysInfoFile, QString *why)
{
    TIniFile ini(sysInfoFile);
    WriteSysInfo(ini, settings);
    return ini.UpdateFile(why);
}

void TDesktopInfo::AddRecent(const QString &fileName)
{
    // Taking the absolute path first means two spellings of the same file share one entry.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // Removing before prepending moves a file already listed to the top instead of listing it
    // twice.
    RecentFiles.removeAll(path);
    RecentFiles.prepend(path);
    while (RecentFiles.size() > MaxRecentFiles)
        RecentFiles.removeLast();
}

TDesktopInfo LoadDesktopInfo(const QString &sysInfoFile)
{
    const TIniFile ini(sysInfoFile);
    TDesktopInfo desktop;
    // Slots are read in order, with empty slots and exact duplicates skipped; loaded paths are not
    // made absolute.
    for (int i = 0; i < TDesktopInfo::MaxRecentFiles; ++i) {
        const QString file = ini.ReadString(kSysInfo, RecentKey(i), QString());
        if (!file.isEmpty() && !desktop.RecentFiles.contains(file)) desktop.RecentFiles << file;
    }
    const QStringList window =
        ini.ReadString(kSysInfo, QStringLiteral("Window"), QString()).split(QLatin1Char(','));
    QList<int> numbers;
    for (const QString &n : window) {
        bool ok = false;
        numbers << n.trimmed().toInt(&ok);
        // A bad part has already appended 0, so the list is cleared to keep it from counting; a
        // missing key splits into one empty part and so gives no window.
        if (!ok) numbers.clear();
        if (!ok) break;
    }
    // "10,20,800,600" gives a window, while "10,20,0,600" or a count other than four keeps Window
    // empty.
    if (numbers.size() == 4 && numbers.at(2) > 0 && numbers.at(3) > 0)
        desktop.Window = QRect(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
    desktop.Maximized = ini.ReadInteger(kSysInfo, QStringLiteral("WindowMaximized"), 0) != 0;
    desktop.Fleet = LoadFleetChoices(ini);
    desktop.ShopUrl = ini.ReadString(kSysInfo, QStringLiteral("Shop"), QString());
    return desktop;
}

bool SaveSysInfo(const TAppSettings &settings, const TDesktopInfo &desktop,
                 const QString &sysInfoFile, QString *why)
{
    TIniFile ini(sysInfoFile);
    WriteSysInfo(ini, settings);
    // Entries beyond the list are emptied, so that none of an older, longer list comes back.
    for (int i = 0; i < TDesktopInfo::MaxRecentFiles; ++i)
        if (i < desktop.RecentFiles.size() || ini.HasKey(kSysInfo, RecentKey(i)))
            ini.WriteString(kSysInfo, RecentKey(i), desktop.RecentFiles.value(i));
    // An empty URL is written only to blank a key that already exists.
    if (!desktop.ShopUrl.isEmpty() || ini.HasKey(kSysInfo, QStringLiteral("Shop")))
        ini.WriteString(kSysInfo, QStringLiteral("Shop"), desktop.ShopUrl);
    // An empty rectangle leaves both Window and WindowMaximized as the file had them.
    if (!desktop.Window.isEmpty()) {
        const QRect &w = desktop.Window;
        ini.WriteString(
            kSysInfo, QStringLiteral("Window"),
            QStringLiteral("%1,%2,%3,%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height()));
        ini.WriteInteger(kSysInfo, QStringLiteral("WindowMaximized"), desktop.Maximized ? 1 : 0);
    }
    SaveFleetChoices(ini, desktop.Fleet);
    return ini.UpdateFile(why);
}

QStringList LanguageFileNames(const QString &sysInfoFile)
{
    // Same key and default as LoadSysInfo, split without skipping empty names.
    return TIniFile(sysInfoFile)
        .ReadString(kSysInfo, QStringLiteral("Language"), DefaultLanguages())
        .split(QLatin1Char('|'));
}

void LoadLanguageTexts(TLanguage &language, QString &appTitle, const QString &languageFile)
{
    const TIniFile ini(languageFile);
    const QString section = QStringLiteral("Language");
    appTitle = ini.ReadString(section, QStringLiteral("AppName"), DefaultAppTitle());
    // A fresh TLanguage supplies the built-in text for each key the file lacks, so texts loaded
    // earlier into language are replaced, not kept.
    const TLanguage defaults;
    for (const QString &key : TLanguage::Keys())
        language.SetText(key, ini.ReadString(section, key, defaults.Text(key)));
}

void LoadLanguageList(TAppSettings &settings, const QString &sysInfoFile, QStringList &displayNames,
                      QStringList &fileNames)
{
    const TIniFile ini(sysInfoFile);
    settings.HelpBase = ini.ReadString(kSysInfo, QStringLiteral("Help"), QStringLiteral("NQ"));
    // Appends to the caller's lists rather than replacing them.
    fileNames << ini.ReadString(kSysInfo, QStringLiteral("Language"), DefaultLanguages())
                     .split(QLatin1Char('|'));
    // Without a display-name key for the current language, an English user still reads the
    // second language as "English", not as "英文".
    const QString fallback = settings.LanguageName == QLatin1String("English")
                                 ? QStringLiteral("中文|English")
                                 : QStringLiteral("中文|英文");
    // The key for the display names is the current language's own name, so each language file name
    // can carry its own spelling of the list.
    displayNames
        << ini.ReadString(kSysInfo, settings.LanguageName, fallback).split(QLatin1Char('|'));
}
