#pragma once

#include <QString>

class TMacType;

// The document's own state: the model and band the data belong to, the channel maps of the
// records and whether anything changed since the last save. The program's own settings
// (language, port, paths, picture) are TAppSettings. A plain object; every field starts
// empty, zero or false.
class TALL
{
public:
    // Takes over a catalogue entry: CurrentModel and the fields that always follow it.
    void TakeOverModel(const TMacType &model);
    // BandText and the limits parsed from it.
    void SetBand(const QString &band);

    int ChannelCount = 0;
    QString ModelName;
    QString BandText;
    double ModelHigh = 0;
    double ModelLow = 0;
    double BandHigh = 0;
    double BandLow = 0;
    QString ModelCode;
    QString ChannelUsedMap;
    QString ScanAddMap;
    bool Dirty = false;
    const TMacType *CurrentModel = nullptr;
};
