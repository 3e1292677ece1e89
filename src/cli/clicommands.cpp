/*
 * Parses and runs the nqprg-cli command lines. RunCli resets CliOutput, runs RunCommandLine into
 * an in-memory buffer, closes the trace, appends the JSON summary of info, read and write, and
 * only then copies the buffer to the real output. RunCommandLine answers --version and help
 * itself, turns the rest of the arguments into Args through Parse (which also starts CliOutput for
 * that command), and hands them to a Command method, to Fleet, or to the radio, shop and report
 * commands. Every refused argument is thrown as UsageError and caught once at the end of
 * RunCommandLine, which prints the message and the command's help.
 */
#include "clicommands.h"

#include "channelcsv.h"
#include "checkedfile.h"
#include "cliexit.h"
#include "clioutput.h"
#include "cliparser.h"
#include "datafile.h"
#include "documentdiff.h"
#include "documentjson.h"
#include "nqversion.h"
#include "portlist.h"
#include "radiocommands.h"
#include "reportcommand.h"
#include "shopcommands.h"
#include "tmaclist.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include <sys/ioctl.h>
#include <unistd.h>

namespace
{

// Standard input or output where a file name is expected.
const QString kStd = QStringLiteral("-");

// A data file is a few kilobytes; what comes on standard input is read up to this much.
constexpr qint64 kMaxDataFileSize = 1 << 20;

// Positional arguments, --name value options and --flag switches, as the commands use them.
struct Args {
    // In the order given on the command line; restore takes its serial number from here.
    QStringList positional;
    QHash<QString, QString> options;
    // Options that may be given more than once; FleetPorts reads every --port from here.
    QHash<QString, QStringList> lists;
    QStringList flags;
    // Set when the command's own help was asked for; RunCommandLine then prints CommandHelp and
    // returns ExitOk before anything else runs.
    bool help;
};

// The one error type the checks in this file throw; the parser's TUsageError and
// ShopCommands::TShopUsage are turned into it so that all of them get the same message and help
// text.
struct UsageError {
    QString message;
};

// Runs the shared parser for `command`, then makes the checks that hold across commands before
// CliOutput::Begin is called a second time, now with this command's --verbose, --json and --trace.
Args Parse(const TCliCommand &command, const QStringList &raw)
{
    TCliArgs parsed;
    try {
        parsed = ParseCommand(command, raw);
    } catch (const TUsageError &e) {
        throw UsageError{e.Message};
    }
    const bool json = parsed.Flags.contains(QStringLiteral("json"));
    // With read --json --out -, standard output would carry both the data file and the JSON
    // summary that RunCli appends.
    if (json && QLatin1String(command.Name) == QLatin1String("read") &&
        parsed.Options.value(QStringLiteral("out")) == kStd)
        throw UsageError{
            QStringLiteral("--json needs --out FILE: standard output takes the summary")};
    // What every radio command shares, for the command about to run.
    CliOutput::Begin(parsed.Flags.contains(QStringLiteral("verbose")), json,
                     parsed.Options.value(QStringLiteral("trace")));
    // Aggregate initialisation, so the order here must follow the order of the fields in Args.
    return {parsed.Positional, parsed.Options, parsed.Lists, parsed.Flags, parsed.Help};
}

// Checks only that the option was given: --out "" comes back as an empty string, which is why
// PortName adds its own empty check.
QString Required(const Args &a, const QString &name)
{
    if (!a.options.contains(name))
        throw UsageError{QStringLiteral("option --%1 is required").arg(name)};
    return a.options.value(name);
}

void NoPositional(const Args &a, const char *command)
{
    // Only the first extra argument is named in the message.
    if (!a.positional.isEmpty())
        throw UsageError{QStringLiteral("%1 takes no argument \"%2\"")
                             .arg(QLatin1String(command), a.positional.first())};
}

// An empty port name would be taken for the current folder.
QString PortName(const Args &a)
{
    const QString port = Required(a, QStringLiteral("port"));
    if (port.isEmpty()) throw UsageError{QStringLiteral("option --port needs a port name")};
    return port;
}

QString OnePositional(const Args &a, const char *what)
{
    // No argument and two or more get the same message.
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("give exactly one %1").arg(QLatin1String(what))};
    return a.positional.first();
}

// On an unknown code the message lists each model of MacList as "Code (DisplayName)", joined by
// commas, so the user sees every valid choice.
const TMacType &Model(const QString &code)
{
    const TMacType *model = MacList().FindByCode(code);
    if (!model) {
        QStringList codes;
        for (int i = 0; i < MacList().Count(); ++i)
            codes << MacList().Item(i)->Code + QStringLiteral(" (") +
                         MacList().Item(i)->DisplayName + QLatin1Char(')');
        throw UsageError{QStringLiteral("unknown model code \"%1\"; known: %2")
                             .arg(code, codes.join(QStringLiteral(", ")))};
    }
    return *model;
}

// The ports of a fleet, each once.
QStringList FleetPorts(const Args &a)
{
    // Repeated --port options arrive as one list; a single empty name or a name given twice
    // refuses the whole fleet.
    const QStringList ports = a.lists.value(QStringLiteral("port"));
    if (ports.isEmpty()) throw UsageError{QStringLiteral("option --port is required")};
    for (const QString &port : ports) {
        // Checked before the duplicate test, so two empty names report the missing name, not a
        // repetition.
        if (port.isEmpty()) throw UsageError{QStringLiteral("option --port needs a port name")};
        if (ports.count(port) > 1)
            throw UsageError{QStringLiteral("port %1 is given twice").arg(port)};
    }
    return ports;
}

// Checks every option before any shop is opened, so a usage error never touches a store; an
// unopenable shop gives ExitBadInput, otherwise the result of RadioCommands::Fleet is returned.
int Fleet(const Args &a, QTextStream &err)
{
    TFleetOptions options;
    options.Force = a.flags.contains(QStringLiteral("force"));
    // Verification is on unless --no-verify is given; --verify alone is taken and changes nothing.
    options.Verify = !a.flags.contains(QStringLiteral("no-verify"));
    if (!options.Verify && a.flags.contains(QStringLiteral("verify")))
        throw UsageError{QStringLiteral("--verify and --no-verify contradict each other")};
    options.Journal = a.options.value(QStringLiteral("journal"));
    const QStringList ports = FleetPorts(a);
    const QString in = Required(a, QStringLiteral("in"));
    // Unlike write, fleet has no WithInput scratch copy of standard input.
    if (in == kStd) throw UsageError{QStringLiteral("fleet reads its data file by name")};
    const QString ids = a.options.value(QStringLiteral("ids"));
    options.Pool = a.options.value(QStringLiteral("pool"));
    if (!options.Pool.isEmpty() && !ids.isEmpty())
        throw UsageError{QStringLiteral("give --pool or --ids, not both")};
    // Without the journal no run would know the rows an earlier one took.
    if (!ids.isEmpty() && options.Journal.isEmpty())
        throw UsageError{QStringLiteral("--ids needs --journal")};
    if (a.options.contains(QStringLiteral("station")) &&
        !a.options.contains(QStringLiteral("pool")) &&
        ChosenShopUrl(a.options.value(QStringLiteral("shop")), false).isEmpty())
        throw UsageError{QStringLiteral("--station needs --pool or a shop record")};
    TFleetRunMode mode;
    mode.Watch = a.flags.contains(QStringLiteral("watch"));
    const QString poll = QStringLiteral("poll");
    if (a.options.contains(poll)) {
        bool ok = false;
        mode.PollMs = a.options.value(poll).toInt(&ok);
        // The range is checked before --watch, so "--poll 50" without --watch reports the range
        // first; "--poll 500 --watch" gives PollMs 500.
        if (!ok || mode.PollMs < 100 || mode.PollMs > 60000)
            throw UsageError{QStringLiteral("--poll takes 100 to 60000 (ms)")};
        if (!mode.Watch) throw UsageError{QStringLiteral("--poll needs --watch")};
    }
    // The table needs a terminal that takes cursor controls; pipes, logs and dumb terminals
    // get a line per change.
    winsize size{};
    mode.Table = CliOutput::RichTerminal(STDERR_FILENO);
    mode.Json = CliOutput::Json();
    mode.Verbose = CliOutput::Verbose();
    if (mode.Table && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        mode.Width = size.ws_col;
    // A pool lives in the shop record (the default one unless named); without a pool the
    // record keeps the events when one is named.
    const QString url =
        ChosenShopUrl(a.options.value(QStringLiteral("shop")), !options.Pool.isEmpty());
    if (!url.isEmpty()) {
        auto store = ShopCommands::OpenShop(url, err);
        if (!store) return ExitBadInput;
        options.Shop = std::move(store);
        options.Station = ShopCommands::StationName(a.options.value(QStringLiteral("station")));
    }
    return RadioCommands::Fleet(ports, in, ids, options, mode, err);
}

// Holds where a command writes: `out` is the buffer RunCli passes down, so nothing reaches the
// real standard output until RunCli copies it.
class Command
{
public:
    Command(QIODevice &out, QTextStream &err) : m_out(out), m_err(err) {}

    int Fail(const QString &file, const QString &what) { return FailOn(m_err, file, what); }

    // "-" encodes the document in memory and writes it out; a file name goes through SaveDataFile,
    // whose reason is reported on a write error.
    int Save(const QString &out, TDocument &doc)
    {
        if (out == kStd) {
            const auto bytes = EncodeDataFile(doc, QDateTime::currentDateTime());
            if (!bytes)
                return Fail(out,
                            QStringLiteral("the document holds a value that does not convert"));
            return WriteOut(out, *bytes);
        }
        QString why;
        switch (SaveDataFile(out, doc, QDateTime::currentDateTime(), &why)) {
        case TSaveResult::Ok:
            return ExitOk;
        case TSaveResult::ConversionError:
            return Fail(out, QStringLiteral("the document holds a value that does not convert"));
        case TSaveResult::WriteError:
            // Leaves the switch for the shared write failure below, as does any result not listed
            // here.
            break;
        }
        return Fail(out, CannotBeWritten(why));
    }

    int New(const Args &a)
    {
        if (!a.positional.isEmpty())
            throw UsageError{QStringLiteral("new takes no file argument; use --out")};
        const QString code = Required(a, QStringLiteral("model"));
        const QString out = Required(a, QStringLiteral("out"));
        const TMacType *model = &Model(code);
        // The band defaults to the model's DefaultBand, and even that default is checked against
        // Bands.
        const QString band = a.options.value(QStringLiteral("band"), model->DefaultBand);
        if (!model->Bands.contains(band))
            throw UsageError{
                QStringLiteral("\"%1\" is not a band of the %2; its bands: \"%3\"")
                    .arg(band, model->DisplayName, model->Bands.join(QStringLiteral("\", \"")))};
        TDocument doc = NewDocument(*model, band);
        return Save(out, doc);
    }

    // ExitOk with the file in `doc`, or the exit code of the message given.
    int Open(const QString &in, TDocument &doc)
    {
        QString why;
        std::optional<QByteArray> piped;
        if (in == kStd && !(piped = ReadIn(kMaxDataFileSize, why)))
            return Fail(in, QStringLiteral("cannot be read: ") + why);
        const TOpenResult result = piped ? OpenDataBytes(*piped, doc) : OpenDataFile(in, doc, &why);
        return result == TOpenResult::Ok ? ExitOk : Fail(in, OpenFailure(result, why));
    }

    // Every argument check comes before Open, so a usage error is reported without reading
    // standard input.
    int Export(const Args &a)
    {
        const QString in = OnePositional(a, "data file");
        const QString format = a.options.value(QStringLiteral("format"), QStringLiteral("json"));
        if (format != QLatin1String("json") && format != QLatin1String("csv"))
            throw UsageError{QStringLiteral("--format takes json or csv")};
        const QString columns = a.options.value(QStringLiteral("columns"), QStringLiteral("own"));
        if (columns != QLatin1String("own") && columns != QLatin1String("common"))
            throw UsageError{QStringLiteral("--columns takes own or common")};
        // Tested on the option as given, since the default "own" is validated for every format.
        if (a.options.contains(QStringLiteral("columns")) && format != QLatin1String("csv"))
            throw UsageError{QStringLiteral("--columns needs --format csv")};
        const QString out = a.options.value(QStringLiteral("out"), kStd);
        // Skipped when either side is "-", since standard streams cannot be the same file by name.
        if (out != kStd && in != kStd && SameFile(in, out))
            throw UsageError{
                QStringLiteral("--out names the data file itself; export never replaces it")};
        TDocument doc;
        if (const int code = Open(in, doc)) return code;
        QString why;
        const QByteArray bytes =
            format == QLatin1String("csv")
                ? ChannelsToCsv(doc, columns == QLatin1String("common") ? TCsvColumns::Common
                                                                        : TCsvColumns::Own)
                : QJsonDocument(DocumentToJson(doc)).toJson(QJsonDocument::Indented);
        if (out == kStd) return WriteOut(out, bytes);
        if (!CheckedFile::WriteFile(out, bytes, why)) return Fail(out, CannotBeWritten(why));
        return ExitOk;
    }

    // CSV mode follows from --base or --model, not from the file name: a ".csv" name without them
    // is refused, and a base or model makes any input be read as CSV.
    int Import(const Args &a)
    {
        const QString in = OnePositional(a, "JSON or CSV file");
        const QString out = Required(a, QStringLiteral("out"));
        const bool csv = a.options.contains(QStringLiteral("base")) ||
                         a.options.contains(QStringLiteral("model"));
        if (a.options.contains(QStringLiteral("base")) &&
            a.options.contains(QStringLiteral("model")))
            throw UsageError{QStringLiteral("give --base or --model, not both")};
        if (!csv && in.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            throw UsageError{QStringLiteral("a CSV import needs --base FILE.dat or --model CODE")};
        if (!csv && a.flags.contains(QStringLiteral("by-order")))
            throw UsageError{QStringLiteral("--by-order is for a CSV import")};
        // Standard input can be read only once, so it cannot be both the CSV and its base.
        if (csv && a.options.value(QStringLiteral("base")) == kStd && in == kStd)
            throw UsageError{QStringLiteral("only one of the two files can be standard input")};
        QString error;
        // The read limit depends on the mode, chosen before the input is read.
        const qint64 limit = csv ? MaxChannelCsvSize : MaxDocumentJsonSize;
        const auto json =
            in == kStd ? ReadIn(limit, error) : CheckedFile::ReadFile(in, limit, error);
        if (!json) return Fail(in, QStringLiteral("cannot be read: ") + error);
        QStringList warnings;
        std::optional<TDocument> doc;
        if (csv) {
            TDocument base;
            if (a.options.contains(QStringLiteral("model"))) {
                const TMacType &model = Model(a.options.value(QStringLiteral("model")));
                base = NewDocument(model, model.DefaultBand);
            } else if (const int code = Open(a.options.value(QStringLiteral("base")), base))
                return code;
            TCsvImportOptions options;
            options.ByOrder = a.flags.contains(QStringLiteral("by-order"));
            const TCsvImport read = ImportChannelsCsv(*json, base, options);
            for (const TCsvNote &note : read.Warnings)
                warnings << CsvNoteInEnglish(note);
            doc = read.Document;
            // A refusal becomes the error Fail reports below when no document is left.
            if (read.Refusal) error = CsvNoteInEnglish(*read.Refusal);
        } else {
            doc = DocumentFromJson(*json, error, warnings);
        }
        // Why rows were left out is told also when that leaves nothing to import.
        for (const QString &w : warnings)
            m_err << "nqprg-cli: warning: " << in << ": " << w << "\n";
        if (!doc) return Fail(in, error);
        return Save(out, *doc);
    }

    // Like diff(1): 0 equal, 1 different, 2 trouble.
    int Diff(const Args &a)
    {
        if (a.positional.size() != 2) throw UsageError{QStringLiteral("give two data files")};
        if (a.positional.at(0) == kStd && a.positional.at(1) == kStd)
            throw UsageError{QStringLiteral("only one of the two files can be standard input")};
        TDocument first, second;
        if (const int code = Open(a.positional.at(0), first)) return code;
        if (const int code = Open(a.positional.at(1), second)) return code;
        const QVector<TDocumentDifference> differences = DiffDocuments(first, second);
        const QByteArray text =
            a.flags.contains(QStringLiteral("json"))
                ? QJsonDocument(DifferencesJson(differences)).toJson(QJsonDocument::Indented)
                : DifferencesText(differences).toUtf8();
        if (const int code = WriteOut(kStd, text)) return code;
        return differences.isEmpty() ? ExitOk : ExitDiffer;
    }

    // Commands that write their file by name write "-" to a scratch file first (through the
    // same checked writer); standard output gets it once the command succeeded.
    template <typename Run> int WithOutput(const QString &name, Run run)
    {
        if (name != kStd) return run(name);
        QTemporaryDir dir;
        if (!dir.isValid()) return Fail(name, CannotBeWritten(dir.errorString()));
        const QString scratch = dir.filePath(QStringLiteral("standard-output"));
        const int code = run(scratch);
        if (code != ExitOk) return code;
        QString why;
        const auto bytes = CheckedFile::ReadFile(scratch, kMaxDataFileSize, why);
        if (!bytes) return Fail(name, CannotBeWritten(why));
        return WriteOut(name, *bytes);
    }

    // Commands that read their file by name get "-" as a scratch copy of the standard input.
    template <typename Run> int WithInput(const QString &name, Run run)
    {
        if (name != kStd) return run(name);
        QString why;
        const auto bytes = ReadIn(kMaxDataFileSize, why);
        if (!bytes) return Fail(name, QStringLiteral("cannot be read: ") + why);
        QTemporaryDir dir;
        const QString scratch = dir.filePath(QStringLiteral("standard-input"));
        if (!dir.isValid() || !CheckedFile::WriteFile(scratch, *bytes, why))
            return Fail(name, QStringLiteral("cannot be read: ") + why);
        return run(scratch);
    }

private:
    // The standard input whole, up to `maxSize` bytes.
    static std::optional<QByteArray> ReadIn(qint64 maxSize, QString &error)
    {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            error = in.errorString();
            return std::nullopt;
        }
        QByteArray bytes;
        for (QByteArray chunk; !(chunk = in.read(1 << 16)).isEmpty();) {
            bytes += chunk;
            if (bytes.size() > maxSize) {
                error = QStringLiteral("it is larger than %1 bytes").arg(maxSize);
                return std::nullopt;
            }
        }
        return bytes;
    }

    // Both names lead to one file (links included); a name that does not exist yet is no other.
    static bool SameFile(const QString &a, const QString &b)
    {
        const QFileInfo first(a), second(b);
        if (!first.exists() || !second.exists()) return false;
        return first.canonicalFilePath() == second.canonicalFilePath();
    }

    // Standard output is kept until the end (main checks that it was written).
    int WriteOut(const QString &name, const QByteArray &bytes)
    {
        if (m_out.write(bytes) != bytes.size())
            return Fail(name, CannotBeWritten(m_out.errorString()));
        return ExitOk;
    }

    QIODevice &m_out;
    QTextStream &m_err;
};

// Declared here so that RunCli, which calls it, can come first.
int RunCommandLine(const QStringList &args, QIODevice &out, QTextStream &err);

} // namespace

// CliOutput is reset first, so that --version, help and unknown commands, which never reach Parse,
// run with its defaults.
int RunCli(const QStringList &args, QIODevice &out, QTextStream &err)
{
    CliOutput::Begin(false, false, QString());
    // Kept back until the trace is written: a command whose trace is lost fails as a whole.
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    int code = RunCommandLine(args, output, err);
    QString trace, why;
    // A command line that was refused talked to no radio and leaves no file.
    if (code != ExitUsage && !CliOutput::EndTrace(trace, why)) {
        err << "nqprg-cli: " << trace << ": the trace cannot be written: " << why
            << " (nothing was changed)\n";
        // Returns before the buffer is copied, so a lost trace drops all output; ExitOk becomes
        // ExitBadInput, any other failure code stays.
        return code == ExitOk ? ExitBadInput : code;
    }
    // A failed standard-output write reported through CliOutput turns success into ExitBadInput.
    if (CliOutput::StdoutFailed() && code == ExitOk) code = ExitBadInput;
    // The summary of a radio command (--json); the other commands print their JSON themselves.
    const QString command = args.value(0);
    const bool summary = command == QLatin1String("info") || command == QLatin1String("read") ||
                         command == QLatin1String("write");
    if (CliOutput::Json() && summary && code == ExitOk)
        output.write(QJsonDocument(CliOutput::Notes()).toJson(QJsonDocument::Indented));
    // The whole buffer goes out in one write; a short write gives ExitBadInput whatever the
    // command returned.
    if (out.write(output.data()) != output.data().size()) {
        err << "nqprg-cli: standard output cannot be written: " << out.errorString() << "\n";
        return ExitBadInput;
    }
    return code;
}

namespace
{

int RunCommandLine(const QStringList &args, QIODevice &out, QTextStream &err)
{
    if (args.isEmpty()) {
        err << CliUsage();
        return ExitUsage;
    }
    const QString command = args.first();
    // Taken only as the first argument; after a command name the shared parser sees them.
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out.write("nqprg-cli " NQ_VERSION "\n");
        return ExitOk;
    }
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        // "help X" with an unknown X falls back to the general usage text, still with ExitOk.
        const TCliCommand *about = args.size() > 1 ? FindCliCommand(args.at(1)) : nullptr;
        out.write((about ? CommandHelp(*about) : CliUsage()).toUtf8());
        return ExitOk;
    }
    const TCliCommand *entry = FindCliCommand(command);
    if (!entry) {
        err << "nqprg-cli: unknown command \"" << command << "\"\n\n" << CliUsage();
        return ExitUsage;
    }
    // Built on the buffer from RunCli, not on the real standard output.
    Command c(out, err);
    const QStringList rest = args.mid(1);
    try {
        const Args a = Parse(*entry, rest);
        if (a.help) {
            out.write(CommandHelp(*entry).toUtf8());
            return ExitOk;
        }
        if (command == QLatin1String("new")) return c.New(a);
        if (command == QLatin1String("export")) return c.Export(a);
        if (command == QLatin1String("import")) return c.Import(a);
        if (command == QLatin1String("diff")) return c.Diff(a);
        if (command == QLatin1String("report"))
            return ReportCommand(OnePositional(a, "data file"), Required(a, QStringLiteral("out")),
                                 a.options.value(QStringLiteral("lang")), err);
        if (command == QLatin1String("ports"))
            return ListPortsCommand(a.positional, a.flags.contains(QStringLiteral("json")), out,
                                    err);
        if (command == QLatin1String("shop") || command == QLatin1String("history")) {
            // The shop layer throws its own usage type; it is turned into UsageError so the shared
            // handler below prints the help.
            const ShopCommands::TShopArgs shop{a.positional, a.options, a.flags};
            try {
                return command == QLatin1String("shop") ? ShopCommands::Shop(shop, out, err)
                                                        : ShopCommands::History(shop, out, err);
            } catch (const ShopCommands::TShopUsage &e) {
                throw UsageError{e.Message};
            }
        }
        // restore takes its serial number as the one positional argument; each other command
        // reaching this line takes none.
        if (command != QLatin1String("restore")) NoPositional(a, entry->Name);
        if (command == QLatin1String("info")) return RadioCommands::Info(PortName(a), out, err);
        if (command == QLatin1String("read"))
            return c.WithOutput(Required(a, QStringLiteral("out")), [&](const QString &file) {
                return RadioCommands::Read(PortName(a), file, err);
            });
        // Fleet makes its own checks; what follows serves restore and the write at the end.
        if (command == QLatin1String("fleet")) return Fleet(a, err);
        const QString pause = QStringLiteral("verify-pause");
        const QString noVerify = QStringLiteral("no-verify");
        // --verify is the default; still taken, so that older scripts run on.
        if (a.flags.contains(noVerify) && a.flags.contains(QStringLiteral("verify")))
            throw UsageError{QStringLiteral("--verify and --no-verify contradict each other")};
        RadioCommands::TWriteOptions options;
        options.Force = a.flags.contains(QStringLiteral("force"));
        options.Verify = !a.flags.contains(noVerify);
        if (a.options.contains(pause)) {
            bool ok = false;
            options.VerifyPause = a.options.value(pause).toInt(&ok);
            // A pause is taken only from 0 to 60000 ms, and only with the read-back on.
            if (!ok || options.VerifyPause < 0 || options.VerifyPause > 60000)
                throw UsageError{QStringLiteral("--verify-pause takes 0 to 60000 (ms)")};
            if (!options.Verify)
                throw UsageError{QStringLiteral("--verify-pause needs the read-back")};
        }
        const QString port = PortName(a);
        // Recorded only where a shop record is named: a plain write stays as it always was.
        const QString url = ChosenShopUrl(a.options.value(QStringLiteral("shop")),
                                          command == QLatin1String("restore"));
        // Checked before the shop is opened, like every check above.
        if (command == QLatin1String("restore") && a.positional.size() != 1)
            throw UsageError{QStringLiteral("give one serial number")};
        QDateTime asOf;
        if (a.options.contains(QStringLiteral("as-of"))) {
            const auto t = ShopCommands::ParseTime(a.options.value(QStringLiteral("as-of")));
            // ParseTime decides the accepted form; without --as-of, asOf stays a default
            // QDateTime.
            if (!t)
                throw UsageError{
                    QStringLiteral("--as-of takes an ISO 8601 time (2026-12-13T08:00Z)")};
            asOf = *t;
        }
        // The store is opened only after all checks, so a refused command line opens no shop.
        if (!url.isEmpty()) {
            auto store = ShopCommands::OpenShop(url, err);
            if (!store) return ExitBadInput;
            options.Shop = std::move(store);
            options.Station = ShopCommands::StationName(a.options.value(QStringLiteral("station")));
        }
        if (command == QLatin1String("restore"))
            return RadioCommands::Restore(a.positional.first(), port, asOf, options, err);
        // The write path: --in "-" is copied to a scratch file first, since the write reads its
        // data file by name.
        return c.WithInput(Required(a, QStringLiteral("in")), [&](const QString &file) {
            return RadioCommands::Write(port, file, options, err);
        });
    } catch (const UsageError &e) {
        // The message comes first, then the help of this command, not the general usage.
        err << "nqprg-cli: " << e.message << "\n\n" << CommandHelp(*entry);
        // diff's 1 means "they differ"; its usage errors are trouble like a bad file.
        return command == QLatin1String("diff") ? ExitBadInput : ExitUsage;
    }
}

} // namespace
