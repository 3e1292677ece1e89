#pragma once

#include "record.h"
#include "tchannel.h"
#include "trecordwalk.h"

#include <QString>

#include <optional>

class TALL;
struct TSettings;

// The codec between the edited data and the 16-byte records of the radio memory and the
// data file. Stateless: decoders accept any bytes and never read past their record.
class TWriteRead
{
public:
    TRecord EncodeChannel(const TChannel &channel) const;
    // Nothing when the receive bytes are not eight decimal digits.
    std::optional<TChannel> DecodeChannel(const TRecord &record) const;

    // Settings record n (1..35) from the settings objects and the global state. Nothing
    // when a stored text does not convert (a test frequency or group-list number that is
    // not a number): the whole save or write fails with it.
    std::optional<TRecord> EncodeSettings(int n, const TSettings &settings, const TALL &all) const;
    // Channel-map record m (1..4) of models with more than 16 channels.
    TRecord EncodeChannelMap(int m, const TALL &all) const;

    enum class Source { DataFile, Radio };
    // Stores record n into the settings objects (settings 7 and 11 also into the global
    // state). The model record is decoded from data files only.
    void DecodeSettings(int n, const TRecord &record, TSettings &settings, TALL &all,
                        Source source) const;

    // The name of the field at `byte` of settings record n (1..35) for a model of
    // `channelCount` channels, as the JSON exchange names it; empty for a byte no field takes.
    static QString SettingsFieldAt(int n, int byte, int channelCount);
};
