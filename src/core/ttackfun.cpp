#include "ttackfun.h"

void TTackFun::SetDefaults()
{
    CloseSelf = 0;
    VolShow = 0;
    Radioliset = 1;
    Poorlset = 0;
    OpenShow = 0;
    FrqStep = 0;
}

void TTackFun::Validate()
{
    TRangeValidator v;
    Visit(v);
}

void TTackFun::Visit(TFieldVisitor &v)
{
    v.Int("CloseSelf", CloseSelf, TIntRule::PlainList(16));
    v.Int("VolShow", VolShow, TIntRule::PlainList(2));
    v.Int("Radioliset", Radioliset, TIntRule::PlainList(2));
    v.Int("Poorlset", Poorlset, TIntRule::PlainList(4));
    v.Int("OpenShow", OpenShow, TIntRule::PlainList(3));
    v.Int("FrqStep", FrqStep, TIntRule::PlainList(7));
}

namespace
{

QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList items;
    for (const char *t : texts)
        items << QString::fromUtf8(t);
    return items;
}

QStringList Hours()
{
    QStringList items{QStringLiteral("无")};
    for (int n = 1; n <= 15; ++n)
        items << QString::number(n) + QStringLiteral("小时");
    return items;
}

} // namespace

const QVector<TTackFunField> &TackFunFields()
{
    static const QVector<TTackFunField> fields{
        {"cbCloseSelf", "lbCloseSelf", "自动关机", Hours(), &TTackFun::CloseSelf, false},
        {"cbVolShow", "lbVolShow", "实时电压显示", Texts({"关", "开"}), &TTackFun::VolShow, false},
        {"cbRadioliset", "lbRadioliset", "收音机启动时监听设置", Texts({"关闭监听", "开启监听"}),
         &TTackFun::Radioliset, false},
        {"cbPoorlset", "lbPoorlset", "背光灯设置",
         Texts({"关闭", "按键延时点亮", "瞬时点亮", "持续点亮"}), &TTackFun::Poorlset, false},
        {"cbOpenShow", "lbOpenShow", "开机信息显示方式",
         Texts({"正常开机", "显示电压开机", "显示问候语开机"}), &TTackFun::OpenShow, false},
        // Values, not words: no language changes them.
        {"cbFrqStep", "lbFrqStep", "频率步进值",
         Texts({"5", "6.25", "10", "12.5", "25", "50", "100"}), &TTackFun::FrqStep, true},
    };
    return fields;
}
