#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What Validate enforces: a value outside min..max becomes the fallback.
struct TRange {
    int min;
    int max;
    int fallback;
};

// How an integer setting is stored: the values its record bytes can carry (hold), whether
// it picks an item of a list (0..listCount-1), and the range Validate applies.
struct TIntRule {
    int holdMin;
    int holdMax;
    std::optional<TRange> range;
    int listCount = 0;

    static TIntRule Byte(std::optional<TRange> r = std::nullopt) { return {0, 255, r, 0}; }
    static TIntRule Word(std::optional<TRange> r = std::nullopt) { return {0, 65535, r, 0}; }
    // A list field stored in a byte of its own, whose Validate range is the whole list. The
    // byte carries any value, so a file may hold items the editors do not offer.
    static TIntRule List(int count, int fallback)
    {
        return {0, 255, TRange{0, count - 1, fallback}, count};
    }
    // A list field without a Validate range (the record decoder clamps it instead).
    static TIntRule PlainList(int count) { return {0, count - 1, std::nullopt, count}; }
};

// How a text setting is stored in its record.
struct TTextRule {
    enum class Kind {
        Plain,       // single-byte characters
        Frequency,   // "" or MHz with five decimals
        FleetNumber, // "" | "0" (all) | "100".."349"
        FleetId,     // "" | "0" (all) | "1000".."4999"
    };
    Kind kind = Kind::Plain;
    int maxLength = 0;
    bool trimmed = false; // decoding trims, so leading/trailing blanks cannot be stored
    bool dropsFF = false; // decoding drops 0xFF bytes (the padding)

    static TTextRule Text(int maxLength, bool trimmed, bool dropsFF)
    {
        return {Kind::Plain, maxLength, trimmed, dropsFF};
    }
    static TTextRule Of(Kind kind) { return {kind, 0, false, false}; }
};

// Walks the fields of a settings object by name. One walk serves Validate, the JSON
// exchange and its checks, so a field's rules are written once.
class TFieldVisitor
{
public:
    virtual ~TFieldVisitor() = default;
    virtual void Int(const char *name, int &value, const TIntRule &rule) = 0;
    virtual void Flag(const char *name, quint8 &value) = 0;
    virtual void Text(const char *name, QString &value, const TTextRule &rule) = 0;
    virtual void TextList(const char *name, QString *values, int count, const TTextRule &rule) = 0;
};

// Applies the ranges; what every Validate does.
class TRangeValidator : public TFieldVisitor
{
public:
    void Int(const char *, int &value, const TIntRule &rule) override
    {
        if (rule.range && (value < rule.range->min || value > rule.range->max))
            value = rule.range->fallback;
    }
    void Flag(const char *, quint8 &) override {}
    void Text(const char *, QString &, const TTextRule &) override {}
    void TextList(const char *, QString *, int, const TTextRule &) override {}
};
