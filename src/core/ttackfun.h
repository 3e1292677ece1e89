#pragma once

#include "fieldvisitor.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Additional functions. No Validate ranges: the record decoder clamps them.
class TTackFun
{
public:
    TTackFun() { SetDefaults(); }
    void SetDefaults();
    void Validate();
    void Visit(TFieldVisitor &v);

    int CloseSelf;
    int VolShow;
    int Radioliset;
    int Poorlset;
    int OpenShow;
    int FrqStep;
};

// One list of the additional-functions window, described once for the window and the report:
// the objectNames of its list and caption, the built-in caption and items, the member that
// keeps the chosen index, and whether the items are values no language changes.
struct TTackFunField {
    const char *combo;
    const char *label;
    const char *caption;
    QStringList items;
    int TTackFun::*member;
    bool fixedItems;
};
// In window order.
const QVector<TTackFunField> &TackFunFields();
