#pragma once

#include "fleetids.h"
#include "record.h"
#include "ttiming.h"

#include <QStringList>
#include <QTextStream>
#include <QVector>

class TMacType;

struct TFleetOptions {
    bool Force = false; // write into radios of the other model with as many channels
    bool Verify = true; // read every radio back and compare, as a single write does
    QString Journal;    // the log of every radio's steps; none when empty
    // Per-radio values: each radio gets the image of the next row that is not taken.
    bool UsesRows = false;
    QVector<TFleetRow> Rows;
    QSet<int> Taken; // used, or reserved by a run that was cut short
    TTiming Timing = TTiming::RealLine();
};

// Writes one image into the radios on several ports at once: a session per port, each on a
// thread of its own, each the identification, write and read-back of a single write. One line
// per port and state change goes to `err`, the summary at the end. A radio that fails never
// stops the others. Returns the exit code of nqprg-cli: 0 when every radio was written (and
// verified), otherwise the worst failure's.
int RunFleet(const QStringList &ports, const TMacType &model, const QVector<TRecord> &image,
             const TFleetOptions &options, QTextStream &err);

// The journal's columns, and one line of it with commas and quotes quoted.
QByteArray FleetJournalHeader();
QByteArray FleetJournalLine(const QStringList &fields);
