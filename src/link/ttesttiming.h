#pragma once

// The waits of the test mode, in milliseconds. RealLine holds the pauses radios rely on;
// Fast drops the pauses for tests against the unpaced virtual radio and keeps the answer
// deadline, so that a silent radio is still found out the same way.
struct TTestTiming {
    int EntryPause;   // port opened -> entry word
    int Answer;       // the most any awaited answer may take (the window's teOut)
    int ReleasePause; // start-up check: after every answer
    int Drain;        // the most a command waits to leave the port (50 ms, 100 times)
    int Settle;       // the most the worker waits for an answer nobody awaits
    int CloseWait;    // the most a destroyed session waits for its closing commands

    static TTestTiming RealLine();
    static TTestTiming Fast();
};
