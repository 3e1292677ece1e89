#include "recordingtransport.h"

TRecordingTransport::TRecordingTransport(std::shared_ptr<TVirtualRadio> radio, TNote note,
                                         bool paced)
    : m_inner(std::move(radio), paced), m_note(std::move(note))
{
}

bool TRecordingTransport::Open()
{
    return m_inner.Open();
}

void TRecordingTransport::Close()
{
    m_inner.Close();
}

TIo TRecordingTransport::Write(const QByteArray &bytes)
{
    m_note(bytes);
    return m_inner.Write(bytes);
}

TIo TRecordingTransport::Read(QByteArray &into, const QDeadlineTimer &deadline,
                              const TSessionControl &control)
{
    return m_inner.Read(into, deadline, control);
}

void TRecordingTransport::Flush()
{
    m_inner.Flush();
}

bool TRecordingTransport::Drain(const QDeadlineTimer &deadline, const TSessionControl &control)
{
    return m_inner.Drain(deadline, control);
}

TPortError TRecordingTransport::OpenError() const
{
    return m_inner.OpenError();
}

QString TRecordingTransport::ErrorText() const
{
    return m_inner.ErrorText();
}
