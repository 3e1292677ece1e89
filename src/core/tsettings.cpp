#include "tsettings.h"

void ValidateAllSettings(TSettings &settings)
{
    ForEachSettingsObject(settings, [](const char *, auto &object) { object.Validate(); });
}
