// Draws the channel table with a few channels and the tone picker into PNG files, so that
// what the user sees can be looked at without a display:
//   shot_channels <folder> [dark] [language=<folder with English.Ini>]
// "dark" draws under Fusion with a dark palette, as a dark desktop theme would.
#include "channels/tchannelmodel.h"
#include "channels/tfbatchedit.h"
#include "channels/tfchinfo.h"
#include "channels/tfinfoedit.h"
#include "channels/tftoneoption.h"
#include "document/tdocumenteditor.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"
#include "tsysinfo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QPalette>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTableView>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The first argument is the output folder; without one, the PNG files go to the system
    // temporary folder.
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    TDocument doc = NewDocument(*MacList().FindByName("NQ-U480"), QStringLiteral("450 - 490MHz"));
    TAppSettings settings;
    // Options come after the folder, in any order, and an option that matches neither form is
    // ignored.
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("dark")) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            // The two colours are the button and window shades; the text roles are then set to
            // white so labels are drawn light on them.
            QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
            dark.setColor(QPalette::Text, Qt::white);
            dark.setColor(QPalette::WindowText, Qt::white);
            dark.setColor(QPalette::ButtonText, Qt::white);
            dark.setColor(QPalette::Base, QColor(30, 30, 30));
            QApplication::setPalette(dark);
        } else if (arg.startsWith(QLatin1String("language="))) {
            // The second language, read from its file as the program reads it.
            settings.LanguageIndex = 1;
            settings.LanguageName = QStringLiteral("English");
            // "language=" is nine characters, so mid(9) leaves the folder; the texts are loaded
            // into the application's language table before any window is built.
            settings.ProgramPath = arg.mid(9);
            LoadLanguageTexts(App().Lang, settings.AppTitle,
                              TAppPaths::LanguageFile(arg.mid(9), QStringLiteral("English")));
        }
    }
    TDocumentEditor documentEditor(doc);

    TfChInfo table(&documentEditor, settings);
    table.resize(table.width(), 480);
    table.show();
    TChannelModel *model = table.ChannelModel();
    // 46005000 is the channel the table shows as 460.05000.
    TChannel a = TChannel::WithDefaults(46005000);
    a.RxTone = TTone::Ctcss(670);
    // The leading zero makes 023 an octal literal in C++.
    a.TxTone = TTone::Dcs(023, true);
    documentEditor.LoadChannel(1, a);
    TChannel b = TChannel::WithDefaults(46001250);
    // A channel with no transmit frequency and other list values set, so the table shows an empty
    // cell and several chosen items.
    b.TxFrequency.reset();
    b.TxPower = 0;
    b.PttId = 4;
    b.BusyLockout = 3;
    documentEditor.LoadChannel(2, b);
    // Channels 3 and 4 and those after 5 stay empty, so the shot shows empty rows as well.
    documentEditor.LoadChannel(5, TChannel::WithDefaults(47000000));
    auto *grid = table.findChild<QTableView *>("gvData");
    // With the model's zero-based index, row 0 and column 4 are channel 1's encode cell.
    grid->setCurrentIndex(model->index(0, 4));
    app.processEvents();
    table.grab().save(dir.filePath("fchinfo.png"));

    // A paste that leaves values out: the message box it shows.
    QGuiApplication::clipboard()->setText(QStringLiteral("495\tabc\t88.5\n\n700\t\tD023N\n"));
    // The paste starts at channel 4's receive-frequency cell. "abc" is not a frequency and other
    // values are left out, so the paste reports them in a message box.
    grid->setCurrentIndex(model->index(3, 1));
    // If the paste opens a modal box, that box's event loop runs this timer after 200 ms. The box
    // is saved and closed so that PasteClipboard can return.
    QTimer::singleShot(200, &app, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            box->grab().save(dir.filePath("fchinfo-paste.png"));
            box->close();
        }
    });
    table.PasteClipboard();
    table.grab().save(dir.filePath("fchinfo-pasted.png"));
    table.findChild<QComboBox *>("cbDQT")->showPopup();
    app.processEvents();

    // The picker first shows its CTCSS view, and clicking the DCS-N button switches the list
    // before the second shot.
    TfToneOption picker(settings);
    picker.show();
    app.processEvents();
    picker.grab().save(dir.filePath("ftoneoption-ctcss.png"));
    picker.findChild<QRadioButton *>("rDCSN")->click();
    app.processEvents();
    picker.grab().save(dir.filePath("ftoneoption-dcsn.png"));

    TfInfoEdit editor(&documentEditor, settings, 1);
    editor.show();
    app.processEvents();
    editor.grab().save(dir.filePath("finfoedit.png"));
    // Channel 3 was never loaded, so this editor shows an empty channel.
    TfInfoEdit empty(&documentEditor, settings, 3);
    empty.show();
    app.processEvents();
    empty.grab().save(dir.filePath("finfoedit-empty.png"));

    TfBatchEdit batch(&documentEditor, settings);
    batch.findChild<QRadioButton *>("rOne")->setChecked(true);
    batch.show();
    app.processEvents();
    batch.grab().save(dir.filePath("fbatchedit.png"));
    // No event loop is entered. Each window is drawn with grab, and the program ends after the
    // last file is written.
    return 0;
}
