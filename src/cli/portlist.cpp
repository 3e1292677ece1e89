/*
 * Prints the ports for `nqprg-cli ports`, as text lines or as one JSON array. ListPortsCommand
 * gathers the system's ports and adds named extras. It then writes each port through PortLine or
 * PortJson, and appends the virtual ports last. PortLine and PortJson only format one TPortInfo
 * and keep no state.
 */
#include "portlist.h"

#include "cliexit.h"
#include "portstatus.h"
#include "tvirtualports.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

QString PortLine(const TPortInfo &port)
{
    QStringList about;
    // Equal parts are shown once, so a description that repeats the manufacturer does not appear
    // twice. Empty parts are dropped.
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
    // Problems are joined in a fixed order: missing, permission, busy. A port that is missing and
    // busy shows "[no such port; in use by ...]".
    if (!problems.isEmpty())
        line += QStringLiteral("  [") + problems.join(QStringLiteral("; ")) + QLatin1Char(']');
    return line;
}

QJsonObject PortJson(const TPortInfo &port)
{
    // "permission" is the inverse of NoPermission. "virtual" is always false here, and the
    // virtual-port loop overwrites it.
    return {{QStringLiteral("name"), port.Name},
            {QStringLiteral("path"), port.Path},
            {QStringLiteral("stableName"), port.StableName},
            {QStringLiteral("description"), port.Description},
            {QStringLiteral("manufacturer"), port.Manufacturer},
            {QStringLiteral("usbId"), port.UsbId},
            {QStringLiteral("exists"), port.Exists},
            {QStringLiteral("permission"), !port.NoPermission},
            {QStringLiteral("busy"), port.Busy},
            {QStringLiteral("holder"), port.Holder},
            {QStringLiteral("virtual"), false}};
}

int ListPortsCommand(const QStringList &extra, bool json, QIODevice &out, QTextStream &err)
{
    QVector<TPortInfo> ports = ListPorts();
    for (const QString &name : extra) {
        // Virtual names are skipped here because the loop below lists every virtual port anyway.
        if (TVirtualPorts::IsVirtual(name)) continue;
        // A name counts as listed when it matches a port directly or through its device path, so a
        // link to a listed device is not added twice.
        const bool listed = std::any_of(ports.cbegin(), ports.cend(), [&](const TPortInfo &p) {
            return p.Matches(name) || p.Matches(DevicePath(name));
        });
        if (!listed) ports << DescribePort(name);
    }
    bool denied = false;
    QJsonArray list;
    for (const TPortInfo &p : ports) {
        if (json)
            list << PortJson(p);
        else
            out.write((PortLine(p) + QLatin1Char('\n')).toUtf8());
        // One port this user may not open is enough to print the dialout advice once, after the
        // list.
        denied = denied || p.NoPermission;
    }
    for (const QString &name : TVirtualPorts::Names()) {
        if (!json) out.write((name + QLatin1Char('\n')).toUtf8());
        // A virtual port's JSON entry comes from a TPortInfo with only its name set, so every
        // other field keeps its default. In text mode only the name is printed.
        TPortInfo port;
        port.Name = name;
        QJsonObject entry = PortJson(port);
        entry.insert(QStringLiteral("virtual"), true);
        list << entry;
    }
    if (json) out.write(QJsonDocument(list).toJson(QJsonDocument::Indented));
    if (denied)
        err << "nqprg-cli: ports marked \"no permission\" need the dialout group: "
               "sudo usermod -aG dialout $USER, then log out and in again\n";
    // The command reports ports and does not judge them, so it exits with ExitOk even when ports
    // are missing or denied.
    return ExitOk;
}
