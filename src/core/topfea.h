/*
 * Holds the optional-feature settings as public fields, filled by SetDefaults when constructed;
 * Visit is how Validate and other walks reach each field by name.
 */
#pragma once

#include "fieldvisitor.h"

#include <QString>

// Optional features.
class TOpFea
{
public:
    TOpFea() { SetDefaults(); }
    void SetDefaults();
    void Validate();
    void Visit(TFieldVisitor &v);

    int Tot;
    int TotPre;
    int Sqlevel;
    int MicSen;
    int Voice;
    quint8 BaterySave;
    quint8 Beep;
    quint8 Scrambler;
    quint8 Scramblerbak;
    int PTType;
    int RSPTTID;
    QString BeginTx;
    QString EndTx;
    quint8 VoxFun;
    int VoxLevel;
    int VoxDeay;
    quint8 CancelOpration;
    quint8 VoxTone;
    quint8 VoxInhibit;
    quint8 Clone;
};
