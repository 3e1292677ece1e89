/*
 * Tests the scan information window: a priority list that enables or locks the priority channel
 * box and the two look-back spins, plus a revert list and two delay spins. The tests cover
 * defaults after a reset, storing on Ok and discarding on Cancel or the close box, and rounding
 * and limits in the spins. They also cover the rule that a priority channel must be programmed and
 * fit the scan record, the channel map the main window can pass in, and the digit filter. The last
 * tests check the report rows for group 3 in the default and a test language. ProgramChannels
 * writes channels into the document before a window is built, and the window's programmed-channel
 * check reads them.
 */
#include "settings/tfscaninfo.h"
#include "settingstest.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class TstScanInfo : public QObject
{
    Q_OBJECT

    // Channels 1 .. 3 programmed, and channel 16 when asked.
    static void ProgramChannels(bool last)
    {
        // Each channel gets 46000000 plus 500 times its number, so channel 1 gets 46000500 and
        // every frequency differs.
        for (int n : {1, 2, 3})
            Doc().Channels.Set(n, TChannel::WithDefaults(46000000 + n * 500));
        // Channel 16 lets the data rows below test a number above the channel count with the last
        // channel programmed.
        if (last) Doc().Channels.Set(16, TChannel::WithDefaults(46100000));
    }

private slots:
    void init() { ResetDocument(); }

    void showsDefaultsAndStoresEveryControlOnOk()
    {
        ProgramChannels(false);
        TfScanInfo dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fScanInfo"));
        // Item 0 of the priority list is the default, and it disables the channel box and both
        // look spins.
        QCOMPARE(Child<QComboBox>(dlg, "cbPriority")->currentText(), QStringLiteral("无"));
        QVERIFY(Child<QLineEdit>(dlg, "edPriorChan")->text().isEmpty());
        QVERIFY(!Child<QLineEdit>(dlg, "edPriorChan")->isEnabled());
        QVERIFY(!Child<TSpinEdit>(dlg, "seLookA")->isEnabled());
        QVERIFY(!Child<TSpinEdit>(dlg, "seLookB")->isEnabled());
        QCOMPARE(Child<TSpinEdit>(dlg, "seLookA")->value(), 2000);
        QCOMPARE(Child<TSpinEdit>(dlg, "seLookB")->value(), 3000);
        // Revert loads item 1, matching the stored value 1 checked in the cancel test.
        QCOMPARE(Child<QComboBox>(dlg, "cbRevert")->currentText(), QStringLiteral("选定+当前通话"));
        QCOMPARE(Child<TSpinEdit>(dlg, "seDropout")->value(), 3);
        QCOMPARE(Child<TSpinEdit>(dlg, "seTxDwell")->value(), 3);

        Child<QComboBox>(dlg, "cbPriority")->setCurrentIndex(1);
        // Choosing item 1 enables the channel box at once, before Ok.
        QVERIFY(Child<QLineEdit>(dlg, "edPriorChan")->isEnabled());
        // Channel 2 is programmed above, so it is accepted without a message.
        TypeInto(Child<QLineEdit>(dlg, "edPriorChan"), "2");
        TypeInto(Child<TSpinEdit>(dlg, "seLookA"), "1000");
        TypeInto(Child<TSpinEdit>(dlg, "seLookB"), "2550");
        Child<QComboBox>(dlg, "cbRevert")->setCurrentIndex(3);
        TypeInto(Child<TSpinEdit>(dlg, "seDropout"), "10");
        TypeInto(Child<TSpinEdit>(dlg, "seTxDwell"), "300");
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);

        // result() shows that Ok closed the window as accepted.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const TScan &s = Doc().Settings.Scan;
        QCOMPARE(s.Priority, 1);
        QCOMPARE(s.PriorChan, 2);
        QCOMPARE(s.LookA, 1000);
        QCOMPARE(s.LookB, 2550);
        QCOMPARE(s.Revert, 3);
        QCOMPARE(s.Dropout, 10);
        QCOMPARE(s.TxDwell, 300);
        QVERIFY(Doc().All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        ProgramChannels(false);
        for (bool closeBox : {false, true}) {
            TfScanInfo dlg(Editor(), Settings());
            dlg.show();
            // Every change here is one the window would otherwise store, including the programmed
            // channel 3.
            Child<QComboBox>(dlg, "cbPriority")->setCurrentIndex(1);
            TypeInto(Child<QLineEdit>(dlg, "edPriorChan"), "3");
            TypeInto(Child<TSpinEdit>(dlg, "seLookB"), "800");
            Child<QComboBox>(dlg, "cbRevert")->setCurrentIndex(0);
            if (closeBox)
                dlg.close();
            else
                QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            // Either way out hides the window without writing any of the four changes.
            QVERIFY(!dlg.isVisible());
            const TScan &s = Doc().Settings.Scan;
            QCOMPARE(s.Priority, 0);
            QCOMPARE(s.PriorChan, 0);
            QCOMPARE(s.LookB, 3000);
            QCOMPARE(s.Revert, 1);
        }
    }

    void spinEditsSnapToTheirGrid_data()
    {
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        // LookA and LookB round to a 50 step within 500 .. 5000, and exact halves go to the even
        // multiple. So 525, which is 10.5 steps, goes to 500, and 575, which is 11.5 steps, goes
        // to 600.
        QTest::newRow("520 down to 500") << "seLookA"
                                         << "520" << 500;
        QTest::newRow("530 up to 550") << "seLookA"
                                       << "530" << 550;
        QTest::newRow("half to even 525") << "seLookB"
                                          << "525" << 500;
        QTest::newRow("half to even 575") << "seLookB"
                                          << "575" << 600;
        QTest::newRow("above the range") << "seLookA"
                                         << "6000" << 5000;
        QTest::newRow("below the range") << "seLookB"
                                         << "100" << 500;
        QTest::newRow("on the grid") << "seLookA"
                                     << "4950" << 4950;
        // Dropout is held at 300 at most; the TX dwell keeps 17 as typed.
        QTest::newRow("dropout above") << "seDropout"
                                       << "400" << 300;
        QTest::newRow("dwell plain") << "seTxDwell"
                                     << "17" << 17;
    }
    void spinEditsSnapToTheirGrid()
    {
        QFETCH(QString, spin);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        // Priority 1 enables the look spins, which are disabled at the default 0, so they can be
        // typed into.
        Doc().Settings.Scan.Priority = 1;
        TfScanInfo dlg(Editor(), Settings());
        dlg.show();
        auto *edit = dlg.findChild<TSpinEdit *>(spin);
        QVERIFY(edit);
        TypeInto(edit, typed);
        QCOMPARE(edit->value(), shown);
        // The shown text is rewritten to the rounded number as well, not just the value.
        QCOMPARE(edit->text(), QString::number(shown));
    }

    void priorityChannelMustBeProgrammed_data()
    {
        QTest::addColumn<bool>("lastProgrammed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        // Channels 1 .. 3 are programmed, so 2 passes and 5 is refused, while 0 means no channel
        // and passes.
        QTest::newRow("programmed") << false << "2" << true << 2;
        QTest::newRow("not programmed") << false << "5" << false << 0;
        QTest::newRow("zero is none") << false << "0" << true << 0;
        // A number above the channel count passes when the last channel is programmed and is then
        // stored as typed; with the last channel free it is refused.
        QTest::newRow("above count, last programmed") << true << "40" << true << 40;
        QTest::newRow("above count, last free") << false << "40" << false << 0;
        // A number too big for 32 bits is refused even with the last channel programmed.
        QTest::newRow("beyond 32 bits") << true << "99999999999" << false << 0;
        // The scan record keeps the channel in one byte; 255 means none there.
        QTest::newRow("record cannot hold it") << true << "300" << false << 0;
        // 254 is the largest number the record takes.
        QTest::newRow("record's largest") << true << "254" << true << 254;
    }
    void priorityChannelMustBeProgrammed()
    {
        QFETCH(bool, lastProgrammed);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        ProgramChannels(lastProgrammed);
        Doc().Settings.Scan.Priority = 1;
        // Records the message boxes the window raises, with their texts and captions.
        TMsgRecorder msgs;
        TfScanInfo dlg(Editor(), Settings());
        dlg.show();
        // The check runs as the number is typed, before Ok. A refused number shows the lbError
        // text under the Confirmation caption and empties the box.
        TypeInto(Child<QLineEdit>(dlg, "edPriorChan"), typed);
        if (accepted) {
            QVERIFY(msgs.Texts.isEmpty());
            QCOMPARE(Child<QLineEdit>(dlg, "edPriorChan")->text(), typed);
        } else {
            QCOMPARE(msgs.Texts, QStringList{Child<QLabel>(dlg, "lbError")->text()});
            QCOMPARE(msgs.Captions, QStringList{App().Lang.Confirmation});
            QVERIFY(Child<QLineEdit>(dlg, "edPriorChan")->text().isEmpty());
        }
        // Ok is accepted in every row; a refused number leaves PriorChan at 0.
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Doc().Settings.Scan.PriorChan, stored);
    }

    void mainWindowsMapDecidesWhatIsProgrammed()
    {
        Doc().Settings.Scan.Priority = 1;
        TMsgRecorder msgs;
        TfScanInfo dlg(Editor(), Settings());
        // The map is set before show(). It has one character per channel and marks only the fifth,
        // and no channels are programmed in the document here.
        dlg.SetProgrammedChannels(QStringLiteral("0000100000000000"));
        dlg.show();
        TypeInto(Child<QLineEdit>(dlg, "edPriorChan"), "5");
        // Channel 5 passes on the map alone.
        QVERIFY(msgs.Texts.isEmpty());
        TypeInto(Child<QLineEdit>(dlg, "edPriorChan"), "1");
        // Channel 1 is refused with one message, since neither the map nor the document marks it
        // programmed.
        QCOMPARE(msgs.Texts.size(), 1);
        QVERIFY(Child<QLineEdit>(dlg, "edPriorChan")->text().isEmpty());
    }

    void keyFilterTakesDigitsOnly()
    {
        Doc().Settings.Scan.Priority = 1;
        TfScanInfo dlg(Editor(), Settings());
        dlg.show();
        // Cleared first, because keyClicks adds to whatever the box already holds.
        Child<QLineEdit>(dlg, "edPriorChan")->clear();
        QTest::keyClicks(Child<QLineEdit>(dlg, "edPriorChan"), "1a-2 .x");
        // Letters, signs, the space and the dot are dropped, so only digits go in.
        QCOMPARE(Child<QLineEdit>(dlg, "edPriorChan")->text(), QStringLiteral("12"));
        QTest::keyClicks(Child<QLineEdit>(dlg, "edPriorChan"), "34567890123456789");
        // The box holds at most 16 characters: "12" plus the first 14 of the 17 further digits.
        QCOMPARE(Child<QLineEdit>(dlg, "edPriorChan")->text().size(), 16);
    }

    void priorityModeDrivesTheControls()
    {
        ProgramChannels(false);
        Doc().Settings.Scan.Priority = 1;
        Doc().Settings.Scan.PriorChan = 3;
        {
            TfScanInfo dlg(Editor(), Settings());
            dlg.show();
            // A stored channel loads into the box in mode 1.
            QCOMPARE(Child<QLineEdit>(dlg, "edPriorChan")->text(), QStringLiteral("3"));
            Child<QComboBox>(dlg, "cbPriority")
                ->setCurrentIndex(2); // 选定: the number stays, its box is locked
            // In mode 2 the look spins stay enabled, and Ok stores the number even though its box
            // is locked.
            QVERIFY(!Child<QLineEdit>(dlg, "edPriorChan")->isEnabled());
            QVERIFY(Child<TSpinEdit>(dlg, "seLookA")->isEnabled() &&
                    Child<TSpinEdit>(dlg, "seLookB")->isEnabled());
            QCOMPARE(Child<QLineEdit>(dlg, "edPriorChan")->text(), QStringLiteral("3"));
            QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
            QCOMPARE(Doc().Settings.Scan.Priority, 2);
            QCOMPARE(Doc().Settings.Scan.PriorChan, 3);
        }
        {
            // A second window reloads mode 2 with its box locked and the number 3 still shown.
            TfScanInfo dlg(Editor(), Settings());
            dlg.show();
            QVERIFY(!Child<QLineEdit>(dlg, "edPriorChan")->isEnabled());
            QCOMPARE(Child<QLineEdit>(dlg, "edPriorChan")->text(), QStringLiteral("3"));
            Child<QComboBox>(dlg, "cbPriority")->setCurrentIndex(0);
            // Mode 0 empties the box and disables it along with both spins.
            QVERIFY(Child<QLineEdit>(dlg, "edPriorChan")->text().isEmpty());
            QVERIFY(!Child<QLineEdit>(dlg, "edPriorChan")->isEnabled());
            QVERIFY(!Child<TSpinEdit>(dlg, "seLookA")->isEnabled() &&
                    !Child<TSpinEdit>(dlg, "seLookB")->isEnabled());
            // Back in mode 1, the box and the spins are enabled again.
            Child<QComboBox>(dlg, "cbPriority")->setCurrentIndex(1);
            QVERIFY(Child<QLineEdit>(dlg, "edPriorChan")->isEnabled());
            QVERIFY(Child<TSpinEdit>(dlg, "seLookA")->isEnabled() &&
                    Child<TSpinEdit>(dlg, "seLookB")->isEnabled());
            Child<QComboBox>(dlg, "cbPriority")->setCurrentIndex(0);
            // Mode 0 stores PriorChan as 0, since its box was emptied.
            QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
            QCOMPARE(Doc().Settings.Scan.Priority, 0);
            QCOMPARE(Doc().Settings.Scan.PriorChan, 0);
        }
    }

    void reportRowsFollowTheControls()
    {
        Doc().Settings.Scan.Priority = 1;
        Doc().Settings.Scan.PriorChan = 2;
        Doc().Settings.Scan.LookA = 650;
        // A row from another group comes first, to show that ReportGroupRows returns only group 3
        // rows and leaves the appending to the caller.
        QVector<TReportRow> rows{TReportRow{9, "before", "", "", "", ""}};
        rows += ReportGroupRows(3);
        const QString t = QStringLiteral("扫描信息");
        // Priority item 1 prints as 固定 and PriorChan prints as 2; the other rows show reset
        // defaults, apart from LookA 650 as set.
        const QVector<TReportRow> expected{
            {9, "before", "", "", "", ""},
            {3, t, "优先", "固定", "", ""},
            {3, t, "优先信道", "2", "", ""},
            {3, t, "回扫时间A[毫秒]", "650", "", ""},
            {3, t, "回扫时间B[毫秒]", "3000", "", ""},
            {3, t, "返回信道", "选定+当前通话", "", ""},
            {3, t, "扫描接收恢复延迟时间[秒]", "3", "", ""},
            {3, t, "扫描发射恢复延迟时间[秒]", "3", "", ""},
        };
        QCOMPARE(rows, expected);
    }

    void translatedReportRowsAndMessage()
    {
        // Supplies text for the fScanInfo section, including the window title, item 0 of
        // cbPriority and the lbError caption.
        TTestLanguage lang("[fScanInfo]\nfScanInfo.Caption=Scan\nlbPriority.Caption=Priority\n"
                           "cbPriority.0=None\nlbError.Caption=Pick a programmed channel.\n");
        Doc().Settings.Scan.Priority = 1;
        const QVector<TReportRow> rows = ReportGroupRows(3);
        // The translation does not change how many rows there are: the group still has seven.
        QCOMPARE(rows.size(), 7);
        // The title and caption come from the translation, but item 1 keeps its untranslated text,
        // since only item 0 is given.
        QCOMPARE(rows[0], (TReportRow{3, "Scan", "Priority", "固定", "", ""}));

        TMsgRecorder msgs;
        TfScanInfo dlg(Editor(), Settings());
        dlg.show();
        // The window's priority list uses the translated item 0.
        QCOMPARE(Child<QComboBox>(dlg, "cbPriority")->itemText(0), QStringLiteral("None"));
        // No channels are programmed, so 7 is refused and the message is the translated lbError
        // caption.
        TypeInto(Child<QLineEdit>(dlg, "edPriorChan"), "7");
        QCOMPARE(msgs.Texts, QStringList{"Pick a programmed channel."});
    }

    void nothingIsCutOff()
    {
        // A default window with no priority set; its screenshot is saved and no text in it may be
        // clipped.
        TfScanInfo dlg(Editor(), Settings());
        dlg.show();
        SaveScreenshot(&dlg, "fScanInfo");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
    }
};

QTEST_MAIN(TstScanInfo)
#include "tst_scaninfo.moc"
