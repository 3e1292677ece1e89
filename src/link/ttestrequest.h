#pragma once

#include "tlinkresult.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>

// What the test-mode worker is asked to do, one request at a time in the order asked.
enum class TTestStep {
    Enter, // the entry word
    Check, // the start-up check of the test channels
    Wide,  // the test window's buttons
    Narrow,
    Ptt,
    OpenItem,   // tuning data, its acknowledge, the item's test position
    Print,      // tuning data for the printout
    SelectPage, // alignment window: page change and the read of the point values
    SetValue,   // alignment window: slider moves
    AlignmentPtt,
    AlignmentOk,
    AlignmentCancel,
};

struct TTestRequest {
    TTestStep Step = TTestStep::Wide;
    int Item = -1;
    int Page = -1;
    // Sent one after the other; for OpenItem and SelectPage the point selection.
    QList<QByteArray> Commands;
};

// A step that did not get its answer.
struct TTestFailure {
    TTestStep Step = TTestStep::Enter;
    TLinkOutcome Outcome = TLinkOutcome::Timeout; // Timeout, LineError or AckRefused
    int Item = -1;
    // The wait was one the test window's answer time-out (teOut) watches: the entry word,
    // the start-up check and the tuning data of OpenItem and Print. The window reports
    // these with "ComError" and closes; the others only leave it waiting for nothing.
    bool TeOut = false;
    QString ErrorText; // the port's own words after a line error
};

Q_DECLARE_METATYPE(TTestFailure)
