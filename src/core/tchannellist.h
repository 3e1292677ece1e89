#pragma once

#include "tchannel.h"

#include <QVector>

#include <optional>

// The channel list of the current model, channel 1 first. A channel is programmed exactly
// when it holds a TChannel (which always has a receive frequency).
class TChannelList
{
public:
    explicit TChannelList(int count = 0) : m_channels(count) {}

    int Count() const { return m_channels.size(); }
    // Sizes the list and clears every channel.
    void Reset(int count);

    // Channel numbers are 1-based, as the user sees them.
    const std::optional<TChannel> &At(int channel) const { return m_channels.at(channel - 1); }
    bool IsProgrammed(int channel) const { return At(channel).has_value(); }
    void Set(int channel, const TChannel &c) { m_channels[channel - 1] = c; }
    void Clear(int channel) { m_channels[channel - 1].reset(); }
    int ProgrammedCount() const;

    bool operator==(const TChannelList &o) const { return m_channels == o.m_channels; }
    bool operator!=(const TChannelList &o) const { return !(*this == o); }

private:
    QVector<std::optional<TChannel>> m_channels;
};
