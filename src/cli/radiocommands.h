#pragma once

#include "fleetrun.h"

#include <QDateTime>

#include <memory>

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
    // With a shop record the radio is identified first and every step is an event there.
    std::shared_ptr<TShopStore> Shop;
    QString Station;
};
int Write(const QString &port, const QString &inFile, const TWriteOptions &options,
          QTextStream &err);

// Writes back the configuration last verified on the radio with this serial number (up to
// `asOf` when valid), with its own IDs, after checking that this radio answers on the port;
// verified, and recorded as "restored". Needs options.Shop.
int Restore(const QString &serial, const QString &port, const QDateTime &asOf,
            const TWriteOptions &options, QTextStream &err);

// The same write into the radios on every port at once (see RunFleet).
// With an IDs file, the rows are checked and the journal read before any radio is touched.
int Fleet(const QStringList &ports, const QString &inFile, const QString &idsFile,
          TFleetOptions options, const TFleetRunMode &mode, QTextStream &err);

} // namespace RadioCommands
