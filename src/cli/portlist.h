#pragma once

#include "comports.h"

#include <QIODevice>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

// One line of `nqprg-cli ports`: the name first (what --port takes), then what the system
// says about the port, then why this user cannot use it now, in brackets.
QString PortLine(const TPortInfo &port);

// Lists the system's ports, then the ports named in `extra` that the system does not list
// (a pseudo-terminal, a link), then the virtual ports; with `json` as a JSON list of objects
// (PortJson). Advice for ports this user may not open goes to `err`. Exit code 0.
int ListPortsCommand(const QStringList &extra, bool json, QIODevice &out, QTextStream &err);

// name, path, stableName, description, manufacturer, usbId, exists, permission, busy,
// holder, virtual.
QJsonObject PortJson(const TPortInfo &port);
