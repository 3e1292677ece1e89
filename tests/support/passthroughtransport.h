#pragma once

// A cable a test can tamper with: every call goes through to the transport behind it, and a
// test's own cable changes only what it needs (most often Write).
#include "ttransport.h"

#include <memory>

class TPassThroughTransport : public TTransport
{
public:
    explicit TPassThroughTransport(std::unique_ptr<TTransport> inner) : m_inner(std::move(inner)) {}
    bool Open() override { return m_inner->Open(); }
    void Close() override { m_inner->Close(); }
    TIo Write(const QByteArray &bytes) override { return m_inner->Write(bytes); }
    TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
             const TSessionControl &control) override
    {
        return m_inner->Read(into, deadline, control);
    }
    void Flush() override { m_inner->Flush(); }
    bool Drain(const QDeadlineTimer &deadline, const TSessionControl &control) override
    {
        return m_inner->Drain(deadline, control);
    }
    TPortError OpenError() const override { return m_inner->OpenError(); }
    QString ErrorText() const override { return m_inner->ErrorText(); }

private:
    std::unique_ptr<TTransport> m_inner;
};
