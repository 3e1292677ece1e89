/*
 * Undo hands the stored `before` edits to `apply`, and redo hands it `after`; QUndoStack::push
 * calls redo once.
 */
#include "tchanneleditcommand.h"

TChannelEditCommand::TChannelEditCommand(const TChannelEdits &before, const TChannelEdits &after,
                                         TApply apply)
    : m_before(before), m_after(after), m_apply(std::move(apply))
{
}

void TChannelEditCommand::undo()
{
    m_apply(m_before);
}

void TChannelEditCommand::redo()
{
    m_apply(m_after);
}
