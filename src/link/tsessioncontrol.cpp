/*
 * Cancel and Answer set their flag under the mutex and wake every waiter, so a waiter that has
 * just checked the flags cannot miss the wake-up.
 */
#include "tsessioncontrol.h"

void TSessionControl::Cancel()
{
    QMutexLocker lock(&m_mutex);
    m_cancelled = true;
    m_wake.wakeAll();
}

bool TSessionControl::SleepUntil(const QDeadlineTimer &deadline) const
{
    QMutexLocker lock(&m_mutex);
    while (!m_cancelled && !deadline.hasExpired())
        m_wake.wait(&m_mutex, deadline);
    return !m_cancelled;
}

void TSessionControl::Answer(bool yes)
{
    QMutexLocker lock(&m_mutex);
    m_answer = yes;
    m_wake.wakeAll();
}

std::optional<bool> TSessionControl::WaitAnswer(const QDeadlineTimer &deadline)
{
    QMutexLocker lock(&m_mutex);
    while (!m_cancelled && !m_answer && !deadline.hasExpired())
        m_wake.wait(&m_mutex, deadline);
    if (m_cancelled) return std::nullopt;
    // The answer is taken out and cleared, so the next WaitAnswer waits for a new Answer. A cancel
    // returns nothing even when an answer is pending.
    const std::optional<bool> answer = m_answer;
    m_answer.reset();
    return answer;
}
