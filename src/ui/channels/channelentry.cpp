/*
 * Turns typed frequency and tone texts into values and applies them to a channel. EnterFrequency
 * parses a text and clamps it against limits built by TFreqLimits::Of. ApplyFrequency then
 * decides, by the column's field kind, what the channel becomes. EnterTone canonicalises a tone
 * text, and ApplyTone stores the result in the decode or encode tone.
 */
#include "channelentry.h"

#include "channelfields.h"
#include "fieldutils.h"
#include "tall.h"

#include <QRegularExpression>

// Converts the model's and the band's MHz bounds from TALL into TFreq units, in the order
// ModelLow, ModelHigh, BandLow, BandHigh.
TFreqLimits TFreqLimits::Of(const TALL &all)
{
    return {MhzToFreq(all.ModelLow), MhzToFreq(all.ModelHigh), MhzToFreq(all.BandLow),
            MhzToFreq(all.BandHigh)};
}

TFreqEntry EnterFrequency(const QString &typed, const TFreqLimits &limits)
{
    TFreqEntry entry;
    const QString text = typed.trimmed();
    // Blank input keeps the defaults: outcome Empty, freq 0, no flags.
    if (text.isEmpty()) return entry;
    // The key filter lets "." and "1.2.3" through; they are not numbers.
    static const QRegularExpression number(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!number.match(text).hasMatch()) {
        entry.outcome = TFreqEntry::NotANumber;
        return entry;
    }
    entry.outcome = TFreqEntry::Value;
    // A number too large for eight digits is far above every model's limit.
    TFreq f = ParseFrequency(text).value_or(MaxFreq);
    // For example, with a model range of 136–174 MHz, typing 180 stores 174 MHz and sets both
    // flags.
    if (f > limits.ModelHigh) {
        f = limits.ModelHigh;
        entry.outOfRange = entry.clamped = true;
    } else if (f < limits.ModelLow) {
        f = limits.ModelLow;
        entry.outOfRange = entry.clamped = true;
    }
    // A value inside the model's range but outside the band is kept and only flagged. A clamped
    // value is already flagged.
    if (f > limits.BandHigh || f < limits.BandLow) entry.outOfRange = true;
    // Snapping comes last, so the flags describe the value before it was moved onto the raster.
    entry.freq = SnapFreq(f);
    return entry;
}

TTone EnterTone(const QString &typed, const QStringList &noneTexts)
{
    // The none texts are compared before normalisation, so they must match exactly; ToneOf trims
    // the text first.
    if (typed.isEmpty() || noneTexts.contains(typed)) return TTone();
    QString text = NormaliseTone(typed);
    if (text.startsWith(QLatin1Char('D'))) text = text.toUpper();
    // Text that TTone::FromText cannot read becomes no tone rather than an error.
    return TTone::FromText(text).value_or(TTone());
}

std::optional<TChannel> ApplyFrequency(const std::optional<TChannel> &channel, int column,
                                       const TFreqEntry &entry)
{
    // Leaves everything unchanged, including an unprogrammed channel (nullopt).
    if (entry.outcome == TFreqEntry::NotANumber) return channel;
    const bool empty = entry.outcome == TFreqEntry::Empty;
    const TChannelFieldKind kind = ChannelColumn(column).kind;
    if (kind == TChannelFieldKind::RxFrequency) {
        if (empty) return std::nullopt;
        // Typing into the receive cell of an empty row creates the channel.
        if (!channel) return TChannel::WithDefaults(entry.freq);
        TChannel c = *channel;
        c.RxFrequency = entry.freq;
        return c;
    }
    // Any other column, or a transmit cell on an unprogrammed channel, returns the channel as it
    // was.
    if (kind != TChannelFieldKind::TxFrequency || !channel) return channel;
    TChannel c = *channel;
    c.TxFrequency = empty ? std::nullopt : std::optional<TFreq>(entry.freq);
    return c;
}

// Every column whose kind is not RxTone writes the encode tone.
TChannel ApplyTone(TChannel channel, int column, const TTone &tone)
{
    (ChannelColumn(column).kind == TChannelFieldKind::RxTone ? channel.RxTone : channel.TxTone) =
        tone;
    // Tested after the tone is stored. Clearing either tone while OptionalSignalling is 0 resets
    // SpUnmute.
    if (tone.isNone() && channel.OptionalSignalling == 0) channel.SpUnmute = 0;
    return channel;
}
