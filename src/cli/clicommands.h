#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

// Runs one command line (without the program name) and returns its exit code (cliexit.h).
// Normal output goes to `out`, messages to `err`; on any error nothing reaches `out` and no
// output file is created or changed.
int RunCli(const QStringList &args, QIODevice &out, QTextStream &err);
