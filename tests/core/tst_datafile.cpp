/*
 * Checks the data file format built from 16-byte records, which the memory map orders as a header,
 * the channels, then the settings records. Documents are encoded and saved, then opened again from
 * files or from byte arrays. A helper builds a default document for the first model in MacList,
 * and another loads a fully filled one from rich.json. Both are encoded with one fixed time, so
 * equal documents give equal bytes. Other tests change single bytes or single fields and check
 * what opening accepts or refuses, what a refusal leaves untouched, which saved bytes round-trip,
 * and how addresses are named by the memory map. DocumentToJson serves as a full snapshot when two
 * documents are compared.
 */
#include "datafile.h"
#include "documentjson.h"
#include "frequency.h"
#include "memorymap.h"
#include "recordtext.h"
#include "roundtrip.h"
#include "tdocument.h"
#include "tmaclist.h"

#include <QtTest>

#include <functional>

#include <sys/stat.h>

namespace
{

// Every encode and save gets this fixed time, so the time written into the header is the same on
// each run.
const QDateTime kWhen(QDate(2024, 5, 6), QTime(13, 45));

TDocument Uhf()
{
    // The first model with its band text. The layout test finds 16 channel records and 35 settings
    // records for it, 52 records in all.
    return NewDocument(*MacList().Item(0), QStringLiteral("450 - 490MHz"));
}

TDocument Rich()
{
    // qFatal stops the whole run, because most tests here need this document.
    QFile f(QStringLiteral(NQ_TEST_DATA "/rich.json"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("rich.json missing");
    QString error;
    QStringList warnings;
    // Warnings are collected but not checked; only a failed parse stops the run.
    auto doc = DocumentFromJson(f.readAll(), error, warnings);
    if (!doc) qFatal("%s", qPrintable(error));
    return *doc;
}

QByteArray Bytes(TDocument doc)
{
    // The result is dereferenced directly, so this is only called with documents that encode.
    return *EncodeDataFile(doc, kWhen);
}

// Record k covers bytes 16k to 16k+15; the file must hold at least 16(k+1) bytes.
TRecord RecordAt(const QByteArray &file, int k)
{
    TRecord r;
    std::copy_n(reinterpret_cast<const quint8 *>(file.constData()) + 16 * k, 16, r.begin());
    return r;
}

} // namespace

class TstDataFile : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentLayout()
    {
        const QByteArray file = Bytes(Uhf());
        // 832 bytes is 52 records of 16 bytes, the RecordCount checked for this model below.
        QCOMPARE(file.size(), 832);
        QCOMPARE(Hex(RecordAt(file, 0)),
                 QStringLiteral("50 34 36 38 30 45 04 90 E8 07 05 06 0D 2D FF FF"));
        // A new document has no channels, so all 16 channel records equal EmptyRecord.
        for (int ch = 1; ch <= 16; ++ch)
            QCOMPARE(RecordAt(file, ch), EmptyRecord());
        // The last 11 characters of the hex text are the last 4 bytes, since that is 4 pairs and 3
        // spaces.
        QCOMPARE(Hex(RecordAt(file, 16 + 7)).right(11), QStringLiteral("00 00 00 00"));
        // These settings records are left empty by a new document.
        for (int reserved : {8, 9, 10, 14})
            QCOMPARE(RecordAt(file, 16 + reserved), EmptyRecord());

        TDocument vhf = NewDocument(*MacList().Item(1), QStringLiteral("136 - 174MHz"));
        // The first 23 characters of the hex text are the first 8 bytes of the second model's
        // header.
        QCOMPARE(Hex(RecordAt(Bytes(vhf), 0)).left(23), QStringLiteral("50 31 37 34 30 13 61 74"));
    }

    void saveAndOpenRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rich.dat"));
        TDocument doc = Rich();
        doc.All.Dirty = true;
        QCOMPARE(SaveDataFile(path, doc, kWhen), TSaveResult::Ok);
        // A successful save clears Dirty.
        QVERIFY(!doc.All.Dirty);

        // The document opened into starts with another model and band, so the values checked
        // afterwards must come from the file.
        TDocument back = NewDocument(*MacList().Item(1), QStringLiteral("136 - 150MHz"));
        back.All.Dirty = true;
        QCOMPARE(OpenDataFile(path, back), TOpenResult::Ok);
        // A successful open also clears Dirty.
        QVERIFY(!back.All.Dirty);
        QCOMPARE(back.All.ModelName, QStringLiteral("NQ-U480"));
        QCOMPARE(back.All.BandText, QStringLiteral("450 - 490MHz"));
        QCOMPARE(back.All.BandLow, 450.0);
        QCOMPARE(back.Channels, doc.Channels);
        QCOMPARE(DocumentToJson(back), DocumentToJson(doc));
        QCOMPARE(Bytes(back), Bytes(doc));
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QByteArray good = Bytes(Uhf());
        QByteArray unknown = good;
        // Header bytes 1 to 4 hold the model code. One row sets a code no model has, and the other
        // sets a known code with a blank in it.
        unknown.replace(1, 4, "9999");
        QByteArray padded = good;
        padded.replace(1, 4, "468 ");
        QTest::newRow("unknown model") << unknown << int(TOpenResult::ModError);
        QTest::newRow("code with blank") << padded << int(TOpenResult::ModError);
        // 816 bytes is 51 records, one short of the 52 the model needs.
        QTest::newRow("one record short") << good.left(816) << int(TOpenResult::FileError);
        QTest::newRow("header only") << good.left(16) << int(TOpenResult::FileError);
        QTest::newRow("half a header") << good.left(7) << int(TOpenResult::FileError);
        QTest::newRow("empty") << QByteArray() << int(TOpenResult::FileError);
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        TDocument doc = Rich();
        doc.All.Dirty = true;
        const QJsonObject before = DocumentToJson(doc);
        // Whatever the result, a refused open must leave both the document and its Dirty flag as
        // they were.
        QCOMPARE(int(OpenDataBytes(bytes, doc)), result);
        QCOMPARE(DocumentToJson(doc), before);
        QVERIFY(doc.All.Dirty);
    }

    void unreadableFile()
    {
        TDocument doc = Uhf();
        // A path that cannot be read gives ReadError, which is kept apart from FileError for bytes
        // that do not parse.
        QCOMPARE(OpenDataFile(QStringLiteral("/nonexistent/x.dat"), doc), TOpenResult::ReadError);
    }

    // The window's Open and the command line read through OpenDataFile: what is not a
    // regular file (a FIFO would never end) is refused at once, and the reason given.
    void openRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "missing"
                                 << "no such file";
        QTest::newRow("directory") << "directory"
                                   << "it is a directory";
        QTest::newRow("fifo") << "fifo"
                              << "it is not a regular file (a device, a FIFO or a socket)";
        QTest::newRow("too large") << "large"
                                   << "it is larger than 1048576 bytes";
    }
    void openRefusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.dat"));
        if (kind == QLatin1String("directory")) QVERIFY(QDir(dir.path()).mkdir("x.dat"));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == QLatin1String("large")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A valid file followed by MaxDataFileSize zero bytes is over the limit, which the
            // expected reason gives as 1048576 bytes.
            f.write(Bytes(Uhf()) + QByteArray(MaxDataFileSize, '\0'));
        }
        TDocument doc = Uhf();
        QString reason;
        // The reason is only filled when a pointer to it is passed.
        QCOMPARE(OpenDataFile(path, doc, &reason), TOpenResult::ReadError);
        QCOMPARE(reason, why);
    }

    void scanAddMapWins()
    {
        TDocument doc = Uhf();
        doc.Channels.Set(3, TChannel::WithDefaults(46005000));
        QByteArray file = Bytes(doc);
        // Clear channel 3's bit in settings 7's scan-add map; its own record still says 1.
        const int mapByte = 16 * (16 + 7) + 14;
        QCOMPARE(quint8(file.at(mapByte)), quint8(0x04));
        file[mapByte] = 0;
        TDocument back = Uhf();
        QCOMPARE(OpenDataBytes(file, back), TOpenResult::Ok);
        // On opening, the settings map overrides the channel record's own ScanAdd.
        QCOMPARE(back.Channels.At(3)->ScanAdd, 0);
    }

    void headerBandAndDateAreIgnored()
    {
        QByteArray file = Bytes(Rich());
        // Header bytes 5 to 13 are overwritten with 0x5A; the band and the document must come out
        // as if they were untouched.
        file.replace(5, 9, QByteArray(9, '\x5A'));
        TDocument back = Uhf();
        QCOMPARE(OpenDataBytes(file, back), TOpenResult::Ok);
        QCOMPARE(back.All.BandText, QStringLiteral("450 - 490MHz"));
        QCOMPARE(DocumentToJson(back), DocumentToJson(Rich()));
    }

    void modelRecordCannotOrphanTheFile()
    {
        // A foreign code in the model record must not be saved into the header, where the
        // file could no longer be opened.
        QByteArray file = Bytes(Uhf());
        // 16 × (16 + 11) + 9 = 441: bytes 9 to 12 of settings record 11 are overwritten.
        file.replace(16 * (16 + 11) + 9, 4, "ZZZZ");
        TDocument doc = Uhf();
        QCOMPARE(OpenDataBytes(file, doc), TOpenResult::Ok);
        // The header's code is kept, so re-encoding writes a header that opens again.
        QCOMPARE(doc.All.ModelCode, QStringLiteral("4680"));
        TDocument again = Uhf();
        QCOMPARE(OpenDataBytes(Bytes(doc), again), TOpenResult::Ok);
    }

    void failedSaveKeepsThePreviousFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.dat"));
        TDocument doc = Uhf();
        // A first good save gives a file whose bytes the failed saves must leave alone.
        QCOMPARE(SaveDataFile(path, doc, kWhen), TSaveResult::Ok);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        // A stored text that does not convert: nothing is written, Dirty stays.
        doc.Settings.TestFre.RxFrequency[0] = QStringLiteral("4x0");
        doc.All.Dirty = true;
        QCOMPARE(SaveDataFile(path, doc, kWhen), TSaveResult::ConversionError);
        QVERIFY(doc.All.Dirty);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();

        // A folder that cannot be written.
        doc.Settings.TestFre.RxFrequency[0] = QStringLiteral("460.00000");
        QCOMPARE(SaveDataFile(dir.filePath(QStringLiteral("missing/x.dat")), doc, kWhen),
                 TSaveResult::WriteError);
        QVERIFY(doc.All.Dirty);
    }

    // Export then import is a round trip for every file that opens: bytes the editors never
    // write come back as the bytes a save of the opened file holds. (The fuzzer tries the
    // rest; these are the places where a byte's range and the editor's list part.)
    void oddBytesSurviveExportAndImport_data()
    {
        // For example, 3 is settings record 3, and -1 is channel 1.
        QTest::addColumn<int>("record"); // settings n, or -channel
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        auto row = [](const char *name, int record, int byte, int value) {
            QTest::newRow(name) << record << byte << value;
        };
        row("MicSen beyond its list", 3, 13, 0x02);
        row("Voice 0xFF", 2, 15, 0xFF);
        row("DCode beyond its list", 1, 4, 0x80);
        row("PF1 beyond its list", 1, 13, 0xFE);
        row("DigitDelay below its list", 1, 2, 0x00);
        row("DigitDelay between steps", 1, 2, 0x07);
        row("DigitDelay at the top", 1, 2, 0xFF);
        row("group code of no list item", 1, 6, 'Z');
        row("Side flag 0x7F", 1, 5, 0x7F);
        row("ClearTran flag 0x7F", 1, 10, 0x7F);
        row("Scrambler flag 0x7F", 2, 12, 0x7F);
        row("Scramblerbak flag 0x7F", 2, 13, 0x7F);
        row("Beep flag 0x7F", 3, 6, 0x7F);
        row("look-back byte 0", 6, 2, 0x00);
        row("fleet 0xFF", 7, 0, 0xFF);
        row("group id without its fleet", 12, 0, 0xFF);
        row("test transmit without receive", 24, 0, 0xAB);
        row("channel bits all set", -1, 12, 0xFF);
        row("channel PTT ID and emergency all set", -1, 14, 0xFF);
        row("channel scrambler all set", -1, 15, 0xFF);
    }
    void oddBytesSurviveExportAndImport()
    {
        QFETCH(int, record);
        QFETCH(int, byte);
        QFETCH(int, value);
        QByteArray file = Bytes(Rich());
        const TMacType &model = *MacList().Item(0);
        // For the first model, settings record 3, byte 13 is at 16 × 19 + 13 = 317, since settings
        // record n is record 16 + n.
        const int at = 16 * (record < 0 ? MemoryMap::ChannelRecord(-record)
                                        : MemoryMap::SettingsRecord(model, record)) +
                       byte;
        // The value must differ from what the rich file holds there, or the row would change
        // nothing.
        QVERIFY(quint8(file.at(at)) != value);
        file[at] = char(value);
        TDocument opened = Uhf();
        QCOMPARE(OpenDataBytes(file, opened), TOpenResult::Ok);
        // An empty text means saving the opened file gives back the bytes that were imported.
        const QString problem = RoundTripProblem(file);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void memoryMapAddresses()
    {
        const TMacType &uhf = *MacList().Item(0);
        QCOMPARE(MemoryMap::RecordCount(uhf), 52);
        // 0x110 / 16 = 17 and 0x330 / 16 = 51: settings record n is record 16 + n for this model.
        QCOMPARE(MemoryMap::SettingsRecord(uhf, 1) * 16, 0x110);
        QCOMPARE(MemoryMap::SettingsRecord(uhf, 11) * 16, 0x1B0);
        QCOMPARE(MemoryMap::SettingsRecord(uhf, 35) * 16, 0x330);
        TMacType big(QStringLiteral("TEST"), 20, QStringLiteral("big"));
        big.SpareRecords = 2;
        // A model with 20 channels and 2 spare records; the count grows by the channels and the
        // spares.
        QCOMPARE(MemoryMap::RecordCount(big), 20 + 2 + 35 + 1 + 4);
    }

    // A verify failure names what lives at the first address that differs: each change below
    // must make the encoder's first different byte one the description names.
    void describedAddresses()
    {
        const struct {
            // Each change touches one field. The expected text is how DescribeAddress names the
            // first byte the change moves.
            std::function<void(TDocument &)> change;
            QString expected;
        } cases[] = {
            {[](TDocument &d) {
                 TChannel c = *d.Channels.At(5);
                 c.RxFrequency = *ParseExactFrequency(QStringLiteral("470.00000"));
                 d.Channels.Set(5, c);
             },
             "channel 5"},
            {[](TDocument &d) { d.Channels.Set(3, *d.Channels.At(1)); }, "channel 3"},
            {[](TDocument &d) { d.Settings.Other.PF2 = 3; }, "settings TOther.PF2"},
            {[](TDocument &d) { d.Settings.Other.EMB = QStringLiteral("BYE"); },
             "settings TOther.EMB"},
            {[](TDocument &d) { d.Settings.Fleet.ListID[7] = QStringLiteral("2600"); },
             "settings TFleet.ListFleet/ListID[4..7]"},
            {[](TDocument &d) { d.Settings.CDTMF.AutoDialCode[3] = QStringLiteral("42"); },
             "settings TCDTMF.AutoDialCode[3]"},
            {[](TDocument &d) { d.Settings.OpFea.BeginTx = QStringLiteral("1"); },
             "settings TOpFea.BeginTx"},
            {[](TDocument &d) { d.Settings.TestFre.RxFrequency[3] = QStringLiteral("460.10000"); },
             "settings TTestFre.RxFrequency/TxFrequency[3]"},
        };
        for (const auto &c : cases) {
            TDocument before = Rich(), after = Rich();
            c.change(after);
            const auto a = MemoryMap::Encode(before), b = MemoryMap::Encode(after);
            QVERIFY(a && b);
            int address = -1;
            // Scans all records byte by byte, with i / 16 the record and i % 16 the byte, and
            // stops at the first difference.
            for (int i = 0; i < a->size() * 16 && address < 0; ++i)
                if ((*a)[i / 16][std::size_t(i % 16)] != (*b)[i / 16][std::size_t(i % 16)])
                    address = i;
            QVERIFY2(address >= 0, qPrintable(c.expected));
            // The address is described with the unchanged document's model; the change does not
            // touch the model.
            QCOMPARE(MemoryMap::DescribeAddress(*before.All.CurrentModel, address), c.expected);
        }
    }

    // Every settings byte the encoder fills for a full document is told by its field's name.
    void everyWrittenByteNamed()
    {
        TDocument doc = Rich();
        const TMacType &model = *doc.All.CurrentModel;
        const auto image = MemoryMap::Encode(doc);
        QVERIFY(image);
        for (int n = 1; n <= MemoryMap::SettingsCount; ++n) {
            const int record = MemoryMap::SettingsRecord(model, n);
            for (int byte = 0; byte < 16; ++byte) {
                // A byte equal to the empty record's byte at the same place counts as not written
                // and needs no name.
                if ((*image)[record][std::size_t(byte)] == EmptyRecord()[std::size_t(byte)])
                    continue;
                // The channel count is passed as well, so the name can depend on how many channels
                // the model has.
                QVERIFY2(!TWriteRead::SettingsFieldAt(n, byte, model.ChannelCount).isEmpty(),
                         qPrintable(QStringLiteral("record %1 byte %2").arg(n).arg(byte)));
            }
        }
    }
};

// Unlike the other test programs, this one starts a full QApplication.
QTEST_MAIN(TstDataFile)
#include "tst_datafile.moc"
