/*
 * Holds a mutex-guarded FIFO of requests between the user-interface thread and the worker. Push,
 * Close and Stop wake the worker, which blocks in Take until a request or an end arrives.
 */
#include "ttestqueue.h"

void TTestQueue::Push(const TTestRequest &request)
{
    QMutexLocker lock(&m_mutex);
    // Requests pushed after Close or Stop are dropped without notice.
    if (m_closing || m_stopped) return;
    m_requests.enqueue(request);
    m_wake.wakeAll();
}

void TTestQueue::Close()
{
    QMutexLocker lock(&m_mutex);
    m_closing = true;
    m_wake.wakeAll();
}

void TTestQueue::Stop()
{
    QMutexLocker lock(&m_mutex);
    m_stopped = true;
    m_requests.clear();
    m_wake.wakeAll();
}

bool TTestQueue::Closing() const
{
    QMutexLocker lock(&m_mutex);
    return m_closing || m_stopped;
}

std::optional<TTestRequest> TTestQueue::Take()
{
    QMutexLocker lock(&m_mutex);
    while (m_requests.isEmpty() && !m_closing && !m_stopped)
        m_wake.wait(&m_mutex);
    // Once stopped, nothing more is returned; once closing, the queue first empties.
    if (m_stopped || m_requests.isEmpty()) return std::nullopt;
    return m_requests.dequeue();
}
