#pragma once

#include "channelentry.h"
#include "document/tchanneleditcommand.h"

#include <QString>
#include <QStringList>

// The rules of the single-channel and batch editors that differ from the table's, kept out
// of the dialogs so that they can be checked on their own.

// A frequency typed into an editor. Unlike the table, a value beyond the model's limits is
// moved to the band's edge (and warned about); one outside the band but inside the model
// stays as typed and is warned about. Snapped down onto the channel raster.
TFreqEntry EnterEditorFrequency(const QString &typed, const TFreqLimits &limits);

// The speaker-unmute choices for a decode tone and optional signalling, taken from the six
// (possibly translated) items of the full list: carrier or QT/DQT, and with signalling also
// "together with" and "or" signalling.
QStringList SpUnmuteChoices(const QStringList &allItems, bool decodeTone, bool signalling);

// A channel spacing of the batch editor ("25.0", "12.5", "6.25", "5.00" kHz) in 10 Hz units.
int SpacingUnits(const QString &kHz);

// What the batch editor is asked to do.
struct TBatchRun {
    QString rxText;     // start receive frequency, MHz
    QString txText;     // start transmit frequency, MHz
    bool range = false; // channels from .. to, else all channels
    int from = 1;
    int to = 1;
    int step = 2500; // 10 Hz units, negative for descending
};

enum class TBatchCheck { Ok, Empty, NotANumber, FromAfterTo, OutOfRange };

// Whether a run may start: both start frequencies readable; in range mode "from" not after
// "to" and both start frequencies inside the model's limits (all channels clamp instead).
TBatchCheck ValidateBatch(const TBatchRun &run, const TFreqLimits &limits);

// The channels a validated run writes, in ascending channel order: each is `settings` with
// the run's frequencies. The running frequencies advance exactly by the step and are snapped
// only when stored; one beyond the model's limits moves to the band's edge and the run goes
// on from there.
TChannelEdits ApplyBatch(const TBatchRun &run, int channelCount, const TChannel &settings,
                         const TFreqLimits &limits);
