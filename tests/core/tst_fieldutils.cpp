/*
 * Checks the field helpers: frequency snapping, parsing and formatting, tone normalisation,
 * binary-text conversion, byte-to-text conversion and splitting of delimited text. Each
 * data-driven test pairs a _data table with a slot that fetches the columns and compares one
 * call's result.
 */
#include "delimitedtext.h"
#include "fieldutils.h"
#include "frequency.h"

#include <QtTest>

class TstFieldUtils : public QObject
{
    Q_OBJECT
private slots:
    // No result is ever higher than its input. 460.00499 falls to 460.0 rather than rising to
    // 460.005, and 460.0131 lands on 460.0125 instead of 460.010.
    void snap_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("on 5k") << 460.0 << 460.0;
        QTest::newRow("on 6.25k") << 460.0125 << 460.0125;
        QTest::newRow("5k down") << 460.003 << 460.0;
        QTest::newRow("6.25k down") << 460.0131 << 460.0125;
        QTest::newRow("never up") << 460.00499 << 460.0;
        QTest::newRow("vhf 6.25k") << 136.00625 << 136.00625;
        QTest::newRow("vhf 6.25k odd") << 155.00625 << 155.00625;
        // 136.0062 is just below 136.00625 and drops to 136.0.
        QTest::newRow("vhf 620") << 136.0062 << 136.0;
    }
    void snap()
    {
        QFETCH(double, in);
        QFETCH(double, out);
        // Comparing formatted text avoids testing doubles for exact equality. The next line checks
        // the integer SnapFreq on the same rows in MhzToFreq units.
        QCOMPARE(FormatFrequency(MhzToFreq(SnapFrequency(in))), FormatFrequency(MhzToFreq(out)));
        QCOMPARE(SnapFreq(MhzToFreq(in)), MhzToFreq(out));
    }

    void normaliseTone_data()
    {
        // Numbers are clamped to 30.0..290.0 with one decimal, and text that is not a number gives
        // 290.0. "D" codes in the accepted form stay as typed, while other D-like text becomes
        // D777N.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("low clamp") << "25"
                                   << "30.0";
        QTest::newRow("high clamp") << "300"
                                    << "290.0";
        QTest::newRow("integer") << "67"
                                 << "67.0";
        QTest::newRow("rounds") << "88.46"
                                << "88.5";
        // "023" is read as the number 23 and clamped up to the lower limit.
        QTest::newRow("leading zero reads as number") << "023"
                                                      << "30.0";
        QTest::newRow("not a number") << "1x"
                                      << "290.0";
        QTest::newRow("dcs") << "D023N"
                             << "D023N";
        QTest::newRow("dcs inverted") << "D754I"
                                      << "D754I";
        QTest::newRow("non-octal") << "D028N"
                                   << "D777N";
        QTest::newRow("lower-case d") << "d023N"
                                      << "D777N";
        // NormaliseTone keeps this text, although the JSON import refuses the same tone.
        QTest::newRow("lower polarity kept") << "D023n"
                                             << "D023n";
        QTest::newRow("short") << "D23N"
                               << "D777N";
        QTest::newRow("three letters") << "abc"
                                       << "D777N";
        QTest::newRow("bad polarity") << "D023X"
                                      << "D777N";
    }
    void normaliseTone()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QCOMPARE(NormaliseTone(typed), result);
    }

    void binaryText()
    {
        QCOMPARE(DecToBinText(0), QStringLiteral("0"));
        QCOMPARE(DecToBinText(1), QStringLiteral("1"));
        QCOMPARE(DecToBinText(5), QStringLiteral("101"));
        // 200 = 128 + 64 + 8, which gives 11001000. BinTextToDec turns that text back into "200".
        QCOMPARE(DecToBinText(200), QStringLiteral("11001000"));
        QCOMPARE(BinTextToDec(QStringLiteral("11001000")), QStringLiteral("200"));
        QCOMPARE(BinTextToDec(QStringLiteral("0")), QStringLiteral("0"));
        // ReverseText only reverses the order of the characters.
        QCOMPARE(ReverseText(QStringLiteral("00010011")), QStringLiteral("11001000"));
        QCOMPARE(IfThenText(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
        QCOMPARE(IfThenText(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
    }

    void bytesToTextKeepsZeros()
    {
        // Each byte becomes a character with the same code. A zero byte does not end the text, and
        // 0xFF stays 0xFF instead of being read as encoded text.
        const QString t = BytesToText(QByteArray("\x02\x00\xFF", 3), 3);
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.at(0).unicode(), ushort(2));
        QCOMPARE(t.at(1).unicode(), ushort(0));
        QCOMPARE(t.at(2).unicode(), ushort(0xFF));
    }

    void frequencyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("loose"); // -1: refused
        QTest::addColumn<int>("exact");
        // Frequencies count units of 0.00001 MHz: "460.05000" gives 46005000, and shorter or whole
        // forms give the same number.
        QTest::newRow("canonical") << "460.05000" << 46005000 << 46005000;
        QTest::newRow("short") << "460.05" << 46005000 << 46005000;
        QTest::newRow("whole") << "460" << 46000000 << 46000000;
        // The loose parse rounds a sixth decimal: 460.000625 is 46000062.5 units, which becomes
        // 46000063. The exact parse refuses more than five decimals.
        QTest::newRow("six decimals round") << "460.000625" << 46000063 << -1;
        QTest::newRow("leading zero") << "099.00000" << 9900000 << 9900000;
        // 999.99999 is the largest accepted value, 99999999 units, so 1000 is refused by both
        // parses.
        QTest::newRow("1000 MHz") << "1000" << -1 << -1;
        QTest::newRow("largest") << "999.99999" << 99999999 << 99999999;
        QTest::newRow("lone point") << "." << -1 << -1;
        QTest::newRow("two points") << "460.0.5" << -1 << -1;
        QTest::newRow("letters") << "abc" << -1 << -1;
        QTest::newRow("negative") << "-1" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
    }
    void frequencyText()
    {
        QFETCH(QString, text);
        QFETCH(int, loose);
        QFETCH(int, exact);
        const auto l = ParseFrequency(text);
        const auto e = ParseExactFrequency(text);
        QCOMPARE(l ? int(*l) : -1, loose);
        QCOMPARE(e ? int(*e) : -1, exact);
        // 99900000 is divisible by 100, so the expression stays 99900000 and formats as
        // "999.00000". 6700000 shows that formatting adds no leading zero, although parsing
        // accepts "099".
        QCOMPARE(FormatFrequency(99900000 / 100 * 100), QStringLiteral("999.00000"));
        QCOMPARE(FormatFrequency(6700000), QStringLiteral("67.00000"));
    }

    // What a spreadsheet puts on the clipboard or in a CSV file, cut into lines of cells.
    void splitDelimited_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QVector<QStringList>>("lines");
        QTest::addColumn<bool>("unclosed");
        using L = QVector<QStringList>;
        // A final line break adds no empty line.
        QTest::newRow("tabs, last line break") << "a\tb\n1\t2\n"
                                               << "\t" << L{{"a", "b"}, {"1", "2"}} << false;
        // CRLF ends a line like LF, and adjacent separators give empty cells.
        QTest::newRow("CRLF, empty cells") << "a,,\r\n,b"
                                           << "," << L{{"a", "", ""}, {"", "b"}} << false;
        QTest::newRow("quoted separator, break, quote")
            << "\"x,y\",\"two\nlines\",\"say \"\"hi\"\"\""
            << "," << L{{"x,y", "two\nlines", "say \"hi\""}} << false;
        // A quote opens quoting only at the start of a cell. Elsewhere it is plain text.
        QTest::newRow("quote inside a cell is plain") << "5\" tall,b"
                                                      << "," << L{{"5\" tall", "b"}} << false;
        QTest::newRow("blank line is one empty cell") << "a\n\nb"
                                                      << "," << L{{"a"}, {""}, {"b"}} << false;
        // With no closing quote, the rest of the text becomes the cell and UnclosedQuote is set.
        QTest::newRow("unclosed quote taken whole") << "a,\"b,c"
                                                    << "," << L{{"a", "b,c"}} << true;
        QTest::newRow("nothing") << ""
                                 << "," << L{} << false;
    }
    void splitDelimited()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QVector<QStringList>, lines);
        QFETCH(bool, unclosed);
        // Only the first character of the separator column is used.
        const TDelimitedText split = SplitDelimited(text, separator.at(0));
        QCOMPARE(split.Lines, lines);
        QCOMPARE(split.UnclosedQuote, unclosed);
    }
};

QTEST_APPLESS_MAIN(TstFieldUtils)
#include "tst_fieldutils.moc"
