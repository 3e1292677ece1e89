#include "tscan.h"

namespace
{

// Look-back times are stored as (ms - 500) div 50 + 1 in one byte.
TIntRule LookRule(int fallback)
{
    return TIntRule{401, 13249, TRange{500, 5000, fallback}, 0};
}

} // namespace

void TScan::SetDefaults()
{
    Priority = 0;
    PriorChan = 0;
    LookA = 2000;
    LookB = 3000;
    Revert = 1;
    Dropout = 3;
    TxDwell = 3;
}

void TScan::Validate()
{
    TRangeValidator v;
    Visit(v);
}

void TScan::Visit(TFieldVisitor &v)
{
    v.Int("Priority", Priority, TIntRule::List(3, 0));
    v.Int("PriorChan", PriorChan, TIntRule{0, 254, std::nullopt, 0});
    v.Int("LookA", LookA, LookRule(2000));
    v.Int("LookB", LookB, LookRule(3000));
    v.Int("Revert", Revert, TIntRule::List(4, 1));
    v.Int("Dropout", Dropout, TIntRule::Word(TRange{0, 300, 3}));
    v.Int("TxDwell", TxDwell, TIntRule::Word(TRange{0, 300, 3}));
}
