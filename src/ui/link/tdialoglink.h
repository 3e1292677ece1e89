#pragma once

#include "tlinkjob.h"
#include "tlinkresult.h"
#include "ttiming.h"
#include "ttransport.h"

#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class TLinkSession;

// The link session of a radio dialog: one session per attempt (a Retry is a new one), only
// the current attempt's reports reach the dialog, and stopping it ends the worker before
// the dialog goes away.
class TDialogLink : public QObject
{
    Q_OBJECT
public:
    using TTransportSource = std::function<TTransportFactory(const QString &port)>;

    explicit TDialogLink(QObject *parent = nullptr);
    ~TDialogLink() override;

    // Ends the attempt that runs, if any, and starts a new one on `port`.
    void Start(const QString &port, std::unique_ptr<TLinkJob> job);
    // Cancels the attempt and waits for its worker; a cancelled write still sends "E".
    void Stop();
    bool IsRunning() const;
    void AnswerModelQuestion(bool write);
    // The answer to identified (see TLinkSession::AnswerIdentified).
    void AnswerIdentified(std::optional<QVector<TRecord>> image);

    // True when the port opens now; it is closed again at once. Otherwise `why`, when given,
    // says why.
    static bool CanOpen(const QString &port, TLinkResult *why = nullptr);

    // Tests put their own cable or quicker waits in; empty / nothing restores the real ones.
    static void SetTransportSource(TTransportSource source);
    static void SetTiming(const TTiming &timing);
    static void ResetTiming();
    // What a session of another kind (the test mode) uses, so that it follows the same
    // overrides: the transport for `port` and the waits.
    static TTransportFactory TransportFactory(const QString &port);
    static TTiming Timing();

signals:
    void progressRange(int maximum);
    void progress(int position);
    void modelQuestion(const QString &radioCode);
    void identified(const TLinkResult &identity);
    void finished(const TLinkResult &result);

private:
    std::unique_ptr<TLinkSession> m_session;
    // Reports of an attempt that was replaced or stopped may still be queued; they carry
    // their attempt's number and are dropped.
    int m_attempt = 0;
};
