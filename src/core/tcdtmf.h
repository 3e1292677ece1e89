/*
 * Declares the DTMF settings object; its constructor fills every field through SetDefaults.
 */
#pragma once

#include "fieldvisitor.h"

#include <QString>
#include <array>

// DTMF.
class TCDTMF
{
public:
    TCDTMF() { SetDefaults(); }
    void SetDefaults();
    void Validate();
    void Visit(TFieldVisitor &v);

    int Speed;
    int DigitTime;
    int DigitDelay;
    int Tone;
    int DCode;
    quint8 Side;
    QString IDCode;
    int GroupCode;
    int AutoRset;
    int CallAlert;
    int Transpond;
    quint8 ClearTran;
    QString StunCode;
    int StunType;
    // Eight auto-dial entries, which Visit walks as texts of at most 16 characters.
    std::array<QString, 8> AutoDialCode;
};
