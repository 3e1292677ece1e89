#include "settings/tfembeddedmessage.h"
#include "settingstest.h"

#include <QPushButton>

class TstEmbeddedMessage : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetDocument(); }

    void loadsAndStoresOnOk()
    {
        App().Doc.Settings.Other.EMB = QStringLiteral("Hello 2");
        TfEmbeddedMessage dlg;
        dlg.show();
        QCOMPARE(dlg.objectName(), QStringLiteral("fEmbeddedMessage"));
        QVERIFY(dlg.edEMA->text().isEmpty());
        QCOMPARE(dlg.edEMB->text(), QStringLiteral("Hello 2"));
        TypeInto(dlg.edEMA, "Good Day 7");
        TypeInto(dlg.edEMB, "");
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        QCOMPARE(App().Doc.Settings.Other.EMA, QStringLiteral("Good Day 7"));
        QCOMPARE(App().Doc.Settings.Other.EMB, QString());
        QVERIFY(App().Doc.All.Dirty);
    }

    void cancelAndCloseBoxDiscard()
    {
        App().Doc.Settings.Other.EMA = QStringLiteral("KEEP");
        for (bool closeBox : {false, true}) {
            TfEmbeddedMessage dlg;
            dlg.show();
            TypeInto(dlg.edEMA, "Other");
            TypeInto(dlg.edEMB, "Text");
            closeBox ? void(dlg.close()) : QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
            QCOMPARE(App().Doc.Settings.Other.EMA, QStringLiteral("KEEP"));
            QCOMPARE(App().Doc.Settings.Other.EMB, QString());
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
        QTest::newRow("32 kept, 33rd refused") << QString(33, 'x') << QString(32, 'x');
    }
    void keyFilterAndLength()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TfEmbeddedMessage dlg;
        dlg.show();
        for (QLineEdit *edit : {dlg.edEMA, dlg.edEMB}) {
            TypeChars(edit, typed);
            QCOMPARE(edit->text(), shown);
        }
    }

    void nothingIsCutOff()
    {
        TfEmbeddedMessage dlg;
        dlg.show();
        TypeInto(dlg.edEMA, QString(32, 'W'));
        SaveScreenshot(&dlg, "fEmbeddedMessage");
        QCOMPARE(ClippedTexts(&dlg), QStringList());
        QVERIFY(dlg.edEMA->width() >=
                dlg.edEMA->fontMetrics().horizontalAdvance(dlg.edEMA->text()));
    }
};

QTEST_MAIN(TstEmbeddedMessage)
#include "tst_embeddedmessage.moc"
