/*
 * Keeps band texts paired with their one-byte indexes and looks them up either way by linear
 * search. FrqList fills a single fixed list of 18 bands once.
 */
#include "tfrqlist.h"

void TFrqList::Add(const QString &band, int index)
{
    m_bands.emplace_back(band, index);
}

// The first match wins; an unknown band gives 0, which no band in the fixed list uses.
int TFrqList::BandToIndex(const QString &band) const
{
    for (const auto &b : m_bands)
        if (b.first == band) return b.second;
    return 0;
}

// An unknown index falls back to the first band, so IndexToBand(7) gives " 67 -  72MHz"; an empty
// list gives an empty text.
QString TFrqList::IndexToBand(int index) const
{
    for (const auto &b : m_bands)
        if (b.second == index) return b.first;
    return m_bands.empty() ? QString() : m_bands.front().first;
}

bool TFrqList::Contains(const QString &band) const
{
    for (const auto &b : m_bands)
        if (b.first == band) return true;
    return false;
}

const TFrqList &FrqList()
{
    // A function-local static, so the lambda runs once, on the first call; its order, not sorted
    // by frequency, is the order the lookups scan.
    static const TFrqList list = [] {
        TFrqList l;
        const std::pair<const char *, int> bands[] = {
            {" 67 -  72MHz", 21}, {"136 - 150MHz", 2},   {"136 - 174MHz", 1},  {"150 - 174MHz", 3},
            {"216 - 223MHz", 16}, {"350 - 370MHz", 83},  {"350 - 390MHz", 84}, {"370 - 390MHz", 99},
            {"400 - 420MHz", 66}, {"400 - 430MHz", 67},  {"440 - 480MHz", 51}, {"450 - 470MHz", 32},
            {"450 - 490MHz", 33}, {"470 - 512MHz", 112}, {"512 - 700MHz", 55}, {"406 - 430MHz", 98},
            {"470 - 490MHz", 34}, {"490 - 512MHz", 114},
        };
        for (const auto &b : bands)
            l.Add(QLatin1String(b.first), b.second);
        return l;
    }();
    return list;
}
