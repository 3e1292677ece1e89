#pragma once

// How a text setting sits in its record bytes, and so what it may hold. The record walk
// stores it by these rules, the JSON import checks a text against them.
struct TTextRule {
    enum class Kind {
        Plain,       // single-byte characters
        Frequency,   // "" or MHz with five decimals
        FleetNumber, // "" | "0" (all) | "100".."349"
        FleetId,     // "" | "0" (all) | "1000".."4999"
    };
    Kind kind = Kind::Plain;
    int maxLength = 0;
    bool trimmed = false;    // decoding trims, so leading/trailing blanks cannot be stored
    bool dropsFF = false;    // decoding drops 0xFF bytes (the padding)
    bool padBlanks = false;  // encoding fills the unused bytes with blanks rather than 0xFF
    bool emptyUnset = false; // an empty text leaves its bytes unset

    static TTextRule Text(int maxLength, bool trimmed, bool dropsFF)
    {
        return {Kind::Plain, maxLength, trimmed, dropsFF};
    }
    static TTextRule Of(Kind kind) { return {kind, 0, false, false}; }
};
