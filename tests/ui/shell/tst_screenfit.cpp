// Every window within reach on a small screen at twice the scale: 1280x1024 pixels with
// QT_SCALE_FACTOR=2 leave 640x512 for windows. No frame past an edge, no button outside the
// screen, no window pressed below the size its contents need.
#include "shellfixture.h"

#include "shell/commands.h"
#include "shell/tfmainfrm.h"
#include "shell/thelpwindow.h"
#include "tvirtualports.h"

#include <memory>

namespace
{

// The area windows may use on the primary screen, in logical pixels. The screen set up in main
// gives 640x512 here, and initTestCase checks that.
QRect Area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Formats a rectangle as "x,y wxh" for failure messages. For example, a frame at 100,40 sized
// 1000x700 reads "100,40 1000x700".
QString Rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What of a window is out of reach or squeezed, one line each.
QStringList Findings(QWidget *window)
{
    QStringList findings;
    const QString name = window->objectName();
    // Frame geometry includes the title bar and borders, so a window whose client area fits but
    // whose title bar sticks out past an edge is still reported.
    if (!Area().contains(window->frameGeometry()))
        findings << name + QStringLiteral(": frame ") + Rect(window->frameGeometry());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // Skips hidden buttons, and buttons whose top-level window is another window (findChildren
        // also reaches child dialogs), so each window is judged only on its own visible buttons.
        if (!b->isVisibleTo(window) || b->window() != window) continue;
        // A button in a scrolling part is in reach where that part is shown.
        QWidget *shown = b;
        // The walk goes up to the window and keeps the last scroll area met, which is the
        // outermost. A button far down a scrolled list is then judged by the place of the scroll
        // area, not by its own position past the visible part.
        for (QWidget *w = b; w && w != window; w = w->parentWidget())
            if (qobject_cast<QAbstractScrollArea *>(w)) shown = w;
        // mapToGlobal of the origin gives the top-left corner in screen coordinates, so the
        // rectangle can be compared with Area().
        const QRect r(shown->mapToGlobal(QPoint()), shown->size());
        if (!Area().contains(r))
            findings << name + QStringLiteral(" / ") + b->objectName() + QStringLiteral(": ") +
                            Rect(r);
    }
    if (QLayout *layout = window->layout()) {
        // totalMinimumSize is the smallest size in which the layout can place its items, margins
        // included. A need larger than the window in either dimension means the contents are
        // squeezed.
        const QSize needs = layout->totalMinimumSize();
        if (needs.width() > window->width() || needs.height() > window->height())
            findings << name + QStringLiteral(": needs %1x%2, has %3x%4")
                                   .arg(needs.width())
                                   .arg(needs.height())
                                   .arg(window->width())
                                   .arg(window->height());
    }
    return findings;
}

} // namespace

class TstScreenFit : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellFixture> fx;
    // Built on the fixture's editor and settings, so cleanup resets it before the fixture.
    std::unique_ptr<TfMainFrm> frm;
    QTemporaryDir state;

    void Open(const QByteArray &sysInfo = QByteArray())
    {
        // SysInfo.Ini is written before Start so that the stored window place is read when the
        // window is built.
        if (!sysInfo.isEmpty()) fx->Write("SysInfo.Ini", sysInfo);
        fx->Start();
        fx->settings.ComPort = QStringLiteral("VIRTUAL-U480");
        frm = std::make_unique<TfMainFrm>(fx->editor.get(), &fx->settings);
        frm->ShowAsBefore();
        // Waits until the window is exposed, so the geometry checked afterwards is the one it was
        // given on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    }

private slots:
    void initTestCase()
    {
        TVirtualPorts::Instance().SetStateDir(state.path());
        TVirtualPorts::Instance().SetPaced(false);
        qputenv("NQ_BACKUP_DIR", state.filePath("backups").toLocal8Bit());
        // Guards the premise of every test: without the screen config and the scale factor, the
        // checks would run against a larger area and could pass falsely.
        QCOMPARE(Area().size(), QSize(640, 512));
    }

    void init() { fx = std::make_unique<ShellFixture>(); }

    void cleanup()
    {
        // With WA_DeleteOnClose cleared, a close during the test does not delete the window, and
        // the unique_ptr stays its only owner.
        if (frm) frm->setAttribute(Qt::WA_DeleteOnClose, false);
        frm.reset();
        fx.reset();
    }

    // Where the window was on a larger screen, and its size before it was first maximized.
    void mainWindowComesBackInside_data()
    {
        QTest::addColumn<QByteArray>("sysInfo");
        QTest::addColumn<bool>("unmaximize");
        // At 640 logical pixels of width, this stored frame would reach x = 100 + 1000 = 1100, far
        // past the right edge.
        QTest::newRow("restored past the right edge")
            << QByteArray("[SysInfo]\nWindow=100,40,1000,700\nWindowMaximized=0\n") << false;
        // With no SysInfo.Ini the window opens maximized, as the test checks. showNormal must then
        // give a normal size that fits.
        QTest::newRow("maximized, then restored") << QByteArray() << true;
    }

    void mainWindowComesBackInside()
    {
        QFETCH(QByteArray, sysInfo);
        QFETCH(bool, unmaximize);
        Open(sysInfo);
        if (unmaximize) {
            QVERIFY(frm->isMaximized());
            frm->showNormal();
        }
        // QTRY retries until the placement settles. On a timeout, each finding appears on its own
        // line of the message.
        QTRY_VERIFY2(Findings(frm.get()).isEmpty(), qPrintable(Findings(frm.get()).join('\n')));
        // Also rules out passing only because the window is hidden or still maximized.
        QVERIFY(frm->isVisible() && !frm->isMaximized());
    }

    void windowsFitTheScreen_data()
    {
        QTest::addColumn<int>("tag");
        const std::pair<const char *, TCmd> windows[] = {
            {"channel editor", TCmd::EditChannel},
            {"batch editor", TCmd::EditBatch},
            {"optional features", TCmd::OptionalFeatures},
            {"additional functions", TCmd::AdditionalFunctions},
            {"scan", TCmd::ScanInfo},
            {"DTMF", TCmd::Dtmf},
            {"MSK", TCmd::FleetSync},
            {"test frequencies", TCmd::TestFrequency},
            {"read", TCmd::ReadRadio},
            {"write", TCmd::WriteRadio},
            {"fleet write", TCmd::FleetWrite},
            {"test mode", TCmd::TestMode},
            {"radio information", TCmd::RadioInfo},
            {"port", TCmd::Port},
            {"model", TCmd::ChangeModel},
            {"language", TCmd::Language},
            {"about", TCmd::About},
            {"print preview", TCmd::PrintPreview},
            {"help", TCmd::Help},
        };
        // Each row carries its command as an int, and the test turns it back into a TCmd.
        for (const auto &[name, tag] : windows)
            QTest::newRow(name) << int(tag);
    }

    void windowsFitTheScreen()
    {
        QFETCH(int, tag);
        Open();
        // Help opens a window found by its object name rather than a modal dialog, so it is
        // checked and closed here.
        if (TCmd(tag) == TCmd::Help) {
            frm->Dispatch(TCmd::Help);
            THelpWindow *help = THelpWindow::Find("NQ_Help");
            QVERIFY(help);
            QTRY_VERIFY2(Findings(help).isEmpty(), qPrintable(Findings(help).join('\n')));
            help->close();
            return;
        }
        bool seen = false;
        QStringList findings;
        // The handler is registered before Dispatch because the dialog's exec blocks.
        // processEvents lets geometry and layout settle before the check, and reject ends exec so
        // Dispatch returns.
        WhenModal<QDialog>([&](QDialog *d) {
            seen = true;
            QApplication::processEvents();
            findings = Findings(d);
            d->reject();
        });
        frm->Dispatch(TCmd(tag));
        // Fails the row if the command opened no modal dialog at all.
        QVERIFY(seen);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
    }
};

int main(int argc, char **argv)
{
    // The screen of the test: a 1280x1024 monitor, at twice the scale.
    QTemporaryDir dir;
    // The offscreen platform reads its screen from this file. Both environment variables must be
    // set before QApplication is built, since the platform and the scale are chosen at start-up.
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,
                     "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TstScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
