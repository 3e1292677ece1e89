#pragma once

#include <QString>

class TMacList;
class TMacType;

// What a write does with the radio it found.
enum class TModelCheck {
    Same,     // the current model: write
    Unknown,  // not in the catalogue: refuse
    SameSize, // another model with the same channel count: ask first
    Differs,  // another model with another channel count: refuse
};

TModelCheck CheckRadioModel(const TMacList &catalogue, const QString &radioCode,
                            const TMacType &current);
