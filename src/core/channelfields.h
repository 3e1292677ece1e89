#pragma once

#include "tchannel.h"

#include <QStringList>

#include <vector>

// The list-valued channel fields, in record order of the JSON exchange. `listCount` is the
// length of the editor's list; `holdCount` how many values the record keeps when decoded.
struct TChannelListField {
    const char *name;
    int TChannel::*member;
    int listCount;
    int holdCount;
};
const std::vector<TChannelListField> &ChannelListFields();

// The visible columns of the channel table (channel number first): the caption, width and
// alignment (1 left, 2 centre, 3 right) of each, and the item list of list columns. The
// table, its report rows and the exchange formats all follow this one table.
struct TChannelColumn {
    const char *field;
    QString caption;
    int width;
    int alignment;
    QStringList items;     // empty for the number, frequency and tone columns
    int TChannel::*member; // list columns only
};
const std::vector<TChannelColumn> &ChannelColumns();

// The speaker-unmute list; SpUnmute indexes the three entries that match the decode tone.
QStringList SpeakerUnmuteItems();
