#pragma once

#include "record.h"

#include <QString>

#include <optional>

// Frequencies are kept exact, as integers in units of 10 Hz (460.05 MHz = 46005000).
// Only the radio's eight BCD digits limit them: 999.99999 MHz is the largest.
using TFreq = quint32;

constexpr TFreq MaxFreq = 99999999;

// "460.05000": MHz with five decimals, the form of every stored frequency text.
QString FormatFrequency(TFreq f);

// Reads a decimal MHz text as the program's number conversions do ("460.05", " 460 ",
// "460.000625" rounds to the nearest 10 Hz). Gives nothing for a text that is not a
// plain decimal number or that does not fit eight digits.
std::optional<TFreq> ParseFrequency(const QString &text);

// Stricter: digits, at most five decimals, below 1000 MHz. What a data file can hold.
std::optional<TFreq> ParseExactFrequency(const QString &text);

// MHz as a double, the unit of the model and band limits.
inline double FreqToMhz(TFreq f)
{
    return f / 100000.0;
}
TFreq MhzToFreq(double mhz);

// Packed BCD, least significant digit pair first (460.05000 MHz -> 00 50 00 46).
void EncodeFrequency(TRecord &r, int at, TFreq f);
// Nothing when any nibble is above 9.
std::optional<TFreq> DecodeFrequency(const TRecord &r, int at);
