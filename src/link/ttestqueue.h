#pragma once

#include "ttestrequest.h"

#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

#include <optional>

// The requests of the user-interface thread for the test-mode worker. After Close the worker
// still gets what was asked before, then nothing; Stop drops what is left and ends it at once.
class TTestQueue
{
public:
    void Push(const TTestRequest &request); // ignored once closing or stopped
    void Close();
    void Stop();
    bool Closing() const;

    // The next request; waits for one. Nothing once stopped, or closing with none left.
    std::optional<TTestRequest> Take();

private:
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QQueue<TTestRequest> m_requests;
    bool m_closing = false;
    bool m_stopped = false;
};
