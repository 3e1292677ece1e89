#pragma once

// Waits until a radio dialog has no session running and every report its sessions sent has
// reached it. From then on only the dialog's own timers can make anything more happen, so a
// test can tell that nothing more is said without guessing how long a session takes. A
// session started meanwhile (a Retry) is waited for as well.
#include "eventwait.h"
#include "link/tdialoglink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

inline bool LinkSettled(const QObject &dialog, int ms = 10000)
{
    const auto *link = dialog.findChild<TDialogLink *>();
    if (!link) return false;
    const QDeadlineTimer deadline(ms);
    do {
        if (!Wait([link] { return !link->IsRunning(); }, int(deadline.remainingTime())))
            return false;
        // A worker posts its reports before it ends.
        QCoreApplication::sendPostedEvents();
    } while (link->IsRunning());
    return true;
}
