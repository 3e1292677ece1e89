#pragma once

#include "tlinkresult.h"

#include <QTextStream>

class TLinkSession;

// Runs a session to its end in a local event loop. On a terminal a progress bar goes to
// `err`; otherwise nothing does. A command's stop (TCommandStop) cancels it, or keeps it from
// starting.
TLinkResult RunToEnd(TLinkSession &session, QTextStream &err);

// One line on what went wrong, naming the port and, where it helps, the address and what
// to do about it.
QString DescribeFailure(const TLinkResult &r, const QString &port);

// The exit code of a failed session: a refused model is told apart from a link failure.
int FailureExitCode(const TLinkResult &r);
