/*
 * Builds the roff command section of the manual page and the bash and zsh completion scripts by
 * walking the same command table, CliCommands, so that each command's name, synopsis, summary and
 * options appear in all three. ValueCompletion sorts an option's value into a kind, and BashValue
 * and ZshValue turn that kind into each shell's own syntax. Roff and ZshDescription escape free
 * text for their target, after OneLine has folded multi-line help into one line. Each script is
 * fixed text with the table spliced in; the bash script ends by registering its function and the
 * zsh script by calling it.
 */
#include "clidocs.h"

namespace
{

// What the shells offer for an option's value: fixed words, the ports, files (of one
// extension when the value names it) or nothing.
struct TValueCompletion {
    // Defaults to Nothing, so the empty braces that ValueCompletion returns mean no value
    // completion at all.
    enum Kind { Nothing, Words, Ports, Files } What = Nothing;
    QString List;      // for Words
    QString Extension; // for Files; empty for any file
};

// The checks run in a set order: declared Choices win over the value's name, then CODE takes the
// model codes, PORT the ports, and any name starting with FILE takes files. A value such as MS,
// TEXT or URL falls through to Nothing.
TValueCompletion ValueCompletion(const TCliOption &o, const QStringList &models)
{
    const QString value = QLatin1String(o.Value);
    if (o.Choices) return {TValueCompletion::Words, QLatin1String(o.Choices), {}};
    if (value == QLatin1String("CODE"))
        return {TValueCompletion::Words, models.join(QLatin1Char(' ')), {}};
    if (value == QLatin1String("PORT")) return {TValueCompletion::Ports, {}, {}};
    if (value.startsWith(QLatin1String("FILE")))
        return {TValueCompletion::Files, {}, value.section(QLatin1Char('.'), 1)};
    return {};
}

// simplified() turns every run of whitespace, newlines included, into a single space and trims
// both ends, so "a\n  b " becomes "a b". Neither roff nor the shell scripts could take the
// embedded line breaks.
QString OneLine(const char *text)
{
    return QString::fromUtf8(text).simplified();
}

// Text as roff shows it literally.
QString Roff(QString text)
{
    // Backslashes are replaced first. Otherwise the backslashes that the later replacements insert
    // would be doubled as well. \e prints a backslash, \- prints a literal minus, and a leading \&
    // stops a line that starts with '.' or '\'' from being read as a request.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// Produces one .TP tagged paragraph: the bold option names and the italic value on the tag line,
// then the help. The short name is not passed through Roff, because it is only ever one of the
// letters that ShortName returns. For example ("p", "port", "PORT", help) gives a tag of
// \fB\-p\fR, \fB\-\-port\fR \fIPORT\fR.
QString ManOption(const QString &shortName, const QString &name, const QString &value,
                  const QString &help)
{
    QString head;
    if (!shortName.isEmpty()) head = QStringLiteral("\\fB\\-%1\\fR, ").arg(shortName);
    head += QStringLiteral("\\fB\\-\\-%1\\fR").arg(Roff(name));
    if (!value.isEmpty()) head += QStringLiteral(" \\fI%1\\fR").arg(Roff(value));
    return QStringLiteral(".TP\n%1\n%2\n").arg(head, Roff(help));
}

// Collects every short and long spelling of the command's options, then -h and --help, which every
// command accepts. The bash script offers these words when the current word starts with '-'.
QString ShellWords(const TCliCommand &c)
{
    QStringList words;
    for (const TCliOption &o : c.Options) {
        if (!ShortName(o).isNull()) words << QStringLiteral("-%1").arg(ShortName(o));
        words << QStringLiteral("--") + QLatin1String(o.Name);
    }
    return (words << QStringLiteral("-h") << QStringLiteral("--help")).join(QLatin1Char(' '));
}

// Adds "help" because it is not an entry of the table, yet both scripts offer it as a command.
QString CommandNames()
{
    QStringList names;
    for (const TCliCommand &c : CliCommands())
        names << QLatin1String(c.Name);
    return (names << QStringLiteral("help")).join(QLatin1Char(' '));
}

// Ports calls the helper function defined at the top of the script, and Files uses
// bash-completion's _filedir, which filters by extension when one is given. Nothing yields ":",
// the null command, so that the case branch still has a body and returns with no completions.
QString BashValue(const TValueCompletion &v)
{
    switch (v.What) {
    case TValueCompletion::Words:
        return QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))").arg(v.List);
    case TValueCompletion::Ports:
        return QStringLiteral("_nqprg_cli_ports");
    case TValueCompletion::Files:
        return v.Extension.isEmpty() ? QStringLiteral("_filedir")
                                     : QStringLiteral("_filedir %1").arg(v.Extension);
    case TValueCompletion::Nothing:
        break;
    }
    return QStringLiteral(":");
}

// A text inside single quotes, and inside the brackets of a zsh option description.
QString ZshDescription(const char *help)
{
    QString text = OneLine(help);
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('['), QStringLiteral("\\["));
    text.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    text.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return text;
}

// Words becomes a parenthesised list, which _arguments offers as is, and Files is narrowed with a
// -g glob such as "*.dat". A single space is the _arguments action for a value that is required
// but has nothing to offer.
QString ZshValue(const TValueCompletion &v)
{
    switch (v.What) {
    case TValueCompletion::Words:
        return QStringLiteral("(%1)").arg(v.List);
    case TValueCompletion::Ports:
        return QStringLiteral("_nqprg_cli_ports");
    case TValueCompletion::Files:
        return v.Extension.isEmpty() ? QStringLiteral("_files")
                                     : QStringLiteral("_files -g \"*.%1\"").arg(v.Extension);
    case TValueCompletion::Nothing:
        break;
    }
    return QStringLiteral(" ");
}

} // namespace

// For each command this writes an .SS heading, the bold synopsis, the summary, and then the
// options indented between .RS and .RE. Every command ends its list with -h/--help, the way
// ParseCommand adds it to every command.
QString CliDocs::ManCommands()
{
    QString text;
    for (const TCliCommand &c : CliCommands()) {
        text += QStringLiteral(".SS %1\n\\fBnqprg\\-cli %2\\fR\n.PP\n%3\n.RS\n")
                    .arg(Roff(QLatin1String(c.Name)), Roff(OneLine(c.Synopsis)),
                         Roff(OneLine(c.Summary)));
        for (const TCliOption &o : c.Options)
            text += ManOption(ShortName(o).isNull() ? QString() : QString(ShortName(o)),
                              QLatin1String(o.Name), QLatin1String(o.Value), OneLine(o.Help));
        text += ManOption(QStringLiteral("h"), QStringLiteral("help"), QString(),
                          QStringLiteral("this help"));
        text += QStringLiteral(".RE\n");
    }
    return text;
}

// Every occurrence of the exact marker line, trailing newline included, is replaced. A page
// without that line comes back unchanged.
QString CliDocs::ManPage(const QString &page)
{
    QString text = page;
    return text.replace(QStringLiteral(".\\\" (the commands, made by the build)\n"), ManCommands());
}

// At word 1 the script offers commands, --help and --version. After that it switches on the
// command word: each branch sets $options and, when the previous word is one of that command's
// value options, completes the value and returns. Otherwise it offers options for a word starting
// with '-', ports for the ports command and files for everything else. _init_completion -s splits
// --name=value, so $prev holds the option.
QString CliDocs::BashCompletion(const QStringList &models)
{
    QString text = QStringLiteral(
        "# bash completion for nqprg-cli: commands, their options, ports and files.\n"
        "# Made by the build from the command line's own declarations.\n"
        "_nqprg_cli_ports()\n{\n"
        "    COMPREPLY=($(compgen -W \"$(nqprg-cli ports 2>/dev/null | awk '{print $1}')\" "
        "-- \"$cur\"))\n}\n\n"
        "_nqprg_cli()\n{\n"
        "    local cur prev words cword\n"
        "    _init_completion -s || return\n\n");
    text += QStringLiteral("    local commands=\"%1\"\n").arg(CommandNames());
    text += QStringLiteral(
        "    if [[ $cword -eq 1 ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$commands --help --version\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n\n"
        "    local options\n"
        "    case ${words[1]} in\n");
    for (const TCliCommand &c : CliCommands()) {
        text +=
            QStringLiteral("        %1)\n            options=\"%2\"\n            case $prev in\n")
                .arg(QLatin1String(c.Name), ShellWords(c));
        for (const TCliOption &o : c.Options) {
            // Flags take no value, so the word after a flag is never completed as a value and the
            // flag needs no case pattern.
            if (!o.Value) continue;
            QString names = QStringLiteral("--") + QLatin1String(o.Name);
            // Gives a case pattern with both spellings as alternatives, for example "-p | --port".
            if (!ShortName(o).isNull()) names = QStringLiteral("-%1 | ").arg(ShortName(o)) + names;
            text += QStringLiteral("                %1)\n                    %2\n"
                                   "                    return\n                    ;;\n")
                        .arg(names, BashValue(ValueCompletion(o, models)));
        }
        text += QStringLiteral("            esac\n            ;;\n");
    }
    text += QStringLiteral("        help)\n"
                           "            COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
                           "            return\n"
                           "            ;;\n"
                           "    esac\n"
                           "    if [[ $cur == -* ]]; then\n"
                           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
                           "    elif [[ ${words[1]} == ports ]]; then\n"
                           "        _nqprg_cli_ports\n"
                           "    else\n"
                           "        _filedir\n"
                           "    fi\n"
                           "} && complete -F _nqprg_cli nqprg-cli\n");
    return text;
}

// The commands array pairs each name with a short description for _describe. Once the command word
// has been typed, shifting $words and decrementing CURRENT makes _arguments see the command as the
// first word, so each branch's specs start at its options.
QString CliDocs::ZshCompletion(const QStringList &models)
{
    QString text = QStringLiteral(
        "#compdef nqprg-cli\n"
        "# zsh completion for nqprg-cli, made by the build from the command line's own\n"
        "# declarations.\n\n"
        "_nqprg_cli_ports() {\n"
        "    local -a ports\n"
        "    ports=(${(f)\"$(nqprg-cli ports 2>/dev/null | awk '{print $1}')\"})\n"
        "    compadd -a ports\n"
        "}\n\n"
        "_nqprg_cli() {\n"
        "    local -a commands\n"
        "    commands=(\n");
    // Only the summary text before the first ';' is kept, since several summaries run on for
    // lines. export's summary, for example, stops after "(to standard output without --out)".
    for (const TCliCommand &c : CliCommands())
        text += QStringLiteral("        '%1:%2'\n")
                    .arg(QLatin1String(c.Name),
                         ZshDescription(c.Summary).section(QStringLiteral(";"), 0, 0));
    text += QStringLiteral("        'help:the help of a command'\n    )\n"
                           "    if (( CURRENT == 2 )); then\n"
                           "        _describe -t commands command commands\n"
                           "        return\n"
                           "    fi\n"
                           "    local command=$words[2]\n"
                           "    shift words\n"
                           "    (( CURRENT-- ))\n"
                           "    case $command in\n");
    for (const TCliCommand &c : CliCommands()) {
        text += QStringLiteral("        %1)\n            _arguments -s \\\n")
                    .arg(QLatin1String(c.Name));
        for (const TCliOption &o : c.Options) {
            const QString name = QLatin1String(o.Name);
            const QChar letter = ShortName(o);
            QString argument;
            // A repeatable option gets a leading '*' so that it stays on offer after use. Any
            // other option gets an exclusion list such as (-p --port), so that once either
            // spelling is used neither is offered again. The {-p,--port} brace expansion makes
            // both spellings share one spec. The spec opens a single quote here, and the line
            // below closes it after the description and value.
            if (o.Repeatable)
                argument = letter.isNull() ? QStringLiteral("'*--%1").arg(name)
                                           : QStringLiteral("'*'{-%1,--%2}'").arg(letter).arg(name);
            else
                argument = letter.isNull()
                               ? QStringLiteral("'--%1").arg(name)
                               : QStringLiteral("'(-%1 --%2)'{-%1,--%2}'").arg(letter).arg(name);
            argument += QStringLiteral("[%1]").arg(ZshDescription(o.Help));
            if (o.Value)
                argument += QStringLiteral(":%1:%2").arg(QLatin1String(o.Value),
                                                         ZshValue(ValueCompletion(o, models)));
            text += QStringLiteral("                %1' \\\n").arg(argument);
        }
        // After -h or --help, '(- *)' rules out every other option and argument. The trailing '*:'
        // spec completes positional words as ports for the ports command and as files for every
        // other command.
        const bool ports = QLatin1String(c.Name) == QLatin1String("ports");
        text += QStringLiteral("                '(- *)'{-h,--help}'[this help]' \\\n"
                               "                '*:%1'\n            ;;\n")
                    .arg(ports ? QStringLiteral("port:_nqprg_cli_ports")
                               : QStringLiteral("file:_files"));
    }
    text += QStringLiteral("        help)\n"
                           "            _describe -t commands command commands\n"
                           "            ;;\n"
                           "    esac\n"
                           "}\n\n"
                           "_nqprg_cli \"$@\"\n");
    return text;
}
