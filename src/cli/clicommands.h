#pragma once

#include <QStringList>
#include <QTextStream>

// Exit codes of nqprg-cli.
enum TExitCode { ExitOk = 0, ExitUsage = 1, ExitBadInput = 2, ExitLink = 3, ExitModelRefused = 4 };
// diff: the two files differ.
constexpr int ExitDiffer = 1;

// Runs one command line (without the program name). Normal output goes to `out`, messages
// to `err`; on any error nothing reaches `out` and no output file is created or changed.
int RunCli(const QStringList &args, QIODevice &out, QTextStream &err);
