#include "ttiming.h"

TTiming TTiming::RealLine()
{
    TTiming t;
    t.OpenPause = 50;
    t.StartPause = 100;
    t.ReadIdentifyPause = 200;
    t.WriteIdentifyPause = 20;
    t.ReadWorkerPause = 50;
    t.WriteWorkerPause = 20;
    t.IdentifyWorkerPause = 50;
    t.ReleasePause = 20;
    t.RestartPause = 500;
    t.ReadAnswer = 200;
    t.WriteAnswer = 500;
    t.IdentifyAnswer = 200;
    t.EndDrain = 5000;
    t.CancelDrain = 50;
    t.QuestionWait = 10 * 60 * 1000;
    t.VerifyPause = 100;
    t.TransferCloseDelay = 300;
    t.InfoCloseDelay = 100;

    t.Test.EntryPause = 500;
    t.Test.Answer = 800;
    t.Test.ReleasePause = 20;
    t.Test.Drain = 5000;
    t.Test.Settle = 100;
    t.Test.CloseWait = 1000;
    t.Test.CloseDelay = 300;
    t.Test.OpenDelay = 200;
    t.Test.PrintDelay = 300;
    t.Test.PointDelay = 300;
    return t;
}

TTiming TTiming::Fast()
{
    TTiming t = RealLine();
    t.OpenPause = t.StartPause = 0;
    t.ReadIdentifyPause = t.WriteIdentifyPause = 0;
    t.ReadWorkerPause = t.WriteWorkerPause = t.IdentifyWorkerPause = 0;
    t.ReleasePause = t.RestartPause = 0;
    t.VerifyPause = 0;
    t.Test.EntryPause = t.Test.ReleasePause = 0;
    return t;
}

TTiming TTiming::Instant()
{
    TTiming t = Fast();
    t.ReadAnswer = t.WriteAnswer = t.IdentifyAnswer = 50;
    t.TransferCloseDelay = t.InfoCloseDelay = 20;

    t.Test.Answer = 50;
    // The answer to a sent command is on the line at once or not at all.
    t.Test.Settle = 0;
    // The test window opens and prints what it has read already.
    t.Test.OpenDelay = t.Test.PrintDelay = 1;
    // The worker's point read has to fit in the point delay. A window that stays open for a
    // few times the close delay was not going to close.
    t.Test.CloseDelay = t.Test.PointDelay = 20;
    return t;
}
