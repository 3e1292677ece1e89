#pragma once

#include "datafile.h"

#include <QString>
#include <QTextStream>

// What every command of nqprg-cli shares: its exit codes and the messages of a file it
// cannot use.

// Exit codes of nqprg-cli.
enum TExitCode { ExitOk = 0, ExitUsage = 1, ExitBadInput = 2, ExitLink = 3, ExitModelRefused = 4 };
// diff: the two files differ.
constexpr int ExitDiffer = 1;

// "nqprg-cli: FILE: WHAT" on `err`; returns ExitBadInput.
int FailOn(QTextStream &err, const QString &file, const QString &what);

// Why a file was not written, `why` being the system's reason.
QString CannotBeWritten(const QString &why);

// Why a data file cannot be used, for an outcome other than Ok; `why` is the system's reason
// for a file that cannot be read.
QString OpenFailure(TOpenResult result, const QString &why);
