// nqprg-radio-sim --model 4680|1740 [--band INDEX] [--state FILE] [--fast] [--fault LIST]
//                 [--link FILE] [--verbose] [--help] [--version]
#include "nqversion.h"
#include "tmaclist.h"
#include "tptyserver.h"
#include "tradiofaults.h"
#include "tvirtualradio.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace
{

// Only OnSignal sets this. Serve reads it through a reference on each turn, so SIGINT or SIGTERM
// ends serving within one wait of its loop.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

const char kUsage[] =
    "usage: nqprg-radio-sim --model 4680|1740 [--band INDEX] [--state FILE] [--fast] "
    "[--fault LIST]\n"
    "                       [--link FILE] [--verbose]\n"
    "  Serves a virtual radio on a pseudo-terminal and prints its device path.\n"
    "  --model CODE  4680 (NQ-U480) or 1740 (NQ-V174)\n"
    "  --band INDEX  band index the radio reports (default: the model's default band)\n"
    "  --state FILE  keeps the radio (memory, identity, tuning) in FILE across runs;\n"
    "                (an existing FILE must hold --model; its band is kept)\n"
    "  --fast        answers at once instead of at 9600 baud\n"
    "  --fault LIST  comma-separated: silent, stall-block=K, stall-record=K, hangup=K,\n"
    "                nak-block=K, stray, model=CODE, once\n"
    "  --link FILE   makes FILE a symbolic link to the terminal while the radio is served,\n"
    "                a name that comes and goes with it like a USB adapter's\n"
    "  --verbose     says on standard error each time a program wakes the radio\n"
    "  -h, --help    this help\n"
    "  -v, --version the version\n"
    "Options take their value as --name value or --name=value.\n";

int Usage(const QString &message)
{
    // Every usage error exits with 1 and repeats the full help on standard error.
    std::fprintf(stderr, "nqprg-radio-sim: %s\n\n%s", qPrintable(message), kUsage);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nqprg-radio-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NQ_VERSION));
    QCommandLineParser parser;
    // The option descriptions are empty because kUsage is printed instead of the parser's help.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption modelOpt(QStringLiteral("model"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption bandOpt(QStringLiteral("band"), QString(), QStringLiteral("INDEX"));
    const QCommandLineOption stateOpt(QStringLiteral("state"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption fastOpt(QStringLiteral("fast"), QString());
    const QCommandLineOption faultOpt(QStringLiteral("fault"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption linkOpt(QStringLiteral("link"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption verboseOpt(QStringLiteral("verbose"), QString());
    parser.addOptions(
        {help, version, modelOpt, bandOpt, stateOpt, fastOpt, faultOpt, linkOpt, verboseOpt});
    // parse, unlike process, returns on an unknown or malformed option, so that case also ends in
    // Usage with exit 1.
    if (!parser.parse(app.arguments())) return Usage(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("nqprg-radio-sim %s\n", NQ_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return Usage(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    const QString modelCode = parser.value(modelOpt);
    const QString stateFile = parser.value(stateOpt);
    const QString faultList = parser.value(faultOpt);
    const bool fast = parser.isSet(fastOpt);
    int band = -1;
    if (parser.isSet(bandOpt)) {
        bool ok = false;
        band = parser.value(bandOpt).toInt(&ok);
        // band stays -1 when --band is absent, and that value is passed on to FactoryNew. A
        // non-numeric value such as "x" fails here.
        if (!ok || band > 255) return Usage(QStringLiteral("--band takes 0..255"));
    }
    const TMacType *model = MacList().FindByCode(modelCode);
    // This check comes after help and version, so those work without --model. An empty or unknown
    // code ends here.
    if (!model) return Usage(QStringLiteral("--model 4680 (NQ-U480) or 1740 (NQ-V174) is needed"));
    QString error;
    const auto faults = TRadioFaults::Parse(faultList, error);
    // The fault list is checked before any state file is read or terminal opened.
    if (!faults) return Usage(error);

    std::optional<TVirtualRadio> radio;
    // When the state file exists, its radio is used, --band is ignored and its model must match
    // --model. A file that does not exist yet is written later by the server's saves. Exit 2 means
    // a state problem, exit 3 a terminal or link problem.
    if (!stateFile.isEmpty() && QFileInfo::exists(stateFile)) {
        radio = TVirtualRadio::LoadStateFile(stateFile, error);
        if (!radio) {
            std::fprintf(stderr, "nqprg-radio-sim: %s: %s\n", qPrintable(stateFile),
                         qPrintable(error));
            return 2;
        }
        if (radio->ModelCode != model->Code) {
            std::fprintf(stderr, "nqprg-radio-sim: %s holds an %s, not an %s\n",
                         qPrintable(stateFile), qPrintable(MacList().CodeToName(radio->ModelCode)),
                         qPrintable(model->DisplayName));
            return 2;
        }
    } else {
        radio = TVirtualRadio::FactoryNew(*model, band);
    }
    // Faults come from this run's --fault for loaded and factory-new radios alike.
    radio->Faults = *faults;

    // The server is paced unless --fast is given.
    TPtyServer server(*radio, !fast, stateFile);
    server.SetVerbose(parser.isSet(verboseOpt));
    const QString path = server.Open(error);
    if (path.isEmpty()) {
        std::fprintf(stderr, "nqprg-radio-sim: cannot open a pseudo-terminal: %s\n",
                     qPrintable(error));
        return 3;
    }
    const QString link = parser.value(linkOpt);
    // A link left by a simulator that was killed is replaced; any other file is not.
    if (!link.isEmpty() && !QFileInfo(link).symLinkTarget().isEmpty()) QFile::remove(link);
    if (!link.isEmpty() && !QFile::link(path, link)) {
        std::fprintf(stderr, "nqprg-radio-sim: cannot make the link %s\n", qPrintable(link));
        return 3;
    }
    struct sigaction sa {
    };
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // The path is flushed at once, as the single line a caller reads from standard output to find
    // the terminal.
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    // A radio whose memory could not be kept must not look like a clean run.
    const bool kept = server.Serve(g_stop);
    // The link is removed only while it still points at this terminal, so a link another simulator
    // has since made is left alone.
    if (!link.isEmpty() && QFileInfo(link).symLinkTarget() == path) QFile::remove(link);
    return kept ? 0 : 2;
}
