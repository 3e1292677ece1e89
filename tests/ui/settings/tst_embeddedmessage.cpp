/*
 * Drives the embedded message window through its two text boxes, edEMA and edEMB. The tests check
 * that Ok copies both boxes into the document's Other settings and marks the document dirty, and
 * that Cancel and the close box leave those settings untouched. They also check which keys each
 * box takes, how many characters it holds, and that its widest text still fits. Each test starts
 * from a reset document, so values set before a window is built are the ones it loads.
 */
#include "settings/tfembeddedmessage.h"
#include "settingstest.h"

#include <QPushButton>

class TstEmbeddedMessage : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs init before every test function and every data row, so no stored value leaks from
    // one case into the next.
    void init() { ResetDocument(); }

    void loadsAndStoresOnOk()
    {
        Doc().Settings.Other.EMB = QStringLiteral("Hello 2");
        TfEmbeddedMessage dlg(Editor(), Settings());
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fEmbeddedMessage"));
        // EMA is empty after the reset while EMB was set just above, so this shows each box loads
        // its own field.
        QVERIFY(Child<QLineEdit>(dlg, "edEMA")->text().isEmpty());
        QCOMPARE(Child<QLineEdit>(dlg, "edEMB")->text(), QStringLiteral("Hello 2"));
        TypeInto(Child<QLineEdit>(dlg, "edEMA"), "Good Day 7");
        // Typing nothing clears the box, and Ok then stores an empty QString, not the old text.
        TypeInto(Child<QLineEdit>(dlg, "edEMB"), "");
        QTest::mouseClick(Child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(Doc().Settings.Other.EMA, QStringLiteral("Good Day 7"));
        QCOMPARE(Doc().Settings.Other.EMB, QString());
        QVERIFY(Doc().All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        Doc().Settings.Other.EMA = QStringLiteral("KEEP");
        // Both ways out are tried, each on a fresh window; EMB was never set, so it must still be
        // empty after either.
        for (bool closeBox : {false, true}) {
            TfEmbeddedMessage dlg(Editor(), Settings());
            dlg.show();
            TypeInto(Child<QLineEdit>(dlg, "edEMA"), "Other");
            TypeInto(Child<QLineEdit>(dlg, "edEMB"), "Text");
            closeBox ? void(dlg.close())
                     : QTest::mouseClick(Child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
            QCOMPARE(Doc().Settings.Other.EMA, QStringLiteral("KEEP"));
            QCOMPARE(Doc().Settings.Other.EMB, QString());
        }
    }

    void keyFilterAndLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters, space, digit, case kept") << "aBc Z9"
                                                          << "aBc Z9";
        QTest::newRow("punctuation dropped") << "a-b!c.d"
                                             << "abcd";
        QTest::newRow("non-ASCII dropped") << "ab中文cé"
                                           << "abc";
        // A run of 33 letters shows where the limit falls: the first 32 go in and the last one is
        // refused.
        QTest::newRow("32 kept, 33rd refused") << QString(33, 'x') << QString(32, 'x');
    }
    void keyFilterAndLength()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TfEmbeddedMessage dlg(Editor(), Settings());
        dlg.show();
        // Both boxes share the same filter and limit, so one data set checks each box in turn.
        for (QLineEdit *edit : {Child<QLineEdit>(dlg, "edEMA"), Child<QLineEdit>(dlg, "edEMB")}) {
            TypeChars(edit, typed);
            QCOMPARE(edit->text(), shown);
        }
    }

    void nothingIsCutOff()
    {
        TfEmbeddedMessage dlg(Editor(), Settings());
        dlg.show();
        // Thirty-two W's fill the box to its full length with a wide letter; the text's pixel
        // advance must still fit within the box's width.
        TypeInto(Child<QLineEdit>(dlg, "edEMA"), QString(32, 'W'));
        SaveScreenshot(&dlg, "fEmbeddedMessage");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
        QVERIFY(Child<QLineEdit>(dlg, "edEMA")->width() >=
                Child<QLineEdit>(dlg, "edEMA")
                    ->fontMetrics()
                    .horizontalAdvance(Child<QLineEdit>(dlg, "edEMA")->text()));
    }
};

QTEST_MAIN(TstEmbeddedMessage)
#include "tst_embeddedmessage.moc"
