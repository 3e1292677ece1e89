/*
 * Plain setters for a catalogue model; each stores its argument unchecked, and AddBand appends, so
 * band order follows the calls.
 */
#include "tmactype.h"

TMacType::TMacType(const QString &code, int channelCount, const QString &displayName)
    : Code(code), DisplayName(displayName), ChannelCount(channelCount)
{
}

void TMacType::SetFreqLimits(double low, double high)
{
    FreqLow = low;
    FreqHigh = high;
}

void TMacType::AddBand(const QString &band)
{
    Bands.append(band);
}

void TMacType::SetDefaultBand(const QString &band)
{
    DefaultBand = band;
}
