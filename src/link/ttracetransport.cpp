/*
 * Logs the traffic of a wrapped transport into a text log that several transports can share.
 * TTraceLog holds the lines behind a mutex and stamps each one with the milliseconds since the log
 * was made. TTraceTransport passes every call on to the inner transport and adds a line for each
 * event. It writes sent bytes at once, but gathers received bytes in m_received until EndFrame
 * writes them as one line. Write, Flush, Close, the destructor, a line error and a cancel all call
 * EndFrame. m_lastActivity lets Write report each quiet gap of 2 ms or more. TracedTransports
 * wraps a factory so that every transport it makes is traced.
 */
#include "ttracetransport.h"

#include "nqversion.h"

#include <QDateTime>
#include <QMutexLocker>

namespace
{

// Below this the gap is the machine's own delay, not a pause.
constexpr qint64 kPauseMs = 2;

} // namespace

TTraceLog::TTraceLog()
{
    // The clock starts at construction, so every time in the log counts from when the log was
    // made.
    m_clock.start();
    m_lines << QStringLiteral("# NQ-PRG %1 line trace, begun %2")
                   .arg(QStringLiteral(NQ_VERSION),
                        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
            << QStringLiteral("#     ms  port  event (> sent, < received; bytes in hex, then "
                              "as text)");
}

void TTraceLog::Add(const QString &port, const QString &what, qint64 at)
{
    QMutexLocker lock(&m_mutex);
    // A negative `at` means now. The width of 8 right-aligns the time, so 1234 becomes "    1234"
    // and the columns line up.
    m_lines << QStringLiteral("%1  %2  %3").arg(at < 0 ? m_clock.elapsed() : at, 8).arg(port, what);
}

QByteArray TTraceLog::Text() const
{
    QMutexLocker lock(&m_mutex);
    // The join ends the last line with a newline too. The mutex is needed because Add may run in
    // other threads at the same moment.
    return (m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

TTraceTransport::TTraceTransport(std::unique_ptr<TTransport> inner, TTraceLog &log,
                                 const QString &port)
    : TPassThroughTransport(std::move(inner)), m_log(log), m_port(port)
{
}

TTraceTransport::~TTraceTransport()
{
    // A frame still being gathered when the transport is destroyed without Close is written here.
    EndFrame();
}

QString TTraceTransport::Frame(const QByteArray &bytes)
{
    QString text;
    // Only bytes 0x20 to 0x7E show as themselves. All others, including bytes that are negative as
    // char, become '.'. For example, "PR" followed by 0x06 gives "50 52 06  |PR.|".
    for (const char c : bytes)
        text += c >= 0x20 && c < 0x7F ? QLatin1Char(c) : QLatin1Char('.');
    return QString::fromLatin1(bytes.toHex(' ').toUpper()) + QStringLiteral("  |") + text +
           QLatin1Char('|');
}

void TTraceTransport::Event(const QString &what)
{
    m_log.Add(m_port, what);
    // Every logged event counts as activity, so the next pause is measured from it.
    m_lastActivity = m_log.Elapsed();
}

void TTraceTransport::EndFrame()
{
    // Nothing gathered means no line, so calling this several times in a row adds nothing.
    if (m_received.isEmpty()) return;
    // The line carries the time the frame's first byte came.
    m_log.Add(m_port, QStringLiteral("< ") + Frame(m_received), m_receivedAt);
    m_received.clear();
}

bool TTraceTransport::Open()
{
    const bool ok = Inner().Open();
    // Close logs "close" only after an open that succeeded.
    m_open = ok;
    Event(ok ? QStringLiteral("open")
             : QStringLiteral("open failed: %1").arg(Inner().ErrorText()));
    return ok;
}

void TTraceTransport::Close()
{
    EndFrame();
    Inner().Close();
    if (m_open) Event(QStringLiteral("close"));
    m_open = false;
}

TIo TTraceTransport::Write(const QByteArray &bytes)
{
    EndFrame();
    // The quiet time runs from the last byte received, write or event. For example, last activity
    // at 100 ms and now at 105 ms gives "pause 5 ms"; gaps of 0 or 1 ms are not logged.
    const qint64 quiet = m_log.Elapsed() - m_lastActivity;
    if (quiet >= kPauseMs) m_log.Add(m_port, QStringLiteral("pause %1 ms").arg(quiet));
    // The line goes in before the inner write, so a failure line always follows the bytes it
    // concerns.
    m_log.Add(m_port, QStringLiteral("> ") + Frame(bytes));
    const TIo io = Inner().Write(bytes);
    if (io != TIo::Ok) Event(QStringLiteral("write failed: %1").arg(Inner().ErrorText()));
    // The stamp is taken after the inner write returns, so the next pause counts from the end of
    // this write.
    m_lastActivity = m_log.Elapsed();
    return io;
}

TIo TTraceTransport::Read(QByteArray &into, const QDeadlineTimer &deadline,
                          const TSessionControl &control)
{
    // The inner transport appends, so only the part after `before` came from this read.
    const qsizetype before = into.size();
    const TIo io = Inner().Read(into, deadline, control);
    if (into.size() > before) {
        // The time is taken only when a frame starts, so an answer that comes over several reads
        // carries the time of its first byte.
        if (m_received.isEmpty()) m_receivedAt = m_log.Elapsed();
        m_received += into.mid(before);
        m_lastActivity = m_log.Elapsed();
    }
    switch (io) {
    case TIo::Ok:
        break;
    case TIo::Timeout:
        // A wait that ends after an answer only makes sure no more comes.
        if (m_received.isEmpty()) Event(QStringLiteral("no answer before the deadline"));
        break;
    case TIo::LineError:
        // The gathered bytes are written before the error line, so the log keeps the order in
        // which things happened.
        EndFrame();
        Event(QStringLiteral("line error: %1").arg(Inner().ErrorText()));
        break;
    case TIo::Cancelled:
        EndFrame();
        Event(QStringLiteral("cancelled"));
        break;
    }
    return io;
}

void TTraceTransport::Flush()
{
    EndFrame();
    Inner().Flush();
    Event(QStringLiteral("flush"));
}

bool TTraceTransport::Drain(const QDeadlineTimer &deadline, const TSessionControl &control)
{
    const bool ok = Inner().Drain(deadline, control);
    // Only a failed drain is logged.
    if (!ok) Event(QStringLiteral("the bytes sent did not leave the port before the deadline"));
    return ok;
}

TTransportFactory TracedTransports(TTransportFactory inner, TTraceLog &log, const QString &port)
{
    // The log is captured by reference, so it must outlive the factory and every transport it
    // makes. The port name is copied, and the inner factory is called once for each new transport.
    return [inner = std::move(inner), &log, port]() -> std::unique_ptr<TTransport> {
        return std::make_unique<TTraceTransport>(inner(), log, port);
    };
}
