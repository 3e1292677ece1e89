#include "tfleet.h"

void TFleet::SetDefaults()
{
    Fleet = 100;
    ID = 1000;
    BaudRate = 0;
    Data = 400;
    Msg = 10;
    Ptt = 1;
    ListFleet.fill(QString());
    ListID.fill(QString());
}

void TFleet::Validate()
{
    TRangeValidator v;
    Visit(v);
}

void TFleet::Visit(TFieldVisitor &v)
{
    v.Int("Fleet", Fleet, TIntRule{99, 354, TRange{100, 349, 100}, 0});
    v.Int("ID", ID, TIntRule{999, 66534, TRange{1000, 4999, 1000}, 0});
    v.Int("BaudRate", BaudRate, TIntRule::List(2, 0));
    v.Int("Data", Data, TIntRule::Word(TRange{0, 6000, 400}));
    v.Int("Msg", Msg, TIntRule::Word(TRange{0, 300, 15}));
    v.Flag("Ptt", Ptt);
    v.TextList("ListFleet", ListFleet.data(), int(ListFleet.size()),
               TTextRule::Of(TTextRule::Kind::FleetNumber));
    v.TextList("ListID", ListID.data(), int(ListID.size()),
               TTextRule::Of(TTextRule::Kind::FleetId));
}

QString MskCellFromEntry(const QString &entry, const QString &allText)
{
    return entry == QLatin1String("0") ? allText : entry;
}

QString MskEntryFromCell(const QString &cell, const QString &allText)
{
    return cell == allText ? QStringLiteral("0") : cell;
}
