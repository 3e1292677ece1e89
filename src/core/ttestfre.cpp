/*
 * Fills the sixteen test channels from a model's built-in table and shows them to field visitors
 * as two frequency text lists. SetDefaults uses the table for model code 4680.
 * SetModelTestFrequencies also serves model changes, and it rewrites both lists only for the codes
 * it knows.
 */
#include "ttestfre.h"

#include <utility>
#include <vector>

void TTestFre::SetDefaults()
{
    // The defaults are the UHF model's test channels.
    SetModelTestFrequencies(QStringLiteral("4680"), *this);
}

void TTestFre::Visit(TFieldVisitor &v)
{
    // One frequency rule serves both lists, so receive and transmit entries are checked alike.
    const auto rule = TTextRule::Of(TTextRule::Kind::Frequency);
    v.TextList("RxFrequency", RxFrequency.data(), Count, rule);
    v.TextList("TxFrequency", TxFrequency.data(), Count, rule);
}

void SetModelTestFrequencies(const QString &modelCode, TTestFre &testFre)
{
    using Pair = std::pair<const char *, const char *>;
    std::vector<Pair> pairs;
    if (modelCode == QLatin1String("1740"))
        pairs = {{"155.05000", "155.10000"}, {"136.05000", "136.10000"},
                 {"173.95000", "173.90000"}, {"155.00000", "155.00000"},
                 {"155.20000", "155.20000"}, {"155.40000", "155.40000"}};
    else if (modelCode == QLatin1String("4680"))
        pairs = {{"460.05000", "460.10000"}, {"440.05000", "440.10000"},
                 {"479.95000", "479.90000"}, {"460.00000", "460.00000"},
                 {"460.20000", "460.20000"}, {"460.40000", "460.40000"}};
    else
        return;
    // Each table holds six pairs, so channels 7 to 16 are set to empty strings and no channel from
    // the earlier model is left behind.
    for (int i = 0; i < TTestFre::Count; ++i) {
        // For i = 5 the sixth pair is used; from i = 6 on, set is false.
        const bool set = i < int(pairs.size());
        testFre.RxFrequency[i] = set ? QLatin1String(pairs[std::size_t(i)].first) : QString();
        testFre.TxFrequency[i] = set ? QLatin1String(pairs[std::size_t(i)].second) : QString();
    }
}
