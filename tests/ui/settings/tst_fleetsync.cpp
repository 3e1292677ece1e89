/*
 * Tests the fleet-sync window: its spin boxes, baud list and side-tone switch, and the gvData
 * table of fleet and ID pairs on the group list tab. The tests check what the window loads from a
 * reset document, what Ok stores, and that Cancel or the close box store nothing. They also cover
 * how each spin and table cell limits or rounds typed numbers, and how the language's All text
 * stands for a stored "0". The last tests check what the report prints for group 5 in the default
 * and a test language, and that nothing on either tab is cut off. Table entries are edited with
 * EditCell and read back by row and column: column 0 is the entry number, column 1 the fleet and
 * column 2 the ID.
 */
#include "settings/tffleetsync.h"
#include "settingstest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

class TstFleetSync : public QObject
{
    Q_OBJECT

private slots:
    // Reset before each function and data row, so every window loads defaults plus whatever that
    // test sets.
    void init() { ResetDocument(); }

    void showsDefaultsAndStoresOnOk()
    {
        // Row 1 gets a fleet of "0" and an ID, to show that a zero fleet is shown as the All text.
        Doc().Settings.Fleet.ListFleet[1] = QStringLiteral("0");
        Doc().Settings.Fleet.ListID[1] = QStringLiteral("1234");
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fFleetSync"));
        // Defaults after a reset: fleet 100, ID 1000, 1200 baud, a data delay of 400, a message
        // timer of 10 and the side tone on.
        QCOMPARE(Child<TSpinEdit>(dlg, "seFleet")->text(), QStringLiteral("100"));
        QCOMPARE(Child<TSpinEdit>(dlg, "seID")->value(), 1000);
        QCOMPARE(Child<QComboBox>(dlg, "cbBaudRate")->currentText(), QStringLiteral("1200"));
        QCOMPARE(Child<TSpinEdit>(dlg, "seData")->value(), 400);
        QCOMPARE(Child<TSpinEdit>(dlg, "seMsg")->text(),
                 QStringLiteral("10")); // off the 15 s grid until edited
        QVERIFY(Child<QCheckBox>(dlg, "chPtt")->isChecked());
        // Column 0 holds the entry number, counted from 1.
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(0, 0), QStringLiteral("1"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(1, 1), QStringLiteral("全部"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(1, 2), QStringLiteral("1234"));

        TypeInto(Child<TSpinEdit>(dlg, "seFleet"), "205");
        TypeInto(Child<TSpinEdit>(dlg, "seID"), "4321");
        Child<QComboBox>(dlg, "cbBaudRate")->setCurrentIndex(1);
        // 6001 ends up as 6000, as the stored value below shows.
        TypeInto(Child<TSpinEdit>(dlg, "seData"), "6001");
        TypeInto(Child<TSpinEdit>(dlg, "seMsg"), "300");
        QTest::keyClick(Child<QCheckBox>(dlg, "chPtt"), Qt::Key_Space);
        // A fleet of 150 is kept as typed: table cells are limited to 100 .. 349 but not rounded
        // to the fleet spin's 15 step.
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 0, 1, "150"));
        // Writing the ID "0" into row 1 keeps that row's fleet of "0"; both are stored as "0".
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 1, 2, "0"));
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);

        const TFleet &f = Doc().Settings.Fleet;
        QCOMPARE(f.Fleet, 205);
        QCOMPARE(f.ID, 4321);
        QCOMPARE(f.BaudRate, 1);
        QCOMPARE(f.Data, 6000);
        QCOMPARE(f.Msg, 300);
        QCOMPARE(f.Ptt, quint8(0));
        QCOMPARE(f.ListFleet[0], QStringLiteral("150"));
        // Row 0 had no ID; giving it a fleet filled the ID with the All text, which is stored as
        // "0".
        QCOMPARE(f.ListID[0], QStringLiteral("0"));
        QCOMPARE(f.ListFleet[1], QStringLiteral("0"));
        QCOMPARE(f.ListID[1], QStringLiteral("0"));
        // Rows that were not touched stay empty.
        QCOMPARE(f.ListFleet[2], QString());
        QVERIFY(Doc().All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        // A new window for each way out; the fleet typed into the spin and the ID typed into empty
        // row 3 must both be dropped.
        for (bool closeBox : {false, true}) {
            TfFleetSync dlg(Editor(), Settings());
            dlg.show();
            TypeInto(Child<TSpinEdit>(dlg, "seFleet"), "130");
            QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 3, 2, "2000"));
            closeBox ? void(dlg.close())
                     : QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            QCOMPARE(Doc().Settings.Fleet.Fleet, 100);
            QCOMPARE(Doc().Settings.Fleet.ListID[3], QString());
        }
    }

    void spinGrids_data()
    {
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        // The fleet spin rounds to the nearest of 100, 115, ... 340 and also stops at 349. So 101
        // goes to 100, 110 to 115 and 345 to 340, while 348 goes to 349 because 349 is nearer than
        // 340.
        QTest::newRow("fleet 101") << "seFleet"
                                   << "101" << 100;
        QTest::newRow("fleet 110") << "seFleet"
                                   << "110" << 115;
        QTest::newRow("fleet top of grid") << "seFleet"
                                           << "345" << 340;
        QTest::newRow("fleet to the limit") << "seFleet"
                                            << "348" << 349;
        // The message timer rounds to a 15 step counted from 0: 7 goes to 0 and 8 to 15.
        QTest::newRow("msg 7") << "seMsg"
                               << "7" << 0;
        QTest::newRow("msg 8") << "seMsg"
                               << "8" << 15;
        // ID and data are held within their ranges but not rounded, so 999 rises to 1000 while
        // 1237 stays as typed.
        QTest::newRow("id only limited") << "seID"
                                         << "999" << 1000;
        QTest::newRow("data only limited") << "seData"
                                           << "1237" << 1237;
    }
    void spinGrids()
    {
        QFETCH(QString, spin);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        // The spin is found by the name in the data row; a null result fails the next check.
        auto *edit = dlg.findChild<TSpinEdit *>(spin);
        QVERIFY(edit);
        TypeInto(edit, typed);
        QCOMPARE(edit->value(), shown);
    }

    void arrowsWalkTheGridToItsEdges()
    {
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        // One step up from a value off the grid lands on the next stop, 15, not 10 plus 15.
        Child<TSpinEdit>(dlg, "seMsg")->stepBy(1); // from the default 10
        QCOMPARE(Child<TSpinEdit>(dlg, "seMsg")->value(), 15);
        Child<TSpinEdit>(dlg, "seFleet")->setValue(340);
        // Stepping from the last grid stop goes to the range end 349, and stepping back returns to
        // 340 rather than moving by 15.
        Child<TSpinEdit>(dlg, "seFleet")->stepBy(1);
        QCOMPARE(Child<TSpinEdit>(dlg, "seFleet")->value(), 349);
        Child<TSpinEdit>(dlg, "seFleet")->stepBy(-1);
        QCOMPARE(Child<TSpinEdit>(dlg, "seFleet")->value(), 340);
    }

    void groupListCellRules_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fleet");
        QTest::addColumn<QString>("id");
        // Row 4 starts empty, and typing in one cell fills its partner with the All text. The
        // fleet is held to 100 .. 349, and 0 stands for All. The ID is held to 1000 .. 4999, and a
        // number too big for 32 bits still ends up as 4999.
        QTest::newRow("fleet below") << 1 << "50"
                                     << "100"
                                     << "全部";
        QTest::newRow("fleet above") << 1 << "400"
                                     << "349"
                                     << "全部";
        QTest::newRow("fleet zero is all") << 1 << "0"
                                           << "全部"
                                           << "全部";
        QTest::newRow("id into an empty row") << 2 << "1500"
                                              << "全部"
                                              << "1500";
        QTest::newRow("id below") << 2 << "7"
                                  << "全部"
                                  << "1000";
        QTest::newRow("id beyond 32 bits") << 2 << "99999999999"
                                           << "全部"
                                           << "4999";
        // Keys other than digits are dropped, so "2a-b0 0x0" leaves 2000.
        QTest::newRow("keys other than digits") << 2 << "2a-b0 0x0"
                                                << "全部"
                                                << "2000";
    }
    void groupListCellRules()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, fleet);
        QFETCH(QString, id);
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 4, column, typed));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(4, 1), fleet);
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(4, 2), id);
    }

    void clearingEitherCellClearsTheEntry()
    {
        TFleet &f = Doc().Settings.Fleet;
        // Rows 0 and 1 start as full entries with fleet 120 and ID 0.
        f.ListFleet[0] = f.ListFleet[1] = QStringLiteral("120");
        f.ListID[0] = f.ListID[1] = QStringLiteral("0");
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        // Emptying the fleet of row 0 or the ID of row 1 empties that whole entry, both on screen
        // and in what Ok stores.
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 0, 1, ""));
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 1, 2, ""));
        for (int e : {0, 1})
            QVERIFY(Child<TSettingsGrid>(dlg, "gvData")->CellText(e, 1).isEmpty() &&
                    Child<TSettingsGrid>(dlg, "gvData")->CellText(e, 2).isEmpty());
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        for (int e : {0, 1})
            QVERIFY(f.ListFleet[std::size_t(e)].isEmpty() && f.ListID[std::size_t(e)].isEmpty());
    }

    void passingThroughACellKeepsAHalfEntry()
    {
        Doc().Settings.Fleet.ListFleet[2] = QStringLiteral("130");
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        // A click on the ID cell of row 2, whose fleet is 130 and whose ID is empty, opens an
        // editor there.
        QTest::mouseClick(
            Child<TSettingsGrid>(dlg, "gvData")->viewport(), Qt::LeftButton, {},
            Child<TSettingsGrid>(dlg, "gvData")
                ->visualRect(Child<TSettingsGrid>(dlg, "gvData")->model()->index(2, 2))
                .center());
        QVERIFY(
            Child<TSettingsGrid>(dlg, "gvData")
                ->indexWidget(
                    Child<TSettingsGrid>(dlg, "gvData")->model()->index(2, 2))); // click opens it
        // Pressing Ok with that editor open and nothing typed keeps the half entry's fleet.
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(Doc().Settings.Fleet.ListFleet[2], QStringLiteral("130"));
    }

    void translatedAllTextIsStillStoredAsZero()
    {
        // The All text comes from the language, so replacing it changes what the table shows but
        // not what is stored.
        App().Lang.All = QStringLiteral("All");
        Doc().Settings.Fleet.ListFleet[0] = QStringLiteral("0");
        Doc().Settings.Fleet.ListID[0] = QStringLiteral("0");
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(0, 1), QStringLiteral("All"));
        // A fleet typed into empty row 5 fills its ID with the replaced All text, and Ok still
        // stores that ID as "0".
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 5, 1, "300"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(5, 2), QStringLiteral("All"));
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        const TFleet &f = Doc().Settings.Fleet;
        QCOMPARE(f.ListFleet[0], QStringLiteral("0"));
        QCOMPARE(f.ListID[5], QStringLiteral("0"));
        // 300 is kept even though it is off the fleet spin's grid.
        QCOMPARE(f.ListFleet[5], QStringLiteral("300"));
    }

    void reportRows()
    {
        TFleet &f = Doc().Settings.Fleet;
        f.ListFleet[0] = QStringLiteral("0");
        f.ListID[0] = QStringLiteral("2000");
        f.Ptt = 0;
        // Group 5 rows are built from the document alone, without a window.
        const QVector<TReportRow> rows = ReportGroupRows(5);
        const QString t = QStringLiteral("MSK(分组同步码)");
        QVector<TReportRow> expected{
            {5, t, "分组(自身)", "100", "", ""},
            {5, t, "ID(自身)", "1000", "", ""},
            {5, t, "分组同步波特率(bps)", "1200", "", ""},
            {5, t, "数据发射调制延迟时间[毫秒]", "400", "", ""},
            {5, t, "信息模式定时器[秒]", "10", "", ""},
            {5, t, "PTT ID 侧音", TLanguage().Close, "", ""},
            {5, t, "分组表", "", "", ""},
            {5, t, "编号", "分组", "ID", ""},
            {5, t, "1", "全部", "2000", ""},
        };
        // Entries 2 to 8 are empty and print only their number, so the report lists eight entries
        // even though only one is set.
        for (int n = 2; n <= 8; ++n)
            expected << TReportRow{5, t, QString::number(n), "", "", ""};
        QCOMPARE(rows, expected);
    }

    void translatedReport()
    {
        // Supplies language text for the fFleetSync section; the entry for item 0 of cbBaudRate
        // does not change the reported baud rate.
        TTestLanguage lang("[fFleetSync]\nfFleetSync.Caption=MSK\ntsGroupList.Caption=Groups\n"
                           "gvData.2=Fleet\nchPtt.Caption=Side tone\ncbBaudRate.0=x\n");
        const QVector<TReportRow> rows = ReportGroupRows(5);
        QCOMPARE(rows[2].AValue, QStringLiteral("1200"));
        // The side tone is on by default, so it prints the Open text under the translated title
        // and caption.
        QCOMPARE(rows[5], (TReportRow{5, "MSK", "Side tone", TLanguage().Open, "", ""}));
        QCOMPARE(rows[6].AField, QStringLiteral("Groups"));
        // The gvData.2 entry becomes the second text of the table's heading row.
        QCOMPARE(rows[7].AValue, QStringLiteral("Fleet"));
    }

    void nothingIsCutOff()
    {
        TfFleetSync dlg(Editor(), Settings());
        dlg.show();
        SaveScreenshot(&dlg, "fFleetSync");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
        // The group list tab is brought forward for its own screenshot and for the table check.
        Child<QTabWidget>(dlg, "PageControl1")
            ->setCurrentWidget(Child<QWidget>(dlg, "tsGroupList"));
        SaveScreenshot(&dlg, "fFleetSync-groups");
        // The bottom of the ID cell in row 7, the last entry, must lie inside the viewport, so all
        // eight entries show without scrolling.
        QVERIFY(Child<TSettingsGrid>(dlg, "gvData")
                    ->visualRect(Child<TSettingsGrid>(dlg, "gvData")->model()->index(7, 2))
                    .bottom() <= Child<TSettingsGrid>(dlg, "gvData")->viewport()->height());
    }
};

QTEST_MAIN(TstFleetSync)
#include "tst_fleetsync.moc"
