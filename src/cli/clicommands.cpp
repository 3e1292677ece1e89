#include "clicommands.h"

#include "checkedfile.h"
#include "datafile.h"
#include "documentjson.h"
#include "radiocommands.h"
#include "tmaclist.h"

#include <QHash>
#include <QJsonDocument>

#include <functional>
#include <optional>

namespace
{

const char kUsage[] = "usage: nqprg-cli <command> [options]\n"
                      "\n"
                      "  new --model CODE [--band TEXT] --out FILE.dat\n"
                      "        a new data file for the model (4680 = NQ-U480, 1740 = NQ-V174)\n"
                      "  export FILE.dat [--out FILE.json]\n"
                      "        the data file as JSON (to standard output without --out)\n"
                      "  import FILE.json --out FILE.dat\n"
                      "        a data file from such JSON\n"
                      "  ports\n"
                      "        the serial ports that can be opened now, then the virtual ports\n"
                      "  info --port PORT\n"
                      "        the radio's model, band, serial number and version\n"
                      "  read --port PORT --out FILE.dat\n"
                      "        reads the radio into a data file\n"
                      "  write --port PORT --in FILE.dat [--force] [--no-verify]\n"
                      "        [--verify-pause MS]\n"
                      "        writes a data file into the radio and reads it back to compare\n"
                      "        (the radio's answers to the writes prove nothing); --force writes\n"
                      "        into a radio of the other model, --no-verify skips the read-back,\n"
                      "        --verify-pause waits MS ms (default 100) more before it, for a\n"
                      "        radio that reads back wrong at once; a write that stops part way\n"
                      "        still ends the radio's programming mode\n"
                      "\n"
                      "PORT: a system port name (ttyUSB0), a device path, or VIRTUAL-U480 /\n"
                      "VIRTUAL-V174 (virtual radios; NQ_VIRTUAL_STATE_DIR keeps them across runs)\n"
                      "\n"
                      "exit codes: 0 success, 1 usage error, 2 bad input, 3 link failure,\n"
                      "4 radio model refused\n";

// Positional arguments, --name value options and --flag switches, nothing else.
struct Args {
    QStringList positional;
    QHash<QString, QString> options;
    QStringList flags;
};

struct UsageError {
    QString message;
};

Args Parse(const QStringList &raw, const QStringList &allowed,
           const QStringList &switches = QStringList())
{
    Args a;
    for (int i = 0; i < raw.size(); ++i) {
        const QString &arg = raw.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            a.positional << arg;
            continue;
        }
        const QString name = arg.mid(2);
        if (switches.contains(name)) {
            if (a.flags.contains(name))
                throw UsageError{QStringLiteral("option %1 is given twice").arg(arg)};
            a.flags << name;
            continue;
        }
        if (!allowed.contains(name)) throw UsageError{QStringLiteral("unknown option %1").arg(arg)};
        if (i + 1 >= raw.size())
            throw UsageError{QStringLiteral("option %1 needs a value").arg(arg)};
        if (a.options.contains(name))
            throw UsageError{QStringLiteral("option %1 is given twice").arg(arg)};
        a.options.insert(name, raw.at(++i));
    }
    return a;
}

QString Required(const Args &a, const QString &name)
{
    if (!a.options.contains(name))
        throw UsageError{QStringLiteral("option --%1 is required").arg(name)};
    return a.options.value(name);
}

void NoPositional(const Args &a, const char *command)
{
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
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("give exactly one %1").arg(QLatin1String(what))};
    return a.positional.first();
}

class Command
{
public:
    Command(QIODevice &out, QTextStream &err) : m_out(out), m_err(err) {}

    int Fail(const QString &file, const QString &what)
    {
        m_err << "nqprg-cli: " << file << ": " << what << "\n";
        return ExitBadInput;
    }

    static QString CannotBeWritten(const QString &why)
    {
        return QStringLiteral("cannot be written: %1 (nothing was changed)").arg(why);
    }

    int Save(const QString &out, TDocument &doc)
    {
        QString why;
        switch (SaveDataFile(out, doc, QDateTime::currentDateTime(), &why)) {
        case TSaveResult::Ok:
            return ExitOk;
        case TSaveResult::ConversionError:
            return Fail(out, QStringLiteral("the document holds a value that does not convert"));
        case TSaveResult::WriteError:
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
        const TMacType *model = MacList().FindByCode(code);
        if (!model) {
            QStringList codes;
            for (int i = 0; i < MacList().Count(); ++i)
                codes << MacList().Item(i)->Code + QStringLiteral(" (") +
                             MacList().Item(i)->DisplayName + QLatin1Char(')');
            throw UsageError{QStringLiteral("unknown model code \"%1\"; known: %2")
                                 .arg(code, codes.join(QStringLiteral(", ")))};
        }
        const QString band = a.options.value(QStringLiteral("band"), model->DefaultBand);
        if (!model->Bands.contains(band))
            throw UsageError{
                QStringLiteral("\"%1\" is not a band of the %2; its bands: \"%3\"")
                    .arg(band, model->DisplayName, model->Bands.join(QStringLiteral("\", \"")))};
        TDocument doc = NewDocument(*model, band);
        return Save(out, doc);
    }

    int Export(const Args &a)
    {
        const QString in = OnePositional(a, "data file");
        TDocument doc;
        QString why;
        switch (OpenDataFile(in, doc, &why)) {
        case TOpenResult::Ok:
            break;
        case TOpenResult::ReadError:
            return Fail(in, QStringLiteral("cannot be read: ") + why);
        case TOpenResult::ModError:
            return Fail(in, QStringLiteral("is not a data file of a catalogued model"));
        case TOpenResult::FileError:
            return Fail(
                in, QStringLiteral("is damaged or incomplete (shorter than its model's layout)"));
        }
        const QByteArray json = QJsonDocument(DocumentToJson(doc)).toJson(QJsonDocument::Indented);
        if (!a.options.contains(QStringLiteral("out"))) {
            m_out.write(json);
            return ExitOk;
        }
        const QString out = a.options.value(QStringLiteral("out"));
        if (!CheckedFile::WriteFile(out, json, why)) return Fail(out, CannotBeWritten(why));
        return ExitOk;
    }

    int Import(const Args &a)
    {
        const QString in = OnePositional(a, "JSON file");
        const QString out = Required(a, QStringLiteral("out"));
        QString error;
        const auto json = CheckedFile::ReadFile(in, MaxDocumentJsonSize, error);
        if (!json) return Fail(in, QStringLiteral("cannot be read: ") + error);
        QStringList warnings;
        auto doc = DocumentFromJson(*json, error, warnings);
        if (!doc) return Fail(in, error);
        for (const QString &w : warnings)
            m_err << "nqprg-cli: warning: " << in << ": " << w << "\n";
        return Save(out, *doc);
    }

private:
    QIODevice &m_out;
    QTextStream &m_err;
};

} // namespace

int RunCli(const QStringList &args, QIODevice &out, QTextStream &err)
{
    if (args.isEmpty()) {
        err << kUsage;
        return ExitUsage;
    }
    const QString command = args.first();
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        out.write(kUsage);
        return ExitOk;
    }
    Command c(out, err);
    const QStringList rest = args.mid(1);
    try {
        if (command == QLatin1String("new"))
            return c.New(Parse(
                rest, {QStringLiteral("model"), QStringLiteral("band"), QStringLiteral("out")}));
        if (command == QLatin1String("export"))
            return c.Export(Parse(rest, {QStringLiteral("out")}));
        if (command == QLatin1String("import"))
            return c.Import(Parse(rest, {QStringLiteral("out")}));
        if (command == QLatin1String("ports")) {
            NoPositional(Parse(rest, {}), "ports");
            return RadioCommands::Ports(out);
        }
        const QString port = QStringLiteral("port");
        if (command == QLatin1String("info")) {
            const Args a = Parse(rest, {port});
            NoPositional(a, "info");
            return RadioCommands::Info(PortName(a), out, err);
        }
        if (command == QLatin1String("read")) {
            const Args a = Parse(rest, {port, QStringLiteral("out")});
            NoPositional(a, "read");
            return RadioCommands::Read(PortName(a), Required(a, QStringLiteral("out")), err);
        }
        if (command == QLatin1String("write")) {
            const QString pause = QStringLiteral("verify-pause");
            const QString noVerify = QStringLiteral("no-verify");
            // --verify is the default; still taken, so that older scripts run on.
            const Args a = Parse(rest, {port, QStringLiteral("in"), pause},
                                 {QStringLiteral("force"), QStringLiteral("verify"), noVerify});
            NoPositional(a, "write");
            if (a.flags.contains(noVerify) && a.flags.contains(QStringLiteral("verify")))
                throw UsageError{QStringLiteral("--verify and --no-verify contradict each other")};
            RadioCommands::TWriteOptions options;
            options.Force = a.flags.contains(QStringLiteral("force"));
            options.Verify = !a.flags.contains(noVerify);
            if (a.options.contains(pause)) {
                bool ok = false;
                options.VerifyPause = a.options.value(pause).toInt(&ok);
                if (!ok || options.VerifyPause < 0 || options.VerifyPause > 60000)
                    throw UsageError{QStringLiteral("--verify-pause takes 0 to 60000 (ms)")};
                if (!options.Verify)
                    throw UsageError{QStringLiteral("--verify-pause needs the read-back")};
            }
            return RadioCommands::Write(PortName(a), Required(a, QStringLiteral("in")),
                                        options, err);
        }
        throw UsageError{QStringLiteral("unknown command \"%1\"").arg(command)};
    } catch (const UsageError &e) {
        err << "nqprg-cli: " << e.message << "\n\n" << kUsage;
        return ExitUsage;
    }
}
