// The channel CSV exchange: the common tools' layout read and written, our own layout read
// row by row, what is warned about and what refuses a file.
#include "channelcsv.h"
#include "tinifile.h"
#include "tlanguage.h"
#include "tmaclist.h"

#include <QtTest>

namespace
{

// Every import in this file starts from this empty document, so the model and band limits below
// are those of the 4680 model and its default band.
TDocument Blank()
{
    const TMacType &model = *MacList().FindByCode(QStringLiteral("4680")); // band 450 - 490MHz
    return NewDocument(model, model.DefaultBand);
}

TTone T(const char *text)
{
    // Dereferences without checking, so every tone text in these tests must be one FromText
    // accepts; the empty text is used for no tone.
    return *TTone::FromText(QLatin1String(text));
}

// rx, tx ("" none), decode, encode, power, bandwidth, scan; the rest as a new channel has it.
TChannel Ch(const char *rx, const char *tx, const char *rxTone, const char *txTone, int power,
            int bandwidth, int scan)
{
    // Starts from a default TChannel, so every field not set below keeps the value an import must
    // also give for columns a file lacks.
    TChannel c;
    c.RxFrequency = *ParseFrequency(QLatin1String(rx));
    // An empty transmit text leaves TxFrequency unset, as Duplex "off" does in a file.
    if (*tx) c.TxFrequency = *ParseFrequency(QLatin1String(tx));
    c.RxTone = T(rxTone);
    c.TxTone = T(txTone);
    c.TxPower = power;
    c.Bandwidth = bandwidth;
    c.ScanAdd = scan;
    return c;
}

QString Describe(const std::optional<TChannel> &c)
{
    // Builds a one-line text used only in failure messages.
    if (!c) return QStringLiteral("(empty)");
    // The first arg fills %1 to %4 at once, and each later arg takes the lowest placeholder left,
    // %5 up to %15. The last value folds two fields into one number: scrambler 3 with emergency 1
    // shows as 13.
    return QStringLiteral(
               "rx %1 tx %2 tones %3/%4 power %5 bw %6 scan %7 rest %8%9%10%11%12%13%14%15")
        .arg(FormatFrequency(c->RxFrequency),
             c->TxFrequency ? FormatFrequency(*c->TxFrequency) : QStringLiteral("-"),
             c->RxTone.Text(), c->TxTone.Text())
        .arg(c->TxPower)
        .arg(c->Bandwidth)
        .arg(c->ScanAdd)
        .arg(c->OptionalSignalling)
        .arg(c->PttId)
        .arg(c->BusyLockout)
        .arg(c->SpUnmute)
        .arg(c->AutoDialMemory)
        .arg(c->BeatShift)
        .arg(c->Compander)
        .arg(c->ScramblerCode + c->Emergency * 10);
}

bool HasNote(const QVector<TCsvNote> &notes, TCsvCode code, int row, const QString &column)
{
    // Code, row and column must all match; notes about the whole file carry an empty column,
    // matched with QString().
    for (const TCsvNote &n : notes)
        if (n.Code == code && n.Row == row && n.Column == column) return true;
    return false;
}

QString Notes(const TCsvImport &r)
{
    // The notes in English, one per line, used both as failure text and as the text some tests
    // search with contains.
    QStringList lines;
    for (const TCsvNote &n : r.Warnings)
        lines << CsvNoteInEnglish(n);
    if (r.Refusal) lines << QStringLiteral("REFUSED: ") + CsvNoteInEnglish(*r.Refusal);
    return lines.join(QLatin1Char('\n'));
}

// Channels with every pairing of decode and encode tone the common layout tells apart, both
// powers and bandwidths, scan on and off, every kind of transmit frequency and gaps.
TDocument EveryKind()
{
    // Channel 4 is left out to give a gap. Channel 15 transmits just under the 490 MHz top of the
    // band, and channel 16 transmits at 330 MHz, far below it.
    TDocument doc = Blank();
    const struct {
        int n;
        TChannel c;
    } channels[] = {
        {1, Ch("460.00000", "460.00000", "", "", 1, 1, 1)},
        {2, Ch("460.02500", "465.02500", "", "67.0", 0, 1, 0)},        // Tone, +5
        {3, Ch("465.05000", "460.05000", "88.5", "88.5", 1, 0, 1)},    // TSQL, -5
        {5, Ch("460.07500", "460.07500", "D023N", "D023N", 0, 0, 0)},  // DTCS NN
        {6, Ch("460.10000", "460.10000", "D754I", "D754N", 1, 1, 1)},  // DTCS NR
        {7, Ch("460.12500", "", "D131N", "D131I", 1, 1, 0)},           // DTCS RN, off
        {8, Ch("460.15000", "470.15625", "D245I", "D245I", 1, 1, 1)},  // DTCS RR, split
        {9, Ch("460.17500", "460.17500", "71.9", "250.3", 1, 1, 1)},   // Tone->Tone
        {10, Ch("460.20000", "460.20000", "D051I", "77.0", 0, 1, 1)},  // Tone->DTCS
        {11, Ch("460.22500", "460.22500", "94.8", "D311I", 1, 0, 1)},  // DTCS->Tone
        {12, Ch("460.25000", "460.25000", "97.4", "", 1, 1, 1)},       // ->Tone
        {13, Ch("460.27500", "460.27500", "D265N", "", 1, 1, 0)},      // ->DTCS
        {14, Ch("460.30000", "460.30000", "", "D411N", 1, 1, 1)},      // DTCS->
        {15, Ch("460.00625", "489.99375", "D712N", "D023I", 1, 1, 1)}, // DTCS->DTCS, split
        {16, Ch("489.99375", "330.00000", "", "", 0, 1, 1)},           // split far down
    };
    // Set places each channel at its own number; numbers not listed stay empty.
    for (const auto &c : channels)
        doc.Channels.Set(c.n, c.c);
    return doc;
}

// Every line of the common tools' lists this program has to take or leave out, by hand.
const QByteArray kCommonList =
    "# channel plan for the shop, hand-written\n"
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\n"
    "1,PLAIN,462.562500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,,0.5W,\n"
    "2,TONE,462.587500,,0.000000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,12.50,S,5.0W,\n"
    "3,TSQL,465.000000,-,5.000000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,FM,12.50,,5.0W,\n"
    "4,DTCS,460.125000,+,5.000000,DTCS,88.5,88.5,754,RN,023,Tone->Tone,FM,12.50,,5.0W,\n"
    "# channel 5 stays free\n"
    "6,TT,461.000000,split,466.000000,Cross,67.0,71.9,023,NN,023,Tone->Tone,FM,,,,\n"
    "7,TD,461.100000,,0,Cross,77.0,88.5,023,NR,051,Tone->DTCS,FM,,,,\n"
    "8,DT,461.200000,,0,Cross,88.5,94.8,131,RN,023,DTCS->Tone,FM,,,,\n"
    "9,RT,461.300000,,0,Cross,88.5,97.4,023,NN,023,->Tone,FM,,,,\n"
    "10,RD,461.400000,,0,Cross,88.5,88.5,023,NR,265,->DTCS,FM,,,,\n"
    "11,TXD,461.500000,,0,Cross,88.5,88.5,311,RN,023,DTCS->,FM,,,,\n"
    "12,TXT,461.600000,,0,Cross,203.5,88.5,023,NN,023,Tone->,FM,,,,\n"
    "13,DD,461.700000,off,0,Cross,88.5,88.5,411,RR,712,DTCS->DTCS,NFM,,S,0.5W,\n"
    "14,FAR,1294.500000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,\"23cm, calling\"\n"
    "15,EMPTY,,,,,,,,,,,,,,,\n"
    "16,REV,462.600000,,0,TSQL-R,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,\n"
    "16,REVD,462.625000,,0,DTCS-R,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,\n";

} // namespace

class TstChannelCsv : public QObject
{
    Q_OBJECT
private slots:
    // The export read back by nothing but the column meanings: a line per channel, cells
    // split at commas (nothing here needs quotes), every frequency with six decimals.
    void commonExportByItsColumnMeanings()
    {
        // Splitting the output with a plain split(',') only works because no value in EveryKind
        // needs quotes.
        const TDocument doc = EveryKind();
        const QStringList lines = QString::fromUtf8(ChannelsToCsv(doc, TCsvColumns::Common))
                                      .split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(),
                 QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,"
                                "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE"));
        // Each line ends in CRLF, so the text after the last one is an empty piece. The line count
        // is the header, plus the programmed channels, plus that piece.
        QCOMPARE(lines.last(), QString());
        QCOMPARE(lines.size(), 2 + doc.Channels.ProgrammedCount());
        const QStringList header = lines.first().split(QLatin1Char(','));
        const QRegularExpression sixDecimals(QStringLiteral("^[0-9]+\\.[0-9]{6}$"));
        for (const QString &line : lines.mid(1, lines.size() - 2)) {
            const QStringList cells = line.split(QLatin1Char(','));
            QCOMPARE(cells.size(), header.size());
            const auto at = [&](const char *column) {
                return cells.at(header.indexOf(QLatin1String(column)));
            };
            // Turns MHz text into whole units of 10 Hz, which is what RxFrequency holds:
            // "460.025000" gives 46002500.
            const auto units = [](const QString &mhz) {
                return qint64(std::llround(mhz.toDouble() * 100000));
            };
            QVERIFY2(sixDecimals.match(at("Frequency")).hasMatch(), qPrintable(line));
            QVERIFY2(sixDecimals.match(at("Offset")).hasMatch(), qPrintable(line));
            const int n = at("Location").toInt();
            QVERIFY2(doc.Channels.IsProgrammed(n), qPrintable(line));
            const TChannel &want = *doc.Channels.At(n);

            const qint64 rx = units(at("Frequency")), offset = units(at("Offset"));
            QCOMPARE(rx, qint64(want.RxFrequency));
            const QString duplex = at("Duplex");
            std::optional<qint64> tx = rx;
            // The transmit frequency is rebuilt from Duplex and Offset. + and - add or subtract
            // the offset, split takes Offset as the frequency itself, off means none, and empty
            // means the same as receive. For channel 16, split with 330.000000 gives 33000000.
            if (duplex == QLatin1String("+"))
                tx = rx + offset;
            else if (duplex == QLatin1String("-"))
                tx = rx - offset;
            else if (duplex == QLatin1String("split"))
                tx = offset;
            else if (duplex == QLatin1String("off"))
                tx.reset();
            else
                QVERIFY2(duplex.isEmpty(), qPrintable(line));
            QCOMPARE(tx.has_value(), want.TxFrequency.has_value());
            if (tx) QCOMPARE(*tx, qint64(*want.TxFrequency));

            // Tone: encode rToneFreq; TSQL: cToneFreq both ways; DTCS: DtcsCode both ways;
            // Cross: CrossMode "<encode>-><decode>", the decode from cToneFreq or RxDtcsCode.
            // DtcsPolarity: encode then decode, R reversed.
            const QString polarity = at("DtcsPolarity");
            QVERIFY2(QRegularExpression(QStringLiteral("^[NR]{2}$")).match(polarity).hasMatch(),
                     qPrintable(line));
            const auto dcs = [&](const QString &code, int letter) {
                return QStringLiteral("D") + code +
                       (polarity.at(letter) == QLatin1Char('R') ? QLatin1Char('I')
                                                                : QLatin1Char('N'));
            };
            QString encode, decode;
            const QString mode = at("Tone");
            if (mode == QLatin1String("Tone")) {
                encode = at("rToneFreq");
            } else if (mode == QLatin1String("TSQL")) {
                encode = decode = at("cToneFreq");
            } else if (mode == QLatin1String("DTCS")) {
                encode = dcs(at("DtcsCode"), 0);
                decode = dcs(at("DtcsCode"), 1);
            } else if (mode == QLatin1String("Cross")) {
                const QStringList parts = at("CrossMode").split(QStringLiteral("->"));
                QCOMPARE(parts.size(), 2);
                if (parts.at(0) == QLatin1String("Tone")) encode = at("rToneFreq");
                if (parts.at(0) == QLatin1String("DTCS")) encode = dcs(at("DtcsCode"), 0);
                if (parts.at(1) == QLatin1String("Tone")) decode = at("cToneFreq");
                if (parts.at(1) == QLatin1String("DTCS")) decode = dcs(at("RxDtcsCode"), 1);
            } else {
                QVERIFY2(mode.isEmpty(), qPrintable(line));
            }
            QCOMPARE(encode, want.TxTone.Text());
            QCOMPARE(decode, want.RxTone.Text());

            // Narrow (bandwidth 0) is written as NFM, and Skip holds S only for channels off the
            // scan list.
            QCOMPARE(at("Mode"),
                     want.Bandwidth == 0 ? QStringLiteral("NFM") : QStringLiteral("FM"));
            QCOMPARE(at("Skip"), want.ScanAdd == 0 ? QStringLiteral("S") : QString());
            QVERIFY2(at("Power").endsWith(QLatin1Char('W')), qPrintable(line));
            const double watts = at("Power").chopped(1).toDouble();
            // Low power must write a wattage below the midpoint of the two common levels, and high
            // power one at or above it.
            QCOMPARE(watts < (CommonLowWatts + CommonHighWatts) / 2, want.TxPower == 0);
        }
    }

    // And our own reader takes it back whole.
    void commonExportReadsBack()
    {
        const TDocument doc = EveryKind();
        // The import starts from Blank, so the result can only match if every channel, gaps
        // included, is rebuilt from the file alone.
        const TCsvImport r = ImportChannelsCsv(ChannelsToCsv(doc, TCsvColumns::Common), Blank());
        QVERIFY2(r.Document, qPrintable(Notes(r)));
        // Compares optional channels, so an empty slot must stay empty too.
        for (int n = 1; n <= 16; ++n)
            QVERIFY2(r.Document->Channels.At(n) == doc.Channels.At(n),
                     qPrintable(QStringLiteral("channel %1: %2, not %3")
                                    .arg(n)
                                    .arg(Describe(r.Document->Channels.At(n)),
                                         Describe(doc.Channels.At(n)))));
    }

    void commonListFieldByField()
    {
        // In the common list the Tone column picks which tone columns count. Tone encodes
        // rToneFreq only, TSQL uses cToneFreq both ways, and DTCS uses DtcsCode both ways with the
        // two polarity letters. So row 4, polarity RN on code 754, encodes D754I and decodes
        // D754N.
        const TCsvImport r = ImportChannelsCsv(kCommonList, Blank());
        QVERIFY2(r.Document, qPrintable(Notes(r)));
        const TChannelList &got = r.Document->Channels;
        // Location 5 is absent, and channels 14 to 16 stay empty because their rows are left out
        // with the warnings below. Channel 1 is low power and narrow from 0.5W and NFM; channel 13
        // has no transmit frequency because of Duplex off.
        const QVector<std::optional<TChannel>> want = {
            Ch("462.56250", "462.56250", "", "", 0, 0, 1),
            Ch("462.58750", "462.58750", "", "100.0", 1, 1, 0),
            Ch("465.00000", "460.00000", "123.0", "123.0", 1, 1, 1),
            Ch("460.12500", "465.12500", "D754N", "D754I", 1, 1, 1),
            std::nullopt,
            Ch("461.00000", "466.00000", "71.9", "67.0", 1, 1, 1),
            Ch("461.10000", "461.10000", "D051I", "77.0", 1, 1, 1),
            Ch("461.20000", "461.20000", "94.8", "D131I", 1, 1, 1),
            Ch("461.30000", "461.30000", "97.4", "", 1, 1, 1),
            Ch("461.40000", "461.40000", "D265I", "", 1, 1, 1),
            Ch("461.50000", "461.50000", "", "D311I", 1, 1, 1),
            Ch("461.60000", "461.60000", "", "203.5", 1, 1, 1),
            Ch("461.70000", "", "D712I", "D411I", 0, 0, 0),
            std::nullopt,
            std::nullopt,
            std::nullopt,
        };
        // Count is the model's 16 places, empty or not.
        QCOMPARE(got.Count(), 16);
        for (int n = 1; n <= 16; ++n)
            QVERIFY2(got.At(n) == want.at(n - 1),
                     qPrintable(QStringLiteral("channel %1: %2, not %3")
                                    .arg(n)
                                    .arg(Describe(got.At(n)), Describe(want.at(n - 1)))));
        // The header is row 2 under the comment; each left-out row named once, by its column.
        QVERIFY2(HasNote(r.Warnings, TCsvCode::NoPlaceColumns, 2, QString()), qPrintable(Notes(r)));
        QVERIFY(HasNote(r.Warnings, TCsvCode::BeyondModel, 16, QStringLiteral("Frequency")));
        QVERIFY(HasNote(r.Warnings, TCsvCode::NoFrequency, 17, QStringLiteral("Frequency")));
        QVERIFY(HasNote(r.Warnings, TCsvCode::LeftOutToneMode, 18, QStringLiteral("Tone")));
        QVERIFY(HasNote(r.Warnings, TCsvCode::LeftOutToneMode, 19, QStringLiteral("Tone")));
        // Exactly these five warnings: the header, the out-of-range FAR row, the EMPTY row with no
        // frequency, and the two reverse tone modes.
        QCOMPARE(r.Warnings.size(), 5);
        // The header note lists only the columns this program has no place for, in header order.
        QVERIFY2(
            Notes(r).contains(QStringLiteral("columns with no place here: Name, TStep, Comment")),
            qPrintable(Notes(r)));
        QVERIFY(Notes(r).contains(QStringLiteral("row 16, column Frequency: left out: 1294.50000 "
                                                 "MHz is outside every band of the NQ-U480")));
    }

    // Without a cToneFreq column TSQL takes rToneFreq both ways; Locations from 0 do not
    // name channels, so the rows fill them in order, as --by-order does for any file.
    void rToneOnlyAndFileOrder_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("byOrder");
        QTest::addColumn<bool>("orderNote");
        // With ByOrder off, Location 0 switches the whole file to row order and leaves a ByOrder
        // note at row 0. With ByOrder on, Locations 3 and 7 are ignored without a note. Either way
        // the rows land on channels 1 and 2.
        const QByteArray rows = "Location,Frequency,Tone,rToneFreq,Mode\n"
                                "0,460.500000,TSQL,67.0,NFM\n"
                                "7,460.525000,,,\n";
        QTest::newRow("from 0") << rows << false << true;
        QByteArray fits = rows;
        // Replaces only the Location 0, giving a file whose Locations would fit.
        fits.replace("\n0,", "\n3,");
        QTest::newRow("by order") << fits << true << false;
    }
    void rToneOnlyAndFileOrder()
    {
        QFETCH(QByteArray, csv);
        QFETCH(bool, byOrder);
        QFETCH(bool, orderNote);
        TCsvImportOptions options;
        options.ByOrder = byOrder;
        const TCsvImport r = ImportChannelsCsv(csv, Blank(), options);
        QVERIFY2(r.Document, qPrintable(Notes(r)));
        // There is no cToneFreq column, so TSQL uses rToneFreq 67.0 for both tones. Mode NFM gives
        // bandwidth 0, while the second row's empty Mode gives 1.
        QVERIFY(r.Document->Channels.At(1) ==
                Ch("460.50000", "460.50000", "67.0", "67.0", 1, 0, 1));
        QVERIFY(r.Document->Channels.At(2) == Ch("460.52500", "460.52500", "", "", 1, 1, 1));
        QCOMPARE(r.Document->Channels.ProgrammedCount(), 2);
        QCOMPARE(HasNote(r.Warnings, TCsvCode::ByOrder, 0, QString()), orderNote);
    }

    // Locations that fit put the rows there without a word; the same list in another order
    // gives the same channels.
    void locationsPlaceTheRows()
    {
        // The rows are out of order, 16 before 2; placement goes by Location, not by file order,
        // and needs no note.
        const QByteArray csv = "Location,Frequency\n16,460.500000\n2,460.525000\n";
        const TCsvImport r = ImportChannelsCsv(csv, Blank());
        QVERIFY2(r.Document && r.Warnings.isEmpty(), qPrintable(Notes(r)));
        QCOMPARE(r.Document->Channels.At(16)->RxFrequency, TFreq(46050000));
        QCOMPARE(r.Document->Channels.At(2)->RxFrequency, TFreq(46052500));
        QCOMPARE(r.Document->Channels.ProgrammedCount(), 2);
    }

    // Power: below the midpoint of the file's levels is low; a file of one level is low
    // only under 2 W.
    void powerLevels_data()
    {
        QTest::addColumn<QByteArray>("powers");
        QTest::addColumn<QString>("want");
        // Expected power per row, with 1 for high. With levels from 0.5 W to 5 W the midpoint is
        // 2.75 W, so 2W reads low and 4W high. In the mobile row, 25 falls below 27.5 and 30 is
        // above, and a value without W is read as watts too.
        QTest::newRow("two levels") << QByteArray("0.5W 5.0W 2W 4W") << "0101";
        QTest::newRow("mobile levels") << QByteArray("5W 50W 25W 30") << "0101";
        QTest::newRow("one low level") << QByteArray("0.5W 0.5W") << "00";
        QTest::newRow("one high level") << QByteArray("5.0W 5.0W") << "11";
        // 1.0W is the file's only level and is under 2 W, so it reads low; the empty cell reads
        // high.
        QTest::newRow("empty is high") << QByteArray("1.0W -") << "01";
    }
    void powerLevels()
    {
        QFETCH(QByteArray, powers);
        QFETCH(QString, want);
        QByteArray csv = "Location,Frequency,Power\n";
        const QList<QByteArray> list = powers.split(' ');
        // Each entry becomes its own row at Location i + 1, and "-" writes an empty Power cell.
        for (int i = 0; i < list.size(); ++i)
            csv +=
                QByteArray::number(i + 1) + ",460.500000," + (list[i] == "-" ? "" : list[i]) + "\n";
        const TCsvImport r = ImportChannelsCsv(csv, Blank());
        QVERIFY2(r.Document, qPrintable(Notes(r)));
        QString got;
        for (int n = 1; n <= list.size(); ++n)
            got += QString::number(r.Document->Channels.At(n)->TxPower);
        QCOMPARE(got, want);
    }

    // Each doubtful value is a warning naming its row and column: the row is left out, or
    // taken as the warning says. Row 2 is the good row every file has.
    void doubtfulValues_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("taken");
        const auto add = [](const char *name, const char *row, TCsvCode code, const char *column,
                            bool taken) {
            QTest::newRow(name) << QByteArray(row) << int(code) << QString::fromLatin1(column)
                                << taken;
        };
        // Each case is one data row after the good row. It sits at Location 2 but is file row 3,
        // which is the row the warning must name; taken says whether channel 2 ends up programmed.
        add("tone not in the table", "2,460.5,,,TSQL,159.8,159.8,,,FM,,,", TCsvCode::LeftOutTone,
            "cToneFreq", false);
        // 017 is made of octal digits but is not a code the DCS list holds; 089 fails on its 8 and
        // 9.
        add("DCS not in the list", "2,460.5,,,DTCS,,,017,NN,FM,,,", TCsvCode::LeftOutDcs,
            "DtcsCode", false);
        add("DCS not octal", "2,460.5,,,DTCS,,,089,NN,FM,,,", TCsvCode::LeftOutDcs, "DtcsCode",
            false);
        add("polarity", "2,460.5,,,DTCS,,,023,NX,FM,,,", TCsvCode::LeftOutPolarity, "DtcsPolarity",
            false);
        // An empty CrossMode is Tone->Tone, without a word.
        QTest::newRow("empty cross mode")
            << QByteArray("2,460.5,,,Cross,88.5,88.5,,,FM,,,") << -1 << QString() << true;
        add("unknown cross mode", "2,460.5,,,Cross,88.5,88.5,,,FM,,,Tone=>Tone",
            TCsvCode::LeftOutCrossMode, "CrossMode", false);
        // 88.46 is kept as 88.5 with a Rounded note, and 460.5062 is kept as 460.50000; both
        // results are checked at the end of the slot.
        add("tone rounded", "2,460.5,,,TSQL,88.46,88.46,,,FM,,,", TCsvCode::Rounded, "cToneFreq",
            true);
        add("raster", "2,460.5062,,,,,,,,FM,,,", TCsvCode::Rounded, "Frequency", true);
        // Offset +300 puts transmit at 760.5 MHz, which is left out as beyond the model. +35 gives
        // 495.5 MHz, above the 490 MHz band top, but it is kept with a note, as is a receive
        // frequency of 440.5.
        add("TX beyond the model", "2,460.5,+,300,,,,,,FM,,,", TCsvCode::TxBeyondModel, "Offset",
            false);
        add("TX outside the band", "2,460.5,+,35,,,,,,FM,,,", TCsvCode::OutsideBand, "Offset",
            true);
        add("RX outside the band", "2,440.5,,,,,,,,FM,,,", TCsvCode::OutsideBand, "Frequency",
            true);
        add("offset not a number", "2,460.5,+,five,,,,,,FM,,,", TCsvCode::LeftOutNotFrequency,
            "Offset", false);
        add("frequency not a number", "2,abc,,,,,,,,FM,,,", TCsvCode::LeftOutNotFrequency,
            "Frequency", false);
        // inf is not taken as a frequency at all, while 1e300 parses as a number and is left out
        // as beyond the model.
        add("frequency infinite", "2,inf,,,,,,,,FM,,,", TCsvCode::LeftOutNotFrequency, "Frequency",
            false);
        add("frequency huge", "2,1e300,,,,,,,,FM,,,", TCsvCode::BeyondModel, "Frequency", false);
        add("tone huge", "2,460.5,,,Tone,1e300,,,,FM,,,", TCsvCode::LeftOutTone, "rToneFreq",
            false);
        add("duplex", "2,460.5,x,,,,,,,FM,,,", TCsvCode::LeftOutDuplex, "Duplex", false);
        add("mode", "2,460.5,,,,,,,,AM,,,", TCsvCode::LeftOutMode, "Mode", false);
        // Text after a closing quote costs only this row in the common layout; in the own layout
        // it refuses the file (see refusals).
        add("text after a quote", "2,\"460.05\"000,,,,,,,,FM,,,", TCsvCode::LeftOutQuote,
            "Frequency", false);
        // A row with too few or too many cells is still taken, with a note that names no column.
        add("short row", "2,460.5,,", TCsvCode::ShortRow, "", true);
        add("long row", "2,460.5,,,,,,,,FM,,,extra,", TCsvCode::LongRow, "", true);
        // An unknown Skip letter, a P for priority scan and an unreadable Power are noted, but the
        // row is kept.
        add("skip", "2,460.5,,,,,,,,FM,X,,", TCsvCode::SkipUnread, "Skip", true);
        add("priority scan", "2,460.5,,,,,,,,FM,P,,", TCsvCode::PriorityScan, "Skip", true);
        add("power", "2,460.5,,,,,,,,FM,,lots,", TCsvCode::PowerUnread, "Power", true);
    }
    void doubtfulValues()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, code);
        QFETCH(QString, column);
        QFETCH(bool, taken);
        // Header row 1, the good row 2 at Location 1, then the case's own row 3.
        const QByteArray csv = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                               "DtcsCode,DtcsPolarity,Mode,Skip,Power,CrossMode\n"
                               "1,460.050000,,,,,,,,FM,,,\n" +
                               row + "\n";
        const TCsvImport r = ImportChannelsCsv(csv, Blank());
        QVERIFY2(r.Document, qPrintable(Notes(r)));
        QCOMPARE(r.Document->Channels.IsProgrammed(2), taken);
        if (code < 0) {
            QVERIFY2(r.Warnings.isEmpty(), qPrintable(Notes(r)));
            return;
        }
        QVERIFY2(HasNote(r.Warnings, TCsvCode(code), 3, column), qPrintable(Notes(r)));
        // Exactly one warning, so the good row raises none and each case raises only its own.
        QCOMPARE(r.Warnings.size(), 1);
        // The two rounding cases also check the value the row was rounded to.
        if (QByteArray(QTest::currentDataTag()) == "tone rounded")
            QCOMPARE(r.Document->Channels.At(2)->RxTone, T("88.5"));
        if (QByteArray(QTest::currentDataTag()) == "raster")
            QCOMPARE(r.Document->Channels.At(2)->RxFrequency, TFreq(46050000));
    }

    // Columns with no place here are named once, and only those the file puts something in.
    void unreadColumnsNamedWhenFilled()
    {
        // Name and URCALL are empty on every row and go unnamed. Comment holds text on one row
        // only, and the note still sits at the header, row 1.
        const TCsvImport r = ImportChannelsCsv(
            "Location,Name,Frequency,URCALL,Comment\n1,,460.5,,\n2,,460.6,,note\n", Blank());
        QVERIFY2(r.Document, qPrintable(Notes(r)));
        QCOMPARE(r.Warnings.size(), 1);
        QCOMPARE(CsvNoteInEnglish(r.Warnings.first()),
                 QStringLiteral("row 1: columns with no place here: Comment"));
    }

    void repeatedColumnReadsTheFirst()
    {
        // Only the first of the two Frequency columns is read (460.5, not 470.5), with a note at
        // the header row.
        const TCsvImport r =
            ImportChannelsCsv("Location,Frequency,Frequency\n1,460.5,470.5\n", Blank());
        QVERIFY2(r.Document, qPrintable(Notes(r)));
        QCOMPARE(r.Document->Channels.At(1)->RxFrequency, TFreq(46050000));
        QVERIFY(HasNote(r.Warnings, TCsvCode::ColumnRepeated, 1, QStringLiteral("Frequency")));
    }

    // UTF-16 with its byte order mark and CR line ends read like UTF-8 and LF.
    void encodingsAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("Location,Frequency,Mode\n1,460.5,NFM\n3,461.5,FM\n");
        // Every variant carries the same text; the byte order mark decides between UTF-8 and
        // UTF-16 and picks the byte order.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("CR only") << text.toUtf8().replace('\n', '\r');
        QTest::newRow("CRLF") << text.toUtf8().replace("\n", "\r\n");
        // WriteBom puts the mark in front; without it, UTF-16 is refused as not text (see
        // refusals).
        QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16LE") << QByteArray(le(text));
        QStringEncoder be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16BE") << QByteArray(be(text));
    }
    void encodingsAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        const TCsvImport r = ImportChannelsCsv(bytes, Blank());
        QVERIFY2(r.Document && r.Warnings.isEmpty(), qPrintable(Notes(r)));
        // Row 1's NFM gives bandwidth 0 and row 3's FM gives 1, whatever the encoding and line
        // ends.
        QVERIFY(r.Document->Channels.At(1) == Ch("460.50000", "460.50000", "", "", 1, 0, 1));
        QVERIFY(r.Document->Channels.At(3) == Ch("461.50000", "461.50000", "", "", 1, 1, 1));
        QCOMPARE(r.Document->Channels.ProgrammedCount(), 2);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("warnings");
        // The header of the program's own layout, with one column per channel field.
        const QByteArray own = "Channel,RxFrequency,TxFrequency,RxTone,TxTone,TxPower,Bandwidth,"
                               "ScanAdd,OptionalSignalling,PttId,BusyLockout,SpUnmute,"
                               "AutoDialMemory,BeatShift,Compander,ScramblerCode,Emergency\n";
        const auto add = [](const char *name, const QByteArray &csv, TCsvCode code, int row,
                            int warnings) {
            QTest::newRow(name) << csv << int(code) << row << warnings;
        };
        // An empty file, or one holding only comments and blank lines, has no header. A header
        // followed by nothing, or only by rows of commas and blanks, has no data rows. Both are
        // refused at row 0.
        add("empty", "", TCsvCode::NoHeader, 0, 0);
        add("empty rows of a spreadsheet", "Location,Frequency\n,\n , \n,,\n", TCsvCode::NoDataRows,
            0, 0);
        add("comments only", "# nothing\n\n", TCsvCode::NoHeader, 0, 0);
        add("common header only", "Location,Frequency\n", TCsvCode::NoDataRows, 0, 0);
        add("own header only", own, TCsvCode::NoDataRows, 0, 0);
        // Both rows are left out, each with its own warning: 146.52 is below what the model covers
        // and 1294.5 above it. The file is then refused, and the two warnings stay in r.Warnings.
        add("no row taken", "Location,Frequency\n1,146.52\n2,1294.5\n", TCsvCode::NoRowTaken, 0, 2);
        // Six bytes of UTF-16 text without its byte order mark; the zero bytes make it not text.
        add("UTF-16 without its mark", QByteArray("L\0o\0c\0", 6), TCsvCode::NotText, 0, 0);
        add("open quote", "Location,Frequency\n1,\"460.5\n", TCsvCode::UnclosedQuote, 2, 0);
        // One byte over MaxChannelCsvSize is refused, whatever it holds.
        add("too large", QByteArray(MaxChannelCsvSize + 1, 'a'), TCsvCode::TooLarge, 0, 0);
        // An own-layout header with a column that is not a field is refused at the header row.
        add("own: not a field", "Channel,Freq\n", TCsvCode::NotAField, 1, 0);
        // In the own layout a bad value refuses the whole file at its row instead of leaving the
        // row out; here row 3 has ScanAdd 9.
        add("own: value at row 3",
            own + "1,460.05000,,,,1,1,1,0,0,0,0,0,0,0,0,0\n2,460.1,,,,1,1,9,0,0,0,0,0,0,0,0,0\n",
            TCsvCode::NotListItem, 3, 0);
        add("own: text after a quote", own + "1,\"460.05\"000,,,,1,1,1,0,0,0,0,0,0,0,0,0\n",
            TCsvCode::QuoteText, 2, 0);
    }
    void refusals()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, code);
        QFETCH(int, row);
        QFETCH(int, warnings);
        const TCsvImport r = ImportChannelsCsv(csv, Blank());
        // A refused import returns no document, plus one refusal with its code and row and any
        // warnings gathered before it.
        QVERIFY(!r.Document);
        QVERIFY(r.Refusal);
        QCOMPARE(int(r.Refusal->Code), code);
        QCOMPARE(r.Refusal->Row, row);
        QCOMPARE(r.Warnings.size(), warnings);
    }

    // A file in our own layout is refused at its bad row, however long the rest.
    void ownLayoutStopsAtTheFirstBadRow()
    {
        // Blank has no channels, so its export is the own layout's header alone and the bad row
        // becomes row 2. The filler rows each open a quote that never closes and stay under
        // MaxChannelCsvSize, so the size check does not fire first. A NotFrequency refusal at row
        // 2 shows that reading stopped there.
        QByteArray csv = ChannelsToCsv(Blank());
        csv += "1,abc,,,,1,1,1,0,0,0,0,0,0,0,0,0\n";
        while (csv.size() < MaxChannelCsvSize - 64)
            csv += "2,\"\n";
        const TCsvImport r = ImportChannelsCsv(csv, Blank());
        QVERIFY(r.Refusal);
        QCOMPARE(int(r.Refusal->Code), int(TCsvCode::NotFrequency));
        QCOMPARE(r.Refusal->Row, 2);
    }

    // The notes in the window's language: the built-in texts, and a cell that holds a
    // placeholder stays as it is.
    void notesAreWordedByKey()
    {
        // The note's value is "%2" to show that it is put in as it stands and not taken for a
        // placeholder itself.
        const TCsvNote note{
            TCsvCode::LeftOutMode, 4, QStringLiteral("Mode"), {QStringLiteral("%2")}};
        QCOMPARE(CsvNoteInEnglish(note),
                 QStringLiteral("row 4, column Mode: left out: the mode \"%2\" has no place here "
                                "(FM or NFM)"));
        // The built-in wording is what a language that has not been set gives.
        QCOMPARE(
            WordCsvNote(note, CsvNoteBuiltIn),
            QStringLiteral("第 4 行，Mode 列：未导入：本机没有调制方式“%2”（只有 FM 或 NFM）"));
        // The window reads them from the language file under their keys; the English one
        // says what the command line says.
        const TIniFile english(QStringLiteral(NQ_TEST_DATA "/../../resources/English.Ini"));
        TLanguage language;
        // For every note key: the built-in text is not empty, and a fresh TLanguage returns it.
        // The English file also holds the same text as CsvNoteEnglish, and SetText accepts the
        // key.
        for (const QString &key : CsvNoteKeys()) {
            QVERIFY2(!CsvNoteBuiltIn(key).isEmpty(), qPrintable(key));
            QCOMPARE(language.Text(key), CsvNoteBuiltIn(key));
            QCOMPARE(english.ReadString(QStringLiteral("Language"), key, QString()),
                     CsvNoteEnglish(key));
            QVERIFY(language.SetText(key, CsvNoteEnglish(key)));
        }
        // Once each key is set to its English text, wording a note through the language gives the
        // same text as CsvNoteInEnglish.
        QCOMPARE(WordCsvNote(note, [&](const QString &key) { return language.Text(key); }),
                 CsvNoteInEnglish(note));
    }
};

// Unlike the other two test files, this one runs its slots with a QCoreApplication.
QTEST_GUILESS_MAIN(TstChannelCsv)
#include "tst_channelcsv.moc"
