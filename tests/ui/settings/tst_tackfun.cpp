/*
 * Tests the TfTackFun settings dialog against the shared test document. Each combo box shows its
 * stored value when the dialog opens, and OK writes the selected indexes into
 * Doc().Settings.TackFun and marks the document dirty. Cancel and the close box leave the document
 * as it was. The same group is also checked as report rows, in the default language and under a
 * loaded language file, and the laid-out dialog is checked for clipped text.
 */
#include "settings/tftackfun.h"
#include "settingstest.h"

#include <QPushButton>

class TstTackFun : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test slot, so each slot starts from a freshly reset document; the default
    // values checked below (CloseSelf and FrqStep both 0) depend on it.
    void init() { ResetDocument(); }

    void showsDefaultsAndStoresOnOk()
    {
        TfTackFun dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fTackFun"));
        QCOMPARE(Child<QComboBox>(dlg, "cbCloseSelf")->currentText(), QStringLiteral("无"));
        // Sixteen entries run from the "none" text at index 0 to the last at index 15.
        QCOMPARE(Child<QComboBox>(dlg, "cbCloseSelf")->count(), 16);
        QCOMPARE(Child<QComboBox>(dlg, "cbCloseSelf")->itemText(15), QStringLiteral("15小时"));
        QCOMPARE(Child<QComboBox>(dlg, "cbVolShow")->currentText(), QStringLiteral("关"));
        QCOMPARE(Child<QComboBox>(dlg, "cbRadioliset")->currentText(), QStringLiteral("开启监听"));
        QCOMPARE(Child<QComboBox>(dlg, "cbPoorlset")->currentText(), QStringLiteral("关闭"));
        QCOMPARE(Child<QComboBox>(dlg, "cbOpenShow")->currentText(), QStringLiteral("正常开机"));
        QCOMPARE(Child<QComboBox>(dlg, "cbFrqStep")->currentText(), QStringLiteral("5"));

        // Each combo is moved to an index other than its default, so a field that OK failed to
        // store would still read its default and fail its check.
        Child<QComboBox>(dlg, "cbCloseSelf")->setCurrentIndex(15);
        Child<QComboBox>(dlg, "cbVolShow")->setCurrentIndex(1);
        Child<QComboBox>(dlg, "cbRadioliset")->setCurrentIndex(0);
        Child<QComboBox>(dlg, "cbPoorlset")->setCurrentIndex(3);
        Child<QComboBox>(dlg, "cbOpenShow")->setCurrentIndex(2);
        Child<QComboBox>(dlg, "cbFrqStep")->setCurrentIndex(6);
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);

        const TTackFun &f = Doc().Settings.TackFun;
        // The stored fields are the combo indexes set above, not their texts: index 15 becomes
        // CloseSelf 15.
        QCOMPARE(f.CloseSelf, 15);
        QCOMPARE(f.VolShow, 1);
        QCOMPARE(f.Radioliset, 0);
        QCOMPARE(f.Poorlset, 3);
        QCOMPARE(f.OpenShow, 2);
        QCOMPARE(f.FrqStep, 6);
        QVERIFY(Doc().All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        // Both ways out of the dialog run in turn. Neither may write the edited indexes 3 and 2,
        // so the stored values stay at their defaults of 0.
        for (bool closeBox : {false, true}) {
            TfTackFun dlg(Editor(), Settings());
            dlg.show();
            Child<QComboBox>(dlg, "cbCloseSelf")->setCurrentIndex(3);
            Child<QComboBox>(dlg, "cbFrqStep")->setCurrentIndex(2);
            // close() returns bool and mouseClick returns void, so the close branch is cast to
            // void to give the conditional one type.
            closeBox ? void(dlg.close())
                     : QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            QCOMPARE(Doc().Settings.TackFun.CloseSelf, 0);
            QCOMPARE(Doc().Settings.TackFun.FrqStep, 0);
        }
    }

    void reportRows()
    {
        // Values are written straight into the document without the dialog. The report must turn
        // CloseSelf 2 into "2小时" and FrqStep 3 into "12.5KHz".
        TTackFun &f = Doc().Settings.TackFun;
        f.CloseSelf = 2;
        f.FrqStep = 3;
        // 10 is the group number, and every row carries it as its first field.
        const QVector<TReportRow> rows = ReportGroupRows(10);
        const QString t = QStringLiteral("附加功能");
        const QVector<TReportRow> expected{
            {10, t, "自动关机", "2小时", "", ""},
            {10, t, "实时电压显示", "关", "", ""},
            {10, t, "收音机启动时监听设置", "开启监听", "", ""},
            {10, t, "背光灯设置", "关闭", "", ""},
            {10, t, "开机信息显示方式", "正常开机", "", ""},
            {10, t, "频率步进值", "12.5KHz", "", ""},
        };
        QCOMPARE(rows, expected);
    }

    void translationKeepsTheStepValues()
    {
        // The language file translates only item 0 of each of the two combos and the unit label.
        // The report still takes the step number "5" from its own list rather than "five", and it
        // joins that number to the translated unit as "5kHz".
        TTestLanguage lang("[fTackFun]\nfTackFun.Caption=Functions\nlbFrqStep.Caption=Step\n"
                           "cbVolShow.0=Off\ncbFrqStep.0=five\nlbKHz.Caption=kHz\n");
        const QVector<TReportRow> rows = ReportGroupRows(10);
        QCOMPARE(rows[1].AValue, QStringLiteral("Off"));
        QCOMPARE(rows[5], (TReportRow{10, "Functions", "Step", "5kHz", "", ""}));
    }

    void nothingIsCutOff()
    {
        TfTackFun dlg(Editor(), Settings());
        dlg.show();
        // The screenshot is only saved for viewing; the check that matters is that ClippedTexts
        // finds no cut-off text.
        SaveScreenshot(&dlg, "fTackFun");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
    }
};

QTEST_MAIN(TstTackFun)
#include "tst_tackfun.moc"
