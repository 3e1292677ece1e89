/*
 * Side keys and embedded messages as public fields, set to their defaults on construction.
 */
#pragma once

#include "fieldvisitor.h"

#include <QString>

// Side keys and embedded messages.
class TOther
{
public:
    TOther() { SetDefaults(); }
    void SetDefaults();
    void Validate();
    void Visit(TFieldVisitor &v);

    int PF1;
    int PF2;
    QString EMA;
    QString EMB;
};
