#pragma once

#include "ttransport.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A serial port as the port list shows it.
struct TPortInfo {
    QString Name;         // the system's name ("ttyUSB0") or the path it was asked about
    QString Path;         // the device ("/dev/ttyUSB0")
    QString StableName;   // its /dev/serial/by-id link, when the system makes one
    QString Description;  // what the device says it is ("USB2.0-Serial")
    QString Manufacturer; //
    QString UsbId;        // "1a86:7523" for a USB adapter
    bool Exists = true;
    bool NoPermission = false;
    bool Busy = false;
    QString Holder; // who holds a busy port, when the system tells

    // What to remember the port by: the stable name when there is one.
    QString Id() const { return StableName.isEmpty() ? Name : StableName; }
    // True when `port` (a name, device path or stable name) means this port.
    bool Matches(const QString &port) const;
};

// Every serial port the system has, whether or not this user can open it now, by system
// name in natural order (ttyS2 before ttyS10); nothing is opened to find out.
QVector<TPortInfo> ListPorts();
// The same for one port named by the user (a system name or a device path).
TPortInfo DescribePort(const QString &port);
// The names of ListPorts().
QStringList ListComPorts();

// "ttyS2" < "ttyS10": digit runs compare by value.
bool NaturalLess(const QString &a, const QString &b);
