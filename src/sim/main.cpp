// nqprg-radio-sim --model 4680|1740 [--band INDEX] [--state FILE] [--fast] [--fault LIST]
#include "tmaclist.h"
#include "tptyserver.h"
#include "tradiofaults.h"
#include "tvirtualradio.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace
{

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

const char kUsage[] =
    "usage: nqprg-radio-sim --model 4680|1740 [--band INDEX] [--state FILE] [--fast] "
    "[--fault LIST]\n"
    "  Serves a virtual radio on a pseudo-terminal and prints its device path.\n"
    "  --band INDEX  band index the radio reports (default: the model's default band)\n"
    "  --state FILE  keeps the radio (memory, identity, tuning) in FILE across runs;\n"
    "                (an existing FILE must hold --model; its band is kept)\n"
    "  --fast        answers at once instead of at 9600 baud\n"
    "  --fault LIST  comma-separated: silent, stall-block=K, stall-record=K, hangup=K,\n"
    "                nak-block=K, stray, model=CODE, once\n";

int Usage(const QString &message)
{
    std::fprintf(stderr, "nqprg-radio-sim: %s\n\n%s", qPrintable(message), kUsage);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString modelCode, stateFile, faultList;
    int band = -1;
    bool fast = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--fast")) {
            fast = true;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= args.size()) return Usage(QStringLiteral("%1 needs a value").arg(a));
        const QString value = args.at(++i);
        bool ok = true;
        if (a == QLatin1String("--model"))
            modelCode = value;
        else if (a == QLatin1String("--state"))
            stateFile = value;
        else if (a == QLatin1String("--fault"))
            faultList = value;
        else if (a == QLatin1String("--band"))
            band = value.toInt(&ok);
        else
            return Usage(QStringLiteral("unknown option %1").arg(a));
        if (!ok || band > 255) return Usage(QStringLiteral("--band takes 0..255"));
    }
    const TMacType *model = MacList().FindByCode(modelCode);
    if (!model) return Usage(QStringLiteral("--model 4680 (NQ-U480) or 1740 (NQ-V174) is needed"));
    QString error;
    const auto faults = TRadioFaults::Parse(faultList, error);
    if (!faults) return Usage(error);

    std::optional<TVirtualRadio> radio;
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
    radio->Faults = *faults;

    TPtyServer server(*radio, !fast, stateFile);
    const QString path = server.Open(error);
    if (path.isEmpty()) {
        std::fprintf(stderr, "nqprg-radio-sim: cannot open a pseudo-terminal: %s\n",
                     qPrintable(error));
        return 3;
    }
    struct sigaction sa {
    };
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    // A radio whose memory could not be kept must not look like a clean run.
    return server.Serve(g_stop) ? 0 : 2;
}
