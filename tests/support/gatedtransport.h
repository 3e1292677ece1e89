#pragma once

// A cable that holds one write command until the test lets go, so that something can happen
// while a radio is being written, whatever the speed of the machine.
#include "ttransport.h"

#include <QThread>

#include <atomic>
#include <memory>

struct TGate {
    std::atomic<bool> held{false}; // the command is being held
    std::atomic<bool> open{false};
};

// Holds the tenth write command until the gate opens.
class TGatedTransport : public TTransport
{
public:
    TGatedTransport(std::unique_ptr<TTransport> inner, std::shared_ptr<TGate> gate)
        : m_inner(std::move(inner)), m_gate(std::move(gate))
    {
    }
    bool Open() override { return m_inner->Open(); }
    void Close() override { m_inner->Close(); }
    TIo Write(const QByteArray &bytes) override
    {
        if (bytes.startsWith('W') && ++m_writes == 10) {
            m_gate->held = true;
            while (!m_gate->open)
                QThread::msleep(1);
        }
        return m_inner->Write(bytes);
    }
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
    std::shared_ptr<TGate> m_gate;
    int m_writes = 0;
};
