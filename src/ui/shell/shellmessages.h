#pragma once

#include "common/showmsg.h"
#include "tapp.h"

// The main window's questions and notes, all under the caption "Confirmation".
inline int AskUser(const QString &text)
{
    return ShowMsg(App().Lang.Confirmation, text, MsgYesNo);
}

inline void TellUser(const QString &text)
{
    ShowMsg(App().Lang.Confirmation, text, MsgInfo);
}
