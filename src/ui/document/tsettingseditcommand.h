#pragma once

#include "tsettings.h"

#include <QUndoCommand>

// A settings window's OK that changed the settings, as a step of the document's undo stack:
// it keeps the seven settings objects before and after and puts either set into `target`.
class TSettingsEditCommand : public QUndoCommand
{
public:
    TSettingsEditCommand(TSettings &target, const TSettings &before, const TSettings &after);

    void undo() override;
    void redo() override;

private:
    TSettings &m_target;
    TSettings m_before;
    TSettings m_after;
};
