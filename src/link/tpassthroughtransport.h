#pragma once

// A transport that hands every call to the one behind it; a wrapper (a trace, a stop that
// ends the radio, a test's cable) overrides only what it changes, so what it leaves alone —
// the second Ctrl-C's SendNow above all — still reaches the port.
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
    bool SendNow(const QByteArray &bytes) override { return m_inner->SendNow(bytes); }

protected:
    TTransport &Inner() const { return *m_inner; }

private:
    std::unique_ptr<TTransport> m_inner;
};
