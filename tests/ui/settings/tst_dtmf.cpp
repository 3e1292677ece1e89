/*
 * Drives the DTMF dialog TfDTMF as a user would and checks what reaches the document's CDTMF
 * settings, which the dialog spreads over encode and decode pages and an auto-dial grid of eight
 * codes. Every slot starts from the document ResetDocument builds, so the defaults checked in the
 * first slot also hold in the others. Grid cells are changed through EditCell, which waits for the
 * cell editor to close before the dialog is read. The report slots read group 4 through
 * ReportGroupRows, in the built-in texts or a temporary test language, without opening the dialog.
 */
#include "settings/tfdtmf.h"
#include "settingstest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

class TstDtmf : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetDocument(); }

    void showsDefaultsAndStoresOnOk()
    {
        // Entry index 7 is the eighth memory: grid row 7 shows the number 8 in column 0 and the
        // code in column 1.
        Doc().Settings.CDTMF.AutoDialCode[7] = QStringLiteral("99");
        TfDTMF dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fDTMF"));
        QCOMPARE(Child<QLineEdit>(dlg, "edIDCode")->text(), QStringLiteral("000"));
        QCOMPARE(Child<TSpinEdit>(dlg, "seAutoRset")->value(), 10);
        QCOMPARE(Child<QComboBox>(dlg, "cbCallAlert")->currentText(), QStringLiteral("连续"));
        QVERIFY(Child<QCheckBox>(dlg, "chSide")->isChecked());
        // Nineteen delays, from 100 to 1000 milliseconds in steps of 50, as listTexts checks.
        QCOMPARE(Child<QComboBox>(dlg, "cbDigitDelay")->count(), 19);
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(7, 0), QStringLiteral("8"));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(7, 1), QStringLiteral("99"));

        Child<QComboBox>(dlg, "cbSpeed")->setCurrentIndex(3);
        Child<QComboBox>(dlg, "cbDigitTime")->setCurrentIndex(2);
        Child<QComboBox>(dlg, "cbDigitDelay")->setCurrentIndex(18);
        Child<QComboBox>(dlg, "cbTone")->setCurrentIndex(1);
        Child<QComboBox>(dlg, "cbDCode")->setCurrentIndex(16);
        QTest::keyClick(Child<QCheckBox>(dlg, "chSide"), Qt::Key_Space);
        // Letters are stored in upper case, so 12ab becomes 12AB.
        TypeInto(Child<QLineEdit>(dlg, "edIDCode"), "12ab");
        Child<QComboBox>(dlg, "cbGroupCode")->setCurrentIndex(6);
        TypeInto(Child<TSpinEdit>(dlg, "seAutoRset"), "3");
        Child<QComboBox>(dlg, "cbCallAlert")->setCurrentIndex(2);
        Child<QComboBox>(dlg, "cbTranspond")->setCurrentIndex(2);
        QTest::keyClick(Child<QCheckBox>(dlg, "chClearTran"), Qt::Key_Space);
        TypeInto(Child<QLineEdit>(dlg, "edStunCode"), "d0");
        Child<QComboBox>(dlg, "cbStunType")->setCurrentIndex(1);
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 0, 1, "123abcd"));
        // An empty text deletes the cell, and the entry is stored as an empty string.
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 7, 1, ""));
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);

        const TCDTMF &d = Doc().Settings.CDTMF;
        QCOMPARE(d.Speed, 3);
        QCOMPARE(d.DigitTime, 2);
        QCOMPARE(d.DigitDelay, 18);
        QCOMPARE(d.Tone, 1);
        QCOMPARE(d.DCode, 16);
        QCOMPARE(d.Side, quint8(0));
        QCOMPARE(d.IDCode, QStringLiteral("12AB"));
        QCOMPARE(d.GroupCode, 6);
        QCOMPARE(d.AutoRset, 3);
        QCOMPARE(d.CallAlert, 2);
        QCOMPARE(d.Transpond, 2);
        QCOMPARE(d.ClearTran, quint8(1));
        QCOMPARE(d.StunCode, QStringLiteral("D0"));
        QCOMPARE(d.StunType, 1);
        QCOMPARE(d.AutoDialCode[0], QStringLiteral("123ABCD"));
        QCOMPARE(d.AutoDialCode[7], QString());
        QVERIFY(Doc().All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        for (bool closeBox : {false, true}) {
            TfDTMF dlg(Editor(), Settings());
            dlg.show();
            Child<QComboBox>(dlg, "cbSpeed")->setCurrentIndex(2);
            TypeInto(Child<QLineEdit>(dlg, "edIDCode"), "9");
            // The dialog holds grid edits too, so Cancel or the close box throws this one away
            // with the rest.
            QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 1, 1, "55"));
            closeBox ? void(dlg.close())
                     : QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            const TCDTMF &d = Doc().Settings.CDTMF;
            // These are the defaults: speed index 0, ID code 000, and every memory empty.
            QCOMPARE(d.Speed, 0);
            QCOMPARE(d.IDCode, QStringLiteral("000"));
            QCOMPARE(d.AutoDialCode[1], QString());
        }
    }

    void keyFiltersAndLimits()
    {
        TfDTMF dlg(Editor(), Settings());
        dlg.show();
        for (QLineEdit *edit :
             {Child<QLineEdit>(dlg, "edIDCode"), Child<QLineEdit>(dlg, "edStunCode")}) {
            edit->clear();
            // Only digits and A to D get through, with lower case raised; *, #, e, -, the space
            // and x are dropped, which leaves 1ABD9C0.
            QTest::keyClicks(edit, "1*#eAb-d9 c0x");
            QCOMPARE(edit->text(), QStringLiteral("1ABD9C0"));
            // Of 12345 only 123 fit, which brings seven characters up to ten.
            QTest::keyClicks(edit, "12345");
            QCOMPARE(edit->text(), QStringLiteral("1ABD9C0123")); // ten at most
        }
        // Grid codes use the same filter but hold 16 characters: B and fifteen 7s.
        QVERIFY(EditCell(Child<TSettingsGrid>(dlg, "gvData"), 2, 1, "b*#e" + QString(20, '7')));
        QCOMPARE(Child<TSettingsGrid>(dlg, "gvData")->CellText(2, 1), "B" + QString(15, '7'));
        QVERIFY(
            !EditCell(Child<TSettingsGrid>(dlg, "gvData"), 2, 0, "5")); // entry numbers are fixed
        TypeInto(Child<TSpinEdit>(dlg, "seAutoRset"), "20");
        // 20 is over the reset timer's limit and ends as 15.
        QCOMPARE(Child<TSpinEdit>(dlg, "seAutoRset")->value(), 15);
    }

    void listTexts_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("dcode");
        QTest::addColumn<QString>("delayText");
        QTest::addColumn<QString>("dcodeText");
        // Delay index i shows 100 + 50 × i milliseconds, so 18 gives 1000. D-key index 0 shows the
        // D code, and any n above 0 shows n seconds.
        QTest::newRow("first") << 0 << 0 << "100"
                               << "D码";
        QTest::newRow("last") << 18 << 16 << "1000"
                              << "16秒";
        QTest::newRow("middle") << 1 << 1 << "150"
                                << "1秒";
    }
    void listTexts()
    {
        QFETCH(int, delay);
        QFETCH(int, dcode);
        Doc().Settings.CDTMF.DigitDelay = delay;
        Doc().Settings.CDTMF.DCode = dcode;
        TfDTMF dlg(Editor(), Settings());
        dlg.show();
        // QTEST compares against the data column of that name.
        QTEST(Child<QComboBox>(dlg, "cbDigitDelay")->currentText(), "delayText");
        QTEST(Child<QComboBox>(dlg, "cbDCode")->currentText(), "dcodeText");
    }

    void reportRows()
    {
        TCDTMF &d = Doc().Settings.CDTMF;
        d.AutoDialCode[2] = QStringLiteral("A1");
        d.StunCode = QStringLiteral("77");
        const QVector<TReportRow> rows = ReportGroupRows(4);
        const QString t = QStringLiteral("DTMF(双音多频)");
        const QString open = TLanguage().Open, close = TLanguage().Close;
        // Group 4 pairs encode settings on the left with decode settings on the right, one pair
        // per row. The encode side runs out after six settings, so the last two rows carry only a
        // decode value.
        QVector<TReportRow> expected{
            {4, t, "编码", "", "解码", ""},
            {4, t, "DTMF 速率[数字/秒]", "6", "ID 码", "000"},
            {4, t, "首位数码时间[毫秒]", "0", "组呼码", "关"},
            {4, t, "首位数码延迟[毫秒]", "100", "自动复位定时器[秒]", "10"},
            {4, t, "*和#音[毫秒]", "0", "呼叫告警", "连续"},
            {4, t, "D 键设定", "D码", "自动应答", "关"},
            {4, t, "DTMF 侧音", open, "清除自动应答", close},
            {4, t, "", "", "遥毙码", "77"},
            {4, t, "", "", "遥毙类型", "TX Inhibit"},
            {4, t, "自动拨号存储器", "", "", ""},
            {4, t, "编号", "自动拨号存储器", "", ""},
        };
        // The memories follow under two heading rows and are numbered from 1, so entry index 2
        // shows as 3.
        for (int n = 1; n <= 8; ++n)
            expected << TReportRow{4, t, QString::number(n), n == 3 ? "A1" : "", "", ""};
        QCOMPARE(rows, expected);
    }

    void translatedReport()
    {
        // The caption keys rename the group and the encode heading, and cbCallAlert.1 renames the
        // call alert's default entry. cbSpeed.0 leaves the speed showing 6. gvData.2 gives the
        // memory heading row its code column text. Anything without a key, such as the decode
        // heading, keeps its built-in text.
        TTestLanguage lang("[fDTMF]\nfDTMF.Caption=DTMF\ntsEncode.Caption=Encode\n"
                           "cbSpeed.0=six\ncbCallAlert.1=Continuous\ngvData.2=Memory\n");
        const QVector<TReportRow> rows = ReportGroupRows(4);
        QCOMPARE(rows[0], (TReportRow{4, "DTMF", "Encode", "", "解码", ""}));
        QCOMPARE(rows[1].AValue, QStringLiteral("6"));
        QCOMPARE(rows[4].BValue, QStringLiteral("Continuous"));
        QCOMPARE(rows[10].AValue, QStringLiteral("Memory"));
    }

    void nothingIsCutOff()
    {
        TfDTMF dlg(Editor(), Settings());
        dlg.show();
        // ClippedTexts skips widgets that are not visible, so each tab is made current in turn
        // before its texts are checked.
        for (QWidget *page : {Child<QWidget>(dlg, "tsEncode"), Child<QWidget>(dlg, "tsDecode"),
                              Child<QWidget>(dlg, "tsAutoDial")}) {
            Child<QTabWidget>(dlg, "PageControl1")->setCurrentWidget(page);
            SaveScreenshot(&dlg, "fDTMF-" + page->objectName());
            QCOMPARE(ClippedTexts(&dlg), QStringList());
        }
    }
};

QTEST_MAIN(TstDtmf)
#include "tst_dtmf.moc"
