#pragma once

// The waits of a session, in milliseconds, and how long a radio dialog that is done stays up.
// RealLine holds the pauses radios rely on and the dialogs' delays. Fast drops the pauses for
// tests against the unpaced virtual radio; it keeps the delays and the answer deadlines, so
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

    static TTiming RealLine();
    static TTiming Fast();
    static TTiming Instant();
};
