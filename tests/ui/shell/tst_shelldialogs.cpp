/*
 * Drives the shell's dialogs through the main window: the model dialog and how a model change
 * treats clean and changed data, switching the language at run time and keeping it for the next
 * start, and the about box. Each test gets a fresh ShellFixture, writes any ini files into it, and
 * opens the main window on its editor and settings. Modal dialogs are scripted with WhenModal
 * before the action that opens them is triggered. The fixture queues answers and file names for
 * message boxes and file dialogs and records what was shown in shown. Results are read from
 * App().Doc, App().Lang and fx->settings.
 */
#include "shellfixture.h"

#include "channels/tfchinfo.h"
#include "datafile.h"
#include "nqversion.h"
#include "shell/tffrmabout.h"
#include "shell/tfmainfrm.h"
#include "shell/tfmodel.h"
#include "shell/tfsetlanguage.h"
#include "tmaclist.h"

#include <memory>

namespace
{

// A small language: the window, the table's first captions and the none text, a few
// messages; everything else stays Chinese.
const QByteArray kLanguage = "[Language]\n"
                             "AppName=Test Title\n"
                             "SaveProgram=Save?\n"
                             "[fMainFrm]\n"
                             "N1.Caption=&New\n"
                             "nFile.Caption=&File\n"
                             "lMode.Caption=Model:\n"
                             "lCom.Caption=Port:\n"
                             "tbNew.Hint=New file\n"
                             "[fChInfo]\n"
                             "AColText.1=RX\n"
                             "cbQT.0=None\n"
                             "cbDQT.0=None\n"
                             "cbfsgl.1=High\n"
                             "[fModel]\n"
                             "Label1.Caption=Model\n"
                             "cbCopmut.0=Renamed\n"
                             "[fFrmAbout]\n"
                             "Label5.Caption=Heading\n"
                             "Label6.Caption=First line\n"
                             "Label7.Caption=Second line\n";

} // namespace

class TstShellDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellFixture> fx;
    // Built on the fixture's editor and settings, so cleanup resets it before the fixture.
    std::unique_ptr<TfMainFrm> frm;

    void Open()
    {
        fx->Start();
        frm = std::make_unique<TfMainFrm>(fx->editor.get(), &fx->settings);
        frm->show();
        // Port listing finishes after the window is shown. The wait matters for checks such as
        // StatusPanel(3), which reads "Port:COM1".
        QTRY_VERIFY(frm->PortsListed());
    }

    QAbstractItemModel *Table() const
    {
        // The model of the channel table's grid "gvData". Tests read column 1's caption and the
        // texts in columns 3 and 5 of row 0.
        return frm->ChannelTable()->findChild<QTableView *>("gvData")->model();
    }

    // Picks a model and band in the model dialog and presses OK.
    static void PickModel(const QString &model, const QString &band, bool ok = true)
    {
        // Arrow keys are used rather than setCurrentIndex, so the dialog reacts as it would to a
        // user's choice. The loop stops at the last entry if the model is not found. The band is
        // set directly, and findText gives -1 for an unknown band, which leaves no band selected.
        WhenModal<TfModel>([=](TfModel *d) {
            auto *models = d->findChild<QComboBox *>("cbCopmut");
            while (models->currentText() != model && models->currentIndex() + 1 < models->count())
                QTest::keyClick(models, Qt::Key_Down);
            auto *bands = d->findChild<QComboBox *>("cbPd");
            bands->setCurrentIndex(bands->findText(band));
            QTest::mouseClick(d->findChild<QPushButton *>(ok ? "btnOk" : "btnCancel"),
                              Qt::LeftButton);
        });
    }

private slots:
    void init() { fx = std::make_unique<ShellFixture>(); }

    void cleanup()
    {
        frm.reset();
        fx.reset();
    }

    void modelDialogFollowsTheModel()
    {
        Open();
        // Puts the document on model code 1740 and one of its bands, so the dialog opens showing
        // that model.
        App().Doc.All.TakeOverModel(*MacList().FindByCode("1740"));
        App().Doc.All.SetBand("136 - 174MHz");
        TfModel dialog(App().Doc.All, fx->settings);
        dialog.show();
        auto *models = dialog.findChild<QComboBox *>("cbCopmut");
        auto *bands = dialog.findChild<QComboBox *>("cbPd");
        QCOMPARE(models->currentText(), QStringLiteral("NQ-V174"));
        QCOMPARE(bands->count(), 3);
        QCOMPARE(bands->currentText(), QStringLiteral("136 - 174MHz"));

        // The move to NQ-U480 must refill the band list from 3 to 5 entries and select 450 -
        // 490MHz, and the dialog's choices must follow.
        QTest::keyClick(models, Qt::Key_Up); // NQ-U480, as a user picks it
        QCOMPARE(models->currentText(), QStringLiteral("NQ-U480"));
        QCOMPARE(bands->count(), 5);
        QCOMPARE(bands->currentText(), QStringLiteral("450 - 490MHz"));
        QCOMPARE(dialog.ModelChoice(), QStringLiteral("NQ-U480"));
        QCOMPARE(dialog.BandChoice(), QStringLiteral("450 - 490MHz"));
    }

    void modelChangeOnCleanData()
    {
        Open();
        App().Doc.Settings.TestFre.SetDefaults();
        PickModel("NQ-V174", "136 - 150MHz");
        // N4 opens the model dialog. With clean data, no message may be shown before the change.
        frm->findChild<QAction *>("N4")->trigger();

        const TALL &all = App().Doc.All;
        QVERIFY(fx->shown.isEmpty());
        QCOMPARE(all.ModelCode, QStringLiteral("1740"));
        QCOMPARE(all.BandText, QStringLiteral("136 - 150MHz"));
        // The band limits come from the chosen band text: "136 - 150MHz" gives 136 and 150.
        QCOMPARE(all.BandLow, 136.0);
        QCOMPARE(all.BandHigh, 150.0);
        QCOMPARE(all.ModelLow, 67.0);
        QCOMPARE(frm->findChild<QLabel *>("stModel")->text(), QStringLiteral("NQ-V174"));
        QCOMPARE(frm->findChild<QLabel *>("stFreq")->text(), QStringLiteral("136 - 150MHz"));
        const TTestFre &test = App().Doc.Settings.TestFre;
        QCOMPARE(test.RxFrequency[0], QStringLiteral("155.05000"));
        QCOMPARE(test.TxFrequency[0], QStringLiteral("155.10000"));
        QCOMPARE(test.RxFrequency[6], QString());
        // The table is refilled after the change and shows 16 rows.
        QCOMPARE(Table()->rowCount(), 16);
    }

    void modelChangeOnChangedData_data()
    {
        // Answers in order: first to the ClearData question, then to SaveProgram. The second
        // answer is used only after a Yes to the first.
        QTest::addColumn<QList<int>>("answers"); // ClearData, then SaveProgram
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<QString>("model"); // afterwards
        QTest::addColumn<int>("programmed");
        // No to clearing keeps the channel and the old model 4680. A Yes to saving with an empty
        // file name, in the last row, leaves everything as it was.
        QTest::newRow("keep the data") << QList<int>{MsgNo} << ""
                                       << "4680" << 1;
        QTest::newRow("clear, don't save") << QList<int>{MsgYes, MsgNo} << ""
                                           << "1740" << 0;
        QTest::newRow("clear, save") << QList<int>{MsgYes, MsgYes} << "old.dat"
                                     << "1740" << 0;
        QTest::newRow("clear, save cancelled") << QList<int>{MsgYes, MsgYes} << ""
                                               << "4680" << 1;
    }

    void modelChangeOnChangedData()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveAs);
        QFETCH(QString, model);
        QFETCH(int, programmed);
        Open();
        App().Doc.Channels.Set(1, TChannel::WithDefaults(46005000));
        frm->ChannelTable()->ReloadFromDocument();
        // Marking the document dirty makes the change ask before clearing the programmed channel.
        App().Doc.All.Dirty = true;
        fx->answers = answers;
        // One file name is queued for the save dialog. An empty name makes the save fail to go
        // through.
        fx->fileNames << (saveAs.isEmpty() ? QString() : fx->Path(saveAs));
        PickModel("NQ-V174", "150 - 174MHz");
        frm->Dispatch(TCmd::ChangeModel);

        QCOMPARE(fx->Texts().first(), App().Lang.ClearData);
        // Exactly one message per queued answer: no question is skipped and none is extra.
        QCOMPARE(fx->shown.size(), answers.size());
        QCOMPARE(App().Doc.All.ModelCode, model);
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), programmed);
        if (!saveAs.isEmpty()) {
            // The data went out under the model they were made for.
            TDocument reread;
            // The saved file must hold model 4680 and the programmed channel, even though the
            // document changed to 1740 afterwards.
            QCOMPARE(OpenDataFile(fx->Path(saveAs), reread), TOpenResult::Ok);
            QCOMPARE(reread.All.ModelCode, QStringLiteral("4680"));
            QCOMPARE(reread.Channels.At(1)->RxFrequency, TFreq(46005000));
        }
    }

    void modelDialogCancelChangesNothing()
    {
        Open();
        PickModel("NQ-V174", "150 - 174MHz", false);
        frm->Dispatch(TCmd::ChangeModel);
        QCOMPARE(App().Doc.All.ModelCode, QStringLiteral("4680"));
        QVERIFY(fx->shown.isEmpty());
    }

    void languageSwitch()
    {
        fx->Write("Test.Ini", kLanguage);
        // Two language files with display names 中文 and 测试. Index 0 is the built-in Chinese, and
        // index 1 is Test.Ini.
        fx->Write("SysInfo.Ini", "[SysInfo]\nLanguage=Chinese|Test\nChinese=中文|测试\n");
        Open();
        App().Doc.Channels.Set(1, TChannel::WithDefaults(46005000));
        frm->ChannelTable()->ReloadFromDocument();
        // Before the switch, the tone column shows the built-in none text.
        QCOMPARE(Table()->index(0, 3).data().toString(), QStringLiteral("无"));

        WhenModal<TfSetLanguage>([](TfSetLanguage *d) {
            auto *box = d->findChild<QComboBox *>("cbLanguage");
            QCOMPARE(box->count(), 2);
            QCOMPARE(box->itemText(1), QStringLiteral("测试"));
            QCOMPARE(box->currentIndex(), 0);
            box->setCurrentIndex(1);
            QTest::mouseClick(d->findChild<QPushButton *>("btnOk"), Qt::LeftButton);
        });
        frm->findChild<QAction *>("nLanguage")->trigger();

        const TAppSettings &settings = fx->settings;
        QCOMPARE(settings.LanguageIndex, 1);
        QCOMPARE(settings.LanguageName, QStringLiteral("Test"));
        QCOMPARE(App().Lang.SaveProgram, QStringLiteral("Save?"));
        // Keys missing from the file keep their built-in text, here ExitProgram and the O1 action.
        QCOMPARE(App().Lang.ExitProgram, TLanguage().ExitProgram); // not in the file
        QCOMPARE(ShownTitle(frm.get()), QStringLiteral("Test Title"));
        QCOMPARE(frm->findChild<QAction *>("N1")->text(), QStringLiteral("&New"));
        QCOMPARE(frm->findChild<QMenu *>("nFile")->title(), QStringLiteral("&File"));
        QCOMPARE(frm->findChild<QAction *>("O1")->text(), QStringLiteral("打开(&O)"));
        QCOMPARE(frm->findChild<QAction *>("tbNew")->toolTip(), QStringLiteral("New file"));
        QCOMPARE(frm->findChild<QLabel *>("lMode")->text(), QStringLiteral("Model:"));
        // The status panel joins the translated lCom caption with the port name.
        QCOMPARE(frm->StatusPanel(3), QStringLiteral("Port:COM1"));

        // The table: captions, none text and list texts.
        QCOMPARE(Table()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("RX"));
        QCOMPARE(frm->ChannelTable()->NoneText(), QStringLiteral("None"));
        QCOMPARE(Table()->index(0, 3).data().toString(), QStringLiteral("None"));
        QCOMPARE(Table()->index(0, 5).data().toString(), QStringLiteral("High"));

        // A translated none text is still no tone in the file.
        fx->fileNames << fx->Path("t.dat");
        frm->Dispatch(TCmd::Save);
        TDocument reread;
        QCOMPARE(OpenDataFile(fx->Path("t.dat"), reread), TOpenResult::Ok);
        // The file stores no tone, not the word "None" shown in the table.
        QVERIFY(reread.Channels.At(1)->RxTone.isNone());
        QVERIFY(reread.Channels.At(1)->TxTone.isNone());

        // Dialogs opened afterwards are translated; data lists are not.
        TfModel model(App().Doc.All, fx->settings);
        model.show();
        // Dialog labels come from the file. Label2 is not in it and stays Chinese. The model list
        // keeps NQ-U480 although the file names cbCopmut.0.
        QCOMPARE(model.findChild<QLabel *>("Label1")->text(), QStringLiteral("Model"));
        QCOMPARE(model.findChild<QComboBox *>("cbCopmut")->itemText(0), QStringLiteral("NQ-U480"));
        QCOMPARE(model.findChild<QLabel *>("Label2")->text(), QStringLiteral("频段："));

        // The choice is kept for the next start.
        fx->answers << MsgYes;
        QVERIFY(frm->close());
        fx->Start();
        QCOMPARE(fx->settings.LanguageName, QStringLiteral("Test"));
        QCOMPARE(App().Lang.SaveProgram, QStringLiteral("Save?"));
    }

    // Back to the built-in language at run time: every built-in text returns at once, in the
    // main window and in the channel table, without a restart.
    void languageSwitchBackToBuiltIn()
    {
        fx->Write("Test.Ini", kLanguage);
        fx->Write("SysInfo.Ini", "[SysInfo]\nLanguage=Chinese|Test\nChinese=中文|测试\n");
        Open();
        App().Doc.Channels.Set(1, TChannel::WithDefaults(46005000));
        frm->ChannelTable()->ReloadFromDocument();
        // Two rounds, first to Test and then back to index 0, each with its own handler, so the
        // return to built-in texts happens without a restart.
        for (int index : {1, 0}) {
            WhenModal<TfSetLanguage>([index](TfSetLanguage *d) {
                d->findChild<QComboBox *>("cbLanguage")->setCurrentIndex(index);
                QTest::mouseClick(d->findChild<QPushButton *>("btnOk"), Qt::LeftButton);
            });
            frm->findChild<QAction *>("nLanguage")->trigger();
        }
        QCOMPARE(fx->settings.LanguageIndex, 0);
        QCOMPARE(App().Lang.SaveProgram, TLanguage().SaveProgram);
        QCOMPARE(ShownTitle(frm.get()), DefaultAppTitle());
        QCOMPARE(frm->findChild<QAction *>("N1")->text(), QStringLiteral("新建(&N)"));
        QCOMPARE(frm->findChild<QMenu *>("nFile")->title(), QStringLiteral("文件(&F)"));
        QCOMPARE(frm->findChild<QAction *>("tbNew")->toolTip(), QStringLiteral("新建"));
        QCOMPARE(frm->findChild<QLabel *>("lMode")->text(), QStringLiteral("机型:"));
        QCOMPARE(frm->StatusPanel(3), QStringLiteral("通信口:COM1"));
        QCOMPARE(Table()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("接收频率"));
        QCOMPARE(frm->ChannelTable()->NoneText(), QStringLiteral("无"));
        QCOMPARE(Table()->index(0, 3).data().toString(), QStringLiteral("无"));
        QCOMPARE(Table()->index(0, 5).data().toString(), QStringLiteral("高"));
        // The in-cell editor list cbfsgl is restored too, not only the texts shown in the cells.
        QCOMPARE(frm->ChannelTable()->findChild<QComboBox *>("cbfsgl")->itemText(1),
                 QStringLiteral("高"));
    }

    void languageCancelKeepsEverything()
    {
        fx->Write("Test.Ini", kLanguage);
        fx->Write("SysInfo.Ini", "[SysInfo]\nLanguage=Chinese|Test\n");
        Open();
        WhenModal<TfSetLanguage>([](TfSetLanguage *d) {
            d->findChild<QComboBox *>("cbLanguage")->setCurrentIndex(1);
            QTest::mouseClick(d->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
        });
        // Cancel must drop the selection made in the combo box: the index stays 0 and the texts
        // stay built-in.
        frm->Dispatch(TCmd::Language);
        QCOMPARE(fx->settings.LanguageIndex, 0);
        QCOMPARE(frm->findChild<QAction *>("N1")->text(), QStringLiteral("新建(&N)"));
    }

    void languageListLongerThanFiles()
    {
        // Three display names for two files: the third cannot be switched to.
        fx->Write("SysInfo.Ini", "[SysInfo]\nLanguage=Chinese|English\nChinese=中文|英文|法文\n");
        Open();
        WhenModal<TfSetLanguage>([](TfSetLanguage *d) {
            // Index 2 has a display name but no file, so OK must keep index 0 and the name
            // Chinese.
            d->findChild<QComboBox *>("cbLanguage")->setCurrentIndex(2);
            QTest::mouseClick(d->findChild<QPushButton *>("btnOk"), Qt::LeftButton);
        });
        frm->Dispatch(TCmd::Language);
        QCOMPARE(fx->settings.LanguageIndex, 0);
        QCOMPARE(fx->settings.LanguageName, QStringLiteral("Chinese"));
    }

    void aboutBoxMemo_data()
    {
        QTest::addColumn<int>("languageIndex");
        QTest::newRow("translated language") << 1;
        // With LanguageName set to Test, the memo is translated even when the index is 0.
        QTest::newRow("index 0 is translated too") << 0;
    }

    void aboutBoxMemo()
    {
        QFETCH(int, languageIndex);
        fx->Write("Test.Ini", kLanguage);
        Open();
        fx->settings.LanguageName = "Test";
        fx->settings.LanguageIndex = languageIndex;
        fx->settings.AppTitle = "Title";
        TfFrmAbout about(fx->settings, frm.get());
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("Title"));
        QCOMPARE(about.findChild<QPlainTextEdit *>("Memo1")->toPlainText(),
                 QStringLiteral("Heading\nFirst line\n\nSecond line"));
        QVERIFY(about.findChild<QPlainTextEdit *>("Memo1")->isReadOnly());
        QVERIFY(!about.findChild<QFrame *>("Panel1")->isVisible());
        // The build's own version stays beside the translated one.
        QCOMPARE(about.findChild<QLabel *>("lbBuild")->text(),
                 QStringLiteral("NQ-PRG " NQ_VERSION));
    }

    void aboutBoxClosesOnClick_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("window") << "";
        QTest::newRow("label") << "Label2";
        QTest::newRow("icon") << "ImApp";
    }

    void aboutBoxClosesOnClick()
    {
        QFETCH(QString, target);
        Open();
        WhenModal<TfFrmAbout>([target](TfFrmAbout *d) {
            QWidget *w = target.isEmpty() ? d : d->findChild<QWidget *>(target);
            // The click lands at (2,2) inside the target. Once trigger returns, no modal widget
            // may remain, which shows the box closed on the click.
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        });
        frm->findChild<QAction *>("nAbout")->trigger();
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TstShellDialogs)
#include "tst_shelldialogs.moc"
