/*
 * Keeps the model catalogue in insertion order and finds entries by index, display name or code,
 * returning a pointer into the list or null. MacList builds two fixed models once. ParseBandText
 * reads the bounds out of a band text.
 */
#include "tmaclist.h"

void TMacList::Add(const TMacType &entry)
{
    m_entries.push_back(entry);
}

const TMacType *TMacList::Item(int index) const
{
    // Out-of-range indexes, negative ones included, give null instead of throwing.
    if (index < 0 || index >= Count()) return nullptr;
    return &m_entries[std::size_t(index)];
}

const TMacType *TMacList::FindByName(const QString &displayName) const
{
    // The first entry with that name wins; none gives null.
    for (const auto &e : m_entries)
        if (e.DisplayName == displayName) return &e;
    return nullptr;
}

const TMacType *TMacList::FindByCode(const QString &code) const
{
    for (const auto &e : m_entries)
        if (e.Code == code) return &e;
    return nullptr;
}

QString TMacList::CodeToName(const QString &code) const
{
    const TMacType *e = FindByCode(code);
    // An unknown code gives an empty name.
    return e ? e->DisplayName : QString();
}

void TMacList::FillNames(QStringList &names) const
{
    // The list is cleared first, so the names are exactly the catalogue's, in its order.
    names.clear();
    for (const auto &e : m_entries)
        names.append(e.DisplayName);
}

const TMacList &MacList()
{
    // Built once on the first call; the UHF model is added first and so is entry 0.
    static const TMacList list = [] {
        TMacList l;
        TMacType uhf(QStringLiteral("4680"), 16, QStringLiteral("NQ-U480"));
        uhf.SetFreqLimits(300.0, 650.0);
        for (const char *b :
             {"350 - 370MHz", "370 - 390MHz", "400 - 430MHz", "440 - 480MHz", "450 - 490MHz"})
            uhf.AddBand(QLatin1String(b));
        uhf.SetDefaultBand(QStringLiteral("450 - 490MHz"));
        l.Add(uhf);

        TMacType vhf(QStringLiteral("1740"), 16, QStringLiteral("NQ-V174"));
        vhf.SetFreqLimits(67.0, 300.0);
        for (const char *b : {"136 - 150MHz", "136 - 174MHz", "150 - 174MHz"})
            vhf.AddBand(QLatin1String(b));
        vhf.SetDefaultBand(QStringLiteral("150 - 174MHz"));
        l.Add(vhf);
        return l;
    }();
    return list;
}

void ParseBandText(const QString &band, double &low, double &high)
{
    // For "450 - 490MHz", low reads "450" from before the dash. High reads " 490MHz" after it, cut
    // at "MHz", giving 490.
    const int dash = band.indexOf(QLatin1Char('-'));
    low = band.left(dash).trimmed().toDouble();
    QString rest = band.mid(dash + 1);
    const int mhz = rest.indexOf(QLatin1String("MHz"));
    if (mhz >= 0) rest = rest.left(mhz);
    high = rest.trimmed().toDouble();
}
