#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The start-up proper, before the main window exists: the catalogue and band list, the program
// folder, SysInfo.Ini and the message texts of the current language. Missing or unreadable
// files give the defaults; nothing is reported.
void StartUp(const QString &programPath);

class TALL;

// Where SysInfo.Ini and the language file of `all` are, for the program in its ProgramPath.
QString SysInfoPath(const TALL &all);
QString LanguagePath(const TALL &all);

// The names of the serial ports present, in increasing order. The shell links no serial-port
// code; the program installs the lister it uses. Without one the list is empty.
using TPortLister = std::function<QStringList()>;
void SetPortLister(TPortLister lister);
QStringList PresentPorts();

// The data file the program's command line names (after Qt has taken its own options out),
// or an empty name without one; nothing for arguments the program does not take.
std::optional<QString> DataFileArgument(const QStringList &arguments);
