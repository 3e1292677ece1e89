/*
 * Lists the serial ports from Qt's enumeration and adds their status from the file system without
 * opening them. It sorts them by name in natural order and drops entries whose names repeat.
 * DescribePort finds one port by name, path, stable link or canonical device, and builds an entry
 * from the path alone when nothing listed matches.
 */
#include "comports.h"

#include "portstatus.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

bool NaturalLess(const QString &a, const QString &b)
{
    // i and j move separately because equal numbers can have digit runs of different lengths, such
    // as "02" and "2".
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            // Without leading zeros the longer run is the larger number.
            QString na = a.mid(i, ei - i), nb = b.mid(j, ej - j);
            // Leading zeros are stripped but one digit is kept, so "007" becomes "7" and "0" stays
            // "0".
            while (na.size() > 1 && na.startsWith(QLatin1Char('0')))
                na.remove(0, 1);
            while (nb.size() > 1 && nb.startsWith(QLatin1Char('0')))
                nb.remove(0, 1);
            // For "ttyS2" against "ttyS10" the runs are "2" and "10": length 1 is less than 2, so
            // ttyS2 comes first.
            if (na.size() != nb.size()) return na.size() < nb.size();
            // With equal lengths, comparing the digit strings gives numeric order.
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j)) return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // When one string runs out, the one with less left over is smaller, so "tty" comes before
    // "ttyS". Equal leftovers give false, which keeps the order strict.
    return a.size() - i < b.size() - j;
}

namespace
{

QString UsbId(const QSerialPortInfo &info)
{
    // Each identifier becomes four hex digits, so 0x1a86 and 0x7523 give "1a86:7523". Without both
    // identifiers the result is empty.
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) return QString();
    return QStringLiteral("%1:%2")
        .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
        .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
}

void AddStatus(TPortInfo &p)
{
    const TPortStatus s = PortStatus(p.Path);
    p.Exists = s.Exists;
    p.NoPermission = s.NoPermission;
    p.Busy = s.Busy;
    p.Holder = s.Holder;
    p.StableName = StableName(p.Path);
}

} // namespace

bool TPortInfo::Matches(const QString &port) const
{
    return !port.isEmpty() && (port == Name || port == Path || port == StableName);
}

QVector<TPortInfo> ListPorts()
{
    QVector<TPortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        TPortInfo p;
        p.Name = info.portName();
        p.Path = info.systemLocation();
        p.Description = info.description();
        p.Manufacturer = info.manufacturer();
        p.UsbId = UsbId(info);
        AddStatus(p);
        ports << p;
    }
    std::sort(ports.begin(), ports.end(),
              [](const TPortInfo &a, const TPortInfo &b) { return NaturalLess(a.Name, b.Name); });
    auto same = [](const TPortInfo &a, const TPortInfo &b) { return a.Name == b.Name; };
    // std::unique removes only neighbours, and the sort by name has already placed equal names
    // side by side. The first entry of each name is kept.
    ports.erase(std::unique(ports.begin(), ports.end(), same), ports.end());
    return ports;
}

TPortInfo DescribePort(const QString &port)
{
    const QString path = DevicePath(port);
    // Canonicalising resolves links, so a by-id link matches the listed device path. The result is
    // empty when the path does not exist.
    const QString device = QFileInfo(path).canonicalFilePath();
    for (const TPortInfo &p : ListPorts())
        if (p.Matches(port) || (!device.isEmpty() && p.Path == device)) return p;
    // No listed port matched, so the entry keeps the user's name and the derived path and takes
    // its status from the file system.
    TPortInfo p;
    p.Name = port;
    p.Path = path;
    AddStatus(p);
    return p;
}

QStringList ListComPorts()
{
    QStringList names;
    for (const TPortInfo &p : ListPorts())
        names << p.Name;
    return names;
}
