#include "ttestfre.h"

#include "tmaclist.h"

void TTestFre::SetDefaults()
{
    // The defaults are the UHF model's test channels.
    SetModelTestFrequencies(QStringLiteral("4680"), *this);
}
