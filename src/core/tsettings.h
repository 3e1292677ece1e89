#pragma once

#include "tcdtmf.h"
#include "tfleet.h"
#include "topfea.h"
#include "tother.h"
#include "tscan.h"
#include "ttackfun.h"
#include "ttestfre.h"

// The seven settings objects of one document, each created with its defaults. Their fields
// are declared once, in the field tables (settingsfields.cpp): SetDefaults, Validate and
// Visit of each object are defined there, from the declarations.
struct TSettings {
    TOpFea OpFea;
    TScan Scan;
    TCDTMF CDTMF;
    TFleet Fleet;
    TTestFre TestFre;
    TOther Other;
    TTackFun TackFun;
};

// Validate on all seven, in the fixed order.
void ValidateAllSettings(TSettings &settings);

// Calls f(className, object) for each of the seven, in the same order.
template <class F> void ForEachSettingsObject(TSettings &s, F &&f)
{
    f("TOpFea", s.OpFea);
    f("TScan", s.Scan);
    f("TCDTMF", s.CDTMF);
    f("TFleet", s.Fleet);
    f("TTestFre", s.TestFre);
    f("TOther", s.Other);
    f("TTackFun", s.TackFun);
}
