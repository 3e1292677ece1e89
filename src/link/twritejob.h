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

// The write: wake-up, identification, the model check, one acknowledge, the write
// sequence of the model and "E". The first line error restarts it once, silently. A write
// that stops once the sequence has begun still ends with "E".
class TWriteJob : public TLinkJob
{
public:
    // `image` holds every record of `model` (MemoryMap::Encode).
    TWriteJob(const TMacType &model, QVector<TRecord> image, TModelPolicy policy);
    void Run(TLinkContext &context, TLinkResult &result) override;

private:
    void Attempt(TLinkIo &io, TLinkContext &context, TLinkResult &result);
    bool ModelAccepted(TLinkContext &context, TLinkResult &result);

    const TMacType &m_model;
    QVector<TRecord> m_image;
    TModelPolicy m_policy;
    std::optional<bool> m_forced; // the answer, kept for the silent restart
    bool m_begun = false;         // the attempt got past the model check
};
