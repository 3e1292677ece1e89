/*
 * An undo step that sets the document's Settings to m_before on undo and to m_after on redo.
 */
#include "tsettingseditcommand.h"

#include "tapp.h"

TSettingsEditCommand::TSettingsEditCommand(const TSettings &before, const TSettings &after)
    : m_before(before), m_after(after)
{
}

void TSettingsEditCommand::undo()
{
    App().Doc.Settings = m_before;
}

void TSettingsEditCommand::redo()
{
    App().Doc.Settings = m_after;
}
