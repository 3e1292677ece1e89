#include "clicommands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) return ExitBadInput;
    QTextStream err(stderr);
    const int code = RunCli(app.arguments().mid(1), out, err);
    err.flush();
    out.flush();
    return code;
}
