// Draws the main window with a few channels under a dark palette, and the print preview, into
// PNG files, so that both can be looked at without a display: shot_shell <folder>. Run it with
// QT_SCALE_FACTOR=2 as well to see them on a scaled screen.
#include "channels/tchannelmodel.h"
#include "channels/tfchinfo.h"
#include "common/showmsg.h"
#include "document/tdocumenteditor.h"
#include "print/tfreportpreview.h"
#include "shell/startup.h"
#include "shell/tfmainfrm.h"
#include "tapp.h"
#include "tappsettings.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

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
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
    SetShowMsgHandler([](const QString &, const QString &, int) { return int(MsgOk); });
    QTemporaryDir programDir;
    TAppSettings settings;
    StartUp(settings, programDir.path());

    TDocumentEditor editor(App().Doc);
    TfMainFrm main(&editor, &settings);
    main.resize(1000, 640);
    main.show();
    app.processEvents();
    TChannelModel *model = main.ChannelTable()->ChannelModel();
    TChannel a = TChannel::WithDefaults(46005000);
    a.RxTone = TTone::Ctcss(670);
    editor.LoadChannel(1, a);
    editor.LoadChannel(2, TChannel::WithDefaults(46012500));
    editor.LoadChannel(5, TChannel::WithDefaults(47000000));
    auto *grid = main.ChannelTable()->findChild<QTableView *>(QStringLiteral("gvData"));
    grid->setCurrentIndex(model->index(1, 5));
    app.processEvents();
    main.grab().save(dir.filePath(QStringLiteral("fmainfrm-dark.png")));

    // The preview the print command opens; shown for a moment, then drawn.
    QTimer::singleShot(0, &app, [&] {
        auto *preview = qobject_cast<TfReportPreview *>(QApplication::activeModalWidget());
        if (!preview) return;
        preview->resize(900, 700);
        app.processEvents();
        preview->grab().save(dir.filePath(QStringLiteral("freportpreview.png")));
        preview->accept();
    });
    main.Dispatch(TCmd::PrintPreview);
    App().Doc.All.Dirty = false;
    return 0;
}
