// NQ-PRG: the programming tool's window. Of its own arguments it knows --help and --version,
// which print and end before any window (or display) is needed, and one data file to open.
#include "comports.h"
#include "document/tdocumenteditor.h"
#include "link/virtualradios.h"
#include "nqversion.h"
#include "shell/startup.h"
#include "shell/tfmainfrm.h"
#include "tapp.h"
#include "tappsettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <optional>

namespace
{

// For the start-up benchmark: reports the time to the first paint of the main window and the
// peak memory, then ends the program without the exit questions and without saving anything.
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(const QElapsedTimer &clock, QObject *parent)
        : QObject(parent), m_clock(clock)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, &FirstPaintProbe::Report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Report()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("first-paint-ms %lld\npeak-rss-kb %ld\n", m_clock.elapsed(), usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    const QElapsedTimer &m_clock;
    bool m_done = false;
};

const char kHelp[] = "Usage: nqprg [options] [FILE.dat]\n"
                     "NQ-PRG, the programming software for the NQ-U480 and NQ-V174 radios.\n"
                     "\n"
                     "Options:\n"
                     "  -h, --help     Displays this help and exits.\n"
                     "  -v, --version  Displays version information and exits.\n"
                     "\n"
                     "Arguments:\n"
                     "  FILE.dat       A data file to open at start.\n"
                     "\n"
                     "Qt's own options (-platform, -style...) are taken as well. The command-line\n"
                     "tool is nqprg-cli.\n";

// The program's own options, or -1 to go on and open the window.
int OwnOptions(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "-?") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "-v" || a == "--version") {
            std::printf("nqprg %s\n", NQ_VERSION);
            return 0;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (const int code = OwnOptions(argc, argv); code >= 0) return code;
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NQ-PRG"));
    QApplication::setApplicationVersion(QStringLiteral(NQ_VERSION));
    // The desktop entry, so that the window finds its icon and name in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nqprg.nqprg"));

    const std::optional<QString> file = DataFileArgument(QCoreApplication::arguments());
    if (!file) {
        std::fprintf(stderr, "nqprg: unexpected arguments\n\n%s", kHelp);
        return 1;
    }

    SetPortLister(ListComPorts);
    KeepVirtualRadiosBetweenRuns();
    // The program's own settings, kept by the window and written back at exit.
    TAppSettings settings;
    StartUp(settings, QCoreApplication::applicationDirPath());

    // The program's one document, edited through one editor that every window is given.
    TDocumentEditor editor(App().Doc);
    TfMainFrm mainFrm(&editor, &settings);
    if (qEnvironmentVariableIsSet("NQ_EXIT_AFTER_FIRST_PAINT"))
        mainFrm.installEventFilter(new FirstPaintProbe(clock, &mainFrm));
    mainFrm.ShowAsBefore();
    if (!file->isEmpty()) mainFrm.OpenFile(*file);
    return app.exec();
}
