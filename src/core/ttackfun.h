#pragma once

#include "fieldvisitor.h"

#include <QString>

// Additional functions. No Validate ranges: the record decoder clamps them.
class TTackFun
{
public:
    TTackFun() { SetDefaults(); }
    void SetDefaults();
    void Validate();
    void Visit(TFieldVisitor &v);

    int CloseSelf;
    int VolShow;
    int Radioliset;
    int Poorlset;
    int OpenShow;
    int FrqStep;
};
