#pragma once

// Runs the event loop until `done` holds or `ms` passed, for the screenshot tools, which run
// without a test's event loop; true when `done` held.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

inline bool Wait(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return done();
}
