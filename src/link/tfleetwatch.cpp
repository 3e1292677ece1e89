#include "tfleetwatch.h"

#include "tidentifyjob.h"
#include "tlinksession.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

struct TFleetWatch::TPort {
    QString Name;
    std::unique_ptr<TLinkSession> Poll; // the last poll's session, kept until the next
    bool Polling = false;
    bool Busy = false; // the engine has the port
    QTimer Next;
    QElapsedTimer Since;  // the last poll's start, or the end of the last write
    bool Holding = false; // the radio written last still answers
    QString Held;         // and has this serial number
    int Misses = 0;
    QString Shown; // the cause of the last Waiting report; none yet when null
};

TFleetWatch::TFleetWatch(TFleetEngine &engine,
                         std::function<TTransportFactory(const QString &)> transportFor,
                         const TTiming &timing, int pollMs, QObject *parent)
    : QObject(parent), m_engine(engine), m_transportFor(std::move(transportFor)), m_timing(timing),
      m_pollMs(pollMs)
{
    connect(&m_engine, &TFleetEngine::portChanged, this, &TFleetWatch::EngineChanged);
    connect(&m_engine, &TFleetEngine::finished, this, &TFleetWatch::CheckFinished);
}

TFleetWatch::~TFleetWatch() = default;

void TFleetWatch::Start(const QStringList &ports)
{
    for (const QString &name : ports) {
        if (Find(name)) continue;
        m_ports.push_back(std::make_unique<TPort>());
        TPort &port = *m_ports.back();
        port.Name = name;
        port.Next.setSingleShot(true);
        connect(&port.Next, &QTimer::timeout, this, [this, &port] { Poll(port); });
        Waiting(port, QString());
        Poll(port);
    }
}

void TFleetWatch::Stop()
{
    m_stopping = true;
    for (auto &port : m_ports) {
        port->Next.stop();
        if (port->Polling) port->Poll->Cancel();
    }
    m_engine.Stop();
    // The caller may be waiting for finished only once this returned.
    QMetaObject::invokeMethod(this, &TFleetWatch::CheckFinished, Qt::QueuedConnection);
}

TFleetWatch::TPort *TFleetWatch::Find(const QString &name)
{
    for (auto &port : m_ports)
        if (port->Name == name) return port.get();
    return nullptr;
}

void TFleetWatch::Poll(TPort &port)
{
    if (m_stopping || port.Busy || port.Polling) return;
    // The session that ended the last poll has returned from its handler long since.
    port.Poll = std::make_unique<TLinkSession>(m_transportFor(port.Name),
                                               std::make_unique<TIdentifyJob>(), m_timing);
    connect(port.Poll.get(), &TLinkSession::finished, this,
            [this, &port](const TLinkResult &r) { Polled(port, r); });
    port.Polling = true;
    port.Since.start();
    port.Poll->Start();
}

void TFleetWatch::Polled(TPort &port, const TLinkResult &r)
{
    port.Polling = false;
    if (m_stopping) return CheckFinished();
    const QString serial = r.Ok() ? r.SerialNumber : QString();
    if (r.Ok()) {
        port.Misses = 0;
        if (!port.Holding || serial != port.Held) {
            // A radio not written here before, or back after it was taken off.
            port.Holding = false;
            port.Busy = true;
            m_engine.AddPort(port.Name);
        }
    } else {
        const bool gone =
            r.Outcome == TLinkOutcome::PortError &&
            (r.PortProblem == TPortError::NotFound || r.PortProblem == TPortError::Vanished);
        if (gone || ++port.Misses >= MissesToForget) {
            port.Holding = false;
            port.Misses = 0;
        }
        if (!port.Holding) Waiting(port, gone ? QStringLiteral("no such port") : QString());
    }
    if (!port.Busy) Schedule(port);
    emit polled(port.Name, serial);
}

void TFleetWatch::EngineChanged(const TFleetReport &report)
{
    TPort *port = Find(report.Port);
    if (!port) return;
    if (report.State == TFleetState::Done || report.State == TFleetState::Failed) {
        // A radio that failed is held as well: it is written again only once it was taken
        // off and put back, never in a loop.
        port->Busy = false;
        port->Holding = report.Identity.Ok();
        port->Held = report.Identity.SerialNumber;
        port->Misses = 0;
        port->Shown = QString();
        port->Since.start();
        if (!m_stopping) Schedule(*port);
    }
    emit portChanged(report);
}

void TFleetWatch::Waiting(TPort &port, const QString &cause)
{
    if (!port.Shown.isNull() && port.Shown == cause) return;
    port.Shown = cause.isNull() ? QStringLiteral("") : cause;
    TFleetReport report;
    report.Port = port.Name;
    report.State = TFleetState::Waiting;
    report.Cause = cause;
    emit portChanged(report);
}

void TFleetWatch::Schedule(TPort &port)
{
    port.Next.start(int(std::max<qint64>(0, m_pollMs - port.Since.elapsed())));
}

void TFleetWatch::CheckFinished()
{
    if (!m_stopping || m_finished || m_engine.Running() > 0) return;
    if (std::any_of(m_ports.begin(), m_ports.end(), [](const auto &p) { return p->Polling; }))
        return;
    m_finished = true;
    emit finished();
}
