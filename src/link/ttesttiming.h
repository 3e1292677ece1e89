#pragma once

// The waits of the test mode, in milliseconds. RealLine holds the pauses radios rely on and
// the delays of the test and alignment windows; Fast drops the pauses for tests against the
// unpaced virtual radio and keeps the answer deadline and the window delays, so that a silent
// radio is still found out the same way. Instant also shortens the deadline, the settling
// and the window delays: the unpaced radio's answer is on the line before the deadline
// starts, so only a radio that stays silent ever meets it.
struct TTestTiming {
    int EntryPause;   // port opened -> entry word
    int Answer;       // the most any awaited answer may take (the window's teOut)
    int ReleasePause; // start-up check: after every answer
    int Drain;        // the most a command waits to leave the port (50 ms, 100 times)
    int Settle;       // the most the worker waits for an answer nobody awaits
    int CloseWait;    // the most a destroyed session waits for its closing commands
    int CloseDelay;   // the test window: a failure or Close -> the window closes
    int OpenDelay;    // the test window: item opened -> the alignment window opens
    int PrintDelay;   // the test window: tuning data read -> the printout
    int PointDelay;   // the alignment window: point values read -> the sliders show them

    static TTestTiming RealLine();
    static TTestTiming Fast();
    static TTestTiming Instant();
};
