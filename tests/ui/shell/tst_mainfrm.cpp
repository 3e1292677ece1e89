/*
 * Drives the shell's main window through Qt Test as a user would, and checks what the user would
 * see: titles, menus, messages, files and the document. Each test gets a fresh ShellFixture from
 * init, opens TfMainFrm on the fixture's editor and settings, then triggers named QActions,
 * dispatches TCmd commands or answers modal windows through WhenModal. Message boxes and file
 * dialogs take their answers from queues the test fills (fx->answers, fx->fileNames). What they
 * were asked is recorded in fx->shown, fx->dialogs and fx->starts. The document is the shared
 * App().Doc, whose channels, settings and Dirty flag the tests compare against the window.
 */
#include "shellfixture.h"

#include "../print/pdftools.h"
#include "channelcsvnotes.h"
#include "channels/tfbatchedit.h"
#include "channels/tfchinfo.h"
#include "channels/tfinfoedit.h"
#include "common/tags.h"
#include "datafile.h"
#include "link/tdialoglink.h"
#include "link/tffleetwrite.h"
#include "link/tfreadradio.h"
#include "print/printdata.h"
#include "print/tfreportpreview.h"
#include "reportpdf.h"
#include "settings/tfcansel.h"
#include "settings/tfdtmf.h"
#include "settings/tfscaninfo.h"
#include "common/tspinedit.h"
#include "shell/commands.h"
#include "shell/tfmainfrm.h"
#include "shell/tfsetlanguage.h"
#include "shell/thelpwindow.h"
#include "tinifile.h"
#include "tmaclist.h"
#include "tsysinfo.h"
#include "tvirtualports.h"
#include "tvirtualradio.h"

#include <memory>
#include <optional>

namespace
{

// Builds a channel whose fields other than the receive frequency are the defaults. Tests can then
// compare whole channels made from one frequency, as editorsUndoAndNew does with At(shownChannel).
TChannel Channel(TFreq rx)
{
    return TChannel::WithDefaults(rx);
}

} // namespace

// Each private slot is a test. Qt Test runs init before each test and cleanup after it, and a slot
// ending in _data gives its test one run per row.
class TstMainFrm : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellFixture> fx;
    // Made per test by Open or by the test itself, and null until then; cleanup checks this before
    // it touches the window.
    std::unique_ptr<TfMainFrm> frm;

    // The fixture starts before the window is built, because the window takes the editor and
    // settings at construction. QTRY_VERIFY keeps processing events until the ports are listed,
    // which happens only after the first paint. Tests that set or read settings.ComPort afterwards
    // depend on this wait, since the listing itself writes ComPort.
    void Open()
    {
        fx->Start();
        frm = std::make_unique<TfMainFrm>(fx->editor.get(), &fx->settings);
        frm->show();
        // As a user finds it: painted, and the ports listed after that.
        QTRY_VERIFY(frm->PortsListed());
    }

    // Searches every child of the window by object name and gives null when none matches. Only
    // everyCommandHasItsEntry checks for null; the other tests use the result at once.
    QAction *Item(const char *name) { return frm->findChild<QAction *>(QLatin1String(name)); }

    // Puts channels into the document as a load would, and marks the data changed.
    void Program(std::initializer_list<std::pair<int, TFreq>> channels)
    {
        // Writes straight into the document, not through the editor, so no undo step is made. The
        // table therefore has to be reloaded to show the channels, and Dirty has to be set by
        // hand.
        for (const auto &[no, rx] : channels)
            App().Doc.Channels.Set(no, Channel(rx));
        frm->ChannelTable()->ReloadFromDocument();
        App().Doc.All.Dirty = true;
    }

    // Changes OK'd in a settings window: the time-out timer of the optional features.
    void ChangeTimeOut(int seconds)
    {
        // The handler is registered before Dispatch, because the settings window is modal and
        // Dispatch returns only once it is closed. The handler types the seconds and presses OK.
        // With 90 seconds, later tests find Tot at 6.
        WhenModal<TfCanSel>([seconds](TfCanSel *d) {
            d->findChild<TSpinEdit *>(QStringLiteral("seTot"))->setValue(seconds);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        frm->Dispatch(TCmd::OptionalFeatures);
    }

private slots:
    // A new fixture for every test, so no queued answers, file names or settings carry over from
    // the previous test.
    void init() { fx = std::make_unique<ShellFixture>(); }

    // The window goes before the fixture, because it was given pointers to the fixture's editor
    // and settings.
    void cleanup()
    {
        // Delete-on-close is switched off so that the unique_ptr is left as the owner that deletes
        // the window.
        if (frm) frm->setAttribute(Qt::WA_DeleteOnClose, false);
        frm.reset();
        fx.reset();
    }

    // The default port is COM1. It is kept when present, and when the list is empty. When COM1 is
    // absent the first listed port is taken, so COM2 in the second row.
    void startsWithDefaults_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("port");
        QTest::newRow("COM1 present") << QStringList{"COM1", "COM3"} << "COM1";
        QTest::newRow("COM1 absent") << QStringList{"COM2", "COM3"} << "COM2";
        QTest::newRow("no port") << QStringList{} << "COM1";
    }

    void startsWithDefaults()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, port);
        // The lister is set after the fixture starts and before the window exists, so the deferred
        // listing uses this row's ports.
        fx->Start();
        SetPortLister([ports] { return ports; });
        frm = std::make_unique<TfMainFrm>(fx->editor.get(), &fx->settings);
        frm->show();

        // A reference to the live document, so the checks below read its state after the window
        // has started.
        const TALL &all = App().Doc.All;
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件"));
        QCOMPARE(Child<QLabel>(frm.get(), "stModel")->text(), QStringLiteral("NQ-U480"));
        QCOMPARE(Child<QLabel>(frm.get(), "stFreq")->text(), QStringLiteral("450 - 490MHz"));
        // The port list comes once the window has painted itself.
        QTRY_COMPARE(fx->settings.ComPort, port);
        // Panel 3 is the port label followed by the chosen port.
        QCOMPARE(frm->StatusPanel(3), QStringLiteral("通信口:") + port);
        // Panels 1 and 2 hold the date and the time. They are checked by shape only, because their
        // values follow the clock.
        QVERIFY(QRegularExpression("^\\d{4}/\\d\\d/\\d\\d$").match(frm->StatusPanel(1)).hasMatch());
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(frm->StatusPanel(2)).hasMatch());
        QCOMPARE(all.BandLow, 450.0);
        QCOMPARE(all.BandHigh, 490.0);
        // The band and channel count that the start-up model gives to a new document.
        QCOMPARE(all.ChannelCount, 16);
        QVERIFY(Item("npA")->isChecked());
        QVERIFY(!all.Dirty);
        // The language strings are the default ones, with nothing loaded from a language file.
        QCOMPARE(App().Lang.SaveProgram, QStringLiteral("是否保存数据？"));
        // The header strip of a two-model catalogue.
        QVERIFY(Child<QLabel>(frm.get(), "lMode")->isVisible());
        QVERIFY(!Child<QLabel>(frm.get(), "lCom")->isVisible());
        QVERIFY(!Child<QComboBox>(frm.get(), "cbCom")->isVisible());
        QVERIFY(frm->ChannelTable()->isVisible());
    }

    // The configured port against the ports found once the window has painted.
    void portToUse_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("port");
        const QStringList com{"COM1", "COM3"};
        QTest::newRow("present") << com << "COM3"
                                 << "COM3";
        QTest::newRow("Windows name in capitals") << com << "com3"
                                                  << "COM3";
        QTest::newRow("absent: the first") << com << "COM7"
                                           << "COM1";
        QTest::newRow("none present: kept") << QStringList{} << "COM7"
                                            << "COM7";
        QTest::newRow("Linux name, other case") << QStringList{"ttyUSB0"} << "ttyusb0"
                                                << "ttyusb0";
        QTest::newRow("device path") << com << "/dev/pts/4"
                                     << "/dev/pts/4";
        QTest::newRow("virtual radio") << com << "VIRTUAL-U480"
                                       << "VIRTUAL-U480";
    }

    void portToUse()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, configured);
        // QTEST compares PortToUse's result with this row's "port" column.
        QTEST(PortToUse(present, configured), "port");
    }

    // The window paints before it lists the ports (thousands of file look-ups on Linux).
    void portsAreListedAfterTheFirstPaint()
    {
        fx->Start();
        frm = std::make_unique<TfMainFrm>(fx->editor.get(), &fx->settings);
        // The probe and the lister share these flags by reference. paintedFirst records whether a
        // paint had arrived at the moment of listing.
        bool painted = false, paintedFirst = false, listed = false;
        // An event filter that only notes a Paint event. It returns false, so the window still
        // paints as usual.
        struct PaintProbe : QObject {
            bool &painted;
            explicit PaintProbe(bool &p) : painted(p) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint) painted = true;
                return false;
            }
        } probe(painted);
        frm->installEventFilter(&probe);
        // The lister is called when the window lists its ports; it records the order of events and
        // offers COM3.
        SetPortLister([&] {
            listed = true;
            paintedFirst = painted;
            return QStringList{QStringLiteral("COM3")};
        });
        frm->show();
        // Straight after show the listing has not run, which shows it is deferred past show
        // itself.
        QVERIFY(!listed);
        QTRY_VERIFY(listed);
        QVERIFY(paintedFirst);
        // The configured COM1 is absent from the one listed port, so the first present port, COM3,
        // is taken.
        QCOMPARE(fx->settings.ComPort, QStringLiteral("COM3"));
        // The probe is a local of this test while the window lives on until cleanup, so the filter
        // is removed before the probe is destroyed.
        frm->removeEventFilter(&probe);
    }

    // PicID 0 checks npA and 3 checks npD. 4 and -2 are out of range and leave all four unchecked.
    // A value that is not a number checks npA, as 0 does.
    void pictureFromSysInfo_data()
    {
        QTest::addColumn<QByteArray>("picId");
        QTest::addColumn<QString>("checked");
        QTest::newRow("0") << QByteArray("0") << "npA";
        QTest::newRow("3") << QByteArray("3") << "npD";
        QTest::newRow("4 is beyond") << QByteArray("4") << "";
        QTest::newRow("-2 is below") << QByteArray("-2") << "";
        QTest::newRow("not a number") << QByteArray("x") << "npA";
    }

    void pictureFromSysInfo()
    {
        QFETCH(QByteArray, picId);
        QFETCH(QString, checked);
        fx->Write("SysInfo.Ini", "[SysInfo]\nPicID=" + picId + "\n");
        Open();
        // Every one of the four items is compared, so exactly the expected one may be checked, or
        // none when "checked" is empty.
        for (const char *name : {"npA", "npB", "npC", "npD"})
            QCOMPARE(Item(name)->isChecked(), checked == QLatin1String(name));

        // The View menu picks another one.
        Item("npC")->trigger();
        QCOMPARE(fx->settings.PicID, 3);
        QVERIFY(Item("npC")->isChecked() && !Item("npA")->isChecked());
    }

    // Commands() lists the menu commands with Name, Tag and Hidden, and ToolButtons() lists the
    // tool buttons with Name, Tag and Hint. Each entry must have an action of that name whose
    // visibility, tag, enabled state and tooltip agree with the table.
    void everyCommandHasItsEntry()
    {
        Open();
        for (const TCommand &c : Commands()) {
            QAction *item = Item(c.Name);
            QVERIFY2(item, c.Name);
            QCOMPARE(item->isVisible(), !c.Hidden);
            // Exit is checked only for its visibility; its tag and enabled state are not compared.
            if (c.Tag == TCmd::Exit) continue;
            QCOMPARE(Tag(item), int(c.Tag));
            // A hidden item cannot be triggered, so Qt reports it disabled.
            QCOMPARE(item->isEnabled(), TfMainFrm::HasCommand(c.Tag) && !c.Hidden);
        }
        // A tool button is enabled exactly when the window has a handler for its tag. Its tooltip
        // is the Hint text read as UTF-8.
        for (const TToolButtonDef &b : ToolButtons()) {
            QAction *button = Item(b.Name);
            QVERIFY2(button, b.Name);
            QCOMPARE(button->toolTip(), QString::fromUtf8(b.Hint));
            QCOMPARE(button->isEnabled(), TfMainFrm::HasCommand(b.Tag));
        }
        // Every command a user can see has its window now.
        for (const TCommand &c : Commands())
            if (c.Tag != TCmd::Exit && !c.Hidden) QVERIFY2(TfMainFrm::HasCommand(c.Tag), c.Name);
        // Spot checks on commands and tool buttons that must be usable from start-up.
        QVERIFY(Item("T3")->isEnabled());
        QVERIFY(Item("ToolButton3")->isEnabled() && Item("E1")->isEnabled());
        QVERIFY(Item("E2")->isEnabled());
        QVERIFY(Item("R1")->isEnabled() && Item("tbRead")->isEnabled());
        QVERIFY(Item("N1")->isEnabled() && Item("tbNew")->isEnabled());
        // The Window menu exists but its entry on the menu bar is hidden.
        QVERIFY(!Child<QMenu>(frm.get(), "nWindow")->menuAction()->isVisible());
        // A tag outside the command table is ignored: no message is recorded.
        frm->Dispatch(TCmd(99)); // nothing
        QVERIFY(fx->shown.isEmpty());
    }

    // A Windows name is written in capitals. ttyUSB0 is not among the listed ports, so the default
    // COM1 is used. Device paths and virtual-radio names are kept as written.
    void portFromSysInfo_data()
    {
        QTest::addColumn<QByteArray>("com");
        QTest::addColumn<QString>("port");
        QTest::newRow("Windows name") << QByteArray("com3") << "COM3";
        QTest::newRow("absent") << QByteArray("ttyUSB0") << "COM1";
        QTest::newRow("device path") << QByteArray("/dev/pts/7") << "/dev/pts/7";
        QTest::newRow("virtual radio") << QByteArray("VIRTUAL-V174") << "VIRTUAL-V174";
    }

    void portFromSysInfo()
    {
        QFETCH(QByteArray, com);
        QFETCH(QString, port);
        fx->Write("SysInfo.Ini", "[SysInfo]\nCom=" + com + "\n");
        Open();
        QCOMPARE(fx->settings.ComPort, port);
    }

    // The virtual ports keep their state in a temporary folder and run unpaced, and link timing is
    // instant, so the read finishes at once and leaves nothing behind. NQ_BACKUP_DIR points into
    // the same folder and is unset at the end.
    void readFromTheRadioFillsTheTable()
    {
        QTemporaryDir state;
        TVirtualPorts::Instance().SetStateDir(state.path());
        TVirtualPorts::Instance().SetPaced(false);
        TDialogLink::SetTiming(TTiming::Instant());
        qputenv("NQ_BACKUP_DIR", state.filePath("backups").toLocal8Bit());
        Open();
        // Set after Open, because the port listing that Open waits for also writes ComPort.
        fx->settings.ComPort = QStringLiteral("VIRTUAL-U480");
        bool seen = false;
        WhenModal<TfReadRadio>([&seen](TfReadRadio *d) {
            seen = true;
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        frm->Dispatch(TCmd::ReadRadio);
        QVERIFY(seen);
        // The only message shown is the read's success text.
        QCOMPARE(fx->Texts(), QStringList{App().Lang.ReadOk});
        // A factory-new virtual radio holds four channels.
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 4);
        // Data read from the radio counts as changed and belongs to no file, so a save will have
        // to ask for a name.
        QVERIFY(App().Doc.All.Dirty);
        QVERIFY(frm->FileName().isEmpty());
        const QAbstractItemModel *table =
            frm->ChannelTable()->findChild<QTableView *>("gvData")->model();
        // Column 1 of row 0 is a receive frequency (see the row 2 check in the next test), so the
        // table shows what was read.
        QVERIFY(!table->index(0, 1).data().toString().isEmpty());
        qunsetenv("NQ_BACKUP_DIR");
    }

    void readThatStopsPartWayLeavesTheTableAlone()
    {
        QTemporaryDir state;
        TVirtualPorts::Instance().SetStateDir(state.path());
        TVirtualPorts::Instance().SetPaced(false);
        TDialogLink::SetTiming(TTiming::Instant());
        Open();
        fx->settings.ComPort = QStringLiteral("VIRTUAL-U480");
        // The virtual radio on this port stops answering after block 5, so the read fails part of
        // the way through.
        TVirtualPorts::Instance().Radio(fx->settings.ComPort)->Faults.StallAfterBlock = 5;
        Program({{1, 46005000}, {3, 46012500}});
        // A copy of the channels, taken after Program, to show that the failed read changed
        // nothing.
        const TChannelList before = App().Doc.Channels;
        bool failed = false;
        // OK starts the read. The dialog's OK becomes enabled again when the read has ended, and
        // qWaitFor gives it up to 5000 ms. Cancel then closes the dialog so that Dispatch returns.
        WhenModal<TfReadRadio>([&failed](TfReadRadio *d) {
            QTest::mouseClick(Child<QPushButton>(d, "btnOk"), Qt::LeftButton);
            failed =
                QTest::qWaitFor([d] { return Child<QPushButton>(d, "btnOk")->isEnabled(); }, 5000);
            QTest::mouseClick(Child<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        });
        frm->Dispatch(TCmd::ReadRadio);
        QVERIFY(failed);
        // The headline, and beneath it why: the radio stopped answering.
        QCOMPARE(fx->Texts(), QStringList{App().Lang.ComError + QStringLiteral("\n\n") +
                                          App().Lang.NoAnswer.arg(fx->settings.ComPort)});
        QVERIFY(App().Doc.Channels == before);
        // Dirty is still the value Program set; the failed read neither cleared nor replaced it.
        QVERIFY(App().Doc.All.Dirty);
        const QAbstractItemModel *table =
            frm->ChannelTable()->findChild<QTableView *>("gvData")->model();
        // Row 2 is channel 3. 46012500 is shown as 460.12500, so the table still holds the
        // programmed channels.
        QCOMPARE(table->index(2, 1).data().toString(), QStringLiteral("460.12500"));
    }

    void settingsCommandsOpenTheirWindows()
    {
        Open();
        bool seen = false;
        // Each settings window opens modally on its command. Rejecting it leaves the document
        // unchanged, so Dirty stays false.
        WhenModal<TfScanInfo>([&seen](TfScanInfo *d) {
            seen = true;
            d->reject();
        });
        frm->Dispatch(TCmd::ScanInfo);
        QVERIFY(seen);
        seen = false;
        WhenModal<TfDTMF>([&seen](TfDTMF *d) {
            seen = true;
            d->reject();
        });
        frm->Dispatch(TCmd::Dtmf);
        QVERIFY(seen);
        QVERIFY(!App().Doc.All.Dirty);
    }

    void previewReportsEveryGroupInOrder()
    {
        Open();
        Program({{1, 46005000}, {2, 46012500}});
        std::optional<TReport> shown;
        WhenModal<TfReportPreview>([&shown](TfReportPreview *d) {
            shown = d->Report();
            d->reject();
        });
        frm->Dispatch(TCmd::PrintPreview);
        QVERIFY(shown);
        const TReport &report = *shown;
        QVERIFY(report.layout == TReport::Layout::Settings);
        QCOMPARE(report.header.AValue, QStringLiteral("NQ-U480"));
        QCOMPARE(report.header.CValue, QStringLiteral("450 - 490MHz"));
        QList<int> groups;
        // Runs of rows with the same TypeID collapse into one entry each, so the list shows the
        // order of the groups whatever their sizes.
        for (const TReportRow &row : report.rows)
            if (groups.isEmpty() || groups.last() != row.TypeID) groups << row.TypeID;
        QCOMPARE(groups, (QList<int>{1, 10, 3, 4, 5, 6, 8}));
        const int channelRows =
            int(std::count_if(report.rows.begin(), report.rows.end(),
                              [](const TReportRow &r) { return r.TypeID == 8; }));
        // Group 8 holds the channel rows: 1 + 2 * 6 for the two programmed channels.
        QCOMPARE(channelRows, 1 + 2 * 6);
    }

    // The command line's report of a saved file has the preview's text, page for page, and
    // needs no display: the program picks its platform itself.
    void commandLineReportHasThePreviewText()
    {
        // The PDF text is read with the poppler tools; without them the test is skipped rather
        // than failed.
        if (!PdfTools::Available()) QSKIP("pdftotext and pdfinfo are not installed");
        Open();
        Program({{1, 46005000}, {2, 46012500}});
        const QString file = fx->Path("report.dat");
        fx->fileNames << file;
        // S2 saves. No file name is set yet, so it uses the name queued above, and the command
        // line can then read the file.
        Item("S2")->trigger();
        std::optional<TReport> report;
        WhenModal<TfReportPreview>([&report](TfReportPreview *d) {
            report = d->Report();
            d->reject();
        });
        frm->Dispatch(TCmd::PrintPreview);
        QVERIFY(report);
        const QString shown = fx->Path("shown.pdf");
        // The report shown in the preview is written to a PDF so that it can be compared with the
        // command line's.
        QVERIFY(ExportPdf(shown, *report));

        const QString printed = fx->Path("printed.pdf");
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the display variables removed, the CLI has to choose a platform that needs no
        // display to produce the PDF.
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        cli.setProcessEnvironment(env);
        // NQ_BIN_DIR is a build-time path to the built programs; the CLI is asked for a report of
        // the saved file.
        cli.start(QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli"),
                  {QStringLiteral("report"), file, QStringLiteral("--out"), printed});
        // The run may take up to two minutes, and it must end with exit code 0.
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);
        // The two were printed at different moments.
        auto undated = [](QStringList pages) {
            // Built once and reused. It matches the date-and-time stamps, which differ between the
            // two PDFs and are removed before comparison.
            static const QRegularExpression when(
                QStringLiteral("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}"));
            for (QString &page : pages)
                page.replace(when, QString());
            return pages;
        };
        const QStringList pages = undated(PdfTools::PageTexts(shown));
        // The pages must contain a channel frequency, so two empty text extractions cannot pass
        // the comparison.
        QVERIFY(pages.join(QString()).contains(QStringLiteral("460.05000")));
        QCOMPARE(undated(PdfTools::PageTexts(printed)), pages);
    }

    void viewToggles()
    {
        Open();
        // nCool toggles the bar widget pBar and nBar toggles the status bar. The second nCool
        // shows the bar again.
        Item("nCool")->trigger();
        QVERIFY(!Child<QWidget>(frm.get(), "pBar")->isVisible());
        Item("nBar")->trigger();
        QVERIFY(!frm->statusBar()->isVisible());
        Item("nCool")->trigger();
        QVERIFY(Child<QWidget>(frm.get(), "pBar")->isVisible());
    }

    void saveNewOpenCycle()
    {
        Open();
        Program({{1, 46005000}, {3, 46012500}});
        const QString file = fx->Path("shop.dat");
        fx->fileNames << file;
        Item("S2")->trigger();
        // Exactly one file dialog was asked for, and it was a Save dialog.
        QCOMPARE(fx->dialogs, QList<TFileDialogKind>{TFileDialogKind::Save});
        // The saved file is 832 bytes, the same length as the files built in
        // failedOpenKeepsTheData_data.
        QVERIFY(QFileInfo(file).size() == 832);
        QVERIFY(!App().Doc.All.Dirty);
        // With a file, the title shows its path in brackets, and a clean document has no mark
        // after it.
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件 [%1]").arg(file));

        // Save again goes to the same file without asking.
        Item("tbSave")->trigger();
        // tbSave reuses the document's file name, so no second dialog is recorded.
        QCOMPARE(fx->dialogs.size(), 1);

        // New on an unchanged document asks nothing, empties the channels and drops the file name
        // from the title.
        Item("N1")->trigger(); // clean: no question
        QVERIFY(fx->shown.isEmpty());
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 0);
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件"));

        // The open dialog takes the queued name and loads both channels back, leaving the document
        // clean.
        fx->fileNames << file;
        Item("O1")->trigger();
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 2);
        QCOMPARE(App().Doc.Channels.At(3)->RxFrequency, TFreq(46012500));
        QVERIFY(!App().Doc.All.Dirty);
        QVERIFY(ShownTitle(frm.get()).endsWith(QStringLiteral("[%1]").arg(file)));
        QVERIFY(fx->shown.isEmpty());
    }

    // answer replies to the save question. saveAs is the save dialog's reply, where an empty name
    // means the dialog was cancelled. saved says whether a.dat exists afterwards, and kept whether
    // channel 2 is still programmed.
    void dirtyDataQuestions_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the save dialog's answer
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("kept"); // the channels are still there
        QTest::newRow("New, No") << int(TCmd::NewData) << int(MsgNo) << "" << false << false;
        QTest::newRow("New, Yes") << int(TCmd::NewData) << int(MsgYes) << "a.dat" << true << false;
        QTest::newRow("New, Yes, save cancelled")
            << int(TCmd::NewData) << int(MsgYes) << "" << false << true;
        QTest::newRow("Open, Yes") << int(TCmd::OpenData) << int(MsgYes) << "a.dat" << true << true;
        QTest::newRow("Open, Yes, save cancelled")
            << int(TCmd::OpenData) << int(MsgYes) << "" << false << true;
    }

    void dirtyDataQuestions()
    {
        QFETCH(int, tag);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, saved);
        QFETCH(bool, kept);
        Open();
        Program({{2, 46005000}});
        fx->answers << answer;
        // The queued empty string is the cancelled save dialog.
        fx->fileNames << (saveAs.isEmpty() ? QString() : fx->Path(saveAs));
        frm->Dispatch(TCmd(tag));

        // Only the save question was shown, under the Confirmation caption; no other message
        // followed.
        QCOMPARE(fx->Texts(), QStringList{App().Lang.SaveProgram});
        QCOMPARE(fx->shown.first().caption, App().Lang.Confirmation);
        QCOMPARE(QFileInfo::exists(fx->Path("a.dat")), saved);
        QCOMPARE(App().Doc.Channels.IsProgrammed(2), kept);
        // A save that did not happen leaves the data changed; nothing else was asked.
        QCOMPARE(App().Doc.All.Dirty, kept && !saved);
    }

    // The document keeps its file unless a save under another name succeeded: Save As and
    // Ctrl+A in the table given up with Escape, and a recent file that was deleted, leave it,
    // and the next Ctrl+S saves there without asking.
    void fileNameSurvivesWhatDidNotHappen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Save As, Escape") << "menu";
        QTest::newRow("Ctrl+A in the table, Escape") << "table";
        QTest::newRow("deleted recent file") << "recent";
    }

    void fileNameSurvivesWhatDidNotHappen()
    {
        QFETCH(QString, how);
        Open();
        // The window is made active and the table focused, so the key clicks below reach the
        // table's own shortcuts.
        QTableView *grid = Child<QTableView>(frm->ChannelTable(), "gvData");
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        grid->setFocus();
        Program({{1, 46005000}});
        const QString file = fx->Path("first.dat"), gone = fx->Path("gone.dat");
        // The first Save As writes gone.dat and the second writes first.dat. first.dat becomes the
        // document's file, and gone.dat is left as the older recent entry.
        fx->fileNames << gone << file;
        Item("A1")->trigger();
        Item("A1")->trigger();
        // Deleting gone.dat leaves its recent entry pointing at a missing file.
        QVERIFY(QFile::remove(gone));
        QCOMPARE(frm->FileName(), file);
        // Edited through the editor, so the change is marked in the title as typing would mark it.
        fx->editor->EditChannel(2, Channel(46012500)); // as the table stores a typed value
        // Earlier dialogs and messages are cleared so each branch checks only its own.
        fx->dialogs.clear();
        fx->shown.clear();

        if (how == "menu") {
            // Both queued names have been used up, so this Save As dialog gets no name and is
            // given up.
            Item("A1")->trigger(); // the dialog's answer is Escape
            QCOMPARE(fx->dialogs, QList<TFileDialogKind>{TFileDialogKind::Save});
        } else if (how == "table") {
            QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(fx->dialogs, QList<TFileDialogKind>{TFileDialogKind::Save});
        } else {
            fx->answers << MsgNo; // the changes are not saved first
            QMenu *recent = Child<QMenu>(frm.get(), "nRecent");
            // Entry 0 of the recent menu is the current file and entry 1 the older one, gone.dat.
            QVERIFY(recent->actions().at(1)->text().endsWith(gone));
            recent->actions().at(1)->trigger();
            // The save question comes first (answered No), then the message that names the missing
            // file; the open goes no further.
            QCOMPARE(fx->Texts(),
                     (QStringList{App().Lang.SaveProgram, App().Lang.FileMissing.arg(gone)}));
            QVERIFY(App().Doc.Channels.IsProgrammed(2));
        }
        QCOMPARE(frm->FileName(), file);
        // The trailing asterisk marks changes that are not in the file.
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件 [%1]*").arg(file));

        fx->dialogs.clear();
        // Ctrl+S on the focused table saves to first.dat without a dialog and clears Dirty.
        QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fx->dialogs.isEmpty());
        QVERIFY(!App().Doc.All.Dirty);
        TDocument saved;
        QCOMPARE(OpenDataFile(file, saved), TOpenResult::Ok);
        QVERIFY(saved.Channels.IsProgrammed(2));
        // Only first.dat is in the folder, so none of the abandoned paths wrote a file, and
        // gone.dat stays deleted.
        QCOMPARE(QDir(fx->dir.path()).entryList({"*.dat"}, QDir::Files), QStringList{"first.dat"});
    }

    // The title marks changes that are in no file: a typed value marks it, its undo and a
    // save take the mark away.
    void titleMarksUnsavedChanges()
    {
        Open();
        QTableView *grid = Child<QTableView>(frm->ChannelTable(), "gvData");
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件"));
        // Row 2, column 1 is channel 3's receive frequency. Clicking it opens an inline editor,
        // which takes the focus as a QLineEdit.
        const QModelIndex rx = grid->model()->index(2, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(rx).center());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, "460.05");
        QTest::keyClick(editor, Qt::Key_Return);
        // Processes pending events so the committed value reaches the document before it is
        // checked.
        QApplication::processEvents();
        QVERIFY(App().Doc.Channels.IsProgrammed(3));
        // The typed value programs channel 3 and marks the title with an asterisk.
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件*"));

        grid->setFocus();
        // Ctrl+Z undoes the edit, so the mark goes away. Ctrl+Y redoes it, and isWindowModified is
        // the flag behind the mark.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!App().Doc.Channels.IsProgrammed(3));
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件"));
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(frm->isWindowModified());

        const QString file = fx->Path("marked.dat");
        fx->fileNames << file;
        // The document has no file yet, so Ctrl+S takes the queued name. After the save the title
        // shows the file and no mark.
        QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("澜拓通信编程软件 [%1]").arg(file));
    }

    // Open, Save As, export and import open where the document is (Save As at the document
    // itself); without one where the last file was.
    void fileDialogsStartAtTheDocument_data()
    {
        // atFile says whether the dialog starts at the document file itself rather than at its
        // folder.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("atFile");
        QTest::newRow("Open") << "O1" << false;
        QTest::newRow("Save As") << "A1" << true;
        QTest::newRow("Export") << "nOut" << false;
        QTest::newRow("Import") << "nIn" << false;
    }

    void fileDialogsStartAtTheDocument()
    {
        QFETCH(QString, item);
        QFETCH(bool, atFile);
        Open();
        QVERIFY(QDir(fx->dir.path()).mkpath("bench/radios"));
        const QString file = fx->Path("bench/radios/shop.dat");
        fx->fileNames << file;
        // The save records its own start, and starts is cleared afterwards so only the item under
        // test is checked.
        Item("S2")->trigger();
        fx->starts.clear();
        Item(qPrintable(item))->trigger();
        QCOMPARE(fx->starts, QStringList{atFile ? file : fx->Path("bench/radios")});

        // After New there is no document file, so every item starts in the folder of the last file
        // used.
        Item("N1")->trigger(); // no document: the last file's folder
        fx->starts.clear();
        Item(qPrintable(item))->trigger();
        QCOMPARE(fx->starts, QStringList{fx->Path("bench/radios")});
    }

    // Each file is 832 bytes of 0xFF with a five-character prefix. The unknown prefix gives
    // ModError. A good prefix cut to 400 bytes, or a single byte, gives FileError. An empty row
    // writes no file, which gives FileMissing.
    void failedOpenKeepsTheData_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
        QTest::addColumn<QString>("message");
        QByteArray unknown(832, char(0xFF));
        unknown.replace(0, 5, "P9999");
        QByteArray good(832, char(0xFF));
        good.replace(0, 5, "P4680");
        QTest::newRow("unknown model") << unknown << "ModError";
        QTest::newRow("short") << good.left(400) << "FileError";
        QTest::newRow("one byte") << QByteArray("P") << "FileError";
        QTest::newRow("missing") << QByteArray() << "FileMissing";
    }

    void failedOpenKeepsTheData()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Open();
        fx->fileNames << fx->Path("ok.dat");
        Program({{5, 46005000}});
        // No file name is set yet, so Save uses the queued ok.dat and the document belongs to that
        // file.
        frm->Dispatch(TCmd::Save);
        // The save cleared Dirty. It is set again so the test can see that a failed open leaves it
        // set.
        App().Doc.All.Dirty = true;
        const TChannelList before = App().Doc.Channels;

        if (!content.isEmpty()) fx->Write("bad.dat", content);
        fx->answers << MsgNo; // do not save first
        fx->fileNames << fx->Path("bad.dat");
        Item("O1")->trigger();

        // A file that is not there is named, so that the user sees which one.
        const QString said = App().Lang.Text(message);
        // A message containing %1 is filled with the path of the file; the others are compared as
        // they are.
        QCOMPARE(fx->Texts().last(), said.contains("%1") ? said.arg(fx->Path("bad.dat")) : said);
        QCOMPARE(fx->shown.last().kind, int(MsgInfo));
        QVERIFY(App().Doc.Channels == before);
        // The model code stays that of the document, not of the file that failed.
        QCOMPARE(App().Doc.All.ModelCode, QStringLiteral("4680"));
        QVERIFY(App().Doc.All.Dirty);
        // The document still belongs to its file.
        QCOMPARE(frm->FileName(), fx->Path("ok.dat"));
        // Both the file name and the title still refer to ok.dat.
        QVERIFY(frm->windowTitle().contains(QStringLiteral("[%1]").arg(fx->Path("ok.dat"))));
    }

    void failedSaveSaysSo()
    {
        Open();
        Program({{1, 46005000}});
        // The folder does not exist, so the write fails. The result is a SaveError message, Dirty
        // still set, and no file name taken.
        fx->fileNames << fx->Path("no/such/folder/x.dat");
        Item("S2")->trigger();
        QCOMPARE(fx->Texts(), QStringList{App().Lang.SaveError});
        QVERIFY(App().Doc.All.Dirty);
        QCOMPARE(frm->FileName(), QString());
    }

    // The exit question always comes first. For a changed document the save question follows. A
    // Yes to saving with no queued file name cancels the save dialog, and the window stays open.
    void exitQuestions_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("closed");
        const QString exit = TLanguage().ExitProgram, save = TLanguage().SaveProgram;
        QTest::newRow("clean, Yes") << false << QList<int>{MsgYes} << QStringList{exit} << true;
        QTest::newRow("clean, No") << false << QList<int>{MsgNo} << QStringList{exit} << false;
        QTest::newRow("dirty, Yes, No")
            << true << QList<int>{MsgYes, MsgNo} << QStringList{exit, save} << true;
        QTest::newRow("dirty, No still asks")
            << true << QList<int>{MsgNo, MsgNo} << QStringList{exit, save} << false;
        QTest::newRow("dirty, Yes, save cancelled")
            << true << QList<int>{MsgYes, MsgYes} << QStringList{exit, save} << false;
    }

    void exitQuestions()
    {
        QFETCH(bool, dirty);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, closed);
        Open();
        App().Doc.All.Dirty = dirty;
        fx->answers = answers;
        QCOMPARE(frm->close(), closed);
        QCOMPARE(fx->Texts(), asked);
        QCOMPARE(frm->isVisible(), !closed);
        // SysInfo.Ini is written only when the window really closed.
        QCOMPARE(QFileInfo::exists(fx->Path("SysInfo.Ini")), closed);
    }

    void sysInfoWrittenBack()
    {
        // The leading comment, the Help key and the [Other] section are not used by the window,
        // and the test checks that they survive being written back.
        fx->Write("SysInfo.Ini", "; kept\n[SysInfo]\nCom=com3\nHelp=XY\nDefaultLanguage=1\n"
                                 "PicID=1\nLanguage=Chinese|English\n[Other]\nA=1\n");
        Open();
        // com3 is read back as COM3. DefaultLanguage=1 picks the second name in the Language list,
        // and PicID=1 checks npB.
        QCOMPARE(fx->settings.ComPort, QStringLiteral("COM3"));
        QCOMPARE(fx->settings.LanguageName, QStringLiteral("English"));
        QVERIFY(Item("npB")->isChecked());
        Item("npD")->trigger();
        fx->answers << MsgYes;
        QVERIFY(frm->close());

        const TIniFile ini(fx->Path("SysInfo.Ini"));
        // Written back: the port in capitals, the chosen npD as PicID 3, and the untouched Help
        // key and Other section.
        QCOMPARE(ini.ReadString("SysInfo", "Com", ""), QStringLiteral("COM3"));
        QCOMPARE(ini.ReadString("SysInfo", "DefaultLanguage", ""), QStringLiteral("1"));
        QCOMPARE(ini.ReadString("SysInfo", "PicID", ""), QStringLiteral("3"));
        QCOMPARE(ini.ReadString("SysInfo", "Help", ""), QStringLiteral("XY"));
        QCOMPARE(ini.ReadString("Other", "A", ""), QStringLiteral("1"));
        QFile f(fx->Path("SysInfo.Ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file still starts with its comment line, so the writer keeps the lines it does not
        // manage.
        QVERIFY(f.readAll().startsWith("; kept"));
    }

    void unreadableSysInfoGivesDefaults()
    {
        // A file that cannot be read as settings. It must give the default language, help base,
        // port and picture instead of stopping the start.
        fx->Write("SysInfo.Ini", QByteArray("\xFF\xFE\x00[\x01garbage=", 12));
        Open();
        QCOMPARE(fx->settings.LanguageIndex, 0);
        QCOMPARE(fx->settings.HelpBase, QStringLiteral("NQ"));
        QCOMPARE(fx->settings.ComPort, QStringLiteral("COM1"));
        QVERIFY(Item("npA")->isChecked());
    }

    void helpWindowIsReused()
    {
        Open();
        frm->Dispatch(TCmd::Help);
        // The help window is found by its name, NQ_Help. After being hidden it is shown again by
        // tbHelp as the same object.
        THelpWindow *help = THelpWindow::Find("NQ_Help");
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->toPlainText().contains(QStringLiteral("连接对讲机")));
        help->hide();
        Item("tbHelp")->trigger();
        QCOMPARE(THelpWindow::Find("NQ_Help"), help);
        QVERIFY(help->isVisible());
        int count = 0;
        // Counts top-level help windows, so reopening must not have made a second one.
        for (QWidget *w : QApplication::topLevelWidgets())
            count += qobject_cast<THelpWindow *>(w) != nullptr;
        QCOMPARE(count, 1);
        help->close();
    }

    // F1 opens the help at the section of the window that has the focus; over a modal
    // window the help is that window's, or it could not be used.
    void f1OpensTheHelpOfTheFocusedWindow()
    {
        Open();
        QTableView *grid = Child<QTableView>(frm->ChannelTable(), "gvData");
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F1);
        THelpWindow *help = THelpWindow::Find("NQ_Help");
        QVERIFY(help && help->isVisible());
        // With the table focused, F1 opens the help at the "edit" section, and the help window is
        // a child of the main window.
        QCOMPARE(help->source().fragment(), QStringLiteral("edit"));
        QCOMPARE(help->parentWidget(), frm.get());

        QString overDialog;
        WhenModal<TfCanSel>([&](TfCanSel *d) {
            // F1 goes to the dialog's focus widget, or to the dialog when nothing inside has
            // focus.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
            // The dialog's help window is its own child, so it can be used while the modal dialog
            // blocks the main window.
            if (auto *own = d->findChild<THelpWindow *>()) overDialog = own->source().fragment();
            d->reject();
        });
        frm->Dispatch(TCmd::OptionalFeatures);
        QCOMPARE(overDialog, QStringLiteral("settings"));
        help->close();
    }

    void helpPageFollowsLanguage_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        // With no local page, the help page is the built-in resource for the language. The Chinese
        // page is used for an unknown language, and the NQ page for any base.
        QTest::newRow("Chinese") << "NQ"
                                 << "Chinese"
                                 << ":/help/NQ_Chinese.html";
        QTest::newRow("English") << "NQ"
                                 << "English"
                                 << ":/help/NQ_English.html";
        QTest::newRow("other base") << "XY"
                                    << "English"
                                    << ":/help/NQ_English.html";
        QTest::newRow("unknown language") << "NQ"
                                          << ""
                                          << ":/help/NQ_Chinese.html";
    }

    void helpPageFollowsLanguage()
    {
        QFETCH(QString, base);
        QFETCH(QString, language);
        QFETCH(QString, page);
        Open(); // the pages are resources of the shell
        QCOMPARE(THelpWindow::PageFor(fx->dir.path(), base, language), page);
        // A page named base_language.html in the given folder takes precedence over the built-in
        // resource.
        fx->Write(base + "_" + language + ".html", "<p>local</p>");
        QCOMPARE(THelpWindow::PageFor(fx->dir.path(), base, language),
                 fx->Path(base + "_" + language + ".html"));
    }

    // An open help window turns to the page of the new language, at the section it showed.
    void helpWindowFollowsLanguageSwitch()
    {
        Open();
        frm->ShowHelpAt(QStringLiteral("edit"));
        THelpWindow *help = THelpWindow::Find("NQ_Help");
        QVERIFY(help && help->toPlainText().contains(QStringLiteral("连接对讲机")));
        // Switches to index 1 and then back to 0, so both directions are checked on the same
        // window.
        for (const int index : {1, 0}) {
            WhenModal<TfSetLanguage>([index](TfSetLanguage *d) {
                d->findChild<QComboBox *>("cbLanguage")->setCurrentIndex(index);
                QTest::mouseClick(d->findChild<QPushButton *>("btnOk"), Qt::LeftButton);
            });
            Item("nLanguage")->trigger();
            QCOMPARE(fx->settings.LanguageIndex, index);
            // The source keeps its #edit fragment across the switch, so the window stays at the
            // section it showed.
            QCOMPARE(help->source().toString(),
                     index ? QStringLiteral("qrc:/help/NQ_English.html#edit")
                           : QStringLiteral("qrc:/help/NQ_Chinese.html#edit"));
            QCOMPARE(help->toPlainText().contains(QStringLiteral("连接对讲机")), index == 0);
        }
        QVERIFY(help->toPlainText().contains(QStringLiteral("连接对讲机")));
        help->close();
    }

    // Alt and a letter reach one item of a menu: the items this program added to the menus
    // take letters of their own. Only letters the described items themselves share (read
    // and radio information in 编程) remain.
    void menuLettersAreNotShared_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese") << false;
        QTest::newRow("English") << true;
    }

    void menuLettersAreNotShared()
    {
        QFETCH(bool, english);
        if (english) {
            // For the English run the language file is copied next to the settings, and
            // DefaultLanguage=1 selects it.
            QVERIFY(QFile::copy(QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini"),
                                fx->Path("English.Ini")));
            fx->Write("SysInfo.Ini", "[SysInfo]\nDefaultLanguage=1\n");
        }
        Open();
        QCOMPARE(Item("N1")->text(), english ? QStringLiteral("&New") : QStringLiteral("新建(&N)"));
        // Object names of the items the program added to the menus, as opposed to the described
        // ones.
        const QStringList added = {"nIn",  "nOut",  "nRecent", "nUndo",      "nRedo",
                                   "nCut", "nCopy", "nPaste",  "nFleetWrite"};
        QStringList findings;
        // For one menu, collects the items that hold each accelerator letter. A letter is reported
        // only when it is shared and at least one of its holders is an added item or an unnamed
        // recent-file entry.
        const auto walk = [&](const QString &menu, const QList<QAction *> &items) {
            QMap<QChar, QStringList> holders;
            QMap<QChar, bool> hasOurs;
            for (QAction *a : items) {
                // Separators and hidden items cannot be reached by a letter, so they are skipped.
                if (a->isSeparator() || !a->isVisible()) continue;
                // The first & followed by anything but another & marks the letter, because &&
                // stands for a literal ampersand.
                const int amp = int(a->text().indexOf(QRegularExpression("&[^&]")));
                if (amp < 0) continue;
                // Letters are compared in upper case, so &n and &N count as one letter.
                const QChar letter = a->text().at(amp + 1).toUpper();
                // A recent file's entry has no name: it is one of the added items.
                const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
                holders[letter] << (name.isEmpty() ? a->text() : name);
                // hasOurs for a letter stays true once any of its holders is added or unnamed.
                hasOurs[letter] = hasOurs.value(letter) || name.isEmpty() || added.contains(name);
            }
            for (auto it = holders.cbegin(); it != holders.cend(); ++it)
                if (it.value().size() > 1 && hasOurs.value(it.key()))
                    findings << QStringLiteral("%1: %2 in %3")
                                    .arg(menu, it.key(), it.value().join(QStringLiteral(", ")));
        };
        // Walks the menu bar, every QMenu under the window, and the table's right-click actions.
        walk(QStringLiteral("menu bar"), frm->menuBar()->actions());
        for (QMenu *menu : frm->findChildren<QMenu *>())
            walk(menu->objectName(), menu->actions());
        walk(QStringLiteral("table's right-click menu"),
             Child<QTableView>(frm->ChannelTable(), "gvData")->actions());
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
        // The check finds a shared letter.
        QMenu probe;
        probe.addAction(QStringLiteral("&Test"))->setObjectName("E10");
        probe.addAction(QStringLiteral("Cu&t"))->setObjectName("nCut");
        walk(QStringLiteral("probe"), probe.actions());
        QCOMPARE(findings, QStringList{"probe: T in E10, nCut"});
    }

    // No key of the main window runs two things: the table's clipboard keys are its own,
    // and Ctrl+X and Ctrl+V are still exit and print preview.
    void editMenuClipboardItemsAndNoSharedKeys()
    {
        Open();
        QMenu *edit = Child<QMenu>(frm.get(), "nEdit");
        QStringList names;
        for (QAction *a : edit->actions())
            names << a->objectName();
        // Undo and Redo come first, then a separator with no object name, then the three clipboard
        // items.
        QCOMPARE(names.mid(0, 6), (QStringList{"nUndo", "nRedo", "", "nCut", "nCopy", "nPaste"}));
        QCOMPARE(Item("nCut")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        QCOMPARE(Item("nPaste")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        QCOMPARE(Item("nExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(Item("V2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
        // Maps each shortcut to the first action that has it. A second action with the same key
        // fails the test and names both actions.
        QMap<QKeySequence, QString> owner;
        for (QAction *a : frm->findChildren<QAction *>()) {
            if (a->shortcut().isEmpty()) continue;
            QVERIFY2(!owner.contains(a->shortcut()),
                     qPrintable(a->objectName() + " and " + owner.value(a->shortcut())));
            owner[a->shortcut()] = a->objectName();
        }
        // The table's right-click menu holds the same three.
        QTableView *grid = Child<QTableView>(frm->ChannelTable(), "gvData");
        // The table's right-click menu is built from the widget's own actions, which are the
        // table's clipboard actions.
        QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(grid->actions(), frm->ChannelTable()->ClipboardActions());
    }

    // The common tools' CSV through File > Import channels: the channels it maps, the one
    // outside the band reported, one undo step for the whole table.
    void importCommonToolsChannels()
    {
        Open();
        Program({{9, 46005000}});
        // Marking the document clean and the editor saved here lets the undo below return to a
        // clean state.
        App().Doc.All.Dirty = false;
        fx->editor->MarkSaved();
        const TChannelList before = App().Doc.Channels;
        // NQ_TEST_DATA is a build-time folder of test files.
        fx->fileNames << QStringLiteral(NQ_TEST_DATA "/common-tools.csv");
        Item("nIn")->trigger();

        const TChannelList &ch = App().Doc.Channels;
        // Channels 1 to 5 are programmed and the count is 5, so channel 9 from Program is not
        // among them.
        QCOMPARE(ch.ProgrammedCount(), 5);
        QCOMPARE(ch.At(1)->TxTone.Text(), QStringLiteral("88.5"));
        // 465 MHz less a 5 MHz offset is 460 MHz, which is 46000000 in the document's frequency
        // unit (46005000 shows as 460.05000).
        QCOMPARE(ch.At(2)->TxFrequency, std::optional<TFreq>(46000000)); // 465 MHz, "-" 5 MHz
        QCOMPARE(ch.At(3)->RxTone.Text(), QStringLiteral("D754I"));
        QCOMPARE(ch.At(4)->Bandwidth, 0); // NFM: narrow
        QCOMPARE(ch.At(5)->RxFrequency, TFreq(47050000));
        QVERIFY(App().Doc.All.Dirty);
        QCOMPARE(fx->shown.size(), 1);
        // A single message that starts with ImportNotes.
        QVERIFY(fx->shown.first().text.startsWith(App().Lang.ImportNotes));
        // In the window's language, by the row and column of the file.
        const TCsvNote far{TCsvCode::BeyondModel,
                           6,
                           QStringLiteral("Frequency"),
                           {QStringLiteral("146.52000"), QStringLiteral("NQ-U480"),
                            QStringLiteral("300"), QStringLiteral("650")}};
        // The note is worded through App().Lang.Text, so the message is in the window's language.
        QVERIFY2(fx->shown.first().text.contains(
                     WordCsvNote(far, [](const QString &key) { return App().Lang.Text(key); })),
                 qPrintable(fx->shown.first().text));

        // The whole import is one undo step. Undoing it restores the channels and, thanks to
        // MarkSaved, the clean state.
        QCOMPARE(fx->editor->UndoStack()->count(), 1);
        Item("nUndo")->trigger();
        QVERIFY(ch == before);
        QVERIFY(!App().Doc.All.Dirty);
    }

    void importRefusalChangesNothing()
    {
        Open();
        Program({{2, 46005000}});
        const TChannelList before = App().Doc.Channels;
        // The only data row has a duplex of "*", so it is left out and the file has no row to
        // import.
        fx->Write("bad.csv", "Location,Frequency,Duplex,Offset\n1,462.55,*,0\n");
        fx->fileNames << fx->Path("bad.csv");
        Item("nIn")->trigger();
        QVERIFY(App().Doc.Channels == before);
        // Neither the channels nor the undo stack change.
        QCOMPARE(fx->editor->UndoStack()->count(), 0);
        // The file is refused for want of a row to take, and says why the row was left out.
        const auto say = [](const TCsvNote &note) {
            return WordCsvNote(note, [](const QString &key) { return App().Lang.Text(key); });
        };
        // The message is ImportRefused, then the file's name with the NoRowTaken note, then on its
        // own line the reason row 2 was left out.
        QCOMPARE(fx->Texts(),
                 QStringList{App().Lang.ImportRefused + "\nbad.csv: " +
                             say({TCsvCode::NoRowTaken, 0, QString(), {QStringLiteral("1")}}) +
                             "\n" +
                             say({TCsvCode::LeftOutDuplex,
                                  2,
                                  QStringLiteral("Duplex"),
                                  {QStringLiteral("*")}})});
    }

    // Yes to the export's question: the common tools' layout; No: the program's own.
    void exportedChannelsImportAsTheyWere_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("own columns")
            << int(MsgNo) << QByteArray("Channel,RxFrequency,") << QStringList();
        // The tuning step is written for the common tools and not read back.
        const TCsvNote step{TCsvCode::NoPlaceColumns, 1, QString(), {QStringLiteral("TStep")}};
        QTest::newRow("common layout")
            << int(MsgYes) << QByteArray("Location,Name,Frequency,")
            << QStringList{
                   App().Lang.ImportNotes + '\n' +
                   WordCsvNote(step, [](const QString &key) { return App().Lang.Text(key); })};
    }
    void exportedChannelsImportAsTheyWere()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, header);
        QFETCH(QStringList, notes);
        Open();
        Program({{1, 46005000}, {16, 48999375}});
        const TChannelList before = App().Doc.Channels;
        // The export is given "out" and writes out.csv, as the file read back below shows. The
        // import's dialog then gets out.csv.
        fx->fileNames << fx->Path("out") << fx->Path("out.csv");
        fx->answers << answer;
        Item("nOut")->trigger();
        // The only message is the export's question about the common layout, answered from the
        // row.
        QCOMPARE(fx->Texts(), QStringList{App().Lang.Text(QStringLiteral("CsvExportCommon"))});
        fx->shown.clear();
        QFile out(fx->Path("out.csv"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.readAll().startsWith(header));
        // The table is emptied first, so equality with the copy taken before the export shows that
        // the import restored the channels.
        frm->ChannelTable()->ResetChannelTable();
        Item("nIn")->trigger();
        QVERIFY(App().Doc.Channels == before);
        QCOMPARE(fx->Texts(), notes);
    }

    // Files from the desktop, the command line and the recent-files menu all open with the
    // save question; the list and the window's place outlive the run.
    void filesFromTheDesktopAndRecentFiles()
    {
        Open();
        for (const char *name : {"a.dat", "b.dat"}) {
            Program({{1, 46005000}});
            // Both files are saved directly with SaveDataFile; the window's file name is not
            // involved.
            QCOMPARE(SaveDataFile(fx->Path(name), App().Doc), TSaveResult::Ok);
        }
        App().Doc.All.Dirty = false;

        // A .dat dropped on the window.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fx->Path("a.dat"))});
        // The drag of a .dat file is accepted, and the drop opens it. The document is clean, so
        // nothing is asked.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(frm.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(frm.get(), &drop);
        QCOMPARE(frm->FileName(), fx->Path("a.dat"));

        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(fx->Path("notes.txt"))});
        QDragEnterEvent other(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(frm.get(), &other);
        // A dragged file that is not a .dat is refused at drag enter.
        QVERIFY(!other.isAccepted());

        // As the command line opens one, with the question for a changed table.
        App().Doc.All.Dirty = true;
        fx->answers << MsgNo;
        // OpenFile is the command line's way in. A changed document gets the save question,
        // answered No here.
        frm->OpenFile(fx->Path("b.dat"));
        QCOMPARE(fx->Texts(), QStringList{App().Lang.SaveProgram});
        QCOMPARE(frm->FileName(), fx->Path("b.dat"));

        QMenu *recent = Child<QMenu>(frm.get(), "nRecent");
        // The recent list holds both files with the newest first.
        QCOMPARE(recent->actions().size(), 2);
        QVERIFY(recent->actions().first()->text().endsWith(fx->Path("b.dat")));
        recent->actions().at(1)->trigger();
        QCOMPARE(frm->FileName(), fx->Path("a.dat"));
        // A file that is gone is said so and leaves the list.
        QVERIFY(QFile::remove(fx->Path("b.dat")));
        fx->shown.clear();
        // Opening the missing b.dat from the recent menu names the file in a message and takes it
        // out of the list.
        recent->actions().at(1)->trigger();
        QCOMPARE(fx->Texts(), QStringList{App().Lang.FileMissing.arg(fx->Path("b.dat"))});
        QCOMPARE(recent->actions().size(), 1);
        frm->OpenFile(fx->Path("a.dat"));

        // The window is shown normal before setGeometry, so normalGeometry records this place.
        frm->showNormal();
        frm->setGeometry(40, 30, 700, 500);
        const QRect place = frm->normalGeometry();
        // The document is clean, so Yes to the exit question is the only answer needed.
        fx->answers = {MsgYes};
        QVERIFY(frm->close());
        frm.reset();

        // A new window on the same fixture reads the place and the recent list that the closed one
        // wrote.
        frm = std::make_unique<TfMainFrm>(fx->editor.get(), &fx->settings);
        frm->ShowAsBefore();
        QCOMPARE(frm->normalGeometry(), place);
        QCOMPARE(frm->Desktop().RecentFiles, QStringList{fx->Path("a.dat")});
    }

    void commandLineArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // A single non-option argument is the data file. With no argument the name is empty. Two
        // files, or an option, are refused and give no value, which value_or turns into "-".
        QTest::addColumn<QString>("file"); // "-" for arguments that are refused
        QTest::newRow("none") << QStringList{"nqprg"} << "";
        QTest::newRow("a data file") << QStringList{"nqprg", "shop.dat"} << "shop.dat";
        QTest::newRow("two files") << QStringList{"nqprg", "a.dat", "b.dat"} << "-";
        QTest::newRow("an option") << QStringList{"nqprg", "--open"} << "-";
    }

    void commandLineArguments()
    {
        QFETCH(QStringList, arguments);
        QTEST(DataFileArgument(arguments).value_or("-"), "file");
    }

    // The editors open on their commands; their changes are steps of the Edit menu's undo,
    // and New starts with nothing to undo.
    void editorsUndoAndNew()
    {
        Open();
        QCOMPARE(Item("nUndo")->text(), QStringLiteral("撤销"));
        QCOMPARE(Item("nRedo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
        QVERIFY(!Item("nUndo")->isEnabled() && !Item("nRedo")->isEnabled());

        int shownChannel = 0;
        WhenModal<TfInfoEdit>([&shownChannel](TfInfoEdit *d) {
            // The editor opens on the table's current channel, or on channel 1 when there is none
            // (current is 0).
            shownChannel = d->Channel();
            auto *rx = Child<QLineEdit>(d, "eReceive");
            rx->setFocus();
            QTest::keyClicks(rx, "460.05");
            QTest::keyClick(rx, Qt::Key_Return);
            Child<QPushButton>(d, "btnClose")->click();
        });
        Item("ToolButton3")->trigger();
        const int current = frm->ChannelTable()->CurrentChannel();
        QCOMPARE(shownChannel, current ? current : 1);
        QCOMPARE(App().Doc.Channels.At(shownChannel), std::optional(Channel(46005000)));
        QVERIFY(App().Doc.All.Dirty);

        // The batch editor's OK applies 470 to the channels; Cancel then closes the window.
        WhenModal<TfBatchEdit>([](TfBatchEdit *d) {
            auto *rx = Child<QLineEdit>(d, "eReceive");
            rx->setFocus();
            rx->selectAll();
            QTest::keyClicks(rx, "470");
            Child<QPushButton>(d, "btnOk")->click();
            Child<QPushButton>(d, "btnCancel")->click();
        });
        Item("E2")->trigger();
        // The batch run programmed all 16 channels of the default model.
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 16);
        QVERIFY(Item("nUndo")->isEnabled());

        // The batch run is one step, so one undo returns to the single channel from the channel
        // editor.
        Item("nUndo")->trigger(); // the batch run, as one step
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 1);
        Item("nUndo")->trigger();
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 0);
        // Back at the start the document is clean again, and only Redo is available.
        QVERIFY(!App().Doc.All.Dirty);
        QVERIFY(!Item("nUndo")->isEnabled() && Item("nRedo")->isEnabled());
        Item("nRedo")->trigger();
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 1);
        QVERIFY(App().Doc.All.Dirty);

        fx->answers << MsgNo; // do not save
        // New, with No to saving, clears the channels and the whole undo history.
        Item("N1")->trigger();
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 0);
        QVERIFY(!Item("nUndo")->isEnabled() && !Item("nRedo")->isEnabled());
        QVERIFY(!App().Doc.All.Dirty);
    }

    // A change made only in a settings window is not dropped without the save question.
    void settingsChangeAsksBeforeItIsDropped_data()
    {
        QTest::addColumn<int>("tag"); // 0: exit
        QTest::addColumn<QStringList>("asked");
        const QString save = TLanguage().SaveProgram;
        QTest::newRow("New") << int(TCmd::NewData) << QStringList{save};
        QTest::newRow("Open") << int(TCmd::OpenData) << QStringList{save};
        QTest::newRow("Exit") << int(TCmd::Exit) << QStringList{TLanguage().ExitProgram, save};
    }

    void settingsChangeAsksBeforeItIsDropped()
    {
        QFETCH(int, tag);
        QFETCH(QStringList, asked);
        Open();
        ChangeTimeOut(90);
        // The window stores 90 seconds as Tot 6. Its OK shows no message.
        QCOMPARE(App().Doc.Settings.OpFea.Tot, 6);
        QVERIFY(fx->shown.isEmpty());
        // A non-zero tag is dispatched with No to saving. Otherwise the window is closed: Yes to
        // exit, then No to saving.
        if (tag) {
            fx->answers = {MsgNo};
            frm->Dispatch(TCmd(tag));
        } else {
            fx->answers = {MsgYes, MsgNo};
            QVERIFY(frm->close());
        }
        QCOMPARE(fx->Texts(), asked);
    }

    // The settings window's OK is a step of the Edit menu's history.
    void settingsChangeIsUndone()
    {
        Open();
        ChangeTimeOut(90);
        QVERIFY(Item("nUndo")->isEnabled());
        Item("nUndo")->trigger();
        // Undoing the OK restores Tot 4 and the clean state, and redo brings back both Tot 6 and
        // Dirty.
        QCOMPARE(App().Doc.Settings.OpFea.Tot, 4);
        QVERIFY(!App().Doc.All.Dirty);
        Item("nRedo")->trigger();
        QCOMPARE(App().Doc.Settings.OpFea.Tot, 6);
        QVERIFY(App().Doc.All.Dirty);

        // A window opened after the undo shows what the settings are now.
        Item("nUndo")->trigger();
        bool seen = false;
        WhenModal<TfCanSel>([&seen](TfCanSel *d) {
            seen = true;
            // After the second undo the window opens with the seconds for Tot 4, which it shows as
            // 60.
            QCOMPARE(d->findChild<TSpinEdit *>(QStringLiteral("seTot"))->value(), 60);
            d->reject();
        });
        frm->Dispatch(TCmd::OptionalFeatures);
        QVERIFY(seen);
    }

    // The fleet window opens as it was left, in this run and the next.
    void fleetWindowKeepsItsChoices()
    {
        Open();
        QStringList ticked;
        // Records the ports ticked when the window opens, then ticks VIRTUAL-V174:2 and closes
        // with reject. The next opening shows whether the tick survived.
        const auto tickAndClose = [&ticked](TfFleetWrite *d) {
            auto *list = d->findChild<QListWidget *>("lvPorts");
            ticked = d->CheckedPorts();
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == QLatin1String("VIRTUAL-V174:2"))
                    list->item(i)->setCheckState(Qt::Checked);
            d->reject();
        };
        WhenModal<TfFleetWrite>(tickAndClose);
        Item("nFleetWrite")->trigger();
        QVERIFY(ticked.isEmpty());
        WhenModal<TfFleetWrite>(tickAndClose);
        Item("nFleetWrite")->trigger();
        QCOMPARE(ticked, QStringList{"VIRTUAL-V174:2"});

        fx->answers = {MsgYes};
        QVERIFY(frm->close());
        // After the close, the ticked port is stored in SysInfo.Ini and read back by
        // LoadDesktopInfo.
        QCOMPARE(LoadDesktopInfo(fx->Path("SysInfo.Ini")).Fleet.Ports,
                 QStringList{"VIRTUAL-V174:2"});
    }

    void channelTableOutlivesCloseAll()
    {
        Open();
        // CloseAll leaves the channel table in place as the MDI area's one remaining subwindow.
        frm->Dispatch(TCmd::CloseAll);
        QVERIFY(frm->ChannelTable());
        QCOMPARE(frm->findChild<QMdiArea *>()->subWindowList().size(), 1);
    }
};

// QTEST_MAIN creates the application and runs every test slot. The .moc include compiles Q_OBJECT
// for a class declared in this .cpp file.
QTEST_MAIN(TstMainFrm)
#include "tst_mainfrm.moc"
