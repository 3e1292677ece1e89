#pragma once

#include "textrule.h"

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
// it picks an item of a list (0..listCount-1), and the range Validate applies. Derived
// from the field's declaration (TSettingsField::IntRule).
struct TIntRule {
    int holdMin;
    int holdMax;
    std::optional<TRange> range;
    int listCount = 0;
};

// Walks the fields of a settings object by name. One walk serves Validate, the JSON
// exchange and its checks. The walk and its rules are derived from the field declarations
// (settingsfields.cpp), so a field's rules are written once.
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
