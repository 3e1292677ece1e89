#pragma once

#include "tfrqlist.h"
#include "tmactype.h"

#include <QStringList>

#include <vector>

// The model catalogue; entry 0 is the model the program starts with. Comparisons are
// exact: "4680 " is not "4680".
class TMacList
{
public:
    void Add(const TMacType &entry);
    int Count() const { return int(m_entries.size()); }
    const TMacType *Item(int index) const;
    const TMacType *FindByName(const QString &displayName) const;
    const TMacType *FindByCode(const QString &code) const;
    QString CodeToName(const QString &code) const;
    void FillNames(QStringList &names) const;

private:
    std::vector<TMacType> m_entries;
};

// The fixed catalogue, filled once on first use.
const TMacList &MacList();

// " 67 -  72MHz" -> 67, 72. Only band texts of the list are meant to be passed.
void ParseBandText(const QString &band, double &low, double &high);
