// Build tool: writes nqprg-cli's manual page and shell completions from the parser's
// declarations. nqprg-cli-docs MAN.in MAN BASH ZSH
#include "checkedfile.h"
#include "clidocs.h"
#include "tmaclist.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fputs("usage: nqprg-cli-docs MAN.in MAN BASH ZSH\n", stderr);
        return 1;
    }
    QStringList models;
    // The Code of each MacList item, in list order, becomes the word list that --model completes
    // to in both scripts.
    for (int i = 0; i < MacList().Count(); ++i)
        models << MacList().Item(i)->Code;
    QString why;
    const auto page = CheckedFile::ReadFile(args.at(1), 1 << 20, why);
    // The && chain stops at the first failure, leaving that step's reason in `why`. Files written
    // before the failure stay written, and the later ones are not attempted.
    const bool ok =
        page &&
        CheckedFile::WriteFile(args.at(2), CliDocs::ManPage(QString::fromUtf8(*page)).toUtf8(),
                               why) &&
        CheckedFile::WriteFile(args.at(3), CliDocs::BashCompletion(models).toUtf8(), why) &&
        CheckedFile::WriteFile(args.at(4), CliDocs::ZshCompletion(models).toUtf8(), why);
    if (!ok) std::fprintf(stderr, "nqprg-cli-docs: %s\n", qPrintable(why));
    return ok ? 0 : 1;
}
