#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The commands of nqprg-cli and their options, parsed the usual way: --name value and
// --name=value alike, -h/--help on every command, "-" a plain argument (standard input or
// output where a file is read or written), "--" ends the options.
// The same declarations make the help, the manual page and the shell completions (see
// clidocs.h), so a command or option added here is documented everywhere at once.
struct TCliOption {
    const char *Name;
    const char *Value; // the value's name in the help; null for a switch
    const char *Help;
    bool Repeatable = false; // a value option that may be given more than once
    const char *Choices = nullptr; // the values it takes, separated by spaces, for completion
};

// The one-letter form of an option: -p, -i, -o and -m for --port, --in, --out and --model,
// on every command that has them (each command has at most one of them).
QChar ShortName(const TCliOption &option);

struct TCliCommand {
    const char *Name;
    const char *Synopsis; // after "nqprg-cli "
    const char *Summary;
    std::vector<TCliOption> Options;
};

const std::vector<TCliCommand> &CliCommands();
const TCliCommand *FindCliCommand(const QString &name);

// What a command line holds: positional arguments, options with their values, switches.
struct TCliArgs {
    QStringList Positional;
    QHash<QString, QString> Options;
    QHash<QString, QStringList> Lists; // the values of repeatable options, in their order
    QStringList Flags;
    bool Help = false;
};

struct TUsageError {
    QString Message;
};

// Throws TUsageError for an unknown option, an option without its value and an option
// given twice.
TCliArgs ParseCommand(const TCliCommand &command, const QStringList &args);

// The tool's usage, and one command's help.
QString CliUsage();
QString CommandHelp(const TCliCommand &command);
