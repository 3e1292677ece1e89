#pragma once

#include "record.h"
#include "tfleetengine.h"
#include "tfleetwatch.h"

#include <QStringList>
#include <QTextStream>
#include <QVector>

class TMacType;

// How a fleet run goes on and shows itself.
struct TFleetRunMode {
    // A production line (see TFleetWatch) until SIGINT or SIGTERM: radios being written
    // finish, then the summary; a second signal breaks them off (each radio gets its end
    // command).
    bool Watch = false;
    int PollMs = TFleetWatch::DefaultPollMs;
    // A table drawn in place on a terminal this wide, instead of a line per change.
    bool Table = false;
    int Width = 80;
};

// Writes one image into the radios on several ports at once (see TFleetEngine). One line per
// port and state change goes to `err` (or the table), the summary at the end. Returns the exit
// code of nqprg-cli: 0 when every radio was written (and verified), otherwise the worst
// failure's. Without Watch, the command's stop (TCommandStop) breaks the writes off.
int RunFleet(const QStringList &ports, const TMacType &model, const QVector<TRecord> &image,
             const TFleetOptions &options, QTextStream &err, const TFleetRunMode &mode = {});

// The summary line of a production line's run over `ports` ports, and its exit code: every
// radio written, those that failed (named by port and serial number), those the stop came to
// before their write (no failure: the line was ended).
int FleetWatchSummary(const QVector<TFleetReport> &reports, int ports, bool verify,
                      QTextStream &err);

// The exit code of a radio that went through the fleet.
int FleetExitCode(const TFleetReport &report);
