#pragma once

#include "fieldvisitor.h"

#include <QString>

// Scan.
class TScan
{
public:
    TScan() { SetDefaults(); }
    void SetDefaults();
    void Validate();
    void Visit(TFieldVisitor &v);

    int Priority;
    int PriorChan;
    int LookA;
    int LookB;
    int Revert;
    int Dropout;
    int TxDwell;
};
