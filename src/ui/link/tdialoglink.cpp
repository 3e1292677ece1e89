/*
 * Runs a dialog's link attempts, one TLinkSession each, and forwards a session's reports only
 * while their attempt number is still current, so queued reports of a replaced or stopped session
 * reach no one. Transports and waits come from two function-local statics that tests may set: an
 * empty source falls back to TransportFor, and no timing falls back to TTiming::RealLine. Start
 * always stops the previous session first, and CanOpen, TransportFactory and Timing read the same
 * statics.
 */
#include "tdialoglink.h"

#include "porttransport.h"
#include "tlinksession.h"

#include <optional>

namespace
{

// Shared by every TDialogLink in the process; while it is empty, FactoryFor uses TransportFor.
TDialogLink::TTransportSource &Source()
{
    static TDialogLink::TTransportSource source;
    return source;
}

// Shared by every TDialogLink; while it holds nothing, sessions get the real line timing.
std::optional<TTiming> &TimingOverride()
{
    static std::optional<TTiming> timing;
    return timing;
}

TTransportFactory FactoryFor(const QString &port)
{
    // A test source, once set, decides the transport for every port; the factory is returned, not
    // called.
    return Source() ? Source()(port) : TransportFor(port);
}

} // namespace

TDialogLink::TDialogLink(QObject *parent) : QObject(parent) {}

TDialogLink::~TDialogLink()
{
    Stop();
}

void TDialogLink::Start(const QString &port, std::unique_ptr<TLinkJob> job)
{
    Stop();
    // Stop has already raised the number, so each Start gets a fresh one: the first Start makes it
    // 1 in Stop and 2 here.
    const int attempt = ++m_attempt;
    m_session = std::make_unique<TLinkSession>(FactoryFor(port), std::move(job),
                                               TimingOverride().value_or(TTiming::RealLine()));
    TLinkSession *s = m_session.get();
    // The session emits from its worker; `this` as the context queues every report to the
    // dialog's thread, where the attempt number is checked.
    connect(s, &TLinkSession::progressRange, this, [this, attempt](int m) {
        if (attempt == m_attempt) emit progressRange(m);
    });
    connect(s, &TLinkSession::progress, this, [this, attempt](int p) {
        if (attempt == m_attempt) emit progress(p);
    });
    connect(s, &TLinkSession::modelQuestion, this, [this, attempt](const QString &code) {
        if (attempt == m_attempt) emit modelQuestion(code);
    });
    connect(s, &TLinkSession::identified, this, [this, attempt](const TLinkResult &id) {
        if (attempt == m_attempt) emit identified(id);
    });
    connect(s, &TLinkSession::finished, this, [this, attempt](const TLinkResult &r) {
        if (attempt == m_attempt) emit finished(r);
    });
    // The session starts only after all its reports are connected, so none is lost.
    s->Start();
}

void TDialogLink::Stop()
{
    // Raising the number before the session goes makes any report of it still queued fail the
    // check in the lambdas.
    ++m_attempt;
    // The destructor cancels and waits; every wait of a job ends within milliseconds.
    m_session.reset();
}

bool TDialogLink::IsRunning() const
{
    return m_session && m_session->IsRunning();
}

void TDialogLink::AnswerModelQuestion(bool write)
{
    if (m_session) m_session->AnswerModelQuestion(write);
}

void TDialogLink::AnswerIdentified(std::optional<QVector<TRecord>> image)
{
    if (m_session) m_session->AnswerIdentified(std::move(image));
}

bool TDialogLink::CanOpen(const QString &port, TLinkResult *why)
{
    // The factory builds a fresh transport; a null one gives false and leaves `why` untouched.
    std::unique_ptr<TTransport> transport = FactoryFor(port)();
    const bool opened = transport && transport->Open();
    if (!opened && transport && why) {
        why->Outcome = TLinkOutcome::PortError;
        why->PortProblem = transport->OpenError();
        why->ErrorText = transport->ErrorText();
    }
    // Closed whether or not Open succeeded, so the check leaves the port free.
    if (transport) transport->Close();
    return opened;
}

void TDialogLink::SetTransportSource(TTransportSource source)
{
    Source() = std::move(source);
}

void TDialogLink::SetTiming(const TTiming &timing)
{
    TimingOverride() = timing;
}

void TDialogLink::ResetTiming()
{
    TimingOverride().reset();
}

TTransportFactory TDialogLink::TransportFactory(const QString &port)
{
    return FactoryFor(port);
}

TTiming TDialogLink::Timing()
{
    return TimingOverride().value_or(TTiming::RealLine());
}
