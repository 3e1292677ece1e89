/*
 * Gives the DTMF settings their defaults and names each field with its storage rule for any
 * TFieldVisitor. SetDefaults supplies the starting values the constructor uses. Visit walks the
 * fields in a fixed order, each with its rule. Validate runs a range validator through that same
 * walk, so one list of rules serves reading, writing and checking alike.
 */
#include "tcdtmf.h"

// Resets every field, including all eight auto-dial entries, so a reused object keeps nothing from
// its last contents.
void TCDTMF::SetDefaults()
{
    Speed = 0;
    DigitTime = 0;
    DigitDelay = 0;
    Tone = 0;
    DCode = 0;
    Side = 1;
    IDCode = QStringLiteral("000");
    GroupCode = 0;
    AutoRset = 10;
    CallAlert = 1;
    Transpond = 0;
    ClearTran = 0;
    StunCode = QString();
    StunType = 0;
    AutoDialCode.fill(QString());
}

void TCDTMF::Validate()
{
    // Has no rules of its own: the TRangeValidator sees exactly the rules that Visit passes it.
    TRangeValidator v;
    Visit(v);
}

void TCDTMF::Visit(TFieldVisitor &v)
{
    v.Int("Speed", Speed, TIntRule::List(4, 0));
    v.Int("DigitTime", DigitTime, TIntRule::List(4, 0));
    // Stored as 5 × value + 10 in a byte: the bytes read back as -2..49.
    v.Int("DigitDelay", DigitDelay, TIntRule{-2, 49, TRange{0, 18, 0}, 19});
    v.Int("Tone", Tone, TIntRule::List(4, 0));
    v.Int("DCode", DCode, TIntRule::List(17, 0));
    v.Flag("Side", Side);
    // At most 10 characters; decoding trims it, so blanks at either end cannot survive, but 0xFF
    // bytes are kept.
    v.Text("IDCode", IDCode, TTextRule::Text(10, true, false));
    // Stored as its code character; any other byte reads back as 0.
    v.Int("GroupCode", GroupCode, TIntRule{0, 6, TRange{0, 6, 0}, 7});
    v.Int("AutoRset", AutoRset, TIntRule::Byte(TRange{0, 15, 10}));
    v.Int("CallAlert", CallAlert, TIntRule::List(3, 1));
    v.Int("Transpond", Transpond, TIntRule::List(3, 0));
    v.Flag("ClearTran", ClearTran);
    // Unlike IDCode, decoding also drops 0xFF padding bytes.
    v.Text("StunCode", StunCode, TTextRule::Text(10, true, true));
    v.Int("StunType", StunType, TIntRule::List(2, 0));
    // The array is handed over as a pointer and count, so the visitor reaches all eight entries in
    // order under one 16-character rule.
    v.TextList("AutoDialCode", AutoDialCode.data(), int(AutoDialCode.size()),
               TTextRule::Text(16, true, true));
}
