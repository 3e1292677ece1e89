/*
 * Sizes and clears the channel list, and counts the channels that hold data.
 */
#include "tchannellist.h"

void TChannelList::Reset(int count)
{
    m_channels.clear();
    m_channels.resize(count);
}

int TChannelList::ProgrammedCount() const
{
    int n = 0;
    for (const auto &c : m_channels)
        n += c.has_value() ? 1 : 0;
    return n;
}
