#pragma once

// Runs the event loop until `done` holds or `ms` passed; true when `done` held. It looks
// about every millisecond, where QTRY_* look every 50 ms and QTest::qWaitFor every 10: a
// test that waits for many quick steps of a worker would spend its time in those steps.
// Objects deleted later go on the way, as in QTest::qWait. The screenshot tools, which run
// without a test's event loop, wait with it too.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <functional>

inline bool Wait(const std::function<bool()> &done, int ms = 10000)
{
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done()) return true;
        QThread::msleep(1);
    }
    return true;
}
