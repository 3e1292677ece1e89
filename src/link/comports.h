#pragma once

#include "ttransport.h"

#include <QString>
#include <QStringList>

// The serial ports the system has that can be opened now, by system name ("ttyUSB0"), in
// natural order (ttyS2 before ttyS10).
QStringList ListComPorts();

// "ttyS2" < "ttyS10": digit runs compare by value.
bool NaturalLess(const QString &a, const QString &b);

// Makes the transport for a port in the thread that calls the factory: a virtual port
// ("VIRTUAL-U480", "VIRTUAL-V174") or a serial port by system name or device path.
TTransportFactory TransportFor(const QString &port);
