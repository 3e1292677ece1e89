#pragma once

// The virtual radio's line, telling `note` every write: a radio that has left test mode
// takes no notice of what follows, so its own log cannot show it.
#include "passthroughtransport.h"
#include "tvirtualtransport.h"

#include <functional>
#include <memory>

class TRecordingTransport : public TPassThroughTransport
{
public:
    using TNote = std::function<void(const QByteArray &bytes)>;

    TRecordingTransport(std::shared_ptr<TVirtualRadio> radio, TNote note, bool paced);

    TIo Write(const QByteArray &bytes) override;

private:
    TNote m_note;
};
