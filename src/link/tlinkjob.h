#pragma once

#include "tlinkresult.h"
#include "ttiming.h"

#include <functional>
#include <optional>

class TSessionControl;
class TTransport;

// What a job's worker has at hand: the open transport, the cancel flag, the waits, and
// the ways back to the caller. Everything here is used on the worker thread only.
struct TLinkContext {
    TTransport *Transport = nullptr;
    const TSessionControl *Control = nullptr;
    TTiming Timing;
    std::function<void(int)> ProgressRange;
    std::function<void(int)> Progress;
    // Asks the caller whether to write into a radio of another model with the same
    // channel count; nothing when cancelled or unanswered in time.
    std::function<std::optional<bool>(const QString &radioCode)> AskModel;
    // A write that identifies its radio asks the caller, once the radio passed the model
    // check and before its first record, what to write into it: the image, or nothing to
    // end there (also when cancelled or unanswered in time). Unset: the job's own image.
    std::function<std::optional<QVector<TRecord>>(const TLinkResult &identity)> ImageFor;
    // Closes and opens the port again (the silent restart); false when it cannot.
    std::function<bool()> Reopen;
};

// One command sequence of the programming protocol, run once on a session's worker.
class TLinkJob
{
public:
    virtual ~TLinkJob() = default;
    virtual void Run(TLinkContext &context, TLinkResult &result) = 0;
};
