#pragma once

#include "tchannel.h"

#include <QPair>
#include <QUndoCommand>
#include <QVector>

#include <functional>
#include <optional>

// What some channels become (1-based channel, new content; nothing clears the channel).
using TChannelEdits = QVector<QPair<int, std::optional<TChannel>>>;

// One user change of channel data as a step of the undo stack: a typed cell, one change in
// the single-channel editor or a whole batch run. It keeps the channels before and after, and
// hands either set to `apply`, which is the one place channels are written.
class TChannelEditCommand : public QUndoCommand
{
public:
    using TApply = std::function<void(const TChannelEdits &)>;

    TChannelEditCommand(const TChannelEdits &before, const TChannelEdits &after, TApply apply);

    void undo() override;
    void redo() override;

private:
    TChannelEdits m_before;
    TChannelEdits m_after;
    TApply m_apply;
};
