// Draws the Edit menu, the channel table's right-click menu and the File menu with its recent
// files into PNG files, as `nqprg shop.dat` shows them: shot_menus <folder> [English].
#include "channels/tfchinfo.h"
#include "common/showmsg.h"
#include "datafile.h"
#include "document/tdocumenteditor.h"
#include "shell/startup.h"
#include "shell/tfmainfrm.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>

namespace
{

// Pops the menu at a screen point, lets the event loop lay it out and paint it, grabs it and hides
// it again. The caller gets the pixmap to save.
QPixmap Popup(QMenu *menu, const QPoint &at)
{
    menu->popup(at);
    QApplication::processEvents();
    const QPixmap shot = menu->grab();
    menu->hide();
    return shot;
}

// Puts b to the right of a, moved down by dy. The height max(a, b + dy) cuts off neither; for
// example, a at 200x300 and b at 150x100 with dy 250 give a 350x350 image. The white fill covers
// the parts neither pixmap reaches.
QPixmap Beside(const QPixmap &a, const QPixmap &b, int dy)
{
    QPixmap both(a.width() + b.width(), qMax(a.height(), b.height() + dy));
    both.fill(Qt::white);
    QPainter p(&both);
    p.drawPixmap(0, 0, a);
    p.drawPixmap(a.width(), dy, b);
    return both;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    // English only when the second argument is exactly "English"; the suffix keeps the files of
    // both runs apart.
    const bool english = argc > 2 && QByteArray(argv[2]) == "English";
    const QString suffix = english ? QStringLiteral("-en") : QStringLiteral("-zh");
    // Every message box is answered Yes at once, so none blocks the run.
    SetShowMsgHandler([](const QString &, const QString &, int) { return int(MsgYes); });

    QTemporaryDir programDir;
    const QDir dir(programDir.path());
    // Only the English run copies the language file and writes SysInfo.Ini with DefaultLanguage=1.
    // Otherwise the program folder starts empty.
    if (english) {
        QFile::copy(QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini"),
                    dir.filePath(QStringLiteral("English.Ini")));
        QFile ini(dir.filePath(QStringLiteral("SysInfo.Ini")));
        if (ini.open(QIODevice::WriteOnly)) ini.write("[SysInfo]\nDefaultLanguage=1\n");
    }
    TAppSettings settings;
    StartUp(settings, programDir.path());

    TDocumentEditor editor(App().Doc);
    TfMainFrm main(&editor, &settings);
    main.resize(1000, 640);
    main.show();
    app.processEvents();

    // Two files used before, then the one the command line names.
    TDocument doc = NewDocument(*MacList().Item(0), MacList().Item(0)->DefaultBand);
    // Channels 1 to 3 get 46000000 + n × 12500, that is 46012500, 46025000 and 46037500.
    for (int n = 1; n <= 3; ++n)
        doc.Channels.Set(n, TChannel::WithDefaults(46000000 + n * 12500));
    const QStringList files = {QStringLiteral("north.dat"), QStringLiteral("depot.dat"),
                               QStringLiteral("shop.dat")};
    // Each file is saved, then opened in turn, so all three enter the recent list and shop.dat,
    // opened last, is the current document.
    for (const QString &name : files) {
        SaveDataFile(dir.filePath(name), doc);
        main.OpenFile(dir.filePath(name));
    }

    auto *grid = main.ChannelTable()->findChild<QTableView *>(QStringLiteral("gvData"));
    // Rows 0 to 2 across columns 0 to 10 are selected, so the main window shot shows a selection.
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, 0), grid->model()->index(2, 10)),
        QItemSelectionModel::ClearAndSelect);
    app.processEvents();
    main.grab().save(out.filePath(QStringLiteral("main") + suffix + QStringLiteral(".png")));

    auto *edit = main.findChild<QMenu *>(QStringLiteral("nEdit"));
    Popup(edit, main.mapToGlobal(QPoint(60, 30)))
        .save(out.filePath(QStringLiteral("menu-edit") + suffix + QStringLiteral(".png")));

    QMenu context;
    // The context menu is built from the grid's own actions.
    context.addActions(grid->actions());
    Popup(&context, grid->mapToGlobal(QPoint(100, 60)))
        .save(out.filePath(QStringLiteral("menu-context") + suffix + QStringLiteral(".png")));

    auto *file = main.findChild<QMenu *>(QStringLiteral("nFile"));
    auto *recent = main.findChild<QMenu *>(QStringLiteral("nRecent"));
    // The File menu is grabbed, then popped once more to read the top of the Recent entry. That
    // offset, dy, places the submenu level with its entry both on screen and in the joined image.
    const QPixmap fileShot = Popup(file, main.mapToGlobal(QPoint(0, 30)));
    file->popup(main.mapToGlobal(QPoint(0, 30)));
    app.processEvents();
    const int dy = file->actionGeometry(recent->menuAction()).top();
    file->hide();
    Beside(fileShot, Popup(recent, main.mapToGlobal(QPoint(200, 30 + dy))), dy)
        .save(out.filePath(QStringLiteral("menu-file") + suffix + QStringLiteral(".png")));
    // The document counts as unchanged when the main window is destroyed on return.
    App().Doc.All.Dirty = false;
    return 0;
}
