#include "ttestfre.h"

#include "tmaclist.h"

void TTestFre::SetDefaults()
{
    // The defaults are the UHF model's test channels.
    SetModelTestFrequencies(QStringLiteral("4680"), *this);
}

void TTestFre::Visit(TFieldVisitor &v)
{
    const auto rule = TTextRule::Of(TTextRule::Kind::Frequency);
    v.TextList("RxFrequency", RxFrequency.data(), Count, rule);
    v.TextList("TxFrequency", TxFrequency.data(), Count, rule);
}
