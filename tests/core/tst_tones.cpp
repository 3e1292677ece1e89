/*
 * Checks the tone helpers: the drop-down list of tone texts, the numbered catalogue, and TTone's
 * conversion of each text to a 16-bit word and back, including words outside the listed ranges and
 * texts that must be refused.
 */
#include "tones.h"

#include <QtTest>

class TstTones : public QObject
{
    Q_OBJECT
private slots:
    void dropDownList()
    {
        // The none word, 39 CTCSS tones and 83 DCS codes in each polarity. (The list is
        // often quoted as 205 items; its parts add up to 206.)
        const QStringList list = ToneList();
        QCOMPARE(list.size(), 1 + 39 + 83 + 83);
        QCOMPARE(list.first(), QStringLiteral("无"));
        QCOMPARE(list.at(1), QStringLiteral("67.0"));
        QCOMPARE(list.at(39), QStringLiteral("250.3"));
        QCOMPARE(list.at(40), QStringLiteral("D023N"));
        QCOMPARE(list.at(122), QStringLiteral("D754N"));
        QCOMPARE(list.at(123), QStringLiteral("D023I"));
        QCOMPARE(list.last(), QStringLiteral("D754I"));
        // The list leaves these out, though the catalogue holds 254.1.
        for (const char *missing : {"206.5", "229.1", "254.1", "D525N", "D645I"})
            QVERIFY2(!list.contains(QLatin1String(missing)), missing);
        // Indices 40 to 122 are the 83 normal codes, and each has its inverted twin exactly 83
        // places later, with the same digits.
        for (int i = 40; i < 123; ++i) {
            QVERIFY(list.at(i).endsWith(QLatin1Char('N')));
            QCOMPARE(list.at(i + 83), list.at(i).chopped(1) + QLatin1Char('I'));
        }
        // The none word is skipped because FromText refuses it, as nonCanonicalTextsAreRefused
        // shows.
        for (const QString &item : list.mid(1))
            QCOMPARE(TTone::FromText(item)->Text(), item);
    }

    void catalogue()
    {
        const QStringList items = ToneCatalogue();
        // 42 CTCSS entries (0 to 41), three empty slots, 85 numbered DCS entries (45 to 129) and
        // three more empty slots make 133.
        QCOMPARE(items.size(), 133);
        QCOMPARE(items.at(0), QStringLiteral("01-67.0-XZ"));
        QCOMPARE(items.at(9), QStringLiteral("0A-91.5-ZZ"));
        QCOMPARE(items.at(41), QStringLiteral("2A-254.1-0Z"));
        QVERIFY(items.at(42).isEmpty() && items.at(44).isEmpty());
        QCOMPARE(items.at(45), QStringLiteral("1-D023"));
        QCOMPARE(items.at(129), QStringLiteral("85-D754"));
        QVERIFY(items.at(130).isEmpty() && items.at(132).isEmpty());
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("word");
        QTest::newRow("none") << "" << 0xFFFF;
        // CTCSS words are the tone in tenths: 0x0375 is 885.
        QTest::newRow("ctcss") << "88.5" << 0x0375;
        QTest::newRow("ctcss zero") << "0.0" << 0;
        QTest::newRow("ctcss top") << "300.0" << 3000;
        // A DCS word is 0x2800 plus the code read as octal (023 is 19, or 0x13), and inversion
        // adds 0x8000, giving 0xA813.
        QTest::newRow("dcs normal") << "D023N" << 0x2813;
        QTest::newRow("dcs inverted") << "D023I" << 0xA813;
        QTest::newRow("highest normal") << "D754N" << 0x29EC;
        QTest::newRow("highest inverted") << "D754I" << 0xA9EC;
        QTest::newRow("off-list dcs") << "D525N" << 0x2955;
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(int, word);
        const auto tone = TTone::FromText(text);
        QVERIFY(tone);
        QCOMPARE(int(tone->Word()), word);
        QCOMPARE(TTone::FromWord(quint16(word)).Text(), text);
    }

    void decodeEdges()
    {
        // Words beyond the highest inverted code, such as 0xF000 and 0xAA00, decode to none rather
        // than to a tone.
        QVERIFY(TTone::FromWord(0xF000).isNone());
        QVERIFY(TTone::FromWord(0xA9FF + 1).isNone());
        QCOMPARE(TTone::FromWord(3001).kind(), TTone::Kind::Dcs); // above CTCSS: a normal code
        QCOMPARE(TTone::FromWord(0x29FF).Text(), QStringLiteral("D777N"));
        QCOMPARE(TTone::FromWord(0x2A00).Text(), QStringLiteral("D000I"));
    }

    void nonCanonicalTextsAreRefused()
    {
        // Near misses of listed texts are refused, and so is the none word.
        for (const char *bad :
             {"67", "67.05", "300.1", "D023n", "D089N", "D23N", "无", " 67.0", "D023NN"})
            QVERIFY2(!TTone::FromText(QString::fromUtf8(bad)), bad);
    }
};

QTEST_APPLESS_MAIN(TstTones)
#include "tst_tones.moc"
