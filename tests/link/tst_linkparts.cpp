// The small parts of the link: port names, fault lists, the radio's state file
// and the backups of transferred images.
#include "comports.h"
#include "datafile.h"
#include "memorymap.h"
#include "radiobackup.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "tradiofaults.h"
#include "ttracetransport.h"
#include "tvirtualports.h"
#include "tvirtualradio.h"

#include <QtTest>

namespace
{
// A port that takes the at-once end command, as the serial port does.
class TUrgentPort : public TTransport
{
public:
    // The port keeps a reference to the caller's buffer, so the test can read what `SendNow`
    // appended even after the trace wrapper has taken ownership of the port. The buffer must
    // outlive the port.
    explicit TUrgentPort(QByteArray &sent) : m_sent(sent) {}
    bool Open() override { return true; }
    void Close() override {}
    TIo Write(const QByteArray &) override { return TIo::Ok; }
    TIo Read(QByteArray &, const QDeadlineTimer &, const TSessionControl &) override
    {
        // Nothing ever arrives on this port, so a read can only time out.
        return TIo::Timeout;
    }
    void Flush() override {}
    bool Drain(const QDeadlineTimer &, const TSessionControl &) override { return true; }
    TPortError OpenError() const override { return {}; }
    QString ErrorText() const override { return {}; }
    // Only the at-once path records bytes: `Write` drops what it is given, so anything in `m_sent`
    // came through `SendNow`.
    bool SendNow(const QByteArray &bytes) override
    {
        m_sent += bytes;
        return true;
    }

private:
    QByteArray &m_sent;
};
} // namespace

// Each slot is a Qt Test case. A slot with a `_data` twin runs once for each row the twin adds,
// and it fetches that row's columns by name.
class TstLinkParts : public QObject
{
    Q_OBJECT
private slots:
    void naturalOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        // Digit runs compare by their value, so 2 comes before 10. The letters before them compare
        // as text first, so ACM comes before S whatever numbers follow.
        QTest::newRow("2 < 10") << "ttyS2"
                                << "ttyS10" << true;
        QTest::newRow("10 > 2") << "ttyS10"
                                << "ttyS2" << false;
        QTest::newRow("ACM < S") << "ttyACM9"
                                 << "ttyS0" << true;
        QTest::newRow("USB0 < USB1") << "ttyUSB0"
                                     << "ttyUSB1" << true;
        QTest::newRow("equal") << "ttyUSB3"
                               << "ttyUSB3" << false;
        QTest::newRow("prefix first") << "ttyS"
                                      << "ttyS0" << true;
        QTest::newRow("leading zero") << "ttyS02"
                                      << "ttyS10" << true;
    }

    // `QTEST` compares `NaturalLess` with the row's `less` column. The "equal" row expects false,
    // as a strict less-than must give.
    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(NaturalLess(a, b), "less");
    }

    void virtualPortNames()
    {
        // The two plain virtual ports are expected in exactly this order. A name not among them
        // yields no transport at all.
        QCOMPARE(TVirtualPorts::Names(),
                 (QStringList{QStringLiteral("VIRTUAL-U480"), QStringLiteral("VIRTUAL-V174")}));
        QVERIFY(!TVirtualPorts::IsVirtual(QStringLiteral("ttyUSB0")));
        QCOMPARE(TVirtualPorts::Instance().Radio(QStringLiteral("VIRTUAL-V174"))->ModelCode,
                 QStringLiteral("1740"));
        QVERIFY(!TVirtualPorts::Instance().Transport(QStringLiteral("VIRTUAL-X")));
    }

    void virtualFleetPorts_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("model"); // empty: not a virtual port
        QTest::addColumn<QByteArray>("serialEnd");
        // A fleet suffix is a colon and one digit from 1 to 8. Going by the rows, ":1" gives a
        // serial ending in 11, ":8" one ending in 18, and the plain name one ending in 01. Nine,
        // zero, two digits, no digit, or a dash in place of the colon all make no virtual port.
        QTest::newRow("plain") << "VIRTUAL-U480"
                               << "4680" << QByteArray("01");
        QTest::newRow("first") << "VIRTUAL-U480:1"
                               << "4680" << QByteArray("11");
        QTest::newRow("last") << "VIRTUAL-V174:8"
                              << "1740" << QByteArray("18");
        QTest::newRow("nine") << "VIRTUAL-U480:9" << QString() << QByteArray();
        QTest::newRow("zero") << "VIRTUAL-U480:0" << QString() << QByteArray();
        QTest::newRow("two digits") << "VIRTUAL-U480:12" << QString() << QByteArray();
        QTest::newRow("no number") << "VIRTUAL-U480:" << QString() << QByteArray();
        QTest::newRow("other separator") << "VIRTUAL-U480-1" << QString() << QByteArray();
    }

    void virtualFleetPorts()
    {
        QFETCH(QString, port);
        QFETCH(QString, model);
        QFETCH(QByteArray, serialEnd);
        // `IsVirtual` and `Radio` must agree: a row with a model expects both to accept the name,
        // and a row without one expects both to refuse it.
        QCOMPARE(TVirtualPorts::IsVirtual(port), !model.isEmpty());
        const auto radio = TVirtualPorts::Instance().Radio(port);
        QCOMPARE(bool(radio), !model.isEmpty());
        // Rows without a model stop here, having only checked that the port was refused.
        if (!radio) return;
        QCOMPARE(radio->ModelCode, model);
        QVERIFY2(radio->SerialNumber.endsWith(serialEnd), radio->SerialNumber.constData());
    }

    // Radios of a fleet share nothing: a write into one leaves the others as they were, and a
    // fault given to one stays with it.
    void virtualFleetRadiosAreApart()
    {
        // The fault list is set only around the calls that first make these radios and is removed
        // right after. Entries are separated by ';', each one a port, '=' and its faults.
        qputenv("NQ_VIRTUAL_FAULTS", "VIRTUAL-V174:5=hangup=20;VIRTUAL-V174:6=silent,once");
        TVirtualPorts &ports = TVirtualPorts::Instance();
        const auto a = ports.Radio("VIRTUAL-V174:4");
        const auto hangs = ports.Radio("VIRTUAL-V174:5");
        const auto silent = ports.Radio("VIRTUAL-V174:6");
        qunsetenv("NQ_VIRTUAL_FAULTS");
        // Inverting the first byte of radio 4 must leave radio 5's memory equal to this copy,
        // which shows the two do not share a buffer.
        const QByteArray before = hangs->Memory;
        a->Memory[0] = char(~a->Memory.at(0));
        QCOMPARE(hangs->Memory, before);
        // Radio 4 is named in no entry, so it has no fault. "hangup=20" sets `HangUpAfter` to 20,
        // and "once" limits the silent fault to one session.
        QVERIFY(!a->Faults.Any());
        QCOMPARE(hangs->Faults.HangUpAfter, 20);
        QVERIFY(silent->Faults.Silent && silent->Faults.Sessions == 1);
    }

    void faultLists_data()
    {
        QTest::addColumn<QString>("faults");
        QTest::addColumn<bool>("valid");
        // This row sets every kind of fault at once. The check below reads "once" as `Sessions ==
        // 1`. `model=9999` is accepted here while `model=46` is refused further down.
        QTest::newRow("all kinds") << "silent,stall-block=2,stall-record=3,hangup=4,nak-block=5,"
                                      "stray,model=9999,once"
                                   << true;
        // An empty list is valid and simply means no faults.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("unknown") << "explode" << false;
        QTest::newRow("negative count") << "hangup=-1" << false;
        QTest::newRow("not a count") << "stall-block=x" << false;
        QTest::newRow("short model") << "model=46" << false;
    }

    void faultLists()
    {
        QFETCH(QString, faults);
        QFETCH(bool, valid);
        QString error;
        const auto f = TRadioFaults::Parse(faults, error);
        // Valid input must give a value and no error text; invalid input must give no value and
        // some error text.
        QCOMPARE(f.has_value(), valid);
        QCOMPARE(error.isEmpty(), valid);
        // Only the "all kinds" row starts with "silent", so only that row checks each field.
        if (faults.startsWith(QLatin1String("silent"))) {
            QVERIFY(f->Silent && f->StrayByte && f->Sessions == 1);
            QCOMPARE(f->StallAfterBlock, 2);
            QCOMPARE(f->StallAfterRecord, 3);
            QCOMPARE(f->HangUpAfter, 4);
            QCOMPARE(f->NakAfterBlock, 5);
            QCOMPARE(f->ModelCode, QStringLiteral("9999"));
        }
    }

    void factoryRadio_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // These are the bounds, in MHz and inclusive at both ends, that every factory channel's
        // receive frequency must fall in.
        QTest::newRow("UHF") << "4680" << 450.0 << 490.0;
        QTest::newRow("VHF") << "1740" << 150.0 << 174.0;
    }

    void factoryRadio()
    {
        QFETCH(QString, code);
        QFETCH(double, low);
        QFETCH(double, high);
        const TMacType &model = *MacList().FindByCode(code);
        const TVirtualRadio r = TVirtualRadio::FactoryNew(model);
        // Memory holds 16 bytes per record. The image built below copies record k from offset
        // 16·k, so record 3 comes from bytes 48 to 63.
        QCOMPARE(r.SerialNumber.size(), 16);
        QCOMPARE(r.TuningData.size(), TVirtualRadio::TuningDataLength);
        QCOMPARE(r.Memory.size(), MemoryMap::RecordCount(model) * 16);

        TDocument doc = NewDocument(model, model.DefaultBand);
        QVector<TRecord> image(MemoryMap::RecordCount(model));
        for (int k = 0; k < image.size(); ++k)
            std::copy_n(r.Memory.constData() + 16 * k, 16,
                        reinterpret_cast<char *>(image[k].data()));
        // Decoding the factory memory as if it had been read from a radio fills the document's
        // channels and settings.
        MemoryMap::Decode(image, doc, TWriteRead::Source::Radio);
        int programmed = 0;
        // Channels are numbered from 1 to `ChannelCount`. An empty channel gives nothing from `At`
        // and is skipped.
        for (int ch = 1; ch <= model.ChannelCount; ++ch) {
            const auto c = doc.Channels.At(ch);
            if (!c) continue;
            ++programmed;
            QVERIFY(c->RxFrequency >= MhzToFreq(low) && c->RxFrequency <= MhzToFreq(high));
        }
        // A factory radio comes with exactly four programmed channels.
        QCOMPARE(programmed, 4);
        // The test frequency decoded from factory memory must equal the one
        // `SetModelTestFrequencies` gives for this model.
        TTestFre expected;
        SetModelTestFrequencies(code, expected);
        QCOMPARE(doc.Settings.TestFre.RxFrequency, expected.RxFrequency);
    }

    void radioStateSurvivesAFile()
    {
        QTemporaryDir dir;
        // The radio is made on band index 2, and that index is expected back after loading.
        TVirtualRadio r =
            TVirtualRadio::FactoryNew(*MacList().FindByCode(QStringLiteral("1740")), 2);
        // Each field is moved away from its factory value, so a match after loading shows the
        // field was saved rather than made again.
        r.Memory[100] = char(0x42);
        r.SerialNumber = QByteArray("SN-0000000000077");
        r.VersionText = QByteArray("V9");
        r.TuningData[5] = char(0x11);
        QString error;
        QVERIFY(r.SaveStateFile(dir.filePath("r.json"), error));
        const auto back = TVirtualRadio::LoadStateFile(dir.filePath("r.json"), error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->ModelCode, r.ModelCode);
        QCOMPARE(back->BandIndex, 2);
        QCOMPARE(back->Memory, r.Memory);
        QCOMPARE(back->SerialNumber, r.SerialNumber);
        QCOMPARE(back->VersionText, r.VersionText);
        QCOMPARE(back->TuningData, r.TuningData);

        // Renaming the "memory" key in an otherwise good state must make the load fail with error
        // text.
        QByteArray damaged = r.SaveState();
        damaged.replace("\"memory\"", "\"memry\"");
        QVERIFY(!TVirtualRadio::LoadState(damaged, error));
        QVERIFY(!error.isEmpty());
    }

    // A state that cannot be loaded is kept aside and named, never overwritten.
    void damagedStateIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("why");
        QTest::newRow("not JSON") << QByteArray("garbage") << "not a virtual radio state";
        // A state saved from a V174 radio and placed in the U480's file counts as damaged, and the
        // notice names the model it found.
        QTest::newRow("another model")
            << TVirtualRadio::FactoryNew(*MacList().FindByCode(QStringLiteral("1740"))).SaveState()
            << "it holds an NQ-V174";
    }
    void damagedStateIsKeptAside()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, why);
        QTemporaryDir dir;
        // The state file is named after its port inside the state directory.
        const QString file = dir.filePath("VIRTUAL-U480.json");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(state);
        f.close();
        TVirtualPorts &ports = TVirtualPorts::Instance();
        // The state directory is set only for this one `Radio` call and then cleared, so later
        // tests using the shared instance neither read nor write here.
        ports.SetStateDir(dir.path());
        const auto radio = ports.Radio("VIRTUAL-U480");
        const QString notice = ports.TakeStateNotice("VIRTUAL-U480");
        ports.SetStateDir(QString());
        // Despite the bad file, the port still yields a radio of its own model, 4680.
        QCOMPARE(radio->ModelCode, QStringLiteral("4680"));
        QVERIFY2(notice.contains(why) && notice.contains(file + ".corrupt"), qPrintable(notice));
        QFile aside(file + ".corrupt");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        // The file was moved aside unchanged: the copy holds the bytes as written, and nothing is
        // left under the original name.
        QCOMPARE(aside.readAll(), state);
        QVERIFY(!QFile::exists(file));
    }

    void backupsAreDataFilesAndTheNewestFiftyStay()
    {
        QTemporaryDir dir;
        // Backups go to the folder named by `NQ_BACKUP_DIR` while it is set.
        qputenv("NQ_BACKUP_DIR", dir.path().toLocal8Bit());
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        TDocument doc = NewDocument(model, QStringLiteral("400 - 430MHz"));
        doc.Channels.Set(3, TChannel::WithDefaults(MhzToFreq(415.5)));
        const auto image = MemoryMap::Encode(doc);

        const QDateTime start(QDate(2026, 1, 2), QTime(3, 4, 5));
        QString first, last, error;
        // This writes `RadioBackupsKept` + 2 backups, one second apart: even i is a read and odd i
        // a write. With fifty kept, the last i is 51, so the last backup is a write.
        for (int i = 0; i < RadioBackupsKept + 2; ++i) {
            last = KeepRadioBackup(doc.All, *image,
                                   i % 2 ? TTransferDirection::Write : TTransferDirection::Read,
                                   error, start.addSecs(i));
            QVERIFY2(!last.isEmpty(), qPrintable(error));
            if (i == 0) first = last;
        }
        qunsetenv("NQ_BACKUP_DIR");
        // The name joins a time stamp down to the millisecond, the model code and the direction,
        // as the expected name shows.
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("20260102-030405-000-4680-read.dat"));
        QVERIFY(last.endsWith(QLatin1String("-4680-write.dat")));
        // Of the 52 backups written, only `RadioBackupsKept` remain, and the first, being the
        // oldest, is among those removed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), RadioBackupsKept);
        QVERIFY(!QFile::exists(first));

        TDocument opened;
        // A backup opens as an ordinary data file, keeping the band text and channel 3's
        // frequency.
        QCOMPARE(OpenDataFile(last, opened), TOpenResult::Ok);
        QCOMPARE(opened.All.BandText, QStringLiteral("400 - 430MHz"));
        QCOMPARE(opened.Channels.At(3)->RxFrequency, MhzToFreq(415.5));
    }

    // The folder may hold the user's own files: only names exactly of the backups' own
    // pattern are pruned, and only they count towards the fifty.
    void pruningLeavesOtherFilesAlone()
    {
        QTemporaryDir dir;
        qputenv("NQ_BACKUP_DIR", dir.path().toLocal8Bit());
        // Each of these names differs from the backups' own pattern in some way, so none may be
        // pruned or counted towards the limit.
        const QStringList own{"2019-shop-write.dat",
                              "-read.dat",
                              "notes-read.dat",
                              "00000000-000000-000-read.dat",
                              "00000000-000000-000-9999-read.dat",
                              "00000000-000000-000-4680-read.dat.txt",
                              "00000000-000000-000-4680-copy.dat",
                              "0000000x-000000-000-4680-write.dat"};
        for (const QString &name : own) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("mine");
        }
        const TMacType &model = *MacList().FindByCode(QStringLiteral("4680"));
        TDocument doc = NewDocument(model, model.DefaultBand);
        const auto image = MemoryMap::Encode(doc);
        const QDateTime start(QDate(2026, 1, 2), QTime(3, 4, 5));
        QString error;
        // This writes `RadioBackupsKept` + 3 read backups, one second apart, starting from the
        // same time as the previous test.
        for (int i = 0; i < RadioBackupsKept + 3; ++i)
            QVERIFY2(
                !KeepRadioBackup(doc.All, *image, TTransferDirection::Read, error, start.addSecs(i))
                     .isEmpty(),
                qPrintable(error));
        qunsetenv("NQ_BACKUP_DIR");
        const QStringList all = QDir(dir.path()).entryList(QDir::Files);
        // With 53 written and fifty kept, the three backups stamped at seconds 05, 06 and 07 go,
        // while those from 08 on stay, alongside every user file.
        QCOMPARE(all.size(), RadioBackupsKept + own.size());
        for (const QString &name : own)
            QVERIFY2(all.contains(name), qPrintable(name));
        // The three oldest backups went, the fourth stays.
        QVERIFY(!all.contains("20260102-030407-000-4680-read.dat"));
        QVERIFY(all.contains("20260102-030408-000-4680-read.dat"));
    }
    // A second Ctrl-C sends the end command past the session; a traced port must let it by.
    void traceLetsTheUrgentEndCommandThrough()
    {
        QByteArray sent;
        TTraceLog log;
        // The wrapper owns the `TUrgentPort`. Its `SendNow` must reach the inner port's `SendNow`,
        // since only that path appends to `sent`.
        TTraceTransport traced(std::make_unique<TUrgentPort>(sent), log, QStringLiteral("ttyUSB0"));
        QVERIFY(traced.SendNow(QByteArray("E")));
        QCOMPARE(sent, QByteArray("E"));
    }
};

// `QTEST_GUILESS_MAIN` makes a `main` with a non-GUI application object that runs every test slot
// in turn.
QTEST_GUILESS_MAIN(TstLinkParts)
#include "tst_linkparts.moc"
