#pragma once

#include "fieldutils.h"
#include "tfleet.h"

#include <QString>
#include <QStringList>

#include <optional>

class TChannelList;

// The editing rules of the settings dialogs, kept free of widgets so that they can be
// checked on their own.

// One character per channel, '1' where the channel is programmed.
QString ProgrammedChannelMap(const TChannelList &channels);

// Whether a typed priority channel may stay: empty or 0 means none; a number above the
// channel count is judged by the last channel. A number the scan record cannot hold
// (above `maxChannel`, or beyond 32 bits) is refused like a channel that is not programmed.
bool PriorChannelAccepted(const QString &text, const QString &programmedMap, int channelCount,
                          int maxChannel);
// The stored value of an accepted entry: 0 for an empty box.
int PriorChannelValue(const QString &text);

// What the PTT ID mode (start, end, both) allows: which code edits are open, and which one
// a change of the mode by the user empties.
struct TPttIdRule {
    bool beginEnabled;
    bool endEnabled;
    bool clearsBegin;
    bool clearsEnd;
};
TPttIdRule PttIdRule(int mode);

// An auto-dial memory as it is kept: at most 16 characters, upper case.
QString DtmfMemoryText(const QString &typed);

// A finished edit of a group-list cell: either the whole entry is cleared, or the cell gets
// `text` (the `All` text for 0, else the number limited to the column's range) and an
// empty partner cell gets the `All` text. Nothing for a text that is not a number.
enum class TMskColumn { Fleet, Id };
struct TMskCellEdit {
    bool clearEntry = false;
    QString text;
};
std::optional<TMskCellEdit> MskCellEdit(const QString &typed, TMskColumn column,
                                        const QString &allText);

// A finished edit of a test-frequency cell: beyond the model's limits the value moves to
// the band's edge ("ErrRange"), outside the band it only warns ("OutRange"); the text has
// five decimals and is not snapped to the channel raster. An empty cell is a test channel
// that is not used. Nothing for a text that is not a number.
struct TTestFrequencyEdit {
    QString text;
    QStringList messageKeys;
};
std::optional<TTestFrequencyEdit> TestFrequencyEdit(const QString &typed, double modelLow,
                                                    double modelHigh, double bandLow,
                                                    double bandHigh);
