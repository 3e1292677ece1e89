#pragma once

#include "ttransport.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class TVirtualRadio;

// The virtual ports "VIRTUAL-U480" and "VIRTUAL-V174": one in-process virtual radio each,
// kept for the whole run so that a read after a write finds what was written. With a state
// folder (SetStateDir, or the environment variable NQ_VIRTUAL_STATE_DIR) each radio lives in
// "<folder>/<port name>.json" across runs; without one every run starts with factory-new
// radios. A state file that cannot be loaded is never overwritten: it is renamed to
// "<name>.corrupt" (TakeStateNotice says so) and the radio starts factory-new. The radios
// answer at the real line rate unless SetPaced(false) or NQ_VIRTUAL_PACED=0
// (a run of the command line that should not take the line time). "VIRTUAL-U480:1" to ":8"
// (and the same for the V174) are a virtual fleet: a radio each, with its own memory, state
// file and serial number; Names() leaves them out, IsVirtual() takes them.
class TVirtualPorts
{
public:
    static TVirtualPorts &Instance();

    static QStringList Names();
    static bool IsVirtual(const QString &port);

    void SetStateDir(const QString &dir);
    QString StateDir() const;
    void SetPaced(bool paced);
    bool Paced() const;

    // Nothing for a name that is not a virtual port.
    std::unique_ptr<TTransport> Transport(const QString &port);
    std::shared_ptr<TVirtualRadio> Radio(const QString &port);
    // The state file of the port, empty without a state folder.
    QString StateFileName(const QString &port) const;
    // What happened to the port's state file when the radio was loaded, once; empty when
    // nothing needs telling.
    QString TakeStateNotice(const QString &port);

private:
    TVirtualPorts();
    struct Entry {
        std::shared_ptr<TVirtualRadio> radio;
        std::shared_ptr<std::atomic<bool>> cable;
        QString stateFile;
        QString notice;
    };
    Entry &EntryFor(const QString &port); // with m_mutex held
    QString StateFile(const QString &port) const;

    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    QString m_stateDir;
    bool m_paced = true;
};
