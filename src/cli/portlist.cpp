#include "portlist.h"

#include "clicommands.h"
#include "portstatus.h"
#include "tvirtualports.h"

#include <algorithm>

QString PortLine(const TPortInfo &port)
{
    QStringList about;
    for (const QString &part : {port.Description, port.Manufacturer, port.UsbId, port.StableName})
        if (!part.isEmpty() && !about.contains(part)) about << part;
    QString line = port.Name;
    if (!about.isEmpty()) line += QStringLiteral("  ") + about.join(QStringLiteral(", "));
    QStringList problems;
    if (!port.Exists) problems << QStringLiteral("no such port");
    if (port.NoPermission) problems << QStringLiteral("no permission");
    if (port.Busy)
        problems << QStringLiteral("in use by %1")
                        .arg(port.Holder.isEmpty() ? QStringLiteral("another program")
                                                   : port.Holder);
    if (!problems.isEmpty())
        line += QStringLiteral("  [") + problems.join(QStringLiteral("; ")) + QLatin1Char(']');
    return line;
}

int ListPortsCommand(const QStringList &extra, QIODevice &out, QTextStream &err)
{
    QVector<TPortInfo> ports = ListPorts();
    for (const QString &name : extra) {
        if (TVirtualPorts::IsVirtual(name)) continue;
        const bool listed = std::any_of(ports.cbegin(), ports.cend(), [&](const TPortInfo &p) {
            return p.Matches(name) || p.Matches(DevicePath(name));
        });
        if (!listed) ports << DescribePort(name);
    }
    bool denied = false;
    for (const TPortInfo &p : ports) {
        out.write((PortLine(p) + QLatin1Char('\n')).toUtf8());
        denied = denied || p.NoPermission;
    }
    for (const QString &name : TVirtualPorts::Names())
        out.write((name + QLatin1Char('\n')).toUtf8());
    if (denied)
        err << "nqprg-cli: ports marked \"no permission\" need the dialout group: "
               "sudo usermod -aG dialout $USER, then log out and in again\n";
    return ExitOk;
}
