#pragma once

#include "tlinkjob.h"

#include <functional>

class TLinkIo;
class TMacType;

// The start of a read or a write: the wake-up and its acknowledge, the pause, the
// identification. Fills RadioCode and BandIndex; false, with the outcome set, when the radio
// did not answer so far.
bool WakeAndIdentify(TLinkIo &io, TLinkResult &result, int answerDeadline, int identifyPause);
// WakeAndIdentify, then the catalogue entry of the radio's code, or nothing: then the outcome
// is set (ModelUnknown when the radio answered with a code the catalogue lacks).
const TMacType *Handshake(TLinkIo &io, TLinkResult &result, int answerDeadline, int identifyPause);

// Flushes, waits the pause before the wake-up and runs `attempt`; then, after the first line error,
// once more after the restart pause on a reopened port. A port that cannot be reopened keeps the
// line error.
void RunWithRestart(TLinkContext &context, TLinkResult &result,
                    const std::function<void(TLinkResult &)> &attempt);
