#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>

class TSessionControl;

enum class TIo {
    Ok,
    Timeout,   // the deadline passed first
    LineError, // the port reported an error, the device went away or the peer hung up
    Cancelled,
};

// Why a port could not be opened, or that it went away while in use (a cable pulled out),
// for advice on what to do about it.
enum class TPortError { None, NotFound, Permission, Busy, Vanished, Other };

// Moves bytes between the program and a radio. A transport is created, used and destroyed
// in one thread (a serial port must stay in the thread that opened it); every wait ends
// at its deadline or when the session is cancelled.
class TTransport
{
public:
    virtual ~TTransport() = default;

    // False when the port cannot be opened; OpenError and ErrorText say why.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual TIo Write(const QByteArray &bytes) = 0;
    // Appends what arrives to `into`; Ok as soon as at least one byte came.
    virtual TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
                     const TSessionControl &control) = 0;
    // Empties both buffers.
    virtual void Flush() = 0;
    // Waits until everything written has left the port; false at the deadline.
    virtual bool Drain(const QDeadlineTimer &deadline, const TSessionControl &control) = 0;

    // Why Open failed, or Vanished after a line error when the device is gone.
    virtual TPortError OpenError() const = 0;
    // The port's own words about its last error.
    virtual QString ErrorText() const = 0;

    // From any thread while the transport is open: puts `bytes` on the line at once, past
    // whatever the owning thread is doing, and waits a moment at most for them to leave.
    // For a last word when the program must end at once; false where that cannot be done.
    virtual bool SendNow(const QByteArray &) { return false; }
};

// Sessions call this in their worker thread.
using TTransportFactory = std::function<std::unique_ptr<TTransport>()>;
