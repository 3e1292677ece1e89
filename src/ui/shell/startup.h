#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TAppSettings;

// The start-up proper, before the main window exists: the catalogue and band list, the program
// folder and SysInfo.Ini into `settings`, the message texts of the current language. Missing
// or unreadable files give the defaults; nothing is reported.
void StartUp(TAppSettings &settings, const QString &programPath);

// The names of the serial ports present, in increasing order. The shell links no serial-port
// code; the program installs the lister it uses. Without one the list is empty.
using TPortLister = std::function<QStringList()>;
void SetPortLister(TPortLister lister);
QStringList PresentPorts();
// The port to use once the present ports are known: the configured one (a Windows name in
// capitals) when present, a device path or a virtual radio; else the first present port;
// else the configured one all the same.
QString PortToUse(const QStringList &present, const QString &configured);

// The data file the program's command line names (after Qt has taken its own options out),
// or an empty name without one; nothing for arguments the program does not take.
std::optional<QString> DataFileArgument(const QStringList &arguments);
