/*
 * Gives the additional functions their defaults, and through Visit hands each field with its list
 * size to any field visitor. Validate runs a range validator over them.
 */
#include "ttackfun.h"

void TTackFun::SetDefaults()
{
    CloseSelf = 0;
    VolShow = 0;
    Radioliset = 1;
    Poorlset = 0;
    OpenShow = 0;
    FrqStep = 0;
}

void TTackFun::Validate()
{
    TRangeValidator v;
    Visit(v);
}

void TTackFun::Visit(TFieldVisitor &v)
{
    // Validate and every other visitor see the fields in this order and with these list sizes.
    v.Int("CloseSelf", CloseSelf, TIntRule::PlainList(16));
    v.Int("VolShow", VolShow, TIntRule::PlainList(2));
    v.Int("Radioliset", Radioliset, TIntRule::PlainList(2));
    v.Int("Poorlset", Poorlset, TIntRule::PlainList(4));
    v.Int("OpenShow", OpenShow, TIntRule::PlainList(3));
    v.Int("FrqStep", FrqStep, TIntRule::PlainList(7));
}
