#pragma once

#include "ttransport.h"

#include <QMutex>

#include <memory>

class QSerialPort;

// A serial port at 9600 baud, 8 data bits, no parity, 2 stop bits, no flow control. The
// name is a system port name ("ttyUSB0") or a device path ("/dev/pts/5"). A port whose lock
// file names a live process is not opened, whatever the lock's age or form.
class TSerialTransport : public TTransport
{
public:
    explicit TSerialTransport(const QString &portName);
    ~TSerialTransport() override;

    bool Open() override;
    void Close() override;
    TIo Write(const QByteArray &bytes) override;
    TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
             const TSessionControl &control) override;
    void Flush() override;
    bool Drain(const QDeadlineTimer &deadline, const TSessionControl &control) override;
    TPortError OpenError() const override { return m_openError; }
    QString ErrorText() const override { return m_error; }
    bool SendNow(const QByteArray &bytes) override;

private:
    bool PortFailed();
    int BytesInTransmitQueue() const;

    QString m_name;
    std::unique_ptr<QSerialPort> m_port;
    // The open port's descriptor for SendNow; -1 before the port closes.
    QMutex m_nowMutex;
    int m_handle = -1;
    TPortError m_openError = TPortError::None;
    QString m_error;
};
