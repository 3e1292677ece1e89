#include "startup.h"

#include "common/qttranslations.h"
#include "tapp.h"
#include "tfrqlist.h"
#include "tmaclist.h"
#include "tsysinfo.h"

#include <QDir>

namespace
{

TPortLister &Lister()
{
    static TPortLister lister;
    return lister;
}

} // namespace

void StartUp(const QString &programPath)
{
    TALL &all = App().Doc.All;
    all.ProgramPath = QDir(programPath).absolutePath() + QLatin1Char('/');
    FrqList();
    MacList();
    LoadSysInfo(all, SysInfoPath(all));
    LoadLanguageTexts(App().Lang, all.AppTitle, LanguagePath(all));
    LoadQtTranslations(all.LanguageIndex, LanguagePath(all));
}

QString SysInfoPath(const TALL &all)
{
    return TAppPaths::SysInfoFile(all.ProgramPath);
}

QString LanguagePath(const TALL &all)
{
    return TAppPaths::LanguageFile(all.ProgramPath, all.LanguageName);
}

void SetPortLister(TPortLister lister)
{
    Lister() = std::move(lister);
}

QStringList PresentPorts()
{
    return Lister() ? Lister()() : QStringList();
}

std::optional<QString> DataFileArgument(const QStringList &arguments)
{
    const QStringList args = arguments.mid(1);
    if (args.isEmpty()) return QString();
    if (args.size() > 1 || args.first().startsWith(QLatin1Char('-'))) return std::nullopt;
    return args.first();
}
