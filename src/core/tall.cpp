/*
 * Copies a catalogue model into the document state and stores a band text with its parsed limits.
 */
#include "tall.h"

#include "tmaclist.h"

void TALL::TakeOverModel(const TMacType &model)
{
    CurrentModel = &model;
    ModelName = model.DisplayName;
    ModelCode = model.Code;
    ModelHigh = model.FreqHigh;
    ModelLow = model.FreqLow;
    ChannelCount = model.ChannelCount;
}

void TALL::SetBand(const QString &band)
{
    BandText = band;
    ParseBandText(BandText, BandLow, BandHigh);
}
