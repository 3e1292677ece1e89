#pragma once

#include <QString>

// The program's own settings, apart from any document: the language the windows speak, the
// port the radio is on, where the program and its help are, the main window's picture. The
// shell loads them from SysInfo.Ini at start, keeps them for the run and writes them back at
// exit; windows are given the ones they need. A plain object; every field starts empty or zero.
class TAppSettings
{
public:
    // Whether the windows speak another language than the built-in one (index 0), and so
    // take their texts from the language file.
    bool Translated() const { return LanguageIndex > 0; }
    // The file of LanguageName, found as TAppPaths::LanguageFile finds it.
    QString LanguageFile() const;
    // SysInfo.Ini, as TAppPaths::SysInfoFile finds it for ProgramPath.
    QString SysInfoFile() const;

    QString LanguageName;  // the language file's base name ("English")
    int LanguageIndex = 0; // its place in SysInfo.Ini's language list
    QString ComPort;
    QString ProgramPath; // the program's folder, with a closing "/"
    QString HelpBase;    // the help file's base name: <HelpBase>_<LanguageName>
    int PicID = 0;       // the main window's background picture, 1 to 4
    QString AppTitle;    // the program's name in the current language
};
