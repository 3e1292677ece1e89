#include "channelfields.h"

const std::vector<TChannelListField> &ChannelListFields()
{
    static const std::vector<TChannelListField> fields = {
        {"TxPower", &TChannel::TxPower, 2, 2},
        {"Bandwidth", &TChannel::Bandwidth, 2, 2},
        {"ScanAdd", &TChannel::ScanAdd, 2, 2},
        {"OptionalSignalling", &TChannel::OptionalSignalling, 3, 3},
        {"PttId", &TChannel::PttId, 10, 10},
        {"BusyLockout", &TChannel::BusyLockout, 4, 4},
        // Radios keep 3 and 4 here although the editor offers three entries.
        {"SpUnmute", &TChannel::SpUnmute, 3, 5},
        {"AutoDialMemory", &TChannel::AutoDialMemory, 8, 8},
        {"BeatShift", &TChannel::BeatShift, 2, 2},
        {"Compander", &TChannel::Compander, 2, 2},
        {"ScramblerCode", &TChannel::ScramblerCode, 5, 5},
        {"Emergency", &TChannel::Emergency, 2, 2},
    };
    return fields;
}

const std::vector<TChannelColumn> &ChannelColumns()
{
    auto s = [](const char *text) { return QString::fromUtf8(text); };
    static const std::vector<TChannelColumn> columns = {
        {"Channel", s("信道编号"), 75, 2, {}, nullptr},
        {"RxFrequency", s("接收频率"), 80, 3, {}, nullptr},
        {"TxFrequency", s("发射频率"), 80, 3, {}, nullptr},
        {"RxTone", s("QT/DQT解码"), 70, 3, {}, nullptr},
        {"TxTone", s("QT/DQT编码"), 70, 3, {}, nullptr},
        {"TxPower", s("发射功率"), 65, 2, {s("低"), s("高")}, &TChannel::TxPower},
        {"Bandwidth", s("宽/窄"), 65, 2, {s("窄带"), s("宽带")}, &TChannel::Bandwidth},
        {"ScanAdd", s("扫描添加"), 65, 2, {s("无"), s("有")}, &TChannel::ScanAdd},
        {"OptionalSignalling",
         s("可选信令"),
         75,
         2,
         {s("无"), s("DTMF"), s("MSK")},
         &TChannel::OptionalSignalling},
        {"PttId",
         s("PTT ID"),
         75,
         2,
         {s("关"), s("自身"), s("分组表1"), s("分组表2"), s("分组表3"), s("分组表4"), s("分组表5"),
          s("分组表6"), s("分组表7"), s("分组表8")},
         &TChannel::PttId},
        {"BusyLockout",
         s("繁忙信道锁定"),
         85,
         2,
         {s("无"), s("载波"), s("QT/DQT"), s("可选信令")},
         &TChannel::BusyLockout},
    };
    return columns;
}

QStringList SpeakerUnmuteItems()
{
    return {QStringLiteral("载波"),
            QStringLiteral("载波+可选信令"),
            QStringLiteral("载波或可选信令"),
            QStringLiteral("QT/DQT"),
            QStringLiteral("QT/DQT+可选信令"),
            QStringLiteral("QT/DQT或可选信令")};
}
