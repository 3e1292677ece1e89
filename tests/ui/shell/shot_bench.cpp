// Not a test: walks the main window's file handling, its menus, the help window over a
// language switch and the fleet window on the screen it is run on, and saves what the screen
// shows at each step as PNG files: shot_bench <folder> [en] [dark]. Run it under Xvfb with
// QT_SCALE_FACTOR=2 on a 1280x1024 screen to see the windows on a small screen.
#include "common/filedialogs.h"
#include "common/showmsg.h"
#include "document/tdocumenteditor.h"
#include "link/tffleetwrite.h"
#include "shell/commands.h"
#include "shell/startup.h"
#include "shell/tfmainfrm.h"
#include "shell/tfsetlanguage.h"
#include "shell/thelpwindow.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tvirtualports.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>

namespace
{

QDir g_out;
QWidget *g_main = nullptr;

void Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The whole screen, as the user sees it: what is past an edge is not on it.
void Shoot(const QString &name)
{
    Pause(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(g_out.filePath(name + ".png"));
    // Without a window manager no title bar is drawn: the title as the system gets it.
    QFile titles(g_out.filePath(QStringLiteral("titles.txt")));
    if (g_main && g_main->windowHandle() && titles.open(QIODevice::Append))
        titles.write(
            (name + QStringLiteral(": ") + g_main->windowHandle()->title() + '\n').toUtf8());
}

// Runs `act` on the next modal window once it is up, after the screen was taken.
void OnModal(const QString &shot, std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, shot, act] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) return;
        timer->stop();
        timer->deleteLater();
        Shoot(shot);
        act(w);
    });
    timer->start(50);
}

QPalette DarkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    g_out = QDir(args.value(1, QDir::tempPath()));
    g_out.mkpath(QStringLiteral("."));
    const bool english = args.contains(QStringLiteral("en"));
    if (args.contains(QStringLiteral("dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    QTemporaryDir program, state;
    TVirtualPorts::Instance().SetStateDir(state.path());
    QFile::copy(QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini"),
                program.filePath(QStringLiteral("English.Ini")));
    QFile sys(program.filePath(QStringLiteral("SysInfo.Ini")));
    if (!sys.open(QIODevice::WriteOnly)) return 1;
    // Where the window was on a larger screen.
    sys.write(QByteArray("[SysInfo]\nCom=VIRTUAL-U480\nWindow=100,40,1000,700\nWindowMaximized=0\n"
                         "DefaultLanguage=") +
              (english ? "1" : "0") + "\n");
    sys.close();
    TAppSettings settings;
    StartUp(settings, program.path());

    TDocumentEditor editor(App().Doc);
    TfMainFrm main(&editor, &settings);
    g_main = &main;
    main.ShowAsBefore();
    Shoot(QStringLiteral("01-main-restored"));

    QMenu *edit = main.findChild<QMenu *>(QStringLiteral("nEdit"));
    edit->popup(main.mapToGlobal(QPoint(60, 0)));
    Shoot(QStringLiteral("02-edit-menu"));
    edit->hide();

    // A saved document, changed, then Save As given up: the name and the mark stay.
    const QString file = program.filePath(QStringLiteral("shop.dat"));
    const QString gone = program.filePath(QStringLiteral("gone.dat"));
    QStringList answers = {gone, file, QString()};
    SetFileDialogHandler([&](TFileDialogKind, const QString &) {
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    editor.EditChannel(1, TChannel::WithDefaults(46005000));
    main.Dispatch(TCmd::SaveAs);
    main.Dispatch(TCmd::SaveAs);
    QFile::remove(gone);
    editor.EditChannel(2, TChannel::WithDefaults(46012500));
    main.Dispatch(TCmd::SaveAs);
    Shoot(QStringLiteral("03-title-after-save-as-escape"));

    // The recent file that was deleted: the question about the changes, then the message.
    OnModal(QStringLiteral("04-save-question"), [&](QWidget *question) {
        OnModal(QStringLiteral("05-missing-file"), [](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) box->accept();
        });
        if (auto *box = qobject_cast<QMessageBox *>(question))
            box->button(QMessageBox::No)->click();
    });
    main.OpenFile(gone);
    Shoot(QStringLiteral("06-after-missing-file"));

    // The help, then the other language.
    main.ShowHelpAt(QStringLiteral("edit"));
    Shoot(QStringLiteral("07-help"));
    OnModal(QStringLiteral("08-language-dialog"), [english](QWidget *w) {
        w->findChild<QComboBox *>(QStringLiteral("cbLanguage"))->setCurrentIndex(english ? 0 : 1);
        w->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    main.Dispatch(TCmd::Language);
    Shoot(QStringLiteral("09-help-after-language-switch"));
    if (THelpWindow *help = THelpWindow::Find(settings.HelpBase + QStringLiteral("_Help")))
        help->close();
    // Back to the language of the walk.
    OnModal(QStringLiteral("10-language-dialog-back"), [english](QWidget *w) {
        w->findChild<QComboBox *>(QStringLiteral("cbLanguage"))->setCurrentIndex(english ? 1 : 0);
        w->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    main.Dispatch(TCmd::Language);

    // The fleet window with a pseudo-terminal named by its path.
    const int pty = ::posix_openpt(O_RDWR | O_NOCTTY);
    const QString ptyPath = pty >= 0 && ::grantpt(pty) == 0 && ::unlockpt(pty) == 0
                                ? QString::fromLocal8Bit(ptsname(pty))
                                : QString();
    OnModal(QStringLiteral("11-fleet"), [&](QWidget *w) {
        auto *entry = w->findChild<QLineEdit *>(QStringLiteral("edPort"));
        entry->setText(ptyPath);
        w->findChild<QPushButton *>(QStringLiteral("btnAddPort"))->click();
        Shoot(QStringLiteral("12-fleet-port-added"));
        static_cast<QDialog *>(w)->reject();
    });
    main.Dispatch(TCmd::FleetWrite);
    OnModal(QStringLiteral("13-fleet-again"),
            [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    main.Dispatch(TCmd::FleetWrite);

    OnModal(QStringLiteral("14-optional-features"),
            [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    main.Dispatch(TCmd::OptionalFeatures);
    OnModal(QStringLiteral("15-print-preview"),
            [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    main.Dispatch(TCmd::PrintPreview);

    // Maximized and back.
    main.showMaximized();
    Shoot(QStringLiteral("16-main-maximized"));
    main.showNormal();
    Shoot(QStringLiteral("17-main-restored-again"));
    if (pty >= 0) ::close(pty);
    App().Doc.All.Dirty = false;
    SetShowMsgHandler([](const QString &, const QString &, int) { return int(MsgYes); });
    return 0;
}
