/*
 * Checks the 16-byte settings records that TWriteRead encodes from and decodes into a document's
 * Settings and All parts, picked by record number n. Encoded gives spaced hex text or a fixed
 * failure text. Decode reads hex text into a document as if from a data file, unless the radio is
 * named as the source. The tests cover the bytes of a new document and decode-then-encode
 * identity. They also cover worked field examples, clamping and defaults in the decoder,
 * validation ranges, the channel maps, and the test channels.
 */
#include "recordtext.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "twriteread.h"

#include <QtTest>

namespace
{

TDocument Uhf()
{
    // The document for model list item 0 with its "450 - 490MHz" band, the starting point of every
    // test.
    return NewDocument(*MacList().Item(0), QStringLiteral("450 - 490MHz"));
}

QString Encoded(int n, const TDocument &doc)
{
    // An empty result becomes the text "conversion failed", so a failure can be compared like any
    // other encoding.
    const auto r = TWriteRead().EncodeSettings(n, doc.Settings, doc.All);
    return r ? Hex(*r) : QStringLiteral("conversion failed");
}

void Decode(int n, const char *hex, TDocument &doc,
            TWriteRead::Source source = TWriteRead::Source::DataFile)
{
    // A call changes only what record n holds. A field spread over two records can therefore be
    // filled by two calls on the same document, as examples does for EMA.
    TWriteRead().DecodeSettings(n, Rec(hex), doc.Settings, doc.All, source);
}

} // namespace

class TstSettingsCodec : public QObject
{
    Q_OBJECT
private slots:
    void defaults_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("bytes");
        // The bytes a fresh UHF document writes for each record. Records 14 and 27 are all 0xFF in
        // a new document.
        QTest::newRow("1 dtmf and side keys")
            << 1 << "00 00 0A 00 00 01 00 0A 01 00 00 FF FF 04 04 FF";
        QTest::newRow("2 id, scrambler, voice")
            << 2 << "30 30 30 20 20 20 20 20 20 20 FF FF 00 00 FF 01";
        QTest::newRow("3 optional features")
            << 3 << "04 00 00 00 05 01 01 00 00 00 05 01 00 00 00 FF";
        QTest::newRow("6 scan") << 6 << "00 FF 1F 33 01 03 00 03 00 FF 00 00 01 00 00 00";
        QTest::newRow("7 fleetsync, no channel")
            << 7 << "01 01 00 90 01 00 0A 00 01 FF FF FF 00 00 00 00";
        QTest::newRow("11 model") << 11 << "FF FF FF FF FF FF FF FF 50 34 36 38 30 21 F8 FF";
        QTest::newRow("12 empty group list")
            << 12 << "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";
        QTest::newRow("15 stun") << 15 << "FF FF FF FF FF FF FF FF FF FF 00 FF FF FF FF FF";
        QTest::newRow("24 test channels 1-2")
            << 24 << "00 50 00 46 00 00 01 46 00 50 00 44 00 00 01 44";
        QTest::newRow("27 test channels 7-8")
            << 27 << "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";
        QTest::newRow("14 reserved") << 14 << "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";
    }
    void defaults()
    {
        QFETCH(int, n);
        QFETCH(QString, bytes);
        QCOMPARE(Encoded(n, Uhf()), bytes);
    }

    // Every byte a layout gives a field comes back from the field: decoding and encoding
    // walk the same bytes.
    void reencodes_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("bytes");
        // Every row must decode into a fresh document and then encode to the very same bytes.
        QTest::newRow("1") << 1 << "03 02 0F 01 05 00 41 07 02 01 01 FF FF 00 0A FF";
        QTest::newRow("2") << 2 << "41 42 43 20 20 20 20 20 20 20 FF FF 01 00 FF 02";
        QTest::newRow("3") << 3 << "0A 05 01 01 03 00 01 01 00 01 03 02 01 01 00 FF";
        QTest::newRow("4") << 4 << "48 45 4C 4C 4F FF FF FF FF FF FF FF FF FF FF FF";
        QTest::newRow("6") << 6 << "01 05 03 04 02 10 00 20 00 FF 05 01 00 02 01 03";
        QTest::newRow("7") << 7 << "02 03 00 10 00 01 05 00 01 FF FF FF 03 00 01 80";
        QTest::newRow("11") << 11 << "FF FF FF FF FF FF FF FF 50 34 36 38 30 20 F8 FF";
        QTest::newRow("12") << 12 << "01 01 00 00 00 00 FF FF FF FF FF FF FF FF FF FF";
        QTest::newRow("15") << 15 << "31 32 33 FF FF FF FF FF FF FF 01 FF FF FF FF FF";
        QTest::newRow("16") << 16 << "31 32 33 20 20 20 20 20 20 20 20 20 20 20 20 20";
        QTest::newRow("24") << 24 << "00 50 00 46 00 00 01 46 00 50 00 44 FF FF FF FF";
        QTest::newRow("32") << 32 << "41 42 FF FF FF FF FF FF FF FF FF FF FF FF FF FF";
    }
    void reencodes()
    {
        QFETCH(int, n);
        QFETCH(QString, bytes);
        TDocument doc = Uhf();
        Decode(n, bytes.toLatin1().constData(), doc);
        QCOMPARE(Encoded(n, doc), bytes);
    }

    void examples()
    {
        TDocument doc = Uhf();
        doc.Settings.CDTMF.GroupCode = 5;
        // Each byte takes three characters of the hex text, so mid(18, 2) is byte 6. GroupCode 5
        // stores 0x23 there, and decoding 0x23 gives 5 again.
        QCOMPARE(Encoded(1, doc).mid(18, 2), QStringLiteral("23"));
        Decode(1, "00 00 0A 00 00 01 23 0A 01 00 00 FF FF 04 04 FF", doc);
        QCOMPARE(doc.Settings.CDTMF.GroupCode, 5);

        // Thirty-two characters at one byte each: the first 16 go into record 32 and the rest into
        // record 33.
        doc.Settings.Other.EMA = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        QCOMPARE(Encoded(32, doc), Hex(Rec("41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50")));
        QCOMPARE(Encoded(33, doc), Hex(Rec("51 52 53 54 55 56 57 58 59 5A 30 31 32 33 34 35")));
        TDocument back = Uhf();
        Decode(32, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50", back);
        Decode(33, "51 52 53 54 55 56 57 58 59 5A 30 31 32 33 34 35", back);
        QCOMPARE(back.Settings.Other.EMA, doc.Settings.Other.EMA);

        doc.Settings.Fleet.ListFleet[0] = QStringLiteral("100");
        doc.Settings.Fleet.ListID[0] = QStringLiteral("1000");
        doc.Settings.Fleet.ListFleet[1] = QStringLiteral("0");
        doc.Settings.Fleet.ListID[1] = QStringLiteral("0");
        // left(17) covers the first six bytes, which must hold the two group entries set above.
        QCOMPARE(Encoded(12, doc).left(17), QStringLiteral("01 01 00 00 00 00"));
        Decode(12, "01 01 00 00 00 00 FF FF FF FF FF FF FF FF FF FF", back);
        QCOMPARE(back.Settings.Fleet.ListFleet[0], QStringLiteral("100"));
        QCOMPARE(back.Settings.Fleet.ListID[0], QStringLiteral("1000"));
        QCOMPARE(back.Settings.Fleet.ListFleet[1], QStringLiteral("0"));
        QCOMPARE(back.Settings.Fleet.ListID[1], QStringLiteral("0"));
        // Entry 2 was never set, so both of its halves read back empty.
        QVERIFY(back.Settings.Fleet.ListFleet[2].isEmpty() &&
                back.Settings.Fleet.ListID[2].isEmpty());

        doc.Settings.CDTMF.AutoDialCode[0] = QStringLiteral("123");
        // "123" is padded with 0x20 to 16 bytes, and decoding drops the padding again.
        QCOMPARE(Encoded(16, doc), QStringLiteral("31 32 33") + QStringLiteral(" 20").repeated(13));
        Decode(16, "31 32 33 20 20 20 20 20 20 20 20 20 20 20 20 20", back);
        QCOMPARE(back.Settings.CDTMF.AutoDialCode[0], QStringLiteral("123"));
    }

    void decodeRules()
    {
        TDocument doc = Uhf();
        doc.Settings.Scan.PriorChan = 7;
        // Decoding record 6 replaces the prior channel 7 set above with 0 and reads the look-back
        // values as 2000 and 3000.
        Decode(6, "00 FF 1F 33 01 03 00 03 00 FF 10 02 05 04 03 07", doc);
        QCOMPARE(doc.Settings.Scan.PriorChan, 0);
        QCOMPARE(doc.Settings.Scan.LookA, 2000);
        QCOMPARE(doc.Settings.Scan.LookB, 3000);
        // Additional functions are clamped by the decoder itself.
        QCOMPARE(doc.Settings.TackFun.CloseSelf, 0);
        QCOMPARE(doc.Settings.TackFun.VolShow, 0);
        QCOMPARE(doc.Settings.TackFun.Radioliset, 1);
        QCOMPARE(doc.Settings.TackFun.Poorlset, 0);
        QCOMPARE(doc.Settings.TackFun.OpenShow, 0);
        QCOMPARE(doc.Settings.TackFun.FrqStep, 0);

        // An unset digit delay reads 49; validation brings it back.
        Decode(1, "00 00 FF 00 00 01 00 0A 01 00 00 FF FF FF 0A FF", doc,
               TWriteRead::Source::Radio);
        QCOMPARE(doc.Settings.CDTMF.DigitDelay, 49);
        QCOMPARE(doc.Settings.Other.PF1, 0);
        QCOMPARE(doc.Settings.Other.PF2, 11);
        ValidateAllSettings(doc.Settings);
        QCOMPARE(doc.Settings.CDTMF.DigitDelay, 0);
        Decode(1, "00 00 07 00 00 01 00 0A 01 00 00 FF FF 04 04 FF", doc);
        QCOMPARE(doc.Settings.CDTMF.DigitDelay, 0); // (7 - 10) div 5 truncates toward zero
        // Byte 2 is 0x00, which gives (0 - 10) / 5 = -2, the lowest value the JSON import takes
        // for this field.
        Decode(1, "00 00 00 00 00 01 00 0A 01 00 00 FF FF 04 04 FF", doc);
        QCOMPARE(doc.Settings.CDTMF.DigitDelay, -2);

        Decode(12, "00 00 00 FB 10 27 FF 01 00 FF FF FF FF FF FF FF", doc);
        QCOMPARE(doc.Settings.Fleet.ListFleet[1], QStringLiteral("0")); // above 250
        QCOMPARE(doc.Settings.Fleet.ListID[1], QStringLiteral("0"));    // above 4000
        // Entry 2 keeps its ID while its fleet reads back empty.
        QCOMPARE(doc.Settings.Fleet.ListFleet[2], QString());           // halves are independent
        QCOMPARE(doc.Settings.Fleet.ListID[2], QStringLiteral("1000"));

        Decode(2, "20 41 42 20 FF FF FF FF FF 20 FF FF 01 00 FF 02", doc);
        // The leading and trailing 0x20 are dropped. The inner blank and the five 0xFF bytes stay
        // as characters.
        QCOMPARE(doc.Settings.CDTMF.IDCode, QString::fromLatin1("AB \xFF\xFF\xFF\xFF\xFF"));
    }

    // Record 11 changes the band only when it comes from a data file.
    void modelRecordOnlyFromFiles()
    {
        TDocument doc = Uhf();
        Decode(11, "FF FF FF FF FF FF FF FF 50 31 37 34 30 01 F8 FF", doc,
               TWriteRead::Source::Radio);
        // With the radio as the source, the band text stays as Uhf set it.
        QCOMPARE(doc.All.BandText, QStringLiteral("450 - 490MHz"));
        Decode(11, "FF FF FF FF FF FF FF FF 50 34 36 38 30 20 F8 FF", doc);
        // The same kind of record read from a file sets the band text and both band limits.
        QCOMPARE(doc.All.BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(doc.All.BandLow, 450.0);
        QCOMPARE(doc.All.BandHigh, 470.0);
    }

    void validate_data()
    {
        QTest::addColumn<int>("tot");
        QTest::addColumn<int>("lookA");
        QTest::addColumn<int>("msg");
        QTest::addColumn<int>("totAfter");
        QTest::addColumn<int>("lookAAfter");
        QTest::addColumn<int>("msgAfter");
        // The edge rows show that the ranges include their ends: Tot 1..40, LookA 500..5000 and
        // Msg 0..300. Values below them take 4, 2000 and 15.
        QTest::newRow("below") << 0 << 450 << 301 << 4 << 2000 << 15;
        QTest::newRow("edges kept") << 40 << 5000 << 300 << 40 << 5000 << 300;
        QTest::newRow("lower edges kept") << 1 << 500 << 0 << 1 << 500 << 0;
    }
    void validate()
    {
        QFETCH(int, tot);
        QFETCH(int, lookA);
        QFETCH(int, msg);
        // A default-constructed TSettings; only the fields set here are checked afterwards.
        TSettings s;
        s.OpFea.Tot = tot;
        s.Scan.LookA = lookA;
        s.Fleet.Msg = msg;
        s.TackFun.CloseSelf = 99; // no ranges: left alone
        s.Other.PF1 = 12;
        ValidateAllSettings(s);
        QTEST(s.OpFea.Tot, "totAfter");
        QTEST(s.Scan.LookA, "lookAAfter");
        QTEST(s.Fleet.Msg, "msgAfter");
        QCOMPARE(s.TackFun.CloseSelf, 99);
        // PF1 12 is replaced by 5, while the TackFun value 99 is kept.
        QCOMPARE(s.Other.PF1, 5);
    }

    void mapsAndTestChannels()
    {
        TDocument doc = Uhf();
        // Each map holds one '0' or '1' per channel, 16 characters in all. right(11) takes the
        // last four bytes of record 7, where both maps are encoded.
        doc.All.ChannelUsedMap = QStringLiteral("1100000010000000");
        doc.All.ScanAddMap = QStringLiteral("0100000000000001");
        QCOMPARE(Encoded(7, doc).right(11), QStringLiteral("03 01 02 80"));
        Decode(7, "01 01 00 90 01 00 0A 00 01 FF FF FF 05 00 00 80", doc);
        QCOMPARE(doc.All.ChannelUsedMap, QStringLiteral("1010000000000000"));
        QCOMPARE(doc.All.ScanAddMap, QStringLiteral("0000000000000001"));

        // A test channel without a transmit frequency keeps 0xFF there and reads back empty.
        doc.Settings.TestFre.TxFrequency[0].clear();
        // left(23) takes the first eight bytes. The four 0xFF bytes stand where test channel 1's
        // transmit frequency would be.
        QCOMPARE(Encoded(24, doc).left(23), QStringLiteral("00 50 00 46 FF FF FF FF"));
        Decode(24, "00 50 00 46 FF FF FF FF 00 50 00 44 00 00 01 44", doc);
        QCOMPARE(doc.Settings.TestFre.RxFrequency[0], QStringLiteral("460.05000"));
        QCOMPARE(doc.Settings.TestFre.TxFrequency[0], QString());
        // Records 24..27 hold two test channels each, so index 3 lies in record 25. Text that is
        // not a frequency makes EncodeSettings return nothing.
        doc.Settings.TestFre.RxFrequency[3] = QStringLiteral("abc");
        QCOMPARE(Encoded(25, doc), QStringLiteral("conversion failed"));
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TstSettingsCodec)
#include "tst_settingscodec.moc"
