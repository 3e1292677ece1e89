/*
 * Builds a channel that receives and transmits on one frequency, with defaults otherwise.
 */
#include "tchannel.h"

TChannel TChannel::WithDefaults(TFreq rx)
{
    TChannel c;
    c.RxFrequency = rx;
    c.TxFrequency = rx;
    return c;
}
