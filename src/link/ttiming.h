#pragma once

// The waits of every session, in milliseconds, and how long a radio window that is done stays
// up. RealLine holds the pauses radios rely on and the windows' delays. Fast drops the pauses
// for tests against the unpaced virtual radio; it keeps the delays and the answer deadlines, so
// that a silent radio is still found out the same way. Instant also shortens the delays and
// the answer deadlines: the unpaced radio's answer is on the line before a deadline starts,
// so only a radio that stays silent ever meets one.
struct TTiming {
    int OpenPause;           // between closing and opening the port
    int StartPause;          // before the wake-up of a read or a write
    int ReadIdentifyPause;   // read: wake-up acknowledged -> identification request
    int WriteIdentifyPause;  // write: the same
    int ReadWorkerPause;     // read: identification -> first acknowledge
    int WriteWorkerPause;    // write: the same
    int IdentifyWorkerPause; // identification: wake-up acknowledged -> identification request
    int ReleasePause;        // read and identification: after every answer to the worker
    int RestartPause;        // before the silent restart after a first line error
    int ReadAnswer;          // answer deadlines: the read, the write and the identification
    int WriteAnswer;
    int IdentifyAnswer;
    int EndDrain;     // the most the end command waits for the transmit queue
    int CancelDrain;  // the same when a write is cancelled
    int QuestionWait; // the most a write waits for the answer to the model question
    // The read that verifies a write: its pause before the wake-up, in place of StartPause.
    // With the port's reopening (OpenPause) it starts 150 ms after the write's "E"; a radio
    // that needs longer to store what it took gets a longer pause here.
    int VerifyPause;
    int TransferCloseDelay; // the read and write dialogs: done -> the dialog closes
    int InfoCloseDelay;     // the identification dialog: the same

    // The test mode's own waits. Its session opens the port with OpenPause like the others;
    // the rest of its conversation has waits of its own.
    struct TTest {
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
    };
    TTest Test;

    static TTiming RealLine();
    static TTiming Fast();
    static TTiming Instant();
};
