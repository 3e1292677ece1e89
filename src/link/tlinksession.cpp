/*
 * Owns one job and runs it on a QThread created in Start. The worker builds the transport from the
 * factory, opens it after the open pause, fills a TLinkContext whose callbacks emit signals and
 * then block on m_control for the owner's answer, runs the job, closes the transport and emits
 * finished. Answers from the owner's thread arrive through m_control; the image for a write is
 * handed over under m_imageMutex. The destructor cancels and joins the worker.
 */
#include "tlinksession.h"

#include <utility>

TLinkSession::TLinkSession(TTransportFactory factory, std::unique_ptr<TLinkJob> job, TTiming timing,
                           QObject *parent)
    : QObject(parent), m_factory(std::move(factory)), m_job(std::move(job)), m_timing(timing)
{
    // Needed so TLinkResult can travel through the queued signals from the worker thread.
    qRegisterMetaType<TLinkResult>();
}

TLinkSession::~TLinkSession()
{
    Cancel();
    // Joined after Cancel so the worker never runs on a destroyed session.
    if (m_thread) m_thread->wait();
}

void TLinkSession::Start()
{
    // A second Start is ignored, which keeps finished to one emission.
    if (m_thread) return;
    // A QThread rather than a bare thread: the serial port needs the event dispatcher
    // a QThread brings along, even though the worker never runs an event loop.
    m_thread.reset(QThread::create([this] { Work(); }));
    m_thread->start();
}

void TLinkSession::Cancel()
{
    m_control.Cancel();
}

void TLinkSession::AnswerModelQuestion(bool write)
{
    m_control.Answer(write);
}

void TLinkSession::AnswerIdentified(std::optional<QVector<TRecord>> image)
{
    bool write = false;
    {
        QMutexLocker lock(&m_imageMutex);
        m_image = std::move(image);
        // Stored before Answer wakes the worker, so the worker finds the image once WaitAnswer
        // returns true.
        write = m_image.has_value();
    }
    m_control.Answer(write);
}

bool TLinkSession::IsRunning() const
{
    return m_thread && m_thread->isRunning();
}

bool TLinkSession::Wait(int ms)
{
    return !m_thread || m_thread->wait(QDeadlineTimer(ms));
}

void TLinkSession::Work()
{
    TLinkResult result;
    std::unique_ptr<TTransport> transport = m_factory();
    auto open = [&] {
        // Closing first lets Reopen reuse this lambda; on the first call the port is not open yet.
        transport->Close();
        if (!m_control.Sleep(m_timing.OpenPause)) return false;
        return transport->Open();
    };

    TLinkContext context;
    context.Transport = transport.get();
    context.Control = &m_control;
    context.Timing = m_timing;
    context.ProgressRange = [this](int max) { emit progressRange(max); };
    context.Progress = [this](int position) { emit progress(position); };
    context.AskModel = [this](const QString &code) {
        emit modelQuestion(code);
        return m_control.WaitAnswer(QDeadlineTimer(m_timing.QuestionWait));
    };
    context.ImageFor = [this](const TLinkResult &identity) -> std::optional<QVector<TRecord>> {
        emit identified(identity);
        const std::optional<bool> write =
            m_control.WaitAnswer(QDeadlineTimer(m_timing.QuestionWait));
        if (!write || !*write) return std::nullopt;
        QMutexLocker lock(&m_imageMutex);
        // Takes the image out, so a later request gets nothing unless answered anew.
        return std::exchange(m_image, std::nullopt);
    };
    context.Reopen = open;

    if (!open()) {
        // An open that failed because of a cancel reports Cancelled, yet the port's error is still
        // copied.
        result.Outcome = m_control.Cancelled() ? TLinkOutcome::Cancelled : TLinkOutcome::PortError;
        result.PortProblem = transport->OpenError();
        result.ErrorText = transport->ErrorText();
    } else {
        m_job->Run(context, result);
    }
    transport->Close();
    // Destroyed on the worker before finished, so the port is released by the time the owner sees
    // the signal.
    transport.reset();
    emit finished(result);
}
