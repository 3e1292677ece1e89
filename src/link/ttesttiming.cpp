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
    // The answer to a sent command is on the line at once or not at all.
    t.Settle = 0;
    // The window opens and prints what it has read already.
    t.OpenDelay = t.PrintDelay = 1;
    // The sliders wait for the worker's point read, which this leaves time for; and a
    // window that is to close has had time to, when nothing happened for a few times this.
    t.CloseDelay = t.PointDelay = 20;
    return t;
}
