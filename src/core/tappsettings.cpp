/*
 * Derives the settings' file paths by handing the stored program folder and language name to
 * TAppPaths.
 */
#include "tappsettings.h"

#include "apppaths.h"

QString TAppSettings::LanguageFile() const
{
    return TAppPaths::LanguageFile(ProgramPath, LanguageName);
}

QString TAppSettings::SysInfoFile() const
{
    return TAppPaths::SysInfoFile(ProgramPath);
}
