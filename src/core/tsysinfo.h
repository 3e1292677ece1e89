#pragma once

#include "apppaths.h"

#include <QRect>
#include <QString>
#include <QStringList>

class TAppSettings;
class TLanguage;

// SysInfo.Ini, section "SysInfo": Com, Help, DefaultLanguage, PicID and the language list.
// A missing, empty, malformed or unreadable file gives the defaults, silently.
void LoadSysInfo(TAppSettings &settings, const QString &sysInfoFile);
// Writes Com, DefaultLanguage and PicID back, keeping every other line; false on failure,
// with the reason in `why` when given. A file that could not be read whole is left alone.
bool SaveSysInfo(const TAppSettings &settings, const QString &sysInfoFile, QString *why = nullptr);

// The file base names of the languages the settings file lists, the built-in one first.
QStringList LanguageFileNames(const QString &sysInfoFile);

// What the fleet window was last set to, so that a bench is set up once.
struct TFleetChoices {
    bool Kept = false;      // the window was used before; else it starts with its defaults
    QStringList Ports;      // the ports ticked
    QStringList AddedPorts; // ports the user named by path, which no list offers
    bool FromFile = false;  // a data file rather than the open data
    QString DataFile;
    QString IdsFile;
    QString Journal;
    bool Verify = true;
};

// What the main window keeps between runs in the settings file: the data files used last,
// newest first, where the window was, and the fleet window's choices.
struct TDesktopInfo {
    static constexpr int MaxRecentFiles = 8;

    QStringList RecentFiles;
    QRect Window; // its normal geometry; empty when none was kept
    bool Maximized = false;
    TFleetChoices Fleet;
    QString ShopUrl; // the shop record; empty for the default one (never with a password)

    // A file opened or saved goes to the top of the list, once; the oldest falls off.
    void AddRecent(const QString &fileName);
};

TDesktopInfo LoadDesktopInfo(const QString &sysInfoFile);
// SaveSysInfo and the main window's part, in one write of the file.
bool SaveSysInfo(const TAppSettings &settings, const TDesktopInfo &desktop,
                 const QString &sysInfoFile, QString *why = nullptr);

// The message texts and the application title from section "Language" of a language file;
// whatever is missing keeps its built-in text.
void LoadLanguageTexts(TLanguage &language, QString &appTitle, const QString &languageFile);

// The language dialog's lists: the display names (as the current language writes them)
// and the file base names. Also rereads HelpBase.
void LoadLanguageList(TAppSettings &settings, const QString &sysInfoFile, QStringList &displayNames,
                      QStringList &fileNames);
