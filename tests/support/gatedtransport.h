#pragma once

// A cable that holds one write command until the test lets go, so that something can happen
// while a radio is being written, whatever the speed of the machine.
#include "passthroughtransport.h"

#include <QThread>

#include <atomic>
#include <memory>

struct TGate {
    std::atomic<bool> held{false}; // the command is being held
    std::atomic<bool> open{false};
};

// Holds the tenth write command until the gate opens.
class TGatedTransport : public TPassThroughTransport
{
public:
    TGatedTransport(std::unique_ptr<TTransport> inner, std::shared_ptr<TGate> gate)
        : TPassThroughTransport(std::move(inner)), m_gate(std::move(gate))
    {
    }
    TIo Write(const QByteArray &bytes) override
    {
        if (bytes.startsWith('W') && ++m_writes == 10) {
            m_gate->held = true;
            while (!m_gate->open)
                QThread::msleep(1);
        }
        return TPassThroughTransport::Write(bytes);
    }

private:
    std::shared_ptr<TGate> m_gate;
    int m_writes = 0;
};
