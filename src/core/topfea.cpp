/*
 * Gives the optional-feature settings their defaults and passes every field, by its exchange name
 * and rule, to a field visitor. Validate is that same walk run with a TRangeValidator, so Visit is
 * the one list of names, rules and order that every walk over these fields shares.
 */
#include "topfea.h"

// Each value here matches the fallback its field is given in Visit (Tot 4 with TRange{1, 40, 4},
// VoxDeay 1 with List(6, 1)), so change the two together.
void TOpFea::SetDefaults()
{
    Tot = 4;
    TotPre = 0;
    Sqlevel = 5;
    MicSen = 0;
    Voice = 1;
    BaterySave = 1;
    Beep = 1;
    Scrambler = 0;
    Scramblerbak = 0;
    PTType = 0;
    RSPTTID = 0;
    BeginTx = QString();
    EndTx = QString();
    VoxFun = 0;
    VoxLevel = 5;
    VoxDeay = 1;
    CancelOpration = 0;
    VoxTone = 0;
    VoxInhibit = 0;
    Clone = 0;
}

// The result is whatever the TRangeValidator does to the fields as Visit hands them over.
void TOpFea::Validate()
{
    TRangeValidator v;
    Visit(v);
}

void TOpFea::Visit(TFieldVisitor &v)
{
    // The order of these calls is the order in which any visitor meets the fields.
    v.Int("Tot", Tot, TIntRule::Byte(TRange{1, 40, 4}));
    v.Int("TotPre", TotPre, TIntRule::Byte(TRange{0, 100, 0}));
    v.Int("Sqlevel", Sqlevel, TIntRule::Byte(TRange{0, 9, 5}));
    v.Int("MicSen", MicSen, TIntRule::List(2, 0));
    v.Int("Voice", Voice, TIntRule::List(3, 1));
    v.Flag("BaterySave", BaterySave);
    v.Flag("Beep", Beep);
    v.Flag("Scrambler", Scrambler);
    v.Flag("Scramblerbak", Scramblerbak);
    v.Int("PTType", PTType, TIntRule::List(2, 0));
    v.Int("RSPTTID", RSPTTID, TIntRule::List(3, 0));
    v.Text("BeginTx", BeginTx, TTextRule::Text(16, false, true));
    v.Text("EndTx", EndTx, TTextRule::Text(16, false, true));
    v.Flag("VoxFun", VoxFun);
    v.Int("VoxLevel", VoxLevel, TIntRule::Byte(TRange{0, 10, 5}));
    v.Int("VoxDeay", VoxDeay, TIntRule::List(6, 1));
    v.Flag("CancelOpration", CancelOpration);
    v.Flag("VoxTone", VoxTone);
    v.Flag("VoxInhibit", VoxInhibit);
    v.Flag("Clone", Clone);
}
