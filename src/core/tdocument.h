#pragma once

#include "tall.h"
#include "tchannellist.h"
#include "tsettings.h"

class TMacType;

// Everything a data file or a radio holds, with the state it is read against (TALL): the
// current model and band, the channel list and the seven settings objects.
struct TDocument {
    TALL All;
    TSettings Settings;
    TChannelList Channels;
};

// What the program holds after the user chose this model and band: default settings, the
// model's test frequencies, no programmed channel, nothing to save.
TDocument NewDocument(const TMacType &model, const QString &band);
