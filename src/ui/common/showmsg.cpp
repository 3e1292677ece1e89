/*
 * Shows a modal message box, or hands it to a handler set by SetShowMsgHandler, and converts the
 * pressed button into the program's answer numbers.
 */
#include "showmsg.h"

#include <QApplication>
#include <QMessageBox>

namespace
{

TShowMsgHandler &Handler()
{
    // The function-local static is built on first use, so a handler set before any message is
    // kept.
    static TShowMsgHandler handler;
    return handler;
}

} // namespace

void SetShowMsgHandler(TShowMsgHandler handler)
{
    Handler() = std::move(handler);
}

int ShowMsg(const QString &caption, const QString &text, int kind)
{
    // Unknown kinds return here, before the handler runs, so a test handler only ever sees the
    // three real kinds.
    if (kind != MsgInfo && kind != MsgYesNo && kind != MsgRetryCancel) return MsgOk;
    if (Handler()) return Handler()(caption, text, kind);

    QWidget *parent = QApplication::activeWindow();
    switch (kind) {
    case MsgYesNo:
        // Yes is the default button, and any answer other than Yes counts as No.
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes
                   ? MsgYes
                   : MsgNo;
    case MsgRetryCancel: {
        QMessageBox box(QMessageBox::Question, caption, text,
                        QMessageBox::Retry | QMessageBox::Cancel, parent);
        // Any answer other than Retry counts as Cancel.
        return box.exec() == QMessageBox::Retry ? MsgRetry : MsgCancel;
    }
    default:
        QMessageBox::information(parent, caption, text);
        return MsgOk;
    }
}
