/*
 * Keeps one entry per port name in a hash guarded by a mutex: the shared radio, a shared "cable"
 * flag, the state file path and a notice told once. EntryFor builds an entry on the first Radio,
 * Transport or TakeStateNotice call for that name. It loads the state file when there is one, sets
 * a damaged file aside and otherwise starts a factory-new radio with a fleet serial number.
 * SetStateDir drops every entry, so later calls rebuild them from the new folder; radios already
 * held by transports stay with those transports.
 */
#include "tvirtualports.h"

#include "tmaclist.h"
#include "tradiofaults.h"
#include "tvirtualradio.h"
#include "tvirtualtransport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace
{

// The model code is looked up in MacList when an entry is built.
struct VirtualPort {
    const char *name;
    const char *modelCode;
};

const VirtualPort kPorts[] = {
    {"VIRTUAL-U480", "4680"},
    {"VIRTUAL-V174", "1740"},
};

// "VIRTUAL-U480:3" is the third radio of a virtual fleet: a radio of its own, with its own
// memory, state file and serial number, so that several radios can be written at once.
constexpr int kFleetSize = 8;

// The radio's number in its fleet, 0 for the plain port, -1 for no virtual port.
int FleetNumber(const QString &port, const VirtualPort &p)
{
    // "VIRTUAL-U480:3" has the base, a ':' right after it and one digit, giving 3;
    // "VIRTUAL-U480:9" and "VIRTUAL-U480:10" give -1.
    const QLatin1String base(p.name);
    if (port == base) return 0;
    if (!port.startsWith(base) || port.size() != base.size() + 2 ||
        port.at(base.size()) != QLatin1Char(':'))
        return -1;
    const int n = port.at(base.size() + 1).digitValue();
    return n >= 1 && n <= kFleetSize ? n : -1;
}

const VirtualPort *Find(const QString &port, int *number = nullptr)
{
    for (const VirtualPort &p : kPorts) {
        // The first port in the table that the name matches wins.
        const int n = FleetNumber(port, p);
        if (n < 0) continue;
        if (number) *number = n;
        return &p;
    }
    return nullptr;
}

// Renames a state that cannot be loaded out of the way; the new name, or empty.
QString SetAside(const QString &file)
{
    // For "x.json" the names tried are "x.json.corrupt", then "x.json.2.corrupt", up to
    // "x.json.99.corrupt"; when all are taken the result is empty.
    for (int n = 1; n < 100; ++n) {
        const QString aside = n == 1 ? file + QStringLiteral(".corrupt")
                                     : QStringLiteral("%1.%2.corrupt").arg(file).arg(n);
        if (QFileInfo::exists(aside)) continue;
        // A failed rename gives up at once rather than trying the next name.
        return QFile::rename(file, aside) ? aside : QString();
    }
    return QString();
}

// NQ_VIRTUAL_FAULTS="VIRTUAL-U480:2=hangup=20;VIRTUAL-U480:3=silent" gives single radios of
// a virtual fleet their faults, for trying what a failing radio does to the others.
TRadioFaults FaultsFor(const QString &port)
{
    const QString all = qEnvironmentVariable("NQ_VIRTUAL_FAULTS");
    for (const QString &item : all.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        // The name before the first '=' is trimmed and compared; the rest is the fault
        // description.
        if (eq < 0 || item.left(eq).trimmed() != port) continue;
        QString error;
        // The first item for the port that parses wins; an item that fails to parse is warned
        // about, and the search goes on.
        if (const auto faults = TRadioFaults::Parse(item.mid(eq + 1), error)) return *faults;
        qWarning("NQ_VIRTUAL_FAULTS: %s: %s", qPrintable(port), qPrintable(error));
    }
    return TRadioFaults();
}

} // namespace

TVirtualPorts &TVirtualPorts::Instance()
{
    // A function-local static, built on the first call, reading the environment once.
    static TVirtualPorts ports;
    return ports;
}

TVirtualPorts::TVirtualPorts()
    : m_stateDir(qEnvironmentVariable("NQ_VIRTUAL_STATE_DIR")),
      m_paced(qEnvironmentVariable("NQ_VIRTUAL_PACED") != QLatin1String("0"))
{
}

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
    // Entries of the old folder would save into the old files, so they are dropped.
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

bool TVirtualPorts::Paced() const
{
    QMutexLocker lock(&m_mutex);
    return m_paced;
}

QString TVirtualPorts::StateFile(const QString &port) const
{
    // No lock here: StateFileName takes the mutex, and EntryFor runs with it held.
    // "VIRTUAL-U480:3" gives "<folder>/VIRTUAL-U480:3.json".
    return m_stateDir.isEmpty() ? QString() : QDir(m_stateDir).filePath(port + ".json");
}

TVirtualPorts::Entry &TVirtualPorts::EntryFor(const QString &port)
{
    auto it = m_entries.find(port);
    if (it != m_entries.end()) return *it;
    int number = 0;
    // Every caller checks IsVirtual first, so Find matches a port and sets `number` (0 for the
    // plain port).
    const TMacType &model = *MacList().FindByCode(QLatin1String(Find(port, &number)->modelCode));
    std::optional<TVirtualRadio> radio;
    QString file = StateFile(port);
    QString error, notice;
    // A missing file is no error: the radio starts factory-new with no notice.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        radio = TVirtualRadio::LoadStateFile(file, error);
        // A state of another model is no state of this port.
        if (radio && radio->ModelCode != model.Code) {
            error = QStringLiteral("it holds an %1").arg(MacList().CodeToName(radio->ModelCode));
            radio.reset();
        }
    }
    bool lost = false;
    // Only a file that exists and failed to load, or held another model, is set aside.
    if (!radio && !error.isEmpty()) {
        const QString aside = SetAside(file);
        notice = aside.isEmpty()
                     ? QStringLiteral("the state in %1 cannot be loaded (%2) nor renamed; it is "
                                      "left as it is and the radio is not kept")
                           .arg(file, error)
                     : QStringLiteral("the state in %1 cannot be loaded (%2); it is kept as %3 "
                                      "and the radio starts factory-new")
                           .arg(file, error, aside);
        // When the rename failed, the file name is dropped, so the damaged file is never saved
        // over; StateSaveError marks that the memory is not kept.
        if (aside.isEmpty()) {
            file.clear();
            lost = true;
        }
    }
    if (!radio) {
        radio = TVirtualRadio::FactoryNew(model);
        // The factory's serial number ends in 01; a fleet's radios in 11 to 18.
        if (number > 0) {
            QByteArray &serial = radio->SerialNumber;
            // Fleet radio 3 gets its last two bytes replaced with "13".
            serial.replace(serial.size() - 2, 2, QByteArray::number(10 + number));
        }
    }
    // Faults are read from the environment each time an entry is built.
    radio->Faults = FaultsFor(port);
    if (lost) radio->StateSaveError = QStringLiteral("the state file is damaged");
    // The folder is made only when there is a file to save into.
    if (!file.isEmpty()) QDir().mkpath(m_stateDir);
    // The cable flag starts false: no transport has the port open.
    Entry e{std::make_shared<TVirtualRadio>(std::move(*radio)),
            std::make_shared<std::atomic<bool>>(false), file, notice};
    return *m_entries.insert(port, e);
}

std::shared_ptr<TVirtualRadio> TVirtualPorts::Radio(const QString &port)
{
    if (!IsVirtual(port)) return nullptr;
    QMutexLocker lock(&m_mutex);
    return EntryFor(port).radio;
}

std::unique_ptr<TTransport> TVirtualPorts::Transport(const QString &port)
{
    if (!IsVirtual(port)) return nullptr;
    QMutexLocker lock(&m_mutex);
    const Entry &e = EntryFor(port);
    // Each call makes a new transport, but all of them share the radio and the cable flag, so a
    // second Open fails while the first transport is open.
    return std::make_unique<TVirtualTransport>(e.radio, m_paced, e.stateFile, e.cable);
}

QString TVirtualPorts::StateFileName(const QString &port) const
{
    QMutexLocker lock(&m_mutex);
    return StateFile(port);
}

QString TVirtualPorts::TakeStateNotice(const QString &port)
{
    if (!IsVirtual(port)) return QString();
    QMutexLocker lock(&m_mutex);
    // The notice is returned and emptied, so a second call gives an empty string.
    return std::exchange(EntryFor(port).notice, QString());
}
