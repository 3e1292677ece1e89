#include "tchannel.h"

#include <tuple>

TChannel TChannel::WithDefaults(TFreq rx)
{
    TChannel c;
    c.RxFrequency = rx;
    c.TxFrequency = rx;
    return c;
}

namespace
{

auto Tie(const TChannel &c)
{
    return std::tie(c.RxFrequency, c.TxFrequency, c.RxTone, c.TxTone, c.TxPower, c.Bandwidth,
                    c.ScanAdd, c.OptionalSignalling, c.PttId, c.BusyLockout, c.SpUnmute,
                    c.AutoDialMemory, c.BeatShift, c.Compander, c.ScramblerCode, c.Emergency);
}

} // namespace

bool TChannel::operator==(const TChannel &o) const
{
    return Tie(*this) == Tie(o);
}
