// Draws the radio dialogs into PNG files under /tmp: the read dialog mid-transfer with a
// paced virtual radio, the identification dialog, the write and the port dialogs.
#include "common/showmsg.h"
#include "link/tfmodelinfo.h"
#include "link/tfreadradio.h"
#include "link/tfsetport.h"
#include "link/tfwriteradio.h"
#include "tapp.h"
#include "tmaclist.h"
#include "tvirtualports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace
{

void Wait(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void Save(QWidget &w, const char *name)
{
    const QString file = QStringLiteral("/tmp/%1.png").arg(QLatin1String(name));
    w.grab().save(file);
    qInfo("%s", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    QTemporaryDir state;
    TVirtualPorts::Instance().SetStateDir(state.path());
    SetShowMsgHandler([](const QString &, const QString &, int) { return int(MsgOk); });
    App().Doc =
        NewDocument(*MacList().FindByCode(QStringLiteral("4680")), QStringLiteral("450 - 490MHz"));
    App().Doc.All.ComPort = QStringLiteral("VIRTUAL-U480");

    TfReadRadio read;
    read.show();
    Wait([] { return false; }, 200);
    read.btnOk->click();
    Wait([&] { return read.pBar->value() >= 20; });
    Save(read, "nq-link-read");
    read.reject();

    TfModelInfo info;
    info.show();
    Wait([&] { return !info.eVersion->text().isEmpty(); });
    Save(info, "nq-link-info");
    info.accept();

    TfWriteRadio write;
    write.show();
    Wait([] { return false; }, 200);
    Save(write, "nq-link-write");
    write.reject();

    TfSetPort port;
    port.show();
    Wait([] { return false; }, 200);
    Save(port, "nq-link-port");
    return 0;
}
