#pragma once

#include "tpassthroughtransport.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>

// What went over the line, for support: one line per frame each way in hex (and as text where
// printable), with the milliseconds since the log began, the quiet time before each frame the
// program sent (the pauses the radio relies on), and the port's opening, flushes, time-outs
// and errors. Transports of several ports may write to one log from their threads.
class TTraceLog
{
public:
    TTraceLog();

    // `at` is the time of the event in ms since the log began; -1 for now.
    void Add(const QString &port, const QString &what, qint64 at = -1);
    // The log so far, a header line first.
    QByteArray Text() const;

    qint64 Elapsed() const { return m_clock.elapsed(); }

private:
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QStringList m_lines;
};

// A transport that logs what passes through another. Bytes that arrive are gathered into one
// frame until the program sends again, flushes or closes, so that every answer is one line.
class TTraceTransport : public TPassThroughTransport
{
public:
    TTraceTransport(std::unique_ptr<TTransport> inner, TTraceLog &log, const QString &port);
    ~TTraceTransport() override;

    bool Open() override;
    void Close() override;
    TIo Write(const QByteArray &bytes) override;
    TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
             const TSessionControl &control) override;
    void Flush() override;
    bool Drain(const QDeadlineTimer &deadline, const TSessionControl &control) override;

    // "50 52 4F  |PRO|"
    static QString Frame(const QByteArray &bytes);

private:
    void EndFrame();
    void Event(const QString &what);

    TTraceLog &m_log;
    QString m_port;
    QByteArray m_received;
    qint64 m_receivedAt = 0;
    qint64 m_lastActivity = 0;
    bool m_open = false;
};

// The factory's transports, each logged into `log` under the port's name.
TTransportFactory TracedTransports(TTransportFactory inner, TTraceLog &log, const QString &port);
