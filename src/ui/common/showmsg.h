#pragma once

#include <QString>

#include <functional>

// Message-box kinds and the answers callers compare with.
enum TMsgKind { MsgInfo = 1, MsgYesNo = 2, MsgRetryCancel = 22 };
enum TMsgResult { MsgOk = 1, MsgCancel = 2, MsgRetry = 4, MsgYes = 6, MsgNo = 7 };

// The one message box of the program: kind 1 OK (information), 2 Yes/No (question), 22
// Retry/Cancel (question); any other kind shows nothing and answers 1.
int ShowMsg(const QString &caption, const QString &text, int kind);

// Replaces the message box, for tests: the handler gets what would be shown and answers.
// An empty handler restores the real box.
using TShowMsgHandler = std::function<int(const QString &caption, const QString &text, int kind)>;
void SetShowMsgHandler(TShowMsgHandler handler);
