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
    t.CloseDelay = 300;
    t.OpenDelay = 200;
    t.PrintDelay = 300;
    t.PointDelay = 300;
    return t;
}

TTestTiming TTestTiming::Fast()
{
    TTestTiming t = RealLine();
    t.EntryPause = t.ReleasePause = 0;
    return t;
}

TTestTiming TTestTiming::Instant()
{
    TTestTiming t = Fast();
    t.Answer = 50;
    t.Settle = 20;
    t.CloseDelay = t.OpenDelay = t.PrintDelay = t.PointDelay = 20;
    return t;
}
