#pragma once

#include "tlinkjob.h"
#include "tsessioncontrol.h"
#include "ttransport.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVector>

#include <memory>
#include <optional>

// Runs one job on a worker thread of its own, which creates, uses and closes the
// transport. The signals are queued to the thread the session lives in; finished comes
// exactly once per Start. Destroying the session cancels the job and waits for the worker,
// which every wait of the job allows within a few milliseconds.
class TLinkSession : public QObject
{
    Q_OBJECT
public:
    TLinkSession(TTransportFactory factory, std::unique_ptr<TLinkJob> job, TTiming timing,
                 QObject *parent = nullptr);
    ~TLinkSession() override;

    // Once per session.
    void Start();
    void Cancel();
    // The answer to modelQuestion: true writes, false stops with ModelSameSize.
    void AnswerModelQuestion(bool write);
    // The answer to identified: the image to write into that radio, or nothing to end the
    // session there, without a record written (Cancelled).
    void AnswerIdentified(std::optional<QVector<TRecord>> image);
    bool IsRunning() const;
    // Waits for the worker; true when it has ended. For callers without an event loop.
    bool Wait(int ms);

signals:
    void progressRange(int maximum);
    void progress(int position);
    // The radio is another catalogued model with the current model's channel count.
    void modelQuestion(const QString &radioCode);
    // A write that identifies its radio: who it is (model, band, serial number, version),
    // once it passed the model check; no record leaves before AnswerIdentified.
    void identified(const TLinkResult &identity);
    void finished(const TLinkResult &result);

private:
    void Work();

    TTransportFactory m_factory;
    std::unique_ptr<TLinkJob> m_job;
    TTiming m_timing;
    TSessionControl m_control;
    QMutex m_imageMutex;
    std::optional<QVector<TRecord>> m_image; // the answer to identified
    std::unique_ptr<QThread> m_thread;
};
