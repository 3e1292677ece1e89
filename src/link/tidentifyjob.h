#pragma once

#include "tlinkjob.h"

class TLinkIo;

// The identification: wake-up, then identification, serial number and version, each
// followed by an acknowledge, and "E". The texts are filled only when all of it went
// through; a missing acknowledge ends it with AckRefused and empty texts.
class TIdentifyJob : public TLinkJob
{
public:
    void Run(TLinkContext &context, TLinkResult &result) override;

    // The bytes of an answer as text, every 0xFF byte left out.
    static QString AnswerText(const QByteArray &bytes);
    // What follows the identification answer here and in a write that identifies its radio:
    // acknowledge, serial number, acknowledge, version. Once all of it went through, the
    // model name and band (from RadioCode and BandIndex), the serial number and the version
    // go into `result`, and Identified is set.
    static bool SerialAndVersion(TLinkIo &io, TLinkResult &result, int deadline);
};
