#pragma once

#include <QIODevice>
#include <QString>
#include <QTextStream>

// The commands that talk to a radio. Each returns an exit code of nqprg-cli.
namespace RadioCommands
{

int Ports(QIODevice &out);
int Info(const QString &port, QIODevice &out, QTextStream &err);
// Nothing is written unless the whole read succeeded.
int Read(const QString &port, const QString &outFile, QTextStream &err);
int Write(const QString &port, const QString &inFile, bool force, bool verify, QTextStream &err);

} // namespace RadioCommands
