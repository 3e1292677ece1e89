/*
 * Defaults and visitor walk for the side keys and embedded messages; Validate runs Visit with a
 * TRangeValidator, and PF1 and PF2 default to 5, the fallback of their List(12, 5) rule.
 */
#include "tother.h"

void TOther::SetDefaults()
{
    PF1 = 5;
    PF2 = 5;
    EMA = QString();
    EMB = QString();
}

void TOther::Validate()
{
    TRangeValidator v;
    Visit(v);
}

void TOther::Visit(TFieldVisitor &v)
{
    v.Int("PF1", PF1, TIntRule::List(12, 5));
    v.Int("PF2", PF2, TIntRule::List(12, 5));
    v.Text("EMA", EMA, TTextRule::Text(32, false, true));
    v.Text("EMB", EMB, TTextRule::Text(32, false, true));
}
