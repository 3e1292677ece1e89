// Draws the test window (ready, transmitting, narrow band) and the alignment windows of
// items 0 and 12 into PNG files under /tmp, against the unpaced virtual radio.
#include "child.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "eventwait.h"
#include "link/tdialoglink.h"
#include "service/tftestmode.h"
#include "service/tftesttx.h"
#include "tapp.h"
#include "tmaclist.h"
#include "ttestmodecontroller.h"
#include "tvirtualports.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

namespace
{

// Grabs the widget as it is drawn now and saves it as /tmp/<name>.png, then logs the path. A
// failed save is not reported.
void Save(QWidget &w, const char *name)
{
    const QString file = QStringLiteral("/tmp/%1.png").arg(QLatin1String(name));
    w.grab().save(file);
    qInfo("%s", qPrintable(file));
}

TfTestTx *OpenItem(TfTestMode &w, int item)
{
    // Selects the item row directly and enables the transmit button before clicking it, so the
    // click opens the window without clicking in the list.
    Child<QListWidget>(w, "lbValue")->setCurrentRow(item);
    Child<QPushButton>(w, "btnTx")->setEnabled(true);
    Child<QPushButton>(w, "btnTx")->click();
    Wait([&] { return w.TestTx() && w.TestTx()->isVisible(); });
    // A predicate that never holds just lets 100 ms pass, so the new window can draw before it is
    // grabbed.
    Wait([] { return false; }, 100);
    return qobject_cast<TfTestTx *>(w.TestTx());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Sets a CJK font as the application default, so the Chinese texts in the pictures render.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    // A throw-away state folder for the virtual ports, removed when main returns.
    QTemporaryDir state;
    TVirtualPorts::Instance().SetStateDir(state.path());
    TVirtualPorts::Instance().SetPaced(false);
    TDialogLink::SetTiming(TTiming::Fast());
    // Every message box is answered OK and its text logged.
    SetShowMsgHandler([](const QString &, const QString &text, int) {
        qInfo("message: %s", qPrintable(text));
        return int(MsgOk);
    });
    App().Doc =
        NewDocument(*MacList().FindByCode(QStringLiteral("4680")), QStringLiteral("450 - 490MHz"));
    App().Doc.All.ComPort = QStringLiteral("VIRTUAL-U480");

    TfTestMode w(App().Doc);
    w.show();
    // If test mode never becomes ready, the run only warns and still takes the pictures.
    if (!Wait([&] { return w.Controller().State() == TTestState::Idle; }))
        qWarning("test mode not ready");
    Save(w, "nq-testmode");
    // Narrow band and PTT on, with combo index 7 chosen, for the transmitting picture.
    Child<QPushButton>(w, "btnNation")->click();
    Child<QPushButton>(w, "btnPtt")->click();
    Child<QComboBox>(w, "cbXl")->setCurrentIndex(7);
    Wait([] { return false; }, 100);
    Save(w, "nq-testmode-ptt");

    // Opened while keyed: its PTT shows the transmitter on; closing releases it.
    if (TfTestTx *tx = OpenItem(w, 0)) {
        Child<QTabWidget>(*tx, "pc")->setCurrentIndex(3);
        Wait([] { return false; }, 400);
        Save(*tx, "nq-testtx-item0");
        tx->close();
    }
    if (TfTestTx *tx = OpenItem(w, 12)) {
        Save(*tx, "nq-testtx-item12");
        tx->close();
    }
    // Closes the test window before the English pass opens a second one.
    w.reject();

    // The same in English, from the language file given as the first argument.
    if (argc > 1) {
        const QString ini = QString::fromLocal8Bit(argv[1]);
        TfTestMode e(App().Doc);
        e.show();
        Wait([&] { return e.Controller().State() == TTestState::Idle; });
        // Translates the ready window from the file given as the first argument; the alignment
        // window is translated with the last argument set to true.
        TranslateFormFromFile(&e, ini, false);
        Child<QComboBox>(e, "cbXl")->setCurrentIndex(8);
        Wait([] { return false; }, 100);
        Save(e, "nq-testmode-en");
        if (TfTestTx *tx = OpenItem(e, 0)) {
            TranslateFormFromFile(tx, ini, true);
            Wait([] { return false; }, 100);
            Save(*tx, "nq-testtx-item0-en");
            tx->close();
        }
        e.reject();
    }
    // Returns without entering the event loop; the Wait calls have already let events run.
    return 0;
}
