#include "tappsettings.h"

#include "tsysinfo.h"

QString TAppSettings::LanguageFile() const
{
    return TAppPaths::LanguageFile(ProgramPath, LanguageName);
}

QString TAppSettings::SysInfoFile() const
{
    return TAppPaths::SysInfoFile(ProgramPath);
}
