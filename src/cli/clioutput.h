#pragma once

#include "ttransport.h"

#include <QJsonObject>
#include <QString>

// What the radio commands share besides their own options: --verbose, --json, --trace, and
// what the terminal takes. Set once per command line (Begin) and read by the commands.
namespace CliOutput
{

void Begin(bool verbose, bool json, const QString &traceFile);
bool Verbose();
bool Json();

// The transport for a port, logged into the trace when there is one.
TTransportFactory Transport(const QString &port);
// Writes the trace file, if one was asked for (through the checked writer); false, with the
// reason, when it cannot be written.
bool EndTrace(QString &file, QString &why);

// The facts of a command's outcome, for its JSON summary (keys as the manual page lists them).
void Note(const QString &key, const QJsonValue &value);
QJsonObject Notes();

// A JSON object as one line on standard output at once, for events as they happen; false
// (and remembered) when standard output cannot be written.
bool WriteJsonLine(const QJsonObject &object);
bool StdoutFailed();

// A terminal that is redrawn in place: `fd` is a terminal, TERM names one that is not
// "dumb", and NO_COLOR is not set. Otherwise plain lines, one per change.
bool RichTerminal(int fd);

} // namespace CliOutput
