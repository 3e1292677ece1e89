#pragma once

#include "fieldvisitor.h"

#include <QString>
#include <array>

// FleetSync (MSK).
class TFleet
{
public:
    TFleet() { SetDefaults(); }
    void SetDefaults();
    void Validate();
    void Visit(TFieldVisitor &v);

    int Fleet;
    int ID;
    int BaudRate;
    int Data;
    int Msg;
    quint8 Ptt;
    std::array<QString, 8> ListFleet;
    std::array<QString, 8> ListID;
};

// Between a stored list entry ("" | "0" | number) and the cell that shows it.
QString MskCellFromEntry(const QString &entry, const QString &allText);
QString MskEntryFromCell(const QString &cell, const QString &allText);
