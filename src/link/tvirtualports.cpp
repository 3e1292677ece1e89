/*
 * Keeps one process-wide set of simulated radio ports, named in a fixed table where each port has
 * a model code. A port's shared virtual radio and shared cable flag are made on first request and
 * cached in m_entries under the mutex. The radio is loaded from the port's JSON state file when
 * one exists for the same model; otherwise a factory-new radio is made. Every transport of a port
 * gets the same radio and flag. SetStateDir empties the cache, so the next request loads again
 * from the new directory.
 */
#include "tvirtualports.h"

#include "tmaclist.h"
#include "tvirtualradio.h"
#include "tvirtualtransport.h"

#include <QDir>
#include <QFileInfo>

namespace
{

struct VirtualPort {
    const char *name;
    const char *modelCode;
};

const VirtualPort kPorts[] = {
    {"VIRTUAL-U480", "4680"},
    {"VIRTUAL-V174", "1740"},
};

const VirtualPort *Find(const QString &port)
{
    for (const VirtualPort &p : kPorts)
        if (port == QLatin1String(p.name)) return &p;
    return nullptr;
}

} // namespace

TVirtualPorts &TVirtualPorts::Instance()
{
    // A function-local static is built once, on the first call, and C++ makes that first build
    // thread-safe.
    static TVirtualPorts ports;
    return ports;
}

// An empty directory means no state files are read or made.
TVirtualPorts::TVirtualPorts() : m_stateDir(qEnvironmentVariable("NQ_VIRTUAL_STATE_DIR")) {}

QStringList TVirtualPorts::Names()
{
    QStringList names;
    for (const VirtualPort &p : kPorts)
        names << QLatin1String(p.name);
    return names;
}

bool TVirtualPorts::IsVirtual(const QString &port)
{
    return Find(port) != nullptr;
}

void TVirtualPorts::SetStateDir(const QString &dir)
{
    QMutexLocker lock(&m_mutex);
    m_stateDir = dir;
    // Radios already handed out stay alive for their holders through the shared pointer. Only
    // later requests see the new directory.
    m_entries.clear();
}

QString TVirtualPorts::StateDir() const
{
    QMutexLocker lock(&m_mutex);
    return m_stateDir;
}

void TVirtualPorts::SetPaced(bool paced)
{
    QMutexLocker lock(&m_mutex);
    m_paced = paced;
}

QString TVirtualPorts::StateFile(const QString &port) const
{
    // For example, the directory "/tmp/s" and the port P give "/tmp/s/P.json".
    return m_stateDir.isEmpty() ? QString() : QDir(m_stateDir).filePath(port + ".json");
}

TVirtualPorts::Entry &TVirtualPorts::EntryFor(const QString &port)
{
    // Radio and Transport call this with m_mutex already held.
    auto it = m_entries.find(port);
    if (it != m_entries.end()) return *it;
    const TMacType &model = *MacList().FindByCode(QLatin1String(Find(port)->modelCode));
    std::optional<TVirtualRadio> radio;
    const QString file = StateFile(port);
    QString error;
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        radio = TVirtualRadio::LoadStateFile(file, error);
        // A state of another model is no state of this port.
        if (radio && radio->ModelCode != model.Code) radio.reset();
    }
    // A new radio is made when there is no state directory, no file, a file that did not load, or
    // a file of another model.
    if (!radio) radio = TVirtualRadio::FactoryNew(model);
    if (!file.isEmpty()) QDir().mkpath(m_stateDir);
    // The cable flag starts false, and this one instance is shared by every transport of the port.
    Entry e{std::make_shared<TVirtualRadio>(std::move(*radio)),
            std::make_shared<std::atomic<bool>>(false)};
    return *m_entries.insert(port, e);
}

std::shared_ptr<TVirtualRadio> TVirtualPorts::Radio(const QString &port)
{
    // Names outside the table return here, before the lookup, which needs the port in the table.
    if (!IsVirtual(port)) return nullptr;
    QMutexLocker lock(&m_mutex);
    return EntryFor(port).radio;
}

std::unique_ptr<TTransport> TVirtualPorts::Transport(const QString &port)
{
    if (!IsVirtual(port)) return nullptr;
    QMutexLocker lock(&m_mutex);
    const Entry &e = EntryFor(port);
    // The pacing is read when the transport is made, so a later SetPaced affects only transports
    // made after it.
    return std::make_unique<TVirtualTransport>(e.radio, m_paced, StateFile(port), e.cable);
}
