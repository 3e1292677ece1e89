#pragma once

#include "ttransport.h"

#include <QString>

// Makes the transport for a port in the thread that calls the factory: a virtual port
// ("VIRTUAL-U480", "VIRTUAL-V174") or a serial port by system name or device path.
TTransportFactory TransportFor(const QString &port);
