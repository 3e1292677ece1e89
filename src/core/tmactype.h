/*
 * Declares one catalogue model: its code, name, channel count, frequency limits and the bands it
 * offers.
 */
#pragma once

#include <QString>
#include <QStringList>

// One radio model of the catalogue.
class TMacType
{
public:
    TMacType(const QString &code, int channelCount, const QString &displayName);

    void SetFreqLimits(double low, double high);
    void AddBand(const QString &band);
    void SetDefaultBand(const QString &band);

    QString Code;
    QString DisplayName;
    int ChannelCount = 0;
    // Limits in MHz, as MacList passes them; both start at 0 until SetFreqLimits sets them.
    double FreqHigh = 0;
    double FreqLow = 0;
    QStringList Bands;
    int SpareRecords = 0;
    // Stored unchecked; nothing shown requires it to be one of Bands.
    QString DefaultBand;
};
