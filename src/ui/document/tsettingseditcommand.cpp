/*
 * Undo assigns the stored `before` copy to the referenced target, and redo assigns `after`.
 */
#include "tsettingseditcommand.h"

TSettingsEditCommand::TSettingsEditCommand(TSettings &target, const TSettings &before,
                                           const TSettings &after)
    : m_target(target), m_before(before), m_after(after)
{
}

void TSettingsEditCommand::undo()
{
    m_target = m_before;
}

void TSettingsEditCommand::redo()
{
    m_target = m_after;
}
