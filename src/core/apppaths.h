#pragma once

#include <QString>
#include <QStringList>

// Where the settings file and the language files live. Beside the program first; an
// installed program, whose folder cannot be written, keeps SysInfo.Ini in the user's
// configuration folder and finds language files in the installed data folders. The window
// and the command line ask under one lower-case name, whatever each calls itself.
namespace TAppPaths
{

// The folder name under share/, ~/.config and ~/.local/share.
QString FolderName();

// SysInfo.Ini beside the program when that folder can be written, otherwise
// ~/.config/nqprg/SysInfo.Ini (XDG_CONFIG_HOME). A file an older version kept under
// ~/.config/NQ-PRG is copied there the first time, so no setting is lost.
QString SysInfoFile(const QString &programPath);
QString LanguageFile(const QString &programPath, const QString &languageName);
// A file that comes with the program: beside it, in share/nqprg of the prefix it was
// installed to (found from the program's own folder, so any prefix works), in the XDG data
// folders' nqprg (and the older NQ-PRG); the path beside the program when none has it.
QString DataFile(const QString &programPath, const QString &name);
QStringList DataFolders(const QString &programPath);

} // namespace TAppPaths
