#pragma once

#include "tfleetengine.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// A production line over the fleet engine: every port is polled with an identification (the
// wake-up) until a radio answers there; that radio is handed to the engine to be written and
// verified. Afterwards the port keeps being polled and holds that radio's serial number: the
// same radio is not written again while it answers, another serial number is a new radio, and
// a radio that misses two polls in a row, or a port that is gone (a cable pulled), frees the
// port for the next one. Never polls a port while a session runs there.
class TFleetWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultPollMs = 2000;
    // Polls without an answer after which the radio a port held counts as taken off.
    static constexpr int MissesToForget = 2;

    // The engine outlives the watch; `timing` is that of the polls; a port is polled at most
    // every `pollMs`.
    TFleetWatch(TFleetEngine &engine,
                std::function<TTransportFactory(const QString &port)> transportFor,
                const TTiming &timing, int pollMs = DefaultPollMs, QObject *parent = nullptr);
    ~TFleetWatch() override;

    void Start(const QStringList &ports);
    // No more polls; radios being written finish (see TFleetEngine::Stop); finished follows
    // once nothing runs any more.
    void Stop();

signals:
    // The engine's reports, and Waiting (with the reason in Cause when there is one worth
    // telling, such as a missing port) when a port is free for the next radio.
    void portChanged(const TFleetReport &report);
    // A poll ended: the serial number that answered, empty when none did.
    void polled(const QString &port, const QString &serial);
    void finished();

private:
    struct TPort;

    TPort *Find(const QString &port);
    void Poll(TPort &port);
    void Polled(TPort &port, const TLinkResult &r);
    void EngineChanged(const TFleetReport &report);
    void Waiting(TPort &port, const QString &cause);
    void Schedule(TPort &port);
    void CheckFinished();

    TFleetEngine &m_engine;
    std::function<TTransportFactory(const QString &)> m_transportFor;
    TTiming m_timing;
    int m_pollMs;
    std::vector<std::unique_ptr<TPort>> m_ports;
    bool m_stopping = false;
    bool m_finished = false;
};
