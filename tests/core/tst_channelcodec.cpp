#include "recordtext.h"
#include "twriteread.h"

#include <QtTest>

class TstChannelCodec : public QObject
{
    Q_OBJECT
private slots:
    void referenceChannel()
    {
        TChannel c;
        c.RxFrequency = 46005000;
        c.TxFrequency = 46005000;
        c.RxTone = *TTone::FromText(QStringLiteral("88.5"));
        c.TxTone = *TTone::FromText(QStringLiteral("D023N"));
        c.TxPower = 1;
        c.Bandwidth = 1;
        c.ScanAdd = 1;
        const TWriteRead codec;
        const TRecord r = codec.EncodeChannel(c);
        QCOMPARE(Hex(r), QStringLiteral("00 50 00 46 00 50 00 46 75 03 13 28 00 38 00 00"));
        QCOMPARE(codec.DecodeChannel(r), std::optional<TChannel>(c));
    }

    void frequencyBytes_data()
    {
        QTest::addColumn<int>("freq");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("145.0125") << 14501250 << "50 12 50 14";
        QTest::newRow("136.00625") << 13600625 << "25 06 60 13";
        QTest::newRow("460.05") << 46005000 << "00 50 00 46";
    }
    void frequencyBytes()
    {
        QFETCH(int, freq);
        QFETCH(QString, bytes);
        TRecord r = EmptyRecord();
        EncodeFrequency(r, 0, TFreq(freq));
        QCOMPARE(Hex(r).left(11), bytes);
        QCOMPARE(DecodeFrequency(r, 0), std::optional<TFreq>(TFreq(freq)));
    }

    // Every field over its whole value set comes back from its bits.
    void everyFieldRoundTrips()
    {
        const TWriteRead codec;
        TChannel c = TChannel::WithDefaults(46000000);
        c.TxFrequency.reset();
        const struct {
            int TChannel::*member;
            int count;
        } fields[] = {{&TChannel::TxPower, 2},       {&TChannel::Bandwidth, 2},
                      {&TChannel::ScanAdd, 2},       {&TChannel::OptionalSignalling, 3},
                      {&TChannel::PttId, 10},        {&TChannel::BusyLockout, 4},
                      {&TChannel::SpUnmute, 5},      {&TChannel::AutoDialMemory, 8},
                      {&TChannel::BeatShift, 2},     {&TChannel::Compander, 2},
                      {&TChannel::ScramblerCode, 5}, {&TChannel::Emergency, 2}};
        for (const auto &f : fields) {
            for (int v = 0; v < f.count; ++v) {
                TChannel x = c;
                x.*f.member = v;
                QCOMPARE(codec.DecodeChannel(codec.EncodeChannel(x)), std::optional<TChannel>(x));
            }
        }
    }

    void emptyTransmitFrequency()
    {
        const TWriteRead codec;
        TChannel c = TChannel::WithDefaults(46005000);
        c.TxFrequency.reset();
        const TRecord r = codec.EncodeChannel(c);
        QCOMPARE(Hex(r).mid(12, 11), QStringLiteral("FF FF FF FF"));
        QVERIFY(!codec.DecodeChannel(r)->TxFrequency);
    }

    void decodeAcceptsAnything_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("isChannel");
        QTest::addColumn<QString>("check");
        QTest::newRow("empty record")
            << "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF" << false << "";
        QTest::newRow("nibble above 9")
            << "00 50 0A 46 FF FF FF FF FF FF FF FF 00 00 00 00" << false << "";
        QTest::newRow("tone F000 is none")
            << "00 50 00 46 FF FF FF FF 00 F0 00 F0 00 00 00 00" << true << "tone";
        QTest::newRow("PttId 10 -> 0")
            << "00 50 00 46 FF FF FF FF FF FF FF FF 00 00 0A 00" << true << "ptt";
        QTest::newRow("Scrambler 5 -> 0")
            << "00 50 00 46 FF FF FF FF FF FF FF FF 00 00 00 50" << true << "scrambler";
        QTest::newRow("busy lockout 3 kept")
            << "00 50 00 46 FF FF FF FF FF FF FF FF 18 00 00 00" << true << "busy3";
        QTest::newRow("signalling 3 -> 0")
            << "00 50 00 46 FF FF FF FF FF FF FF FF 06 00 00 00" << true << "signalling";
        QTest::newRow("unmute 5 -> 0")
            << "00 50 00 46 FF FF FF FF FF FF FF FF A0 00 00 00" << true << "unmute";
        QTest::newRow("emergency 2 -> 0")
            << "00 50 00 46 FF FF FF FF FF FF FF FF 00 00 20 00" << true << "emergency";
        QTest::newRow("bad tx bytes")
            << "00 50 00 46 00 5A 00 46 FF FF FF FF 00 00 00 00" << true << "notx";
    }
    void decodeAcceptsAnything()
    {
        QFETCH(QString, record);
        QFETCH(bool, isChannel);
        QFETCH(QString, check);
        const auto c = TWriteRead().DecodeChannel(Rec(record.toLatin1().constData()));
        QCOMPARE(c.has_value(), isChannel);
        if (!c) return;
        if (check == QLatin1String("tone"))
            QVERIFY(c->RxTone.isNone() && c->TxTone.isNone());
        else if (check == QLatin1String("ptt"))
            QCOMPARE(c->PttId, 0);
        else if (check == QLatin1String("scrambler"))
            QCOMPARE(c->ScramblerCode, 0);
        else if (check == QLatin1String("busy3"))
            QCOMPARE(c->BusyLockout, 3);
        else if (check == QLatin1String("signalling"))
            QCOMPARE(c->OptionalSignalling, 0);
        else if (check == QLatin1String("unmute"))
            QCOMPARE(c->SpUnmute, 0);
        else if (check == QLatin1String("emergency"))
            QCOMPARE(c->Emergency, 0);
        else if (check == QLatin1String("notx"))
            QVERIFY(!c->TxFrequency);
    }
};

QTEST_APPLESS_MAIN(TstChannelCodec)
#include "tst_channelcodec.moc"
