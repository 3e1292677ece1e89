#pragma once

#include <QString>

#include <utility>
#include <vector>

// The band list: band text <-> the one-byte band index of the radio and the data file.
class TFrqList
{
public:
    void Add(const QString &band, int index);
    int BandToIndex(const QString &band) const;
    QString IndexToBand(int index) const;
    int Count() const { return int(m_bands.size()); }
    bool Contains(const QString &band) const;

private:
    std::vector<std::pair<QString, int>> m_bands;
};

// The fixed band list, filled once on first use.
const TFrqList &FrqList();
