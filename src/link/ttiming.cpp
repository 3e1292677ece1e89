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
    return t;
}

TTiming TTiming::Instant()
{
    TTiming t = Fast();
    t.ReadAnswer = t.WriteAnswer = t.IdentifyAnswer = 50;
    t.TransferCloseDelay = t.InfoCloseDelay = 20;
    return t;
}
