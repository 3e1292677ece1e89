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

    TRecordingTransport(std::shared_ptr<TVirtualRadio> radio, TNote note, bool paced)
        : m_inner(std::move(radio), paced), m_note(std::move(note))
    {
    }
    bool Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    TIo Write(const QByteArray &bytes) override
    {
        m_note(bytes);
        return m_inner.Write(bytes);
    }
    TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
             const TSessionControl &control) override
    {
        return m_inner.Read(into, deadline, control);
    }
    void Flush() override { m_inner.Flush(); }
    bool Drain(const QDeadlineTimer &deadline, const TSessionControl &control) override
    {
        return m_inner.Drain(deadline, control);
    }
    TPortError OpenError() const override { return m_inner.OpenError(); }
    QString ErrorText() const override { return m_inner.ErrorText(); }

private:
    TVirtualTransport m_inner;
    TNote m_note;
};
