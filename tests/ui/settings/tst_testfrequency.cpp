/*
 * Tests the TfTestFrequency dialog, a sixteen-row grid of receive and transmit frequencies per
 * channel loaded from Doc().Settings.TestFre. Typed text is filtered to numbers, padded to five
 * decimals, and pulled back to the model's limits with a Caution message. OK stores the grid, and
 * any real edit brings up a reminder carrying Label1's text, even when the dialog is cancelled.
 * TMsgRecorder captures the message boxes shown while it lives, so the tests compare their texts
 * and captions. Further slots cover a VHF model's defaults, the report rows with their caption
 * row, translated column titles and whether all rows fit.
 */
#include "settings/tftestfrequency.h"
#include "settingstest.h"

#include <QLabel>
#include <QPushButton>

class TstTestFrequency : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetDocument(); }

    void loadsEditsAndStoresOnOk()
    {
        // Created before the dialog, so every message the dialog raises, including the reminder
        // after OK, is recorded.
        TMsgRecorder msgs;
        TfTestFrequency dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fTestFrequency"));
        // One row per channel. Column 0 holds the channel number 1..16, column 1 the receive
        // frequency and column 2 the transmit frequency.
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->rowCount(), 16);
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(0, 0), QStringLiteral("1"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(15, 0), QStringLiteral("16"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(0, 1), QStringLiteral("460.05000"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(0, 2), QStringLiteral("460.10000"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(6, 1), QString());
        // Loading the grid counts as no change; only an edit that alters a cell's text sets
        // Changed().
        QVERIFY(!dlg.Changed());

        // "470.125" is stored as "470.12500" and "471" as "471.00000" (see the checks after OK).
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 6, 1, "470.125"));
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 6, 2, "471"));
        // Clearing a cell is accepted and stored as an empty receive frequency, while the same
        // channel's transmit frequency stays as loaded.
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 0, 1, "")); // no longer used
        QVERIFY(dlg.Changed());
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const TTestFre &t = Doc().Settings.TestFre;
        QCOMPARE(t.RxFrequency[6], QStringLiteral("470.12500"));
        QCOMPARE(t.TxFrequency[6], QStringLiteral("471.00000"));
        QCOMPARE(t.RxFrequency[0], QString());
        QCOMPARE(t.TxFrequency[0], QStringLiteral("460.10000"));
        QVERIFY(Doc().All.Dirty);
        // The reminder to write the radio before the test mode.
        QCOMPARE(msgs.Texts, QStringList{Child<QLabel>(dlg, "Label1")->text()});
        QCOMPARE(msgs.Captions, QStringList{App().Lang.Confirmation});
    }

    void cellsOnlyTakeNumbers()
    {
        TfTestFrequency dlg(Editor(), Settings());
        dlg.show();
        // Letters, minus signs and commas are dropped, so "4a6-0,x.5" leaves "460.5", shown as
        // "460.50000".
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 1, 1, "4a6-0,x.5"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(1, 1), QStringLiteral("460.50000"));
        QVERIFY(
            !EditCell(Child<TSettingsGrid>(dlg, "gvData"), 1, 0, "9")); // the channel number column
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(1, 0), QStringLiteral("2"));
    }

    // Each row gives the typed text, the text the cell then shows and the messages expected in
    // order.
    void typedFrequencyIsClampedAndChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        const QString err = TLanguage().ErrRange;
        const QString out = TLanguage().OutRange;
        // 100 and 700 are pulled back to 450.00000 and 490.00000 with ErrRange, while 495 is kept
        // as typed and raises only OutRange.
        QTest::newRow("below the model") << "100"
                                         << "450.00000" << QStringList{err};
        QTest::newRow("above the model") << "700"
                                         << "490.00000" << QStringList{err};
        QTest::newRow("outside the band only") << "495"
                                               << "495.00000" << QStringList{out};
        // A value off any step raster is kept as typed and only padded, with no message.
        QTest::newRow("no raster") << "460.0062"
                                   << "460.00620" << QStringList();
        QTest::newRow("band edge") << "490"
                                   << "490.00000" << QStringList();
        // Four hundred nines overflow a double; the cell is still pulled back to 490.00000 with
        // ErrRange instead of failing.
        QTest::newRow("beyond a double") << QString(400, '9') << "490.00000" << QStringList{err};
    }
    void typedFrequencyIsClampedAndChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        TMsgRecorder msgs;
        TfTestFrequency dlg(Editor(), Settings());
        dlg.show();
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 3, 2, typed));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(3, 2), shown);
        // The message is queued behind the edit; let the queue run before an empty list counts.
        QCoreApplication::processEvents();
        QTRY_COMPARE(msgs.Texts, messages);
        // Every range message uses the Caution caption.
        for (const QString &caption : msgs.Captions)
            QCOMPARE(caption, App().Lang.Caution);
    }

    void cancelDiscardsButStillReminds()
    {
        // In both branches the edit to "455" is dropped, so channel 3 keeps its loaded
        // "479.95000". The edit alone still triggers the reminder.
        for (bool closeBox : {false, true}) {
            TMsgRecorder msgs;
            TfTestFrequency dlg(Editor(), Settings());
            dlg.show();
            QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 2, 1, "455"));
            if (closeBox)
                dlg.close();
            else
                QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            QCOMPARE(Doc().Settings.TestFre.RxFrequency[2], QStringLiteral("479.95000"));
            QCOMPARE(msgs.Texts, QStringList{Child<QLabel>(dlg, "Label1")->text()});
        }
    }

    void noReminderWithoutAnEdit()
    {
        TMsgRecorder msgs;
        TfTestFrequency dlg(Editor(), Settings());
        dlg.show();
        // OK without any edit shows no reminder.
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        QVERIFY(msgs.Texts.isEmpty());
        // Opening an editor and leaving it untouched is no edit either.
        TfTestFrequency again(Editor(), Settings());
        again.show();
        // Typing the text the cell already holds succeeds but is no change, so Changed() stays
        // false.
        QVERIFY(EditCell(Child<TSettingsGrid>(again, "gvData"), 0, 1, QString("460.05000")));
        QVERIFY(!again.Changed());
    }

    void openEditIsKeptByOk()
    {
        TMsgRecorder msgs;
        TfTestFrequency dlg(Editor(), Settings());
        dlg.show();
        // The editor is opened and typed into without being committed. OK must commit it first, so
        // 700 is pulled back to 490.00000, and ErrRange comes before the reminder.
        const QModelIndex index = Child<TSettingsGrid>(dlg, "gvData")->model()->index(4, 1);
        Child<TSettingsGrid>(dlg, "gvData")->setCurrentIndex(index);
        Child<TSettingsGrid>(dlg, "gvData")->edit(index);
        auto *editor =
            qobject_cast<QLineEdit *>(Child<TSettingsGrid>(dlg, "gvData")->indexWidget(index));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "700");
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(Doc().Settings.TestFre.RxFrequency[4], QStringLiteral("490.00000"));
        QCOMPARE(msgs.Texts,
                 (QStringList{TLanguage().ErrRange, Child<QLabel>(dlg, "Label1")->text()}));
    }

    void vhfModelFrequenciesAreShown()
    {
        // A VHF model with its 150 - 174MHz band loads channel 1 as 155.05000/155.10000 and leaves
        // rows 6..15 (channels 7 to 16) empty.
        Doc() = NewDocument(*MacList().FindByCode("1740"), QStringLiteral("150 - 174MHz"));
        TfTestFrequency dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(0, 1), QStringLiteral("155.05000"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(0, 2), QStringLiteral("155.10000"));
        for (int i = 6; i < 16; ++i)
            QVERIFY(Child<TSettingsGrid>(dlg, "gvData")->CellText(i, 1).isEmpty() &&
                    Child<TSettingsGrid>(dlg, "gvData")->CellText(i, 2).isEmpty());
    }

    void reportRowsHoldTheCaptionRowAndSixteenChannels()
    {
        // Only the transmit frequency of channel 16 is set, so its row shows an empty receive
        // column.
        Doc().Settings.TestFre.TxFrequency[15] = QStringLiteral("480.00000");
        const QVector<TReportRow> rows = ReportGroupRows(6);
        // 17 rows: the caption row with the column titles, then the sixteen channels, all in group
        // 6.
        QCOMPARE(rows.size(), 17);
        const QString t = QStringLiteral("测试频率");
        QCOMPARE(rows[0], (TReportRow{6, t, "信道", "接收[MHz]", "发射[MHz]", ""}));
        QCOMPARE(rows[1], (TReportRow{6, t, "1", "460.05000", "460.10000", ""}));
        QCOMPARE(rows[7], (TReportRow{6, t, "7", "", "", ""}));
        QCOMPARE(rows[16], (TReportRow{6, t, "16", "", "480.00000", ""}));
    }

    void translatedCaptionsReachTheReport()
    {
        // gvData.1 to gvData.3 are the grid's column titles, and the report's caption row takes
        // them.
        TTestLanguage lang("[fTestFrequency]\nfTestFrequency.Caption=Test frequencies\n"
                           "gvData.1=Channel\ngvData.2=RX [MHz]\ngvData.3=TX [MHz]\n");
        const QVector<TReportRow> rows = ReportGroupRows(6);
        QCOMPARE(rows[0],
                 (TReportRow{6, "Test frequencies", "Channel", "RX [MHz]", "TX [MHz]", ""}));
    }

    void nothingIsCutOff()
    {
        TfTestFrequency dlg(Editor(), Settings());
        dlg.show();
        SaveScreenshot(&dlg, "fTestFrequency");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
        // The last cell's bottom must lie inside the viewport rect, so channel 16 is visible
        // without scrolling.
        const QRect grid = Child<TSettingsGrid>(dlg, "gvData")->viewport()->rect();
        // All sixteen channels fit without scrolling.
        QVERIFY(Child<TSettingsGrid>(dlg, "gvData")
                    ->visualRect(Child<TSettingsGrid>(dlg, "gvData")->model()->index(15, 2))
                    .bottom() <= grid.bottom());
    }
};

QTEST_MAIN(TstTestFrequency)
#include "tst_testfrequency.moc"
