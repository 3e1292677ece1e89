#include "tserialtransport.h"

#include "portstatus.h"
#include "tsessioncontrol.h"

#include <QFileInfo>

#include <QSerialPort>

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace
{

// The longest a wait inside the port blocks before looking at the cancel flag again.
constexpr int kSliceMs = 10;

// The serial port reports a lock held by another program, and a device another program
// opened exclusively, as a permission error; the file's own permissions tell them apart.
TPortError WhyNotOpened(QSerialPort::SerialPortError e, const QString &device)
{
    const TPortStatus status = PortStatus(device);
    if (!status.Exists) return TPortError::NotFound;
    switch (e) {
    case QSerialPort::DeviceNotFoundError:
        return TPortError::NotFound;
    case QSerialPort::PermissionError:
        return status.NoPermission ? TPortError::Permission : TPortError::Busy;
    case QSerialPort::OpenError:
        return TPortError::Busy;
    default:
        return status.NoPermission ? TPortError::Permission : TPortError::Other;
    }
}

int Slice(const QDeadlineTimer &deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 1, kSliceMs));
}

} // namespace

// A /dev/serial/by-id link is opened as the device it points to, so that its lock file is
// the one every other program looks for.
TSerialTransport::TSerialTransport(const QString &portName) : m_name(portName)
{
    if (!portName.startsWith(QLatin1Char('/'))) return;
    const QString device = QFileInfo(portName).canonicalFilePath();
    if (!device.isEmpty()) m_name = device;
}

TSerialTransport::~TSerialTransport()
{
    Close();
}

bool TSerialTransport::Open()
{
    Close();
    // The serial port's own lock check takes a lock of another program's form, or one older
    // than 30 s, for stale and removes it, though its process still uses the port.
    if (const qint64 holder = ClearDeadLocks(DevicePath(m_name))) {
        m_openError = TPortError::Busy;
        m_error = QStringLiteral("the port is locked by process %1").arg(holder);
        return false;
    }
    m_port = std::make_unique<QSerialPort>();
    m_port->setPortName(m_name);
    m_port->setBaudRate(QSerialPort::Baud9600);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::TwoStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (m_port->open(QIODevice::ReadWrite)) {
        m_openError = TPortError::None;
        const QMutexLocker lock(&m_nowMutex);
        m_handle = int(m_port->handle());
        return true;
    }
    m_openError = WhyNotOpened(m_port->error(), DevicePath(m_name));
    m_error = m_port->errorString();
    m_port.reset();
    return false;
}

void TSerialTransport::Close()
{
    {
        const QMutexLocker lock(&m_nowMutex);
        m_handle = -1;
    }
    if (m_port) m_port->close();
    m_port.reset();
}

// Straight to the descriptor: the port object belongs to its thread. The driver takes a
// write call whole, so the bytes do not land inside a command the owner is sending.
bool TSerialTransport::SendNow(const QByteArray &bytes)
{
    const QMutexLocker lock(&m_nowMutex);
    if (m_handle < 0 || ::write(m_handle, bytes.constData(), size_t(bytes.size())) != bytes.size())
        return false;
    for (int waited = 0; waited < 100; ++waited) {
        int queued = 0;
        if (::ioctl(m_handle, TIOCOUTQ, &queued) != 0 || queued == 0) return true;
        ::usleep(1000);
    }
    return false;
}

// A time-out is no error of the port: the caller's deadline decides about it.
bool TSerialTransport::PortFailed()
{
    const auto e = m_port->error();
    if (e == QSerialPort::NoError) return false;
    if (e == QSerialPort::TimeoutError) {
        m_port->clearError();
        return false;
    }
    m_error = m_port->errorString();
    // A pulled cable takes its device node with it (so does a pseudo-terminal whose other
    // side closed); the port's own words for it are about whatever call failed last.
    if (e == QSerialPort::ResourceError || !QFileInfo::exists(DevicePath(m_name)))
        m_openError = TPortError::Vanished;
    return true;
}

TIo TSerialTransport::Write(const QByteArray &bytes)
{
    if (!m_port) return TIo::LineError;
    if (m_port->write(bytes) != bytes.size() || PortFailed()) {
        if (m_error.isEmpty()) m_error = m_port->errorString();
        return TIo::LineError;
    }
    // Nine bytes of ours fit any driver's buffer at once; a port that takes nothing for two
    // seconds is as dead as one that reports an error.
    const QDeadlineTimer deadline(2000);
    while (m_port->bytesToWrite() > 0) {
        m_port->waitForBytesWritten(Slice(deadline));
        if (PortFailed()) return TIo::LineError;
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("the port takes no more bytes");
            return TIo::LineError;
        }
    }
    return TIo::Ok;
}

TIo TSerialTransport::Read(QByteArray &into, const QDeadlineTimer &deadline,
                           const TSessionControl &control)
{
    if (!m_port) return TIo::LineError;
    for (;;) {
        if (m_port->bytesAvailable() > 0) {
            into.append(m_port->readAll());
            return TIo::Ok;
        }
        if (control.Cancelled()) return TIo::Cancelled;
        if (deadline.hasExpired()) {
            // What the driver holds already counts, even at an expired deadline.
            m_port->waitForReadyRead(0);
            if (PortFailed()) return TIo::LineError;
            if (m_port->bytesAvailable() == 0) return TIo::Timeout;
            continue;
        }
        m_port->waitForReadyRead(Slice(deadline));
        if (PortFailed()) return TIo::LineError;
    }
}

void TSerialTransport::Flush()
{
    if (!m_port) return;
    m_port->clear(QSerialPort::AllDirections);
    m_port->readAll();
}

int TSerialTransport::BytesInTransmitQueue() const
{
    int queued = 0;
    if (::ioctl(int(m_port->handle()), TIOCOUTQ, &queued) != 0) return 0;
    return queued;
}

bool TSerialTransport::Drain(const QDeadlineTimer &deadline, const TSessionControl &control)
{
    if (!m_port) return false;
    while (m_port->bytesToWrite() > 0 && !deadline.hasExpired()) {
        m_port->waitForBytesWritten(Slice(deadline));
        if (PortFailed()) return false;
    }
    // The driver's queue empties at the line rate; the bytes of our commands take a few ms.
    while (BytesInTransmitQueue() > 0) {
        if (deadline.hasExpired()) return false;
        control.SleepUntil(QDeadlineTimer(std::min<qint64>(2, deadline.remainingTime())));
        if (control.Cancelled()) return false;
    }
    return true;
}
