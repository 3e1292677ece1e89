/*
 * Loads start-up data into the settings and language texts, keeps the installed serial-port
 * lister, and picks the port and data file from what is present and the command line. The lister
 * is the only state this file keeps.
 */
#include "startup.h"

#include "common/qttranslations.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tfrqlist.h"
#include "tmaclist.h"
#include "tsysinfo.h"
#include "tvirtualports.h"

#include <QDir>
#include <QRegularExpression>

namespace
{

TPortLister &Lister()
{
    // A function-local static, so SetPortLister and PresentPorts share one lister. A default,
    // empty std::function tests false.
    static TPortLister lister;
    return lister;
}

} // namespace

void StartUp(TAppSettings &settings, const QString &programPath)
{
    // absolutePath drops any trailing slash, so exactly one '/' is appended, giving "/opt/prg/"
    // for "/opt/prg".
    settings.ProgramPath = QDir(programPath).absolutePath() + QLatin1Char('/');
    FrqList();
    MacList();
    LoadSysInfo(settings, settings.SysInfoFile());
    LoadLanguageTexts(App().Lang, settings.AppTitle, settings.LanguageFile());
    LoadQtTranslations(settings.LanguageIndex, settings.LanguageFile());
}

void SetPortLister(TPortLister lister)
{
    Lister() = std::move(lister);
}

QStringList PresentPorts()
{
    return Lister() ? Lister()() : QStringList();
}

QString PortToUse(const QStringList &present, const QString &configured)
{
    // Windows names its ports COM1, Com1 or com1 alike; Linux names are case-sensitive.
    static const QRegularExpression windowsName(QStringLiteral("^com\\d+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A Windows name in any case becomes capitals: "com3" becomes "COM3". Other names such as
    // "/dev/ttyUSB0" are left as they are.
    const QString port =
        windowsName.match(configured).hasMatch() ? configured.toUpper() : configured;
    // A device path the user typed and the virtual radios are never in the list of ports.
    const bool keep = port.startsWith(QLatin1Char('/')) || TVirtualPorts::Names().contains(port);
    // The match against present ports ignores case. An empty list returns the configured name
    // unchanged.
    if (present.contains(port, Qt::CaseInsensitive) || keep || present.isEmpty()) return port;
    // For example, with present ports {COM1, COM4} and "com9" configured, the result is COM1.
    return present.first();
}

std::optional<QString> DataFileArgument(const QStringList &arguments)
{
    // mid(1) drops the program's own name.
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) return QString();
    // For example: {"prg", "a.dat"} gives "a.dat", {"prg"} gives an empty name, and {"prg", "-x"}
    // or two file names give nullopt.
    if (args.size() > 1 || args.first().startsWith(QLatin1Char('-'))) return std::nullopt;
    return args.first();
}
