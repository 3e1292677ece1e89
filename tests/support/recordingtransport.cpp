/*
 * Forwards every write to the virtual radio's transport after handing its bytes to the note
 * callback, so a test sees bytes the radio ignored.
 */
#include "recordingtransport.h"

TRecordingTransport::TRecordingTransport(std::shared_ptr<TVirtualRadio> radio, TNote note,
                                         bool paced)
    : TPassThroughTransport(std::make_unique<TVirtualTransport>(std::move(radio), paced)),
      m_note(std::move(note))
{
}

TIo TRecordingTransport::Write(const QByteArray &bytes)
{
    m_note(bytes);
    return TPassThroughTransport::Write(bytes);
}
