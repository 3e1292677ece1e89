#pragma once

// Runs link sessions against an in-process virtual radio without pacing and looks at what
// crossed the wire.
#include "documentjson.h"
#include "radiofixture.h"
#include "tlinksession.h"
#include "tmaclist.h"
#include "tvirtualtransport.h"

#include <QtTest>

#include <functional>
#include <memory>

struct SessionRun {
    TLinkResult result;
    int finishedCount = 0;
    int questions = 0;
    int lastProgress = -1;
    int progressMax = -1;
};

// Starts the job, lets `during` act on the running session, and returns once it finished.
// `beforeStart` connects to the session first: a queued signal only reaches the connections
// made before it was sent.
// finishedCount tells whether it finished within 10 s, and how often it reported.
SessionRun RunSession(std::shared_ptr<TVirtualRadio> radio, std::unique_ptr<TLinkJob> job,
                      const std::function<void(TLinkSession &)> &during = {}, bool paced = false,
                      const std::function<void(TLinkSession &)> &beforeStart = {});
