#pragma once

#include "fleetrun.h"

#include <QIODevice>
#include <QString>
#include <QTextStream>

// The commands that talk to a radio. Each returns an exit code of nqprg-cli.
namespace RadioCommands
{

int Info(const QString &port, QIODevice &out, QTextStream &err);
// Nothing is written unless the whole read succeeded.
int Read(const QString &port, const QString &outFile, QTextStream &err);
struct TWriteOptions {
    bool Force = false;   // write into a radio of the other model with the same channel count
    bool Verify = true;   // read the radio back and compare: its answers to writes prove nothing
    int VerifyPause = -1; // ms before the read-back's wake-up; -1 keeps the usual pause
};
int Write(const QString &port, const QString &inFile, const TWriteOptions &options,
          QTextStream &err);

// The same write into the radios on every port at once (see RunFleet).
// With an IDs file, the rows are checked and the journal read before any radio is touched.
int Fleet(const QStringList &ports, const QString &inFile, const QString &idsFile,
          TFleetOptions options, const TFleetRunMode &mode, QTextStream &err);

} // namespace RadioCommands
