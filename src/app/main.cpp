// NQ-PRG: the programming tool's window. The program takes no arguments of its own.
#include "comports.h"
#include "document/tdocumenteditor.h"
#include "link/virtualradios.h"
#include "shell/startup.h"
#include "shell/tfmainfrm.h"
#include "tapp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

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

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NQ-PRG"));

    SetPortLister(ListComPorts);
    KeepVirtualRadiosBetweenRuns();
    StartUp(QCoreApplication::applicationDirPath());

    // The program's one document, edited through one editor that every window is given.
    TDocumentEditor editor(App().Doc);
    TfMainFrm mainFrm(&editor);
    if (qEnvironmentVariableIsSet("NQ_EXIT_AFTER_FIRST_PAINT"))
        mainFrm.installEventFilter(new FirstPaintProbe(clock, &mainFrm));
    mainFrm.showMaximized();
    return app.exec();
}
