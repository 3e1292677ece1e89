#pragma once

#include <QString>
#include <QStringList>

// What the system tells about a serial port without opening it: opening a port to see
// whether it works would take it from whoever uses it, and would toggle the modem lines of a
// radio cable.
struct TPortStatus {
    bool Exists = false;
    bool NoPermission = false; // this user may not read and write the device
    bool Busy = false;         // another program holds it
    QString Holder;            // "nqprg-cli (process 4242)" when the system tells who
};

// Where serial-port lock files ("LCK..ttyUSB0") are kept, most common first; every folder
// the serial port looks in is among them.
QStringList DefaultLockDirs();

// Before `devicePath` is opened: removes its lock files whose process has ended and returns
// the number of a live process that holds one, or 0. A lock whose process is alive is never
// removed, whatever its age or form; one that names no process is left as it is.
qint64 ClearDeadLocks(const QString &devicePath, const QStringList &lockDirs = DefaultLockDirs());

TPortStatus PortStatus(const QString &devicePath, const QStringList &lockDirs = DefaultLockDirs());

// The process that holds `devicePath`, found by its lock file or, for this user's own
// processes, by its open files; "name (process N)", or empty when none is seen. A lock file
// left behind by a process that has ended does not count.
QString PortHolder(const QString &devicePath, const QStringList &lockDirs = DefaultLockDirs());

// The link in `byIdDir` that points at `devicePath` (the name that stays the same whichever
// socket the cable is plugged into), or empty.
QString StableName(const QString &devicePath,
                   const QString &byIdDir = QStringLiteral("/dev/serial/by-id"));

// "/dev/ttyUSB0" for "ttyUSB0"; a path stays as it is.
QString DevicePath(const QString &port);
