#pragma once

#include "frequency.h"
#include "tones.h"

#include <optional>

// One programmed channel. A channel without a receive frequency is not a TChannel at all:
// the channel list holds nothing for it.
struct TChannel {
    TFreq RxFrequency = 0;
    std::optional<TFreq> TxFrequency;
    TTone RxTone;
    TTone TxTone;
    int TxPower = 1;
    int Bandwidth = 1;
    int ScanAdd = 1;
    int OptionalSignalling = 0;
    int PttId = 0;
    int BusyLockout = 0;
    int SpUnmute = 0;
    int AutoDialMemory = 0;
    int BeatShift = 0;
    int Compander = 0;
    int ScramblerCode = 0;
    int Emergency = 0;

    // What a channel gets when it receives its first receive frequency: transmit on the
    // same frequency, no tones, high power, wide, in the scan, nothing else.
    static TChannel WithDefaults(TFreq rx);

    // Every field of ChannelFields(); defined with that table, which it walks.
    bool operator==(const TChannel &o) const;
    bool operator!=(const TChannel &o) const { return !(*this == o); }
};
