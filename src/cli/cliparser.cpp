/*
 * Declares every command in one static table (synopsis, summary and options) that the parser, the
 * help texts and the generated manual page and completions all read. ParseCommand builds a
 * QCommandLineParser from one command's options, runs it on the words after the command name, and
 * sorts the result into flags, single values and repeatable lists, turning parser errors and
 * repeated options into TUsageError. ShortName derives the one-letter aliases from a fixed list of
 * names, so the table carries no field for them. CliUsage and CommandHelp render the general help
 * and each command's help from the same entries.
 */
#include "cliparser.h"

#include <QCommandLineParser>

#include <algorithm>

namespace
{

// Printed at the end of the general usage, and in the help of every command that takes --port as
// well as of ports.
const char kPortHelp[] =
    "PORT: a system port name (ttyUSB0), a device path\n"
    "(/dev/serial/by-id/..., /dev/pts/3), or VIRTUAL-U480 / VIRTUAL-V174\n"
    "(virtual radios; NQ_VIRTUAL_STATE_DIR keeps them across runs);\n"
    "VIRTUAL-U480:1 .. :8 and VIRTUAL-V174:1 .. :8: a fleet of virtual radios\n";

// Printed after the general usage and after each command's help except diff's, which gives its own
// exit line.
const char kExitCodes[] = "exit codes: 0 success, 1 usage error, 2 bad input, 3 link failure,\n"
                          "4 radio model refused, 130 stopped by Ctrl-C, 143 by SIGTERM\n";

// The options below are shared records reused by several command entries. Their fields are name,
// value name (nullptr for a flag) and help.
const TCliOption kPort{"port", "PORT", "the port the radio is on"};
// What every command that talks to a radio takes besides its own options.
const TCliOption kTrace{"trace", "FILE",
                        "log every frame each way (hex, ms since the start) and the pauses"};
const TCliOption kVerbose{"verbose", nullptr, "say each step of the conversation as it goes"};
const TCliOption kJson{"json", nullptr, "the outcome as JSON on standard output"};
// The continuation line's 22 spaces match CommandHelp's layout: 2 spaces of indent, an 18-wide
// left column and 2 spaces more, so the second line lines up under the help text. OneLine folds
// these spaces away in the manual page and the zsh descriptions.
const TCliOption kShop{"shop", "URL",
                       "the shop record: sqlite:PATH or postgresql://user@host:port/db\n"
                       "                      (default: NQ_SHOP, else sqlite:$XDG_DATA_HOME/"
                       "nqprg/shop.sqlite)"};

// The parser reports option names without their dashes, so they are added back: "x" becomes "-x"
// and "colour" becomes "--colour".
QString Dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The parser reports a value option at the end of the line only in its own words; the
// option is the one that ends the line.
QString MissingValue(const TCliCommand &command, const QStringList &args, const QString &fallback)
{
    const QString last = args.value(args.size() - 1);
    for (const TCliOption &o : command.Options)
        if (o.Value &&
            (last == QStringLiteral("--") + QLatin1String(o.Name) ||
             (!ShortName(o).isNull() && last == QStringLiteral("-%1").arg(ShortName(o)))))
            return QStringLiteral("option %1 needs a value").arg(last);
    return fallback;
}

} // namespace

// Built once, on the first call, and kept for the program's life; FindCliCommand hands out
// pointers into it. Entries are name, synopsis, summary and options, and their order is the order
// of the general usage, the manual page and the completions. fleet's --port is the only option
// that sets the fourth field, Repeatable. zsh uses summary text only up to the first ';'.
const std::vector<TCliCommand> &CliCommands()
{
    static const std::vector<TCliCommand> commands = {
        {"new",
         "new --model CODE [--band TEXT] --out FILE.dat",
         "a new data file for the model (4680 = NQ-U480, 1740 = NQ-V174)",
         {{"model", "CODE", "4680 (NQ-U480) or 1740 (NQ-V174)"},
          {"band", "TEXT", "the band, as the model names it (default: its usual band)"},
          {"out", "FILE.dat", "the data file to write; - for standard output"}}},
        {"export",
         "export FILE.dat [--format json|csv] [--columns own|common] [--out FILE]",
         "the data file as JSON, or its channel table as CSV (to standard output without\n"
         "--out); FILE.dat - reads standard input; the CSV has this program's columns, or\n"
         "with --columns common the common tools' layout (Location,Name,Frequency,Duplex,\n"
         "Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,\n"
         "TStep,Skip,Power,...); --out never replaces FILE.dat itself",
         {{"format", "FORMAT", "json (the default) or csv"},
          {"columns", "SET", "CSV: own (the default) or common"},
          {"out", "FILE", "the file to write; - for standard output"}}},
        {"import",
         "import FILE.json|FILE.csv [--base FILE.dat | --model CODE] [--by-order]\n"
         "       --out FILE.dat",
         "a data file from such JSON, or the channel table from CSV: the columns of\n"
         "\"export --format csv\", or the common tools' layout (Location, Frequency,\n"
         "Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode,\n"
         "CrossMode, Mode, Skip, Power are taken; rows the radio cannot hold are left out\n"
         "with a warning), the settings those of --base or the defaults of --model; a file\n"
         "from which no row is taken is refused; FILE - reads standard input",
         {{"out", "FILE.dat", "the data file to write; - for standard output"},
          {"base", "FILE.dat", "CSV: the data file whose settings the new one keeps"},
          {"model", "CODE", "CSV: a new file of the model, 4680 (NQ-U480) or 1740 (NQ-V174)"},
          {"by-order", nullptr,
           "common layout: fill the channels in file order, whatever Location says"}}},
        {"diff",
         "diff A.dat B.dat [--json]",
         "what differs between two data files, by channel number and field, and by\n"
         "settings group and field; exit 0 when equal, 1 when they differ, 2 on trouble",
         {{"json", nullptr, "a JSON list of the differences"}}},
        {"report",
         "report FILE.dat --out FILE.pdf [--lang NAME]",
         "the settings and channel report as PDF, the pages of the program's print\n"
         "preview; no display needed",
         {{"out", "FILE.pdf", "the PDF file to write"},
          {"lang", "NAME", "the texts of the language file NAME.Ini beside the program"}}},
        {"ports",
         "ports [PORT...] [--json]",
         "every serial port with what the system tells about it, and why you cannot use\n"
         "it now (no permission, in use); then the PORTs named that the system does not\n"
         "list; then the virtual ports",
         {{"json", nullptr, "a JSON list, an object per port"}}},
        {"info",
         "info --port PORT [--json] [--trace FILE] [--verbose]",
         "the radio's model, band, serial number and version",
         {kPort, kJson, kTrace, kVerbose}},
        {"read",
         "read --port PORT --out FILE.dat [--json] [--trace FILE] [--verbose]",
         "reads the radio into a data file",
         {kPort,
          {"out", "FILE.dat", "the data file to write; - for standard output"},
          {"json", nullptr, "a summary of the read as JSON on standard output (needs --out FILE)"},
          kTrace,
          kVerbose}},
        {"write",
         "write --port PORT --in FILE.dat [--force] [--no-verify] [--verify-pause MS]\n"
         "      [--json] [--trace FILE] [--verbose]",
         "writes a data file into the radio and reads it back to compare (the radio's\n"
         "answers to the writes prove nothing); --force writes into a radio of the other\n"
         "model, --no-verify skips the read-back, --verify-pause waits MS ms (default 100)\n"
         "more before it, for a radio that reads back wrong at once; a write that stops\n"
         "part way still ends the radio's programming mode",
         {kPort,
          {"in", "FILE.dat", "the data file to write into the radio; - for standard input"},
          {"force", nullptr, "write into a radio of the other model with as many channels"},
          {"no-verify", nullptr, "do not read the radio back to compare"},
          {"verify-pause", "MS", "wait MS ms more before the read-back (0 to 60000)"},
          // The read-back is the default; the switch stays for older scripts.
          {"verify", nullptr, "read the radio back and compare (the default)"},
          kJson,
          kTrace,
          kVerbose,
          {"shop", "URL", "record the write in this shop record (or NQ_SHOP's)"},
          {"station", "NAME", "this bench's name in the record (default: the host name)"}}},
        {"restore",
         "restore SERIAL --port PORT [--as-of TIME] [--shop URL] [--force] [--trace FILE]\n"
         "      [--verbose]",
         "writes back the configuration last verified on the radio with this serial\n"
         "number (as of TIME, ISO 8601, UTC unless it says), with its own IDs, after\n"
         "checking that the radio on PORT answers with that serial number; reads it\n"
         "back to compare and records a restored event",
         {kPort,
          kShop,
          {"as-of", "TIME", "the configuration verified last before this time"},
          {"force", nullptr, "write into a radio of the other model with as many channels"},
          {"station", "NAME", "this bench's name in the record (default: the host name)"},
          kTrace,
          kVerbose}},
        {"fleet",
         "fleet --in FILE.dat --port PORT [--port PORT...] [--force] [--no-verify]\n"
         "      [--journal FILE.csv [--ids FILE.csv]] [--pool NAME [--station NAME]]\n"
         "      [--shop URL] [--watch [--poll MS]] [--json] [--trace FILE] [--verbose]",
         "writes a data file into the radios on several ports at once, each the way\n"
         "write does (read-back included); one line per port as its state changes,\n"
         "a summary naming the ports that failed; a radio that fails never stops the\n"
         "others; exit 0 only when every radio was written, otherwise the worst\n"
         "failure's code; --journal appends a line per step (written, verified,\n"
         "failed) with the radio's serial number to a CSV log; --ids gives each radio\n"
         "the next unused row of a CSV file whose header names settings of the JSON\n"
         "form (TCDTMF.IDCode,TFleet.ID); the journal is locked for the run; a row\n"
         "counts as used once a write of it began, a radio that failed before that\n"
         "gives its row back; --pool takes the rows from a pool of the shop record\n"
         "instead (see \"shop\"), where every step of every radio is an event;\n"
         "--watch keeps going as a production line until Ctrl-C: every radio that\n"
         "answers on a port is written, then the port waits for that radio to be\n"
         "taken off (two polls without an answer, or the port gone) or for another\n"
         "serial number; Ctrl-C lets the radios being written finish, a second one\n"
         "breaks them off; without --watch Ctrl-C breaks the writes off at once,\n"
         "each radio with its end command and its journal line; on a terminal a\n"
         "table with a row per port is drawn in place of the lines",
         {{"port", "PORT", "a port with a radio; give one --port per radio", true},
          {"in", "FILE.dat", "the data file to write into every radio"},
          {"force", nullptr, "write into radios of the other model with as many channels"},
          {"no-verify", nullptr, "do not read the radios back to compare"},
          {"verify", nullptr, "read every radio back and compare (the default)"},
          {"journal", "FILE.csv", "the CSV log to append every step to"},
          {"ids", "FILE.csv", "per-radio values, a row per radio (needs --journal)"},
          {"pool", "NAME", "per-radio values from this pool of the shop record"},
          {"station", "NAME", "this bench's name in the record (default: the host name)"},
          kShop,
          {"watch", nullptr, "keep writing each radio that answers until Ctrl-C"},
          {"poll", "MS", "with --watch: poll each port every MS ms (100 to 60000, default 2000)"},
          {"json", nullptr, "a JSON object per event on standard output, a line each"},
          kTrace,
          kVerbose}},
        {"shop",
         "shop init|add-ids FILE.csv|pools|pending|release ROW|journal [--shop URL]\n"
         "      [--pool NAME] [--since TIME] [--csv|--json]",
         "the shop record of IDs pools and every radio's events: init makes it (every\n"
         "command does when needed), add-ids loads an IDs file into a pool (the header\n"
         "as --ids takes it; a value the pool holds already refuses the whole file),\n"
         "pools counts their rows free, reserved and used, pending lists the rows\n"
         "reserved for a radio whose outcome is not recorded and the events kept on\n"
         "this machine while the record was away, release frees a reserved row once\n"
         "you checked its radio, journal prints the events (CSV, or --json)",
         {kShop,
          {"pool", "NAME", "the pool (add-ids, release)"},
          {"station", "NAME", "this bench's name in the record (default: the host name)"},
          {"since", "TIME", "journal: events from this ISO 8601 time on (UTC unless it says)"},
          {"csv", nullptr, "journal: CSV (the default)"},
          {"json", nullptr, "journal: a JSON list"}}},
        {"history",
         "history SERIAL [--json] [--shop URL]",
         "every event the shop record holds of the radio with this serial number, oldest\n"
         "first: time, event, station, port, the configuration's SHA-256, its IDs",
         {kShop, {"json", nullptr, "a JSON list of objects"}}},
    };
    return commands;
}

// The alias is the first letter of the name: port gives p, in gives i, out gives o and model gives
// m. Every other option gets a null QChar, which callers test with isNull(). Because the four
// letters differ, no command can end up with two options sharing an alias.
QChar ShortName(const TCliOption &option)
{
    static const char *const kShort[] = {"port", "in", "out", "model"};
    for (const char *name : kShort)
        if (qstrcmp(option.Name, name) == 0) return QLatin1Char(name[0]);
    return QChar();
}

// Matching is exact and case-sensitive. "help", which has no table entry, and any unknown name
// give nullptr.
const TCliCommand *FindCliCommand(const QString &name)
{
    for (const TCliCommand &c : CliCommands())
        if (name == QLatin1String(c.Name)) return &c;
    return nullptr;
}

TCliArgs ParseCommand(const TCliCommand &command, const QStringList &args)
{
    QCommandLineParser parser;
    // Options that follow positional words are still parsed as options, as in "export a.dat
    // --format csv".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("this help"));
    parser.addOption(help);
    for (const TCliOption &o : command.Options) {
        // Both spellings name one QCommandLineOption, so value() and values() by the long name
        // also return what was given under the short one.
        QStringList names{QLatin1String(o.Name)};
        if (!ShortName(o).isNull()) names << ShortName(o);
        parser.addOption(
            o.Value ? QCommandLineOption(names, QLatin1String(o.Help), QLatin1String(o.Value))
                    : QCommandLineOption(names, QLatin1String(o.Help)));
    }
    // QCommandLineParser::parse takes the first element as the program name, so one is put in
    // front of the command's words.
    if (!parser.parse(QStringList{QStringLiteral("nqprg-cli")} + args)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Unknown options are reported before any other parser error, and only the first of them.
        if (!unknown.isEmpty())
            throw TUsageError{QStringLiteral("unknown option %1").arg(Dashed(unknown.first()))};
        throw TUsageError{MissingValue(command, args, parser.errorText())};
    }
    TCliArgs a;
    a.Help = parser.isSet(help);
    a.Positional = parser.positionalArguments();
    // optionNames() lists each option once per occurrence, under the spelling that was typed.
    // Counting the long and short names together therefore gives the number of uses: "-p a --port
    // b" counts 2.
    const QStringList given = parser.optionNames();
    for (const TCliOption &o : command.Options) {
        const QString name = QLatin1String(o.Name);
        const int count = int(given.count(name) +
                              (ShortName(o).isNull() ? 0 : given.count(QString(ShortName(o)))));
        if (count == 0) continue;
        // For a repeatable option every value is kept, in command-line order, whichever spelling
        // was used.
        if (o.Repeatable) {
            a.Lists.insert(name, parser.values(name));
            continue;
        }
        // A second use is refused even when it repeats the same value, and the message always
        // names the long spelling.
        if (count > 1) throw TUsageError{QStringLiteral("option --%1 is given twice").arg(name)};
        // A value option goes into Options and a flag into Flags. An option that was not given
        // appears in neither, so callers test for presence.
        if (o.Value)
            a.Options.insert(name, parser.value(name));
        else
            a.Flags << name;
    }
    return a;
}

QString CliUsage()
{
    QString text = QStringLiteral("usage: nqprg-cli <command> [options]\n"
                                  "       nqprg-cli <command> --help\n"
                                  "       nqprg-cli --version\n\n");
    for (const TCliCommand &c : CliCommands()) {
        QString summary = QLatin1String(c.Summary);
        // Continuation lines of a summary get the same 8-space indent as its first line under the
        // synopsis.
        summary.replace(QLatin1Char('\n'), QStringLiteral("\n        "));
        text += QStringLiteral("  %1\n        %2\n").arg(QLatin1String(c.Synopsis), summary);
    }
    text += QStringLiteral("\nOptions take their value as --name value or --name=value; where a "
                           "file is read\nor written, - is standard input or output.\n\n");
    return text + QLatin1String(kPortHelp) + QLatin1Char('\n') + QLatin1String(kExitCodes);
}

QString CommandHelp(const TCliCommand &command)
{
    QString text = QStringLiteral("usage: nqprg-cli %1\n\n%2\n\noptions:\n")
                       .arg(QLatin1String(command.Synopsis), QLatin1String(command.Summary));
    const auto line = [](const QString &left, const QString &help) {
        // leftJustified pads to 18 without truncating, so a longer left column simply pushes the
        // help to the right. "-p, --port PORT" is 15 characters and gets 3 spaces of padding.
        return QStringLiteral("  %1  %2\n").arg(left.leftJustified(18), help);
    };
    for (const TCliOption &o : command.Options) {
        QString left = QStringLiteral("--") + QLatin1String(o.Name);
        if (!ShortName(o).isNull()) left = QStringLiteral("-%1, ").arg(ShortName(o)) + left;
        if (o.Value) left += QLatin1Char(' ') + QLatin1String(o.Value);
        text += line(left, QLatin1String(o.Help));
    }
    text += line(QStringLiteral("-h, --help"), QStringLiteral("this help"));
    // The port help is added for every command with a --port option and for ports, whose
    // positional words are ports too.
    const bool port =
        std::any_of(command.Options.cbegin(), command.Options.cend(),
                    [](const TCliOption &o) { return QLatin1String(o.Name) == "port"; });
    if (port || QLatin1String(command.Name) == "ports")
        text += QLatin1Char('\n') + QLatin1String(kPortHelp);
    // diff gets its own exit line instead of kExitCodes, because for diff code 1 means the files
    // differ rather than a usage error.
    if (QLatin1String(command.Name) == "diff")
        return text + QStringLiteral("\nexit codes: 0 equal, 1 they differ, 2 bad input or usage "
                                     "error\n");
    return text + QLatin1Char('\n') + QLatin1String(kExitCodes);
}
