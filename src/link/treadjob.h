#pragma once

#include "tlinkjob.h"

class TLinkIo;
class TMacType;

// The read: wake-up, identification, then the memory block by block with an acknowledge
// between blocks and "E" at the end. The first line error restarts it once, silently.
// The image is handed back raw; ApplyReadImage turns it into a document.
class TReadJob : public TLinkJob
{
public:
    enum class TPurpose {
        Read,
        // Reads back what a write has just sent: starts after VerifyPause instead of
        // StartPause, and ends with "E" when it stops part way, as the write does.
        Verify,
    };

    explicit TReadJob(TPurpose purpose = TPurpose::Read) : m_purpose(purpose) {}
    void Run(TLinkContext &context, TLinkResult &result) override;

private:
    void Attempt(TLinkIo &io, TLinkContext &context, TLinkResult &result);
    bool ReadBlocks(TLinkIo &io, TLinkContext &context, const TMacType &model, TLinkResult &result);

    TPurpose m_purpose;
    bool m_begun = false; // the attempt got past the identification
};
