#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl-C (SIGINT) and SIGTERM as a Qt signal on the event loop: the handler only writes the
// signal's number into a socket pair, whose other end a notifier reads. While the object
// lives; the handlers before it come back after. One at a time.
class TStopSignals : public QObject
{
    Q_OBJECT
public:
    explicit TStopSignals(QObject *parent = nullptr);
    ~TStopSignals() override;

    // Takes the signals that came meanwhile at once, without waiting for the event loop.
    void Read();

signals:
    void stopRequested(int signal);

private:
    QSocketNotifier *m_notifier = nullptr;
};
