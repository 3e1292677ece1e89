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
    // The worker's point read has to fit in the point delay. A window that stays open for a
    // few times the close delay was not going to close.
    t.CloseDelay = t.PointDelay = 20;
    return t;
}
