#pragma once

#include "frequency.h"
#include "tchannel.h"
#include "tones.h"

#include <QString>
#include <QStringList>

#include <optional>

class TALL;

// The limits a typed frequency is checked against, in 10 Hz units: the model's clamp, the
// band's warning.
struct TFreqLimits {
    TFreq ModelLow = 0;
    TFreq ModelHigh = MaxFreq;
    TFreq BandLow = 0;
    TFreq BandHigh = MaxFreq;

    static TFreqLimits Of(const TALL &all);
};

// What a typed frequency comes to.
struct TFreqEntry {
    enum Outcome { Empty, NotANumber, Value };
    Outcome outcome = Empty;
    TFreq freq = 0;          // clamped into the model's limits and snapped, for Value
    bool outOfRange = false; // clamped, or outside the band: warn once
    bool clamped = false;    // beyond the model's limits, moved onto the nearer one
};

// A typed frequency text: blanks alone are Empty; anything but a plain decimal number is
// NotANumber; a number is clamped into the model's limits, checked against the band and
// moved down onto the channel raster.
TFreqEntry EnterFrequency(const QString &typed, const TFreqLimits &limits);

// A typed or picked tone: empty, or one of the none texts, is no tone; anything else is
// made canonical (NormaliseTone, polarity letter in upper case).
TTone EnterTone(const QString &typed, const QStringList &noneTexts);

// What a channel becomes when a frequency cell receives text. Column 2 (receive): an empty
// text clears the channel; a first frequency programs it with the defaults; a new one changes
// only the receive frequency. Column 3 (transmit): an empty text leaves the channel without
// transmit frequency; a channel that is not programmed has no transmit cell to type into.
// A NotANumber entry changes nothing.
std::optional<TChannel> ApplyFrequency(const std::optional<TChannel> &channel, int column,
                                       const TFreqEntry &entry);

// What a channel becomes when its decode (column 4) or encode (column 5) tone is set. Taking
// the tone away also turns the speaker unmute back to carrier unless optional signalling is on.
TChannel ApplyTone(TChannel channel, int column, const TTone &tone);
