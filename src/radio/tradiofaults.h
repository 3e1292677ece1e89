#pragma once

#include <QString>

#include <optional>

// Faults a virtual radio can be told to show, so that the link's error paths can be
// exercised without a broken radio. Counts start again at every accepted wake-up.
struct TRadioFaults {
    bool Silent = false;       // never answers, not even the wake-up
    int StallAfterBlock = -1;  // answers this many read blocks, then nothing
    int StallAfterRecord = -1; // answers this many write commands, then nothing
    int HangUpAfter = -1;      // answers this many commands (the wake-up included), then the
                               // line drops
    int NakAfterBlock = -1;    // refuses the acknowledge that follows this read block
    bool StrayByte = false;    // one stray byte before the acknowledge of the wake-up
    QString ModelCode;         // reported instead of the radio's own code when not empty
    int Sessions = 0;          // the faults hold for this many wake-ups; 0 = for all

    bool Any() const;

    // "silent", "stall-block=K", "stall-record=K", "hangup=K", "nak-block=K", "stray",
    // "model=CODE", "once", comma-separated. Nothing, with `error` set, for anything else.
    static std::optional<TRadioFaults> Parse(const QString &faults, QString &error);
};
