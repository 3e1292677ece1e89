// Draws the radio dialogs into PNG files under /tmp: the read dialog mid-transfer with a
// paced virtual radio, the identification dialog, the write and the port dialogs; then, with
// Qt's Chinese texts, a question, a port failure and the file dialog as the user meets them.
#include "child.h"
#include "common/qttranslations.h"
#include "common/showmsg.h"
#include "eventwait.h"
#include "link/tfmodelinfo.h"
#include "link/tfreadradio.h"
#include "link/tfsetport.h"
#include "link/tfwriteradio.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"
#include "tvirtualports.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace
{

void Save(QWidget &w, const char *name)
{
    // Each shot overwrites the file of its name in /tmp, and its path is printed so the run shows
    // where it went.
    const QString file = QStringLiteral("/tmp/%1.png").arg(QLatin1String(name));
    w.grab().save(file);
    qInfo("%s", qPrintable(file));
}

// The modal window that comes up next is drawn and closed.
void SaveNextModal(const char *name)
{
    // The timer fires from the event loop of the modal call that follows, so this must be called
    // before that call, which blocks until the window is rejected.
    QTimer::singleShot(500, [name] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) return;
        Save(*modal, name);
        QMetaObject::invokeMethod(modal, "reject");
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    QTemporaryDir state;
    // No SetPaced(false) here: the virtual radio keeps its pace, so the read can be caught
    // halfway.
    TVirtualPorts::Instance().SetStateDir(state.path());
    SetShowMsgHandler([](const QString &, const QString &, int) { return int(MsgOk); });
    App().Doc =
        NewDocument(*MacList().FindByCode(QStringLiteral("4680")), QStringLiteral("450 - 490MHz"));
    TAppSettings settings;
    settings.ComPort = QStringLiteral("VIRTUAL-U480");

    TfReadRadio read(App().Doc, settings);
    read.show();
    Wait([] { return false; }, 200);
    Child<QPushButton>(read, "btnOk")->click();
    // Paced, the progress bar passes 20 while the transfer is still running, which is the moment
    // drawn.
    Wait([&] { return Child<QProgressBar>(read, "pBar")->value() >= 20; });
    Save(read, "nq-link-read");
    read.reject();

    TfModelInfo info(App().Doc, settings);
    info.show();
    // The identification dialog asks the radio by itself once shown; the shot waits until the
    // version field is filled.
    Wait([&] { return !Child<QLineEdit>(info, "eVersion")->text().isEmpty(); });
    Save(info, "nq-link-info");
    info.accept();

    TfWriteRadio write(App().Doc, settings);
    write.show();
    Wait([] { return false; }, 200);
    Save(write, "nq-link-write");
    write.reject();

    TfSetPort port(settings);
    port.show();
    Wait([] { return false; }, 200);
    Save(port, "nq-link-port");
    // The list as it drops down: every port of this machine, then the virtual radios.
    Child<QComboBox>(port, "cbCom")->showPopup();
    Wait([] { return false; }, 200);
    // A dropped-down list is a window of its own, so it is drawn from its view's window and not
    // from the dialog.
    Save(*Child<QComboBox>(port, "cbCom")->view()->window(), "nq-link-port-list");
    Child<QComboBox>(port, "cbCom")->hidePopup();
    port.reject();

    // Two made-up ports replace the machine's list: one that can't be opened for lack of
    // permission, and one held busy by another process.
    TPortInfo cable;
    cable.Name = QStringLiteral("ttyUSB0");
    cable.Path = QStringLiteral("/dev/ttyUSB0");
    cable.StableName = QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");
    cable.Description = QStringLiteral("USB Serial");
    cable.UsbId = QStringLiteral("1a86:7523");
    cable.NoPermission = true;
    TPortInfo held = cable;
    held.Name = QStringLiteral("ttyUSB1");
    held.StableName.clear();
    held.UsbId = QStringLiteral("067b:2303");
    held.NoPermission = false;
    held.Busy = true;
    held.Holder = QStringLiteral("ModemManager (process 812)");
    TfSetPort::SetPortSource([=] { return QVector<TPortInfo>{cable, held}; });
    // The stable name is given as the chosen port, so the dialog has to match the cable by that
    // name and not by its short one.
    settings.ComPort = cable.StableName;
    TfSetPort ports(settings);
    ports.show();
    Wait([] { return false; }, 200);
    Save(ports, "nq-link-ports");
    ports.reject();
    TfSetPort::SetPortSource({});

    // A write whose shop record cannot be opened: the one message about it, as shown.
    QTemporaryDir data;
    // The per-user data folder is pointed at an empty temporary one, so nothing from a real setup
    // shows in the shot.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    settings.ComPort = QStringLiteral("VIRTUAL-U480");
    bool told = false;
    // Only the first message is drawn, as a real box; any later one is answered OK at once.
    SetShowMsgHandler([&told](const QString &caption, const QString &text, int) {
        if (told) return int(MsgOk);
        QMessageBox box(QMessageBox::Information, caption, text);
        box.show();
        Wait([] { return false; }, 200);
        Save(box, "nq-link-shop-kept");
        told = true;
        return int(MsgOk);
    });
    TfWriteRadio shop(App().Doc, settings);
    // Nothing can be created under /proc, so the shop record can't be opened and the write reports
    // it.
    shop.SetShopUrl(QStringLiteral("sqlite:/proc/no-such-place/shop.sqlite"));
    shop.show();
    Wait([] { return false; }, 200);
    Child<QPushButton>(shop, "btnOk")->click();
    Wait([&] { return told; }, 5000);
    shop.reject();

    LoadQtTranslations(0, QString());
    // With the handler cleared, ShowMsg opens a real modal box, which SaveNextModal draws and
    // rejects.
    SetShowMsgHandler({});
    SaveNextModal("nq-qt-yesno");
    ShowMsg(App().Lang.Confirmation, App().Lang.ExitProgram, MsgYesNo);

    // A port path with nothing behind it: the read dialog reports the failure and closes, which is
    // awaited for up to three seconds.
    settings.ComPort = QStringLiteral("/dev/ttyUSB7");
    SaveNextModal("nq-link-missing");
    TfReadRadio missing(App().Doc, settings);
    missing.show();
    Wait([&] { return !missing.isVisible(); }, 3000);

    QFileDialog files(nullptr, QString(), QDir::tempPath(), QStringLiteral("*.dat"));
    // Qt's own dialog is used so that grab() can draw it; exec() returns only once SaveNextModal
    // rejects it.
    files.setOption(QFileDialog::DontUseNativeDialog);
    SaveNextModal("nq-qt-filedialog");
    files.exec();
    return 0;
}
