#pragma once

#include "channelentry.h"
#include "channelfields.h"
#include "document/tchanneleditcommand.h"
#include "tchannellist.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The channel table's rows as a spreadsheet takes and gives them: tab-separated cells, one
// line per channel.

// A block of the table (channels and columns inclusive, 1-based; column 1 the channel
// number) as a caption line in `texts`, then one line per channel with the cells as the
// table shows them. A channel that is not programmed has only its number.
QString ChannelBlockText(const TChannelList &channels, const TChannelTexts &texts, int firstChannel,
                         int lastChannel, int firstColumn, int lastColumn);

// The clipboard format that carries whole rows beside their text: every field of each
// channel, so that what has no column (scrambler, emergency, ...) survives a copy or a cut.
inline const QString ChannelRowsMimeType = QStringLiteral("application/x-nqprg-channel-rows");

// Channels first .. last as that format, one entry per channel (null when not programmed).
QByteArray ChannelRowsData(const TChannelList &channels, int firstChannel, int lastChannel);
// The channels such data holds, in order; nothing when it is not such data or holds a value
// no channel can have (it may come from any program).
QVector<std::optional<TChannel>> ChannelRowsFromData(const QByteArray &data);

// A value of pasted text that was not taken, where it would have gone.
struct TPasteRefusal {
    enum Reason { NotAValue, BeyondLimits, NoChannel, NoColumn, NotProgrammed };
    int channel;
    int column; // 0 when the whole line had no place
    QString text;
    Reason reason;
};

struct TPasteResult {
    TChannelEdits edits;                // the channels that change, as one step
    QVector<TPasteRefusal> refused;     // the values left out
    QVector<QPair<int, int>> outOfBand; // taken, but outside the band (channel, column)
    QVector<int> cleared;               // programmed channels a blank receive frequency emptied
    QStringList skippedCaptions;        // captions of the caption line that name no column
};

// Tab-separated text pasted with its first line at `channel` and its first cell at `column`.
// A first line of captions (in any of `languages`) places each cell under the column it
// names instead; it counts as captions when most of its cells are captions, and the cells
// under the others are skipped. Pasted at the number column, the cells start in the first
// column of values unless the lines are as wide as the table. Each value is taken as typing
// it into its cell would take it: an empty receive frequency clears the channel, frequencies
// are snapped, tones normalised, list texts matched in any of `languages`. A frequency beyond
// the model's limits is refused rather than moved onto them; one outside the band is taken
// and listed. The channel number cells are not values. What the text does not name stays as
// the channel had it, except that line i of a whole-row copy takes the fields that have no
// column from `rows`[i] (see ChannelRowsData).
TPasteResult PasteChannelText(const QString &text, const TChannelList &channels, int channel,
                              int column, const QVector<TChannelTexts> &languages,
                              const TFreqLimits &limits,
                              const QVector<std::optional<TChannel>> &rows = {});
