/*
 * Tests AddChannelReportRows, which appends the channel group to settings report rows. It adds one
 * opening row, then six rows for each programmed channel in table order. Captions and choice texts
 * come from a TChannelTexts, and the group name from a TLanguage. Rows runs it on an empty vector
 * with the built-in texts and a default language, and Row builds an expected row of the channel
 * type. The language-file cases load the texts through ChannelTexts from an ini file.
 */
#include "channelfields.h"
#include "channelreport.h"
#include "tinifile.h"
#include "tlanguage.h"

#include <QtTest>

// The channel group of the settings report, built from the channel list alone.
class TstChannelReport : public QObject
{
    Q_OBJECT

    const TChannelTexts m_texts = BuiltInChannelTexts();
    // A default-built language, used wherever a test does not supply its own group name.
    TLanguage m_lang;

    QVector<TReportRow> Rows(const TChannelList &channels)
    {
        QVector<TReportRow> rows;
        AddChannelReportRows(rows, m_texts, channels, m_lang);
        return rows;
    }

    // Every expected row carries the channel type id and the group name that the default language
    // produces.
    static TReportRow Row(const char *a, const char *av, const char *b, const char *bv)
    {
        return {ChannelReportTypeID,   QStringLiteral("信道信息"), QString::fromUtf8(a),
                QString::fromUtf8(av), QString::fromUtf8(b),       QString::fromUtf8(bv)};
    }

private slots:
    // Rows already present stay in front, and an empty table adds only the blank opening row.
    void emptyTableGivesOnlyTheOpeningRow()
    {
        QVector<TReportRow> rows{{1, QStringLiteral("可选功能"), "a", "b", {}, {}}};
        AddChannelReportRows(rows, m_texts, TChannelList(16), m_lang);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.last(), Row("", "", "", ""));
        QCOMPARE(rows.first().TypeID, 1); // what was there stays
    }

    void sixRowsPerProgrammedChannelInTableOrder()
    {
        TChannelList list(16);
        TChannel five = TChannel::WithDefaults(46012500);
        five.TxFrequency = 46512500;
        five.RxTone = TTone::Ctcss(885);
        five.TxTone = TTone::Dcs(0x13, true);
        five.TxPower = 0;
        five.Bandwidth = 0;
        five.ScanAdd = 0;
        five.OptionalSignalling = 2;
        five.PttId = 4;
        five.BusyLockout = 3;
        list.Set(5, five);
        list.Set(12, TChannel::WithDefaults(43000000));

        const QVector<TReportRow> rows = Rows(list);
        // One opening row plus six rows for each of the two programmed channels gives 13.
        QCOMPARE(rows.size(), 1 + 2 * 6);
        // Frequencies in hertz print as megahertz with five decimals, so 46012500 becomes
        // "460.12500". CTCSS 885 prints as "88.5". DCS 0x13 is 19, which is 23 in octal, so it
        // prints "D023", with "I" for the inverted flag. Slot 12 has no explicit transmit
        // frequency and shows the receive one.
        const QVector<TReportRow> expected = {
            Row("", "", "", ""),
            Row("信道编号5", "", "", ""),
            Row("接收频率", "460.12500", "发射频率", "465.12500"),
            Row("QT/DQT解码", "88.5", "QT/DQT编码", "D023I"),
            Row("发射功率", "低", "宽/窄", "窄带"),
            Row("扫描添加", "无", "可选信令", "MSK"),
            Row("PTT ID", "分组表3", "", ""),
            Row("信道编号12", "", "", ""),
            Row("接收频率", "430.00000", "发射频率", "430.00000"),
            Row("QT/DQT解码", "无", "QT/DQT编码", "无"),
            Row("发射功率", "高", "宽/窄", "宽带"),
            Row("扫描添加", "有", "可选信令", "无"),
            Row("PTT ID", "关", "", ""),
        };
        // Rows are compared one at a time, so a failure reports the row index and its four fields.
        for (int i = 0; i < expected.size(); ++i) {
            if (!(rows.at(i) == expected.at(i)))
                QFAIL(qPrintable(QStringLiteral("row %1: %2|%3|%4|%5")
                                     .arg(i)
                                     .arg(rows.at(i).AField, rows.at(i).AValue, rows.at(i).BField,
                                          rows.at(i).BValue)));
        }
    }

    void channelWithoutTransmitFrequencyHasEmptyBValueInRowTwo()
    {
        TChannelList list(16);
        TChannel c = TChannel::WithDefaults(46000000);
        c.TxFrequency.reset();
        list.Set(1, c);
        const QVector<TReportRow> rows = Rows(list);
        // Index 0 is the opening row and index 1 is the channel-number row, so the frequency row
        // is at index 2, with an empty transmit value.
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.at(2), Row("接收频率", "460.00000", "发射频率", ""));
    }

    void groupNameFollowsTheLanguageTexts()
    {
        TLanguage english;
        english.Channel = QStringLiteral("Channel ");
        english.Info = QStringLiteral("information");
        QVector<TReportRow> rows;
        // No slot is programmed, so only the opening row appears. Its name is the language's
        // Channel and Info texts joined.
        AddChannelReportRows(rows, m_texts, TChannelList(4), english);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().TypeName, QStringLiteral("Channel information"));
    }

    // The texts come from the table's section of a language file; what it lacks stays built in.
    void textsFromLanguageFile_data()
    {
        // Each row gives the ini content, or none, and the four texts expected after loading it.
        // Only keys in the fChInfo section replace built-in texts.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("caption5");
        QTest::addColumn<QString>("none");
        QTest::addColumn<QString>("power1");
        QTest::addColumn<QString>("signalling2");
        QTest::newRow("no file") << QByteArray() << "QT/DQT编码"
                                 << "无"
                                 << "高"
                                 << "MSK";
        QTest::newRow("translated")
            << QByteArray("[fChInfo]\r\nAColText.4=Encode\r\ncbQT.0=None\r\n"
                          "cbfsgl.1=High\r\ncbkxxl.2=Packet\r\n")
            << "Encode"
            << "None"
            << "High"
            << "Packet";
        // This row's keys are not among the ones checked, so every checked text keeps its built-in
        // value.
        QTest::newRow("partly") << QByteArray("[fChInfo]\r\ncbDQT.0=none\r\nAColText.5=Power\r\n")
                                << "QT/DQT编码"
                                << "无"
                                << "高"
                                << "MSK";
        QTest::newRow("other window's keys")
            << QByteArray("[fInfoEdit]\r\nAColText.4=Encode\r\ncbfsgl.1=High\r\n") << "QT/DQT编码"
            << "无"
            << "高"
            << "MSK";
    }

    void textsFromLanguageFile()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("English.Ini"));
        // The null content of the "no file" row leaves the path absent, so ChannelTexts gets a
        // file that does not exist.
        if (!file.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        const TChannelTexts texts = ChannelTexts(TIniFile(path));
        QTEST(texts.Caption(5), "caption5");
        QTEST(texts.noneText, "none");

        TChannelList list(2);
        TChannel c = TChannel::WithDefaults(46000000);
        c.OptionalSignalling = 2;
        list.Set(2, c);
        QVector<TReportRow> rows;
        AddChannelReportRows(rows, texts, list, m_lang);
        // One programmed channel gives seven rows. Row 3 holds the encode caption and the default
        // tone's none text, row 4 the default power's text, and row 5 the signalling choice 2.
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.at(3).BField, texts.Caption(5));
        QTEST(rows.at(3).BValue, "none");
        QTEST(rows.at(4).AValue, "power1");
        QTEST(rows.at(5).BValue, "signalling2");
    }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TstChannelReport)
#include "tst_channelreport.moc"
