#include "comports.h"

#include "tserialtransport.h"
#include "tvirtualports.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

bool NaturalLess(const QString &a, const QString &b)
{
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
            while (na.size() > 1 && na.startsWith(QLatin1Char('0')))
                na.remove(0, 1);
            while (nb.size() > 1 && nb.startsWith(QLatin1Char('0')))
                nb.remove(0, 1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j)) return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

QStringList ListComPorts()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        QSerialPort probe(info);
        if (!probe.open(QIODevice::ReadWrite)) continue;
        probe.close();
        names << info.portName();
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    names.removeDuplicates();
    return names;
}

TTransportFactory TransportFor(const QString &port)
{
    return [port]() -> std::unique_ptr<TTransport> {
        if (TVirtualPorts::IsVirtual(port)) return TVirtualPorts::Instance().Transport(port);
        return std::make_unique<TSerialTransport>(port);
    };
}
