#pragma once

// The virtual radio's line, telling `note` every write: a radio that has left test mode
// takes no notice of what follows, so its own log cannot show it.
#include "tvirtualtransport.h"

#include <functional>
#include <memory>

class TRecordingTransport : public TTransport
{
public:
    using TNote = std::function<void(const QByteArray &bytes)>;

    TRecordingTransport(std::shared_ptr<TVirtualRadio> radio, TNote note, bool paced);

    bool Open() override;
    void Close() override;
    TIo Write(const QByteArray &bytes) override;
    TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
             const TSessionControl &control) override;
    void Flush() override;
    bool Drain(const QDeadlineTimer &deadline, const TSessionControl &control) override;
    TPortError OpenError() const override;
    QString ErrorText() const override;

private:
    TVirtualTransport m_inner;
    TNote m_note;
};
