#pragma once

#include "stopsignals.h"
#include "ttransport.h"

#include <QObject>
#include <QTextStream>

#include <optional>

// What a radio command does on Ctrl-C (SIGINT) or SIGTERM while it lives (one at a time).
// The first signal ends the command properly: stopRequested goes to whoever runs a session,
// which cancels it, and every line the command opened through Lines gets the end command
// when it closes, unless it had it already. A second signal ends the process at once: the
// end command goes straight onto every line still open that needs it, and the process exits
// with 128 + the first signal's number. Once a stop came, later signals are ignored after
// the command's end: the process is on its way out with the first one's code.
class TCommandStop : public QObject
{
    Q_OBJECT
public:
    explicit TCommandStop(QTextStream &err, QObject *parent = nullptr);
    ~TCommandStop() override;

    // The one that lives, or nothing.
    static TCommandStop *Current();

    // Whether a stop came; signals still on their way are taken first.
    bool Requested();
    // The command's exit code: `code`, or after a stop 128 + the signal's number, with a
    // closing line on what the radios were told.
    int Finish(int code);

    // The transports of `factory`, as lines a stop ends.
    static TTransportFactory Lines(TTransportFactory factory);

signals:
    void stopRequested();

private:
    void Stop(int signal);

    std::optional<TStopSignals> m_signals;
    QTextStream &m_err;
    int m_signal = 0;
};
