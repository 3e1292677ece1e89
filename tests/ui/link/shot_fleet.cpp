// Draws the fleet window mid-run into PNG files under /tmp/b19shots (or the folder given):
// radios done, one failed, one held mid-write, with the journal below; in Chinese and with
// English.Ini, at the window's first size and at a small one.
#include "child.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "eventwait.h"
#include "gatedtransport.h"
#include "link/tdialoglink.h"
#include "link/tffleetwrite.h"
#include "porttransport.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"
#include "tsysinfo.h"
#include "tvirtualports.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    const QString out =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/b19shots");
    QDir().mkpath(out);
    QTemporaryDir state;
    // The fault rule is set before the state folder is given, since the virtual radios take their
    // faults when they come up; it makes the third radio of the fleet hang up in the middle of its
    // write, so one row ends failed in the shots.
    qputenv("NQ_VIRTUAL_FAULTS", "VIRTUAL-U480:3=hangup=20");
    TVirtualPorts::Instance().SetStateDir(state.path());
    TVirtualPorts::Instance().SetPaced(false);
    TDialogLink::SetTiming(TTiming::Fast());
    // Every message is answered OK here, so no box can stop the run while nobody is there to close
    // it.
    SetShowMsgHandler([](const QString &, const QString &, int) { return int(MsgOk); });
    App().Doc =
        NewDocument(*MacList().FindByCode(QStringLiteral("4680")), QStringLiteral("450 - 490MHz"));
    TAppSettings settings;

    // The Chinese pass comes first; the English texts loaded for the second pass stay in
    // App().Lang from then on.
    for (const bool english : {false, true}) {
        if (english)
            LoadLanguageTexts(App().Lang, settings.AppTitle,
                              QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini"));
        // Each pass gets a fresh gate, and only VIRTUAL-U480:4 is wrapped in a gated transport, so
        // that radio is held mid-write until `gate->open` is set while the others run freely.
        auto gate = std::make_shared<TGate>();
        TDialogLink::SetTransportSource([gate](const QString &port) -> TTransportFactory {
            const TTransportFactory inner = TransportFor(port);
            if (port != QLatin1String("VIRTUAL-U480:4")) return inner;
            return [gate, inner] { return std::make_unique<TGatedTransport>(inner(), gate); };
        });
        TfFleetWrite window(App().Doc, settings);
        window.show();
        if (english)
            TranslateFormFromFile(&window, QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini"),
                                  false);
        // A wait whose condition never holds only lets events run for the given time, here so the
        // port list can fill before it is ticked.
        Wait([] { return false; }, 200);
        for (int i = 0; i < Child<QListWidget>(window, "lvPorts")->count(); ++i) {
            QListWidgetItem *item = Child<QListWidget>(window, "lvPorts")->item(i);
            item->setCheckState(item->text().startsWith(QLatin1String("VIRTUAL-U480:")) &&
                                        item->text().back() <= QLatin1Char('4')
                                    ? Qt::Checked
                                    : Qt::Unchecked);
        }
        // The journal goes into the temporary state folder, so only the PNG files are left in the
        // output folder.
        Child<QLineEdit>(window, "edJournal")
            ->setText(state.filePath(QStringLiteral("order-1187.csv")));
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("zh");
        window.grab().save(out + QStringLiteral("/fleet-%1-ready.png").arg(lang));
        Child<QPushButton>(window, "btnStart")->click();
        // Shots are taken only once the gate holds radio 4 and the journal has at least five
        // lines, so done, failed and held rows all show at once.
        Wait([&] {
            return gate->held.load() &&
                   Child<QPlainTextEdit>(window, "mmJournal")->blockCount() >= 5;
        });
        Wait([] { return false; }, 300);
        window.grab().save(out + QStringLiteral("/fleet-%1-running.png").arg(lang));
        window.resize(window.minimumSize());
        Wait([] { return false; }, 200);
        window.grab().save(out + QStringLiteral("/fleet-%1-small.png").arg(lang));
        // The held write is let go and the run is awaited to its end, which the Start button shows
        // by being enabled again.
        gate->open = true;
        Wait([&] { return Child<QPushButton>(window, "btnStart")->isEnabled(); });
        window.resize(760, 580);
        Wait([] { return false; }, 200);
        window.grab().save(out + QStringLiteral("/fleet-%1-done.png").arg(lang));
        window.close();
    }
    // Clearing the source drops the gated factory, which keeps the last pass's gate alive.
    TDialogLink::SetTransportSource({});
    return 0;
}
