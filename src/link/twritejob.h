#pragma once

#include "record.h"
#include "tlinkjob.h"

#include <QVector>

#include <optional>

class TLinkIo;
class TMacType;

// What a write does when the radio is another catalogued model with the same channel
// count: ask the caller (modelQuestion), refuse, or write anyway.
enum class TModelPolicy { Ask, Refuse, Force };

// How much a write learns of its radio before the first record: the model code of the
// identification (ModelOnly), or, for a caller that names the radio in a record, its serial
// number and version as well (Full), in the same session: one wake-up per radio.
enum class TWriteIdentity { ModelOnly, Full };

// The write: wake-up, identification, the model check, one acknowledge, the write sequence
// of the model and "E". With TWriteIdentity::Full the identification goes on as the
// identification alone does (acknowledge, "NRK", acknowledge, "P"), the model is checked,
// and the caller, told who the radio is (context.ImageFor), says what to write into it before
// the acknowledge that leads the records; a caller that declines gets "E" and no record.
// The first line error restarts it once, silently (the caller is not asked again). A write
// that stops once the sequence has begun still ends with "E".
class TWriteJob : public TLinkJob
{
public:
    // `image` holds every record of `model` (MemoryMap::Encode); with Full, the caller's
    // answer takes its place.
    TWriteJob(const TMacType &model, QVector<TRecord> image, TModelPolicy policy,
              TWriteIdentity identity = TWriteIdentity::ModelOnly);
    void Run(TLinkContext &context, TLinkResult &result) override;

private:
    void Attempt(TLinkIo &io, TLinkContext &context, TLinkResult &result);
    bool Identify(TLinkIo &io, TLinkContext &context, TLinkResult &result);
    bool ModelAccepted(TLinkContext &context, TLinkResult &result);
    bool ImageChosen(TLinkIo &io, TLinkContext &context, TLinkResult &result);

    const TMacType &m_model;
    QVector<TRecord> m_image;
    TModelPolicy m_policy;
    TWriteIdentity m_identity;
    std::optional<bool> m_forced; // the answer, kept for the silent restart
    bool m_chosen = false;        // the caller gave the image (Full), kept for the restart
    bool m_begun = false;         // the attempt got past the model check
};
