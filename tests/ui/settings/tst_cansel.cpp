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
    void init() { ResetDocument(); }

    void showsDefaultsAndStoresOnOk()
    {
        TfCanSel dlg;
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fCanSel"));
        QCOMPARE(dlg.seTot->value(), 60);
        QCOMPARE(dlg.seSqlevel->value(), 5);
        QCOMPARE(dlg.cbVoice->currentText(), QStringLiteral("中文"));
        QCOMPARE(dlg.cbPF1->currentText(), QStringLiteral("瞬时监听"));
        QCOMPARE(dlg.cbPF1->count(), 12);
        QVERIFY(!dlg.Panel1->isEnabled());
        QVERIFY(!dlg.chScramblerbak->isVisible() && !dlg.chVoxTone->isVisible() &&
                !dlg.chCancelOpration->isVisible());

        TypeInto(dlg.seTot, "70");
        QCOMPARE(dlg.seTot->value(), 75);
        TypeInto(dlg.seTotPre, "101");
        TypeInto(dlg.seSqlevel, "2");
        dlg.cbMicSen->setCurrentIndex(1);
        dlg.cbVoice->setCurrentIndex(2);
        QTest::keyClick(dlg.chBaterySave, Qt::Key_Space);
        QTest::keyClick(dlg.chBeep, Qt::Key_Space);
        QTest::keyClick(dlg.chScrambler, Qt::Key_Space);
        dlg.chScramblerbak->setChecked(true);
        dlg.cbPTType->setCurrentIndex(1);
        dlg.cbRSPTTID->setCurrentIndex(2);
        TypeInto(dlg.edBeginTx, "abc1");
        TypeInto(dlg.edEndTx, "D0");
        QTest::keyClick(dlg.chVoxFun, Qt::Key_Space);
        QVERIFY(dlg.Panel1->isEnabled());
        TypeInto(dlg.seVoxLevel, "10");
        dlg.cbVoxDeay->setCurrentIndex(5);
        QTest::keyClick(dlg.chVoxInhibit, Qt::Key_Space);
        QTest::keyClick(dlg.chClone, Qt::Key_Space);
        dlg.cbPF1->setCurrentIndex(11);
        dlg.cbPF2->setCurrentIndex(0);
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);

        const TOpFea &o = App().Doc.Settings.OpFea;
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
        QCOMPARE(App().Doc.Settings.Other.PF1, 11);
        QCOMPARE(App().Doc.Settings.Other.PF2, 0);
        QVERIFY(App().Doc.All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        const TOpFea before = App().Doc.Settings.OpFea;
        for (bool closeBox : {false, true}) {
            TfCanSel dlg;
            dlg.show();
            TypeInto(dlg.seTot, "300");
            QTest::keyClick(dlg.chVoxFun, Qt::Key_Space);
            TypeInto(dlg.edBeginTx, "1");
            dlg.cbPF2->setCurrentIndex(1);
            closeBox ? void(dlg.close()) : QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
            const TOpFea &o = App().Doc.Settings.OpFea;
            QCOMPARE(o.Tot, before.Tot);
            QCOMPARE(o.VoxFun, before.VoxFun);
            QCOMPARE(o.BeginTx, before.BeginTx);
            QCOMPARE(App().Doc.Settings.Other.PF2, 5);
            QVERIFY(!App().Doc.All.Dirty);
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
        QTest::newRow("lands on the stored step") << "62" << false;
    }

    void okMarksChangedOnlyOnAChange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        TDocument doc = App().Doc;
        TDocumentEditor editor(doc);
        TfCanSel dlg;
        dlg.SetEditor(&editor);
        dlg.show();
        TypeInto(dlg.seTot, typed);
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        QCOMPARE(doc.All.Dirty, changed);
        // The change is one step of the editor; undoing it puts the stored value back and the
        // data count as unchanged again.
        QCOMPARE(editor.UndoStack()->count(), changed ? 1 : 0);
        editor.UndoStack()->undo();
        QCOMPARE(doc.Settings.OpFea.Tot, 4);
        QVERIFY(!doc.All.Dirty);
        QCOMPARE(App().Doc.Settings.OpFea.Tot, 4); // the dialog worked on the editor's document
    }

    void timeOutTimerOnItsGrid_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("70") << "70" << 75 << 5;
        QTest::newRow("7") << "7" << 15 << 1;
        QTest::newRow("700") << "700" << 600 << 40;
        QTest::newRow("22 nearer 15") << "22" << 15 << 1;
        QTest::newRow("37 to 30") << "37" << 30 << 2;
    }
    void timeOutTimerOnItsGrid()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(int, stored);
        TfCanSel dlg;
        dlg.show();
        TypeInto(dlg.seTot, typed);
        QCOMPARE(dlg.seTot->value(), shown);
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        QCOMPARE(App().Doc.Settings.OpFea.Tot, stored);
    }

    void pttIdModeOpensAndEmptiesTheCodes()
    {
        App().Doc.Settings.OpFea.RSPTTID = 1;
        App().Doc.Settings.OpFea.BeginTx = QStringLiteral("12");
        App().Doc.Settings.OpFea.EndTx = QStringLiteral("34");
        {
            // Loading clears nothing: the locked code goes back unchanged.
            TfCanSel dlg;
            dlg.show();
            QVERIFY(!dlg.edBeginTx->isEnabled());
            QVERIFY(dlg.edEndTx->isEnabled());
            QCOMPARE(dlg.edBeginTx->text(), QStringLiteral("12"));
            QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
            QCOMPARE(App().Doc.Settings.OpFea.BeginTx, QStringLiteral("12"));
        }
        TfCanSel dlg;
        dlg.show();
        dlg.cbRSPTTID->setCurrentIndex(2);
        QVERIFY(dlg.edBeginTx->isEnabled() && dlg.edEndTx->isEnabled());
        QCOMPARE(dlg.edBeginTx->text(), QStringLiteral("12"));
        dlg.cbRSPTTID->setCurrentIndex(1);
        QVERIFY(!dlg.edBeginTx->isEnabled());
        QVERIFY(dlg.edBeginTx->text().isEmpty());
        QCOMPARE(dlg.edEndTx->text(), QStringLiteral("34"));
        dlg.cbRSPTTID->setCurrentIndex(2);
        QVERIFY(dlg.edBeginTx->isEnabled());
        QVERIFY(dlg.edBeginTx->text().isEmpty());
        dlg.cbRSPTTID->setCurrentIndex(0);
        QVERIFY(dlg.edBeginTx->isEnabled() && !dlg.edEndTx->isEnabled());
        QVERIFY(dlg.edEndTx->text().isEmpty());
    }

    void codeKeyFilter()
    {
        TfCanSel dlg;
        dlg.show();
        dlg.cbRSPTTID->setCurrentIndex(2);
        for (QLineEdit *edit : {dlg.edBeginTx, dlg.edEndTx}) {
            edit->clear();
            QTest::keyClicks(edit, "*#Eabc1");
            QCOMPARE(edit->text(), QStringLiteral("ABC1"));
            QTest::keyClicks(edit, QString(20, '5'));
            QCOMPARE(edit->text().size(), 16);
        }
    }

    void scramblerAndVoxRules()
    {
        App().Doc.Settings.OpFea.Scrambler = 1;
        App().Doc.Settings.OpFea.Scramblerbak = 1;
        App().Doc.Settings.OpFea.VoxFun = 1;
        App().Doc.Settings.OpFea.VoxLevel = 7;
        App().Doc.Settings.OpFea.VoxInhibit = 1;
        TfCanSel dlg;
        dlg.show();
        QVERIFY(dlg.chScramblerbak->isEnabled() && dlg.chScramblerbak->isChecked());
        QTest::keyClick(dlg.chScrambler, Qt::Key_Space);
        QVERIFY(!dlg.chScramblerbak->isEnabled() && !dlg.chScramblerbak->isChecked());
        QTest::keyClick(dlg.chScrambler, Qt::Key_Space);
        QVERIFY(dlg.chScramblerbak->isEnabled() && !dlg.chScramblerbak->isChecked());

        QVERIFY(dlg.Panel1->isEnabled());
        QTest::keyClick(dlg.chVoxFun, Qt::Key_Space);
        QVERIFY(!dlg.Panel1->isEnabled() && !dlg.seVoxLevel->isEnabled());
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        const TOpFea &o = App().Doc.Settings.OpFea;
        QCOMPARE(o.VoxFun, quint8(0));
        QCOMPARE(o.VoxLevel, 7);
        QCOMPARE(o.VoxInhibit, quint8(1));
        QCOMPARE(o.Scramblerbak, quint8(0));
    }

    void sideKeyIndicatorFollowsTheFocus()
    {
        TfCanSel dlg;
        dlg.show();
        QCOMPARE(dlg.sh1->Color(), QColor(Qt::red));
        QVERIFY(dlg.sh2->Color() != QColor(Qt::red));
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(dlg.cbPF2, &in);
        QCOMPARE(dlg.sh2->Color(), QColor(Qt::red));
        QVERIFY(dlg.sh1->Color() != QColor(Qt::red));
        QApplication::sendEvent(dlg.cbPF1, &in);
        QCOMPARE(dlg.sh1->Color(), QColor(Qt::red));
    }

    void reportRows()
    {
        TOpFea &o = App().Doc.Settings.OpFea;
        o.Scramblerbak = 1;
        o.BeginTx = QStringLiteral("1A");
        o.CancelOpration = 1;
        App().Doc.Settings.Other.PF2 = 11;
        const QVector<TReportRow> rows = ReportGroupRows(1);
        const QString t = QStringLiteral("可选功能");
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
        TTestLanguage lang("[fCanSel]\nfCanSel.Caption=Options\nKeyList.5=Monitor (momentary)\n"
                           "lbPF1.Caption=Side key 1\nchBeep.Caption=Beep\ncbPF1.5=ignored\n");
        const QVector<TReportRow> rows = ReportGroupRows(1);
        QCOMPARE(rows[5], (TReportRow{1, "Options", "Beep", TLanguage().Open, "", ""}));
        QCOMPARE(rows[20], (TReportRow{1, "Options", "Side key 1", "Monitor (momentary)", "", ""}));
        // The dialog's side-key lists show what the report shows.
        TfCanSel dlg;
        dlg.show();
        QCOMPARE(dlg.cbPF2->itemText(5), QStringLiteral("Monitor (momentary)"));
    }

    void buttonsCloseTheTabOrder()
    {
        TfCanSel dlg;
        QCOMPARE(dlg.seTot->nextInFocusChain()->parentWidget(), dlg.seTot); // its line edit
        QWidget *w = dlg.btnOk->previousInFocusChain();
        while (w && !w->focusPolicy())
            w = w->previousInFocusChain();
        QCOMPARE(w, static_cast<QWidget *>(dlg.cbPF2));
        QCOMPARE(dlg.btnOk->nextInFocusChain(), static_cast<QWidget *>(dlg.btnCancel));
    }

    void nothingIsCutOff()
    {
        TfCanSel dlg;
        dlg.show();
        SaveScreenshot(&dlg, "fCanSel");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
    }
};

QTEST_MAIN(TstCanSel)
#include "tst_cansel.moc"
