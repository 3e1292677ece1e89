/*
 * Drives the optional-features dialog TfCanSel the way a user would, by typing, clicking and
 * pressing keys, and checks what reaches the document's OpFea and Other settings. The test runner
 * calls init before every slot, so each slot starts from the fresh document ResetDocument builds
 * and no slot sees values stored by another. Most slots open the dialog on the shared Editor() and
 * Settings(), change controls, leave by OK, Cancel or the close box, and then read the stored
 * fields. The report slots read the same settings through ReportGroupRows without a dialog, in the
 * built-in texts or a temporary test language.
 */
#include "document/tdocumenteditor.h"
#include "settings/tfcansel.h"
#include "settings/tshape.h"
#include "settingstest.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QUndoStack>

class TstCanSel : public QObject
{
    Q_OBJECT

private slots:
    // Later slots rely on the defaults this gives, such as the time-out stored as 4 and side key 2
    // stored as 5.
    void init() { ResetDocument(); }

    void showsDefaultsAndStoresOnOk()
    {
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fCanSel"));
        // 60 seconds is the stored time-out step 4 times 15, the same 60 the report shows.
        QCOMPARE(Child<TSpinEdit>(dlg, "seTot")->value(), 60);
        QCOMPARE(Child<TSpinEdit>(dlg, "seSqlevel")->value(), 5);
        QCOMPARE(Child<QComboBox>(dlg, "cbVoice")->currentText(), QStringLiteral("中文"));
        QCOMPARE(Child<QComboBox>(dlg, "cbPF1")->currentText(), QStringLiteral("瞬时监听"));
        QCOMPARE(Child<QComboBox>(dlg, "cbPF1")->count(), 12);
        // Panel1 holds the VOX controls and stays disabled while VOX is off, as it is by default.
        QVERIFY(!Child<QWidget>(dlg, "Panel1")->isEnabled());
        // These three options are hidden in the dialog, yet their values are still stored and
        // reported.
        QVERIFY(!Child<QCheckBox>(dlg, "chScramblerbak")->isVisible() &&
                !Child<QCheckBox>(dlg, "chVoxTone")->isVisible() &&
                !Child<QCheckBox>(dlg, "chCancelOpration")->isVisible());

        // The time-out box moves 70 to the nearest multiple of 15, which is 75, and OK stores 75 /
        // 15 = 5.
        TypeInto(Child<TSpinEdit>(dlg, "seTot"), "70");
        QCOMPARE(Child<TSpinEdit>(dlg, "seTot")->value(), 75);
        // 101 is over the warning box's limit and ends as 100.
        TypeInto(Child<TSpinEdit>(dlg, "seTotPre"), "101");
        TypeInto(Child<TSpinEdit>(dlg, "seSqlevel"), "2");
        Child<QComboBox>(dlg, "cbMicSen")->setCurrentIndex(1);
        Child<QComboBox>(dlg, "cbVoice")->setCurrentIndex(2);
        // Space toggles a focused check box, so battery save and beep go from on to off and the
        // scrambler from off to on.
        QTest::keyClick(Child<QCheckBox>(dlg, "chBaterySave"), Qt::Key_Space);
        QTest::keyClick(Child<QCheckBox>(dlg, "chBeep"), Qt::Key_Space);
        QTest::keyClick(Child<QCheckBox>(dlg, "chScrambler"), Qt::Key_Space);
        // The hidden backup box cannot take keys, so it is checked directly; the scrambler is
        // switched on first because scramblerAndVoxRules ties the backup box to it.
        Child<QCheckBox>(dlg, "chScramblerbak")->setChecked(true);
        Child<QComboBox>(dlg, "cbPTType")->setCurrentIndex(1);
        Child<QComboBox>(dlg, "cbRSPTTID")->setCurrentIndex(2);
        // Lower-case letters are stored in upper case, as ABC1.
        TypeInto(Child<QLineEdit>(dlg, "edBeginTx"), "abc1");
        TypeInto(Child<QLineEdit>(dlg, "edEndTx"), "D0");
        // VOX must be switched on to enable Panel1 before its level and delay can be set.
        QTest::keyClick(Child<QCheckBox>(dlg, "chVoxFun"), Qt::Key_Space);
        QVERIFY(Child<QWidget>(dlg, "Panel1")->isEnabled());
        TypeInto(Child<TSpinEdit>(dlg, "seVoxLevel"), "10");
        Child<QComboBox>(dlg, "cbVoxDeay")->setCurrentIndex(5);
        QTest::keyClick(Child<QCheckBox>(dlg, "chVoxInhibit"), Qt::Key_Space);
        QTest::keyClick(Child<QCheckBox>(dlg, "chClone"), Qt::Key_Space);
        // Index 11 is the last of the twelve side-key entries.
        Child<QComboBox>(dlg, "cbPF1")->setCurrentIndex(11);
        Child<QComboBox>(dlg, "cbPF2")->setCurrentIndex(0);
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);

        const TOpFea &o = Doc().Settings.OpFea;
        QCOMPARE(o.Tot, 5);
        QCOMPARE(o.TotPre, 100);
        QCOMPARE(o.Sqlevel, 2);
        QCOMPARE(o.MicSen, 1);
        QCOMPARE(o.Voice, 2);
        QCOMPARE(o.BaterySave, quint8(0));
        QCOMPARE(o.Beep, quint8(0));
        QCOMPARE(o.Scrambler, quint8(1));
        QCOMPARE(o.Scramblerbak, quint8(1));
        QCOMPARE(o.PTType, 1);
        QCOMPARE(o.RSPTTID, 2);
        QCOMPARE(o.BeginTx, QStringLiteral("ABC1"));
        QCOMPARE(o.EndTx, QStringLiteral("D0"));
        QCOMPARE(o.VoxFun, quint8(1));
        QCOMPARE(o.VoxLevel, 10);
        QCOMPARE(o.VoxDeay, 5);
        QCOMPARE(o.VoxInhibit, quint8(1));
        QCOMPARE(o.Clone, quint8(1));
        QCOMPARE(Doc().Settings.Other.PF1, 11);
        QCOMPARE(Doc().Settings.Other.PF2, 0);
        QVERIFY(Doc().All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        // Read once, because both rounds run on the same document; the first round throws its
        // edits away, so this copy still holds for the second round.
        const TOpFea before = Doc().Settings.OpFea;
        for (bool closeBox : {false, true}) {
            TfCanSel dlg(Editor(), Settings());
            dlg.show();
            TypeInto(Child<TSpinEdit>(dlg, "seTot"), "300");
            QTest::keyClick(Child<QCheckBox>(dlg, "chVoxFun"), Qt::Key_Space);
            TypeInto(Child<QLineEdit>(dlg, "edBeginTx"), "1");
            Child<QComboBox>(dlg, "cbPF2")->setCurrentIndex(1);
            // close() returns bool and mouseClick returns void, so the cast gives both branches of
            // the conditional the same type.
            closeBox ? void(dlg.close())
                     : QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            const TOpFea &o = Doc().Settings.OpFea;
            QCOMPARE(o.Tot, before.Tot);
            QCOMPARE(o.VoxFun, before.VoxFun);
            QCOMPARE(o.BeginTx, before.BeginTx);
            // Side key 2 keeps its default 5 although index 1 was chosen.
            QCOMPARE(Doc().Settings.Other.PF2, 5);
            QVERIFY(!Doc().All.Dirty);
        }
    }

    // OK marks the data changed, and hands on what the settings were, only when a stored
    // value now differs.
    void okMarksChangedOnlyOnAChange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changed");
        QTest::newRow("time-out changed") << "90" << true;
        QTest::newRow("typed as it was") << "60" << false;
        // 62 snaps to 60, which is the stored step 4 again, so nothing changes.
        QTest::newRow("lands on the stored step") << "62" << false;
    }

    void okMarksChangedOnlyOnAChange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        // A local document with its own editor starts with an empty undo stack, so the stack count
        // shows exactly the steps OK added.
        TDocument doc = Doc();
        TDocumentEditor editor(doc);
        TfCanSel dlg(editor, Settings());
        dlg.show();
        TypeInto(Child<TSpinEdit>(dlg, "seTot"), typed);
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(doc.All.Dirty, changed);
        // The change is one step of the editor; undoing it puts the stored value back and the
        // data count as unchanged again.
        QCOMPARE(editor.UndoStack()->count(), changed ? 1 : 0);
        // When OK added no step, this undo does nothing and Tot stays at the stored 4.
        editor.UndoStack()->undo();
        QCOMPARE(doc.Settings.OpFea.Tot, 4);
        QVERIFY(!doc.All.Dirty);
        QCOMPARE(Doc().Settings.OpFea.Tot, 4); // the dialog worked on the editor's document
    }

    void timeOutTimerOnItsGrid_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("stored");
        // Typed seconds snap to a multiple of 15 between 15 and 600, and that multiple divided by
        // 15 is stored: 7 rises to 15 (stored 1), and 700 drops to 600 (stored 40).
        QTest::newRow("70") << "70" << 75 << 5;
        QTest::newRow("7") << "7" << 15 << 1;
        QTest::newRow("700") << "700" << 600 << 40;
        // 22 is 7 above 15 and 8 below 30, so it goes down to 15; 37 is 7 above 30 and 8 below 45,
        // so it goes to 30.
        QTest::newRow("22 nearer 15") << "22" << 15 << 1;
        QTest::newRow("37 to 30") << "37" << 30 << 2;
    }
    void timeOutTimerOnItsGrid()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(int, stored);
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        TypeInto(Child<TSpinEdit>(dlg, "seTot"), typed);
        QCOMPARE(Child<TSpinEdit>(dlg, "seTot")->value(), shown);
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(Doc().Settings.OpFea.Tot, stored);
    }

    void pttIdModeOpensAndEmptiesTheCodes()
    {
        // PTT ID mode 1 locks the begin code; both codes are filled so the test can see what
        // locking does to them.
        Doc().Settings.OpFea.RSPTTID = 1;
        Doc().Settings.OpFea.BeginTx = QStringLiteral("12");
        Doc().Settings.OpFea.EndTx = QStringLiteral("34");
        {
            // Loading clears nothing: the locked code goes back unchanged.
            TfCanSel dlg(Editor(), Settings());
            dlg.show();
            QVERIFY(!Child<QLineEdit>(dlg, "edBeginTx")->isEnabled());
            QVERIFY(Child<QLineEdit>(dlg, "edEndTx")->isEnabled());
            QCOMPARE(Child<QLineEdit>(dlg, "edBeginTx")->text(), QStringLiteral("12"));
            QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
            QCOMPARE(Doc().Settings.OpFea.BeginTx, QStringLiteral("12"));
        }
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        // Mode 2 opens both codes and keeps what they hold.
        Child<QComboBox>(dlg, "cbRSPTTID")->setCurrentIndex(2);
        QVERIFY(Child<QLineEdit>(dlg, "edBeginTx")->isEnabled() &&
                Child<QLineEdit>(dlg, "edEndTx")->isEnabled());
        QCOMPARE(Child<QLineEdit>(dlg, "edBeginTx")->text(), QStringLiteral("12"));
        // Going back to mode 1 locks the begin code and empties it, while the end code keeps 34.
        Child<QComboBox>(dlg, "cbRSPTTID")->setCurrentIndex(1);
        QVERIFY(!Child<QLineEdit>(dlg, "edBeginTx")->isEnabled());
        QVERIFY(Child<QLineEdit>(dlg, "edBeginTx")->text().isEmpty());
        QCOMPARE(Child<QLineEdit>(dlg, "edEndTx")->text(), QStringLiteral("34"));
        Child<QComboBox>(dlg, "cbRSPTTID")->setCurrentIndex(2);
        // Unlocking the begin code again does not bring back 12.
        QVERIFY(Child<QLineEdit>(dlg, "edBeginTx")->isEnabled());
        QVERIFY(Child<QLineEdit>(dlg, "edBeginTx")->text().isEmpty());
        // Mode 0 is the reverse of mode 1: it locks and empties the end code.
        Child<QComboBox>(dlg, "cbRSPTTID")->setCurrentIndex(0);
        QVERIFY(Child<QLineEdit>(dlg, "edBeginTx")->isEnabled() &&
                !Child<QLineEdit>(dlg, "edEndTx")->isEnabled());
        QVERIFY(Child<QLineEdit>(dlg, "edEndTx")->text().isEmpty());
    }

    void codeKeyFilter()
    {
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        // Mode 2 enables both fields so that both can take keys.
        Child<QComboBox>(dlg, "cbRSPTTID")->setCurrentIndex(2);
        for (QLineEdit *edit :
             {Child<QLineEdit>(dlg, "edBeginTx"), Child<QLineEdit>(dlg, "edEndTx")}) {
            edit->clear();
            // *, # and E are dropped and a, b, c are raised to upper case, which leaves ABC1.
            QTest::keyClicks(edit, "*#Eabc1");
            QCOMPARE(edit->text(), QStringLiteral("ABC1"));
            // Twenty more digits added to four characters stop at 16.
            QTest::keyClicks(edit, QString(20, '5'));
            QCOMPARE(edit->text().size(), 16);
        }
    }

    void scramblerAndVoxRules()
    {
        // Everything starts on and VOX level is 7, so the later checks show which values survive
        // their controls being locked.
        Doc().Settings.OpFea.Scrambler = 1;
        Doc().Settings.OpFea.Scramblerbak = 1;
        Doc().Settings.OpFea.VoxFun = 1;
        Doc().Settings.OpFea.VoxLevel = 7;
        Doc().Settings.OpFea.VoxInhibit = 1;
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        QVERIFY(Child<QCheckBox>(dlg, "chScramblerbak")->isEnabled() &&
                Child<QCheckBox>(dlg, "chScramblerbak")->isChecked());
        // Switching the scrambler off disables the backup box and clears its check.
        QTest::keyClick(Child<QCheckBox>(dlg, "chScrambler"), Qt::Key_Space);
        QVERIFY(!Child<QCheckBox>(dlg, "chScramblerbak")->isEnabled() &&
                !Child<QCheckBox>(dlg, "chScramblerbak")->isChecked());
        // Switching the scrambler back on only enables the backup box again; the check is not
        // restored.
        QTest::keyClick(Child<QCheckBox>(dlg, "chScrambler"), Qt::Key_Space);
        QVERIFY(Child<QCheckBox>(dlg, "chScramblerbak")->isEnabled() &&
                !Child<QCheckBox>(dlg, "chScramblerbak")->isChecked());

        QVERIFY(Child<QWidget>(dlg, "Panel1")->isEnabled());
        QTest::keyClick(Child<QCheckBox>(dlg, "chVoxFun"), Qt::Key_Space);
        QVERIFY(!Child<QWidget>(dlg, "Panel1")->isEnabled() &&
                !Child<TSpinEdit>(dlg, "seVoxLevel")->isEnabled());
        // With VOX off, only VoxFun changes; the locked level and inhibit keep 7 and 1, while the
        // cleared backup box is stored as 0.
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        const TOpFea &o = Doc().Settings.OpFea;
        QCOMPARE(o.VoxFun, quint8(0));
        QCOMPARE(o.VoxLevel, 7);
        QCOMPARE(o.VoxInhibit, quint8(1));
        QCOMPARE(o.Scramblerbak, quint8(0));
    }

    void sideKeyIndicatorFollowsTheFocus()
    {
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(Child<TShape>(dlg, "sh1")->Color(), QColor(Qt::red));
        QVERIFY(Child<TShape>(dlg, "sh2")->Color() != QColor(Qt::red));
        // The focus event is sent directly because real focus may not move without a window
        // manager; the same event is reused for both combo boxes.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(Child<QComboBox>(dlg, "cbPF2"), &in);
        QCOMPARE(Child<TShape>(dlg, "sh2")->Color(), QColor(Qt::red));
        QVERIFY(Child<TShape>(dlg, "sh1")->Color() != QColor(Qt::red));
        QApplication::sendEvent(Child<QComboBox>(dlg, "cbPF1"), &in);
        QCOMPARE(Child<TShape>(dlg, "sh1")->Color(), QColor(Qt::red));
    }

    void reportRows()
    {
        // These values are set straight on the document, scrambler off with backup on, so the
        // report is seen listing stored values as they are.
        TOpFea &o = Doc().Settings.OpFea;
        o.Scramblerbak = 1;
        o.BeginTx = QStringLiteral("1A");
        o.CancelOpration = 1;
        Doc().Settings.Other.PF2 = 11;
        // Group 1 lists one row per setting in the dialog's order, with the value in the first
        // value column only.
        const QVector<TReportRow> rows = ReportGroupRows(1);
        const QString t = QStringLiteral("可选功能");
        // On and off come from a default TLanguage, so these rows follow whatever texts the
        // built-in language holds.
        const QString on = TLanguage().Open, off = TLanguage().Close;
        const QVector<TReportRow> expected{
            {1, t, "超时定时器(TOT)[秒]", "60", "", ""},
            {1, t, "超时定时器预警[秒]", "0", "", ""},
            {1, t, "静噪电平", "5", "", ""},
            {1, t, "麦克风灵敏度", "常规", "", ""},
            {1, t, "电池省电", on, "", ""},
            {1, t, "哔音", on, "", ""},
            {1, t, "语音通知", "中文", "", ""},
            {1, t, "扰频器激活", off, "", ""},
            {1, t, "扰频器备份", on, "", ""},
            {1, t, "PTT ID类型", "DTMF(双音多频)", "", ""},
            {1, t, "PTT ID", "发射开始", "", ""},
            {1, t, "发射开始", "1A", "", ""},
            {1, t, "发射结束", "", "", ""},
            {1, t, "VOX功能", off, "", ""},
            {1, t, "VOX增益电平", "5", "", ""},
            {1, t, "VOX延迟时间[秒]", "0.5", "", ""},
            {1, t, "取消操作", on, "", ""},
            {1, t, "接收时禁止VOX", off, "", ""},
            {1, t, "VOX可进行音调", off, "", ""},
            {1, t, "复制模式", off, "", ""},
            {1, t, "侧键1", "瞬时监听", "", ""},
            {1, t, "侧键2", "报警&求救信号", "", ""},
        };
        QCOMPARE(rows, expected);
    }

    void translatedKeyListAndCaptions()
    {
        // Keys come from the section named after the dialog: the caption gives the group title,
        // lbPF1.Caption gives the side key 1 name, and KeyList.5 gives list entry 5 for both side
        // keys. cbPF1.5 is also given but must not override KeyList.
        TTestLanguage lang("[fCanSel]\nfCanSel.Caption=Options\nKeyList.5=Monitor (momentary)\n"
                           "lbPF1.Caption=Side key 1\nchBeep.Caption=Beep\ncbPF1.5=ignored\n");
        const QVector<TReportRow> rows = ReportGroupRows(1);
        // rows[5] is the beep row, and rows[20] is side key 1, whose default entry is 5.
        QCOMPARE(rows[5], (TReportRow{1, "Options", "Beep", TLanguage().Open, "", ""}));
        QCOMPARE(rows[20], (TReportRow{1, "Options", "Side key 1", "Monitor (momentary)", "", ""}));
        // The dialog's side-key lists show what the report shows.
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(Child<QComboBox>(dlg, "cbPF2")->itemText(5),
                 QStringLiteral("Monitor (momentary)"));
    }

    void buttonsCloseTheTabOrder()
    {
        TfCanSel dlg(Editor(), Settings());
        // A spin box is followed in the focus chain by its own line edit, so Tab lands in its
        // text.
        QCOMPARE(Child<TSpinEdit>(dlg, "seTot")->nextInFocusChain()->parentWidget(),
                 Child<TSpinEdit>(dlg, "seTot")); // its line edit
        QWidget *w = Child<QPushButton>(dlg, "btnOk")->previousInFocusChain();
        // focusPolicy() is Qt::NoFocus, which is zero, for widgets that Tab skips, so walking back
        // stops at the last control Tab reaches before OK.
        while (w && !w->focusPolicy())
            w = w->previousInFocusChain();
        QCOMPARE(w, static_cast<QWidget *>(Child<QComboBox>(dlg, "cbPF2")));
        QCOMPARE(Child<QPushButton>(dlg, "btnOk")->nextInFocusChain(),
                 static_cast<QWidget *>(Child<QPushButton>(dlg, "btnCancel")));
    }

    void nothingIsCutOff()
    {
        TfCanSel dlg(Editor(), Settings());
        dlg.show();
        // The picture is saved only when NQ_SCREENSHOT_DIR is set; the clipping check runs either
        // way.
        SaveScreenshot(&dlg, "fCanSel");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
    }
};

QTEST_MAIN(TstCanSel)
#include "tst_cansel.moc"
