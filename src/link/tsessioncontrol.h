#pragma once

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <optional>

// What the user-interface thread can tell a session's worker while it runs: stop, or the
// answer to a question the worker is waiting on. Every wait of the worker goes through
// here, so a cancel ends any of them at once.
class TSessionControl
{
public:
    void Cancel();
    bool Cancelled() const { return m_cancelled.load(); }

    // False when cancelled before the deadline.
    bool SleepUntil(const QDeadlineTimer &deadline) const;
    bool Sleep(int ms) const { return SleepUntil(QDeadlineTimer(ms)); }

    void Answer(bool yes);
    // The answer, or nothing when cancelled or the deadline passed first. An answer is taken
    // once: a session that asks twice (the model, then what to write) waits for each.
    std::optional<bool> WaitAnswer(const QDeadlineTimer &deadline);

private:
    mutable QMutex m_mutex;
    mutable QWaitCondition m_wake;
    std::atomic<bool> m_cancelled{false};
    std::optional<bool> m_answer;
};
