#pragma once

#include "fieldvisitor.h"

#include <QString>

#include <array>

// The sixteen test channels of the online test mode: "" or MHz with five decimals.
class TTestFre
{
public:
    static constexpr int Count = 16;

    TTestFre() { SetDefaults(); }
    void SetDefaults();
    void Validate() {}
    void Visit(TFieldVisitor &v);

    std::array<QString, Count> RxFrequency;
    std::array<QString, Count> TxFrequency;
};

// The test frequencies a model change sets; other codes leave them alone.
void SetModelTestFrequencies(const QString &modelCode, TTestFre &testFre);
