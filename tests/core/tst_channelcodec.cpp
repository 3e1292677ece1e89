/*
 * Tests how TWriteRead turns a TChannel into its 16-byte TRecord and back, together with the field
 * table from ChannelFields that says where each channel value sits in the record. Frequencies take
 * four bytes of decimal digits, tones two bytes and list values a few bits of one byte. The
 * table-driven slots walk every field, so a field added to the table is checked without new code
 * here. The decoding slots feed hand-written hex records through Rec. They expect some records to
 * yield no channel, and others to be read with values out of range taken as 0.
 */
#include "channelfields.h"
#include "recordtext.h"
#include "twriteread.h"

#include <QtTest>

#include <array>

class TstChannelCodec : public QObject
{
    Q_OBJECT

    // A channel with every value at its default, both tones none.
    static TChannel Base() { return TChannel::WithDefaults(46000000); }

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
        // Decoding must give back exactly the channel that was encoded, so every field the default
        // TChannel leaves alone must survive the round trip too.
        QCOMPARE(codec.DecodeChannel(r), std::optional<TChannel>(c));
    }

    void frequencyBytes_data()
    {
        QTest::addColumn<int>("freq");
        QTest::addColumn<QString>("bytes");
        // A frequency is eight decimal digits, two per byte, lowest pair first: 145.0125 MHz is
        // 14501250, digits 14 50 12 50, stored as 50 12 50 14.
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
        // Each byte shows as two hex digits and a blank, so left(11) keeps exactly the four
        // frequency bytes.
        QCOMPARE(Hex(r).left(11), bytes);
        QCOMPARE(DecodeFrequency(r, 0), std::optional<TFreq>(TFreq(freq)));
    }

    // Each field of the channel field table, set alone to a value other than the default
    // channel's, must reach the record and come back from it, and the comparison must see it:
    // a field whose record part or comparison went missing fails here under its own name.
    // A list field is tried over every value a record keeps.
    void everyFieldAloneReachesTheRecord_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value"); // list fields: the value tried
        for (int i = 0; i < int(ChannelFields().size()); ++i) {
            const TChannelField &f = ChannelFields().at(std::size_t(i));
            if (f.kind == TChannelFieldKind::Number) continue; // the record's place
            // Frequencies and tones get one row each, and the value column is unused for them.
            if (!f.IsList()) {
                QTest::newRow(f.name) << i << 0;
                continue;
            }
            // Values equal to the default channel's are skipped, since setting them would change
            // nothing; Base().*f.member reads the field through its pointer to member.
            for (int v = 0; v < f.holdCount; ++v)
                if (v != Base().*f.member) QTest::addRow("%s=%d", f.name, v) << i << v;
        }
    }
    void everyFieldAloneReachesTheRecord()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        const TChannelField &f = ChannelFields().at(std::size_t(index));
        TChannel x = Base();
        switch (f.kind) {
        case TChannelFieldKind::Number:
            // QFAIL returns from the slot, so this case does not fall into the next one.
            QFAIL("the channel number has no value to set");
        case TChannelFieldKind::RxFrequency:
            // Each value differs from Base's: the receive frequency moves from 46000000 to
            // 46012500, and Base's tones are none.
            x.RxFrequency = 46012500;
            break;
        case TChannelFieldKind::TxFrequency:
            x.TxFrequency = 46512500;
            break;
        case TChannelFieldKind::RxTone:
            x.RxTone = *TTone::FromText(QStringLiteral("88.5"));
            break;
        case TChannelFieldKind::TxTone:
            x.TxTone = *TTone::FromText(QStringLiteral("D754I"));
            break;
        case TChannelFieldKind::List:
            x.*f.member = value;
            break;
        }
        // Three checks, each naming the stage that lost the field: operator!=, the encoded bytes,
        // then the decoded channel.
        QVERIFY2(x != Base(), "the comparison misses the field");
        const TWriteRead codec;
        const TRecord r = codec.EncodeChannel(x);
        QVERIFY2(r != codec.EncodeChannel(Base()), "the record misses the field");
        const std::optional<TChannel> back = codec.DecodeChannel(r);
        QVERIFY(back);
        QVERIFY2(*back != Base(), "the decoded record misses the field");
        QCOMPARE(*back, x);
    }

    // No two fields share a bit of the record, and each list's bits hold every value a
    // record keeps; the bits no field takes stay zero.
    void recordPartsAreDisjoint()
    {
        // One bit mask per record byte, built up field by field; a bit claimed twice means two
        // fields overlap.
        std::array<int, 16> taken{};
        for (const TChannelField &f : ChannelFields()) {
            if (f.kind == TChannelFieldKind::Number) {
                QVERIFY2(!f.record.IsSet(), f.name);
                continue;
            }
            QVERIFY2(f.record.IsSet(), f.name);
            const TChannelRecordPart &p = f.record;
            int bytes = 0;
            int mask = 0xFF;
            if (f.IsList()) {
                bytes = 1;
                // For example, width 2 at shift 3 covers 0b11 << 3, which is 0x18. Such a field
                // holds up to 4 values, so a holdCount of 3 passes the next check.
                mask = ((1 << p.width) - 1) << p.shift;
                QVERIFY2(p.width > 0 && p.shift + p.width <= 8, f.name);
                QVERIFY2((1 << p.width) >= f.holdCount, f.name);
            } else {
                // Tones take two whole bytes and frequencies four, all marked with the full mask
                // 0xFF.
                bytes = f.IsTone() ? 2 : 4;
            }
            QVERIFY2(p.byte >= 0 && p.byte + bytes <= 16, f.name);
            for (int b = p.byte; b < p.byte + bytes; ++b) {
                QVERIFY2((taken[std::size_t(b)] & mask) == 0, f.name);
                taken[std::size_t(b)] |= mask;
            }
        }
        // With every list at its highest kept value, no bit spills outside the fields.
        TChannel c = Base();
        // Setting each list to holdCount - 1 sets its highest kept value. An encoder that writes a
        // value into a wider or shifted place then leaves a bit outside the marked masks.
        for (const TChannelField &f : ChannelFields())
            if (f.IsList()) c.*f.member = f.holdCount - 1;
        const TRecord r = TWriteRead().EncodeChannel(c);
        // Bytes that are fully claimed are skipped; in the rest, every unclaimed bit must be zero.
        for (int b = 0; b < 16; ++b)
            if (taken[std::size_t(b)] != 0xFF)
                QCOMPARE(int(r[std::size_t(b)]) & ~taken[std::size_t(b)], 0);
    }

    void emptyTransmitFrequency()
    {
        const TWriteRead codec;
        TChannel c = TChannel::WithDefaults(46005000);
        c.TxFrequency.reset();
        const TRecord r = codec.EncodeChannel(c);
        // mid(12, 11) starts at the fifth byte (4 bytes times 3 characters) and takes four. A
        // missing transmit frequency is written as all-FF bytes and read back as no value.
        QCOMPARE(Hex(r).mid(12, 11), QStringLiteral("FF FF FF FF"));
        QVERIFY(!codec.DecodeChannel(r)->TxFrequency);
    }

    void decodeAcceptsAnything_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("isChannel");
        QTest::addColumn<QString>("check");
        // An all-FF record is an empty slot and decodes to no channel; a frequency byte holding a
        // digit above 9 (0A) is refused the same way.
        QTest::newRow("empty record")
            << "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF" << false << "";
        QTest::newRow("nibble above 9")
            << "00 50 0A 46 FF FF FF FF FF FF FF FF 00 00 00 00" << false << "";
        // The remaining rows all decode to a channel. Tone bytes F000 become no tone, and list
        // values out of range read as 0, except busy lockout 3, which is kept. Unreadable transmit
        // bytes leave only the transmit frequency empty.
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
        // Rec turns the spaced hex text into a record.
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
