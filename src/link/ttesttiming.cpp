#include "ttesttiming.h"

TTestTiming TTestTiming::RealLine()
{
    TTestTiming t;
    t.EntryPause = 500;
    t.Answer = 800;
    t.ReleasePause = 20;
    t.Drain = 5000;
    t.Settle = 100;
    t.CloseWait = 1000;
    return t;
}

TTestTiming TTestTiming::Fast()
{
    TTestTiming t = RealLine();
    t.EntryPause = t.ReleasePause = 0;
    return t;
}
