/*
 * Applies the editors' frequency rules on top of the table's reading of a typed number.
 * ReadFrequency takes the outcome of that reading and the unclamped value. ClampToBand and
 * InsideModel then compare the value with the model's and the band's limits. EnterEditorFrequency
 * serves the single-channel editor. The batch editor calls ValidateBatch before ApplyBatch, which
 * itself yields no edits when either start text is unreadable.
 */
#include "channeleditrules.h"

#include "fieldutils.h"

#include <cmath>

namespace
{

// The typed number unclamped, in 10 Hz units; the table's reading decides what is a number.
std::optional<qint64> ReadFrequency(const QString &typed, TFreqEntry::Outcome &outcome)
{
    const TFreqLimits open;
    // Only the outcome of this reading is used; the value itself comes from ParseFrequency, so the
    // limits never alter it.
    outcome = EnterFrequency(typed, open).outcome;
    if (outcome != TFreqEntry::Value) return std::nullopt;
    // A number too large for eight digits is far above every model's limit.
    return qint64(ParseFrequency(typed.trimmed()).value_or(MaxFreq));
}

// Beyond the model's limits a frequency goes to the band's edge. True when it moved.
bool ClampToBand(qint64 &f, const TFreqLimits &limits)
{
    // Past the model's top the value lands on the band's top, not on the model's.
    if (f > qint64(limits.ModelHigh)) {
        f = limits.BandHigh;
        return true;
    }
    if (f < qint64(limits.ModelLow)) {
        f = limits.BandLow;
        return true;
    }
    return false;
}

bool InsideModel(qint64 f, const TFreqLimits &limits)
{
    return f >= qint64(limits.ModelLow) && f <= qint64(limits.ModelHigh);
}

} // namespace

TFreqEntry EnterEditorFrequency(const QString &typed, const TFreqLimits &limits)
{
    TFreqEntry entry;
    const std::optional<qint64> read = ReadFrequency(typed, entry.outcome);
    if (!read) return entry;
    qint64 f = *read;
    entry.outOfRange = ClampToBand(f, limits);
    // A value inside the model but outside the band stays where it is, yet is still flagged.
    if (f > qint64(limits.BandHigh) || f < qint64(limits.BandLow)) entry.outOfRange = true;
    entry.freq = SnapFreq(TFreq(f));
    return entry;
}

QStringList SpUnmuteChoices(const QStringList &allItems, bool decodeTone, bool signalling)
{
    // With a decode tone and signalling the choices are items 3 to 5; with neither, only item 0.
    const int first = decodeTone ? 3 : 0;
    return allItems.mid(first, signalling ? 3 : 1);
}

int SpacingUnits(const QString &kHz)
{
    // "12.5" gives 1250 and "6.25" gives 625; unreadable text gives 0.
    return int(std::lround(kHz.trimmed().toDouble() * 100.0));
}

TBatchCheck ValidateBatch(const TBatchRun &run, const TFreqLimits &limits)
{
    TFreqEntry::Outcome rxOutcome;
    TFreqEntry::Outcome txOutcome;
    const std::optional<qint64> rx = ReadFrequency(run.rxText, rxOutcome);
    const std::optional<qint64> tx = ReadFrequency(run.txText, txOutcome);
    // A garbled text is reported before a blank one.
    if (rxOutcome == TFreqEntry::NotANumber || txOutcome == TFreqEntry::NotANumber)
        return TBatchCheck::NotANumber;
    if (!rx || !tx) return TBatchCheck::Empty;
    if (!run.range) return TBatchCheck::Ok;
    // These checks apply only in range mode; a run over all channels relies on clamping instead.
    if (run.from > run.to) return TBatchCheck::FromAfterTo;
    if (!InsideModel(*rx, limits) || !InsideModel(*tx, limits)) return TBatchCheck::OutOfRange;
    return TBatchCheck::Ok;
}

TChannelEdits ApplyBatch(const TBatchRun &run, int channelCount, const TChannel &settings,
                         const TFreqLimits &limits)
{
    TChannelEdits edits;
    TFreqEntry::Outcome outcome;
    std::optional<qint64> rx = ReadFrequency(run.rxText, outcome);
    std::optional<qint64> tx = ReadFrequency(run.txText, outcome);
    if (!rx || !tx) return edits;
    // The range is cut to 1..channelCount; from 0 to 500 with 128 channels writes channels 1 to
    // 128.
    const int first = run.range ? qMax(run.from, 1) : 1;
    const int last = run.range ? qMin(run.to, channelCount) : channelCount;
    for (int channel = first; channel <= last; ++channel) {
        // Clamping happens inside the loop, so a running frequency that passes the model's limit
        // jumps to the band's edge and keeps stepping from there.
        ClampToBand(*rx, limits);
        ClampToBand(*tx, limits);
        TChannel c = settings;
        // Only the stored copy is snapped, so rounding does not build up over the run.
        c.RxFrequency = SnapFreq(TFreq(*rx));
        c.TxFrequency = SnapFreq(TFreq(*tx));
        edits.append({channel, c});
        *rx += run.step;
        *tx += run.step;
    }
    return edits;
}
