#pragma once

#include <QString>

class TMacType;

// The program's global state. A plain object; every field starts empty, zero or false.
class TALL
{
public:
    // Takes over a catalogue entry: CurrentModel and the fields that always follow it.
    void TakeOverModel(const TMacType &model);
    // BandText and the limits parsed from it.
    void SetBand(const QString &band);

    QString LanguageName;
    int LanguageIndex = 0;
    QString ComPort;
    QString ProgramPath;
    QString AppTitle;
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
    QString HelpBase;
    int PicID = 0;
    const TMacType *CurrentModel = nullptr;
};
