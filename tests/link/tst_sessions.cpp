// The read, write and identification sessions against the virtual radio: the bytes on the
// wire, the round trip of a rich document, the model questions and every injected fault.
#include "linkfixture.h"
#include "recordingtransport.h"

#include "memorymap.h"
#include "radioimage.h"
#include "tidentifyjob.h"
#include "treadjob.h"
#include "twritejob.h"

#include <cstring>

// Registering these types with Qt's meta-type system is what lets them serve as data-table columns
// and be read back with QFETCH.
Q_DECLARE_METATYPE(TLinkOutcome)
Q_DECLARE_METATYPE(TLinkStage)
Q_DECLARE_METATYPE(TModelPolicy)

namespace
{

// Encodes the document and builds a write job for the model the document names. The default policy
// refuses a radio of another model, so a test that wants a question or a forced write passes Ask
// or Force.
std::unique_ptr<TLinkJob> WriteOf(TDocument &doc, TModelPolicy policy = TModelPolicy::Refuse)
{
    auto image = MemoryMap::Encode(doc);
    // A document that cannot be encoded aborts the whole test run here, so no write job is ever
    // built without an image.
    if (!image) qFatal("document does not encode");
    return std::make_unique<TWriteJob>(*doc.All.CurrentModel, *image, policy);
}

} // namespace

class TstSessions : public QObject
{
    Q_OBJECT
private slots:
    void readSendsThirteenBlocksWithAcknowledges()
    {
        // The factory 4680 radio answers the read, and the test checks the exact commands, the
        // progress count and what the image gives once applied to an empty document.
        auto radio = FactoryRadio("4680");
        const SessionRun run = RunSession(radio, std::make_unique<TReadJob>());
        QCOMPARE(run.finishedCount, 1);
        QCOMPARE(run.result.Outcome, TLinkOutcome::Success);

        // Every session here opens with the wake-up text, then the single bytes 0x02 and 0x06 in
        // that order.
        QList<QByteArray> expected{"VOLTAXE", Hex("02"), Hex("06")};
        for (int b = 0; b < 13; ++b) {
            // Each read command is 'R', a two-byte big-endian address and the length 0x40. Block 5
            // gives address 0x140, so the bytes are 'R', 0x01, 0x40, 0x40. The thirteen blocks
            // cover 0x000 to 0x33F.
            expected << QByteArray("R") + char(b * 0x40 >> 8) + char(b * 0x40 & 0xFF) + '\x40';
            // A 0x06 goes between two reads but not after the thirteenth, where "E" follows at
            // once.
            if (b < 12) expected << Hex("06");
        }
        expected << "E";
        QCOMPARE(Commands(*radio), expected);
        // The last progress report must reach the announced maximum, so a read that stops
        // reporting short of it fails here.
        QCOMPARE(run.progressMax, 16 + 35);
        QCOMPARE(run.lastProgress, run.progressMax);

        TDocument doc;
        // Applying the image fills model name, band text and band low edge from the radio. Of the
        // sixteen channels, four are programmed on a factory radio.
        QVERIFY(ApplyReadImage(run.result, doc));
        QCOMPARE(doc.All.ModelName, QStringLiteral("NQ-U480"));
        QCOMPARE(doc.All.BandText, QStringLiteral("450 - 490MHz"));
        QCOMPARE(doc.All.BandLow, 450.0);
        int programmed = 0;
        for (int ch = 1; ch <= 16; ++ch)
            programmed += doc.Channels.At(ch).has_value();
        QCOMPARE(programmed, 4);
        // A document filled from a radio is marked dirty.
        QVERIFY(doc.All.Dirty);
    }

    void writeSendsFortyNineCommandsWithShiftedPieces()
    {
        TDocument doc = RichDocument();
        auto radio = FactoryRadio("4680");
        const SessionRun run = RunSession(radio, WriteOf(doc));
        QCOMPARE(run.finishedCount, 1);
        QCOMPARE(run.result.Outcome, TLinkOutcome::Success);

        const QList<QByteArray> cmds = Commands(*radio);
        QCOMPARE(cmds.mid(0, 3), (QList<QByteArray>{"VOLTAXE", Hex("02"), Hex("06")}));
        QCOMPARE(cmds.last(), QByteArray("E"));
        // Drops the three opening commands and the closing "E", which leaves only the writes.
        const QList<QByteArray> writes = cmds.mid(3, cmds.size() - 4);
        QCOMPARE(writes.size(), 49);
        // The first write is 'W' (0x57), address 0x0000 and length 0x10, followed by sixteen 0xFF
        // bytes.
        QCOMPARE(writes.first(), Hex("57000010") + QByteArray(16, '\xFF'));
        QList<int> addresses, shortOnes;
        for (const QByteArray &w : writes) {
            QCOMPARE(w.at(0), 'W');
            // Bytes 1 and 2 hold the address, high byte first, and byte 3 holds the payload
            // length. A full write is therefore 4 + 16 = 20 bytes, and a twelve-byte one carries
            // 8.
            const int address = quint8(w.at(1)) << 8 | quint8(w.at(2));
            QCOMPARE(w.size(), 4 + quint8(w.at(3)));
            addresses << address;
            if (w.size() == 12) shortOnes << address;
            // Settings 8, 9 and 10 stay as the radio has them.
            QVERIFY2(address + w.size() - 4 <= 0x180 || address >= 0x1B0,
                     qPrintable(QString::number(address, 16)));
        }
        // Exactly one write carries 8 bytes: the one at 0x1F8, which ends at 0x200. The pieces
        // from 0x1B8 to 0x1F8 sit eight bytes off the 16-byte record boundaries, so the short one
        // closes the run.
        QCOMPARE(shortOnes, QList<int>{0x1F8});
        for (int a : {0x1B8, 0x1C8, 0x1D8, 0x1E8, 0x1F8})
            QVERIFY(addresses.contains(a));
        // The last write, at 0x330, ends at 0x340, the same end as the thirteen read blocks of
        // 0x40.
        QCOMPARE(addresses.last(), 0x330);
        // The piece at 0x01B8 carries bytes 8-15 of settings 11 and 0-7 of settings 12.
        const auto image = MemoryMap::Encode(doc);
        // Records are 16 bytes and settings k is record 16 + k. Settings 11 therefore starts at 27
        // × 16 = 0x1B0, and 0x1B8 falls on its byte 8.
        const QByteArray s11(reinterpret_cast<const char *>((*image)[16 + 11].data()), 16);
        const QByteArray s12(reinterpret_cast<const char *>((*image)[16 + 12].data()), 16);
        QCOMPARE(writes.at(addresses.indexOf(0x1B8)).mid(4), s11.mid(8) + s12.left(8));
    }

    void richDocumentSurvivesWriteAndRead()
    {
        // A write followed by a read of the same virtual radio must bring back every written byte
        // and an equal document, compared as indented JSON text.
        TDocument original = RichDocument();
        auto radio = FactoryRadio("4680");
        QCOMPARE(RunSession(radio, WriteOf(original)).result.Outcome, TLinkOutcome::Success);
        const SessionRun read = RunSession(radio, std::make_unique<TReadJob>());
        QCOMPARE(read.result.Outcome, TLinkOutcome::Success);

        const auto sent = MemoryMap::Encode(original);
        // -1 means no written position differs between the image sent and the image read back.
        QCOMPARE(FirstWriteDifference(*original.All.CurrentModel, *sent, read.result.Image), -1);

        // The read-back document starts fresh from the original's model and band, so only the read
        // image can make it equal to the original.
        TDocument back = NewDocument(*original.All.CurrentModel, original.All.BandText);
        QVERIFY(ApplyReadImage(read.result, back));
        ValidateAllSettings(original.Settings);
        QCOMPARE(QJsonDocument(DocumentToJson(back)).toJson(),
                 QJsonDocument(DocumentToJson(original)).toJson());
    }

    void readStopsAtAnUncataloguedModel()
    {
        // The memory is a 1740's, but the radio reports a code no catalogue entry has.
        auto radio = FactoryRadio("1740");
        radio->ModelCode = QStringLiteral("1750");
        const SessionRun run = RunSession(radio, std::make_unique<TReadJob>());
        QCOMPARE(run.result.Outcome, TLinkOutcome::ModelUnknown);
        QCOMPARE(run.result.RadioCode, QStringLiteral("1750"));
        // The read ends after the second command, and the result still carries the code the radio
        // gave.
        QCOMPARE(Commands(*radio), (QList<QByteArray>{"VOLTAXE", Hex("02")}));
    }

    void writeModelCheck_data()
    {
        // Each row gives the code the radio reports, the write policy, how the handler answers a
        // model question (1 yes, 0 no), the outcome, and how many questions the session must ask.
        QTest::addColumn<QString>("radioCode");
        QTest::addColumn<TModelPolicy>("policy");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<TLinkOutcome>("outcome");
        QTest::addColumn<int>("questions");

        // A radio of the document's own model is never asked about, even under Ask.
        QTest::newRow("same model, no question")
            << "4680" << TModelPolicy::Ask << -1 << TLinkOutcome::Success << 0;
        QTest::newRow("other model, refused")
            << "1740" << TModelPolicy::Refuse << -1 << TLinkOutcome::ModelSameSize << 0;
        QTest::newRow("other model, forced")
            << "1740" << TModelPolicy::Force << -1 << TLinkOutcome::Success << 0;
        QTest::newRow("other model, asked, yes")
            << "1740" << TModelPolicy::Ask << 1 << TLinkOutcome::Success << 1;
        QTest::newRow("other model, asked, no")
            << "1740" << TModelPolicy::Ask << 0 << TLinkOutcome::ModelSameSize << 1;
        // An uncatalogued code ends as ModelUnknown even under Force.
        QTest::newRow("unknown model")
            << "9999" << TModelPolicy::Force << -1 << TLinkOutcome::ModelUnknown << 0;
    }

    void writeModelCheck()
    {
        QFETCH(QString, radioCode);
        QFETCH(TModelPolicy, policy);
        QFETCH(int, answer);
        QFETCH(TLinkOutcome, outcome);
        QFETCH(int, questions);

        TDocument doc = RichDocument();
        auto radio = FactoryRadio("4680");
        // The radio is a 4680 in memory but reports the row's code through its faults.
        radio->Faults.ModelCode = radioCode;
        const QByteArray before = radio->Memory;
        QString askedCode;
        const SessionRun run =
            RunSession(radio, WriteOf(doc, policy), {}, false, [&](TLinkSession &s) {
                if (answer < 0) return;
                // The handler keeps the code the question carried and answers from inside the
                // signal.
                QObject::connect(&s, &TLinkSession::modelQuestion, &s, [&](const QString &code) {
                    askedCode = code;
                    s.AnswerModelQuestion(answer == 1);
                });
            });
        QCOMPARE(run.finishedCount, 1);
        QCOMPARE(run.questions, questions);
        if (questions > 0) QCOMPARE(askedCode, radioCode);
        QCOMPARE(run.result.Outcome, outcome);
        const bool written = outcome == TLinkOutcome::Success;
        // Memory changes exactly when the write succeeded, so a refusal or an unknown model leaves
        // the radio's memory as it was.
        QCOMPARE(radio->Memory != before, written);
        // A completed write sends 3 opening commands, 49 writes and "E", 53 in all. A refused or
        // unknown model stops after the wake-up and 0x02.
        QCOMPARE(Commands(*radio).size(), written ? 3 + 49 + 1 : 2);
    }

    // A write that names its radio asks for the serial number and version in the same
    // session, as the identification does, and lets the caller choose the image for that
    // radio before the first record: one wake-up, and a refused model never reaches the caller.
    void writeIdentifiesItsRadio_data()
    {
        // Each row gives the code the radio reports, how the handler answers, the outcome, and the
        // commands expected before any record.
        QTest::addColumn<QString>("radioCode");
        QTest::addColumn<int>("answer"); // 1 the caller's image, 0 none; -1 not asked
        QTest::addColumn<TLinkOutcome>("outcome");
        QTest::addColumn<QList<QByteArray>>("commands"); // before the records, if any

        // The opening, then "NRK", 0x06 and "P": the same exchange the identification job sends,
        // before any record.
        const QList<QByteArray> identified{"VOLTAXE", Hex("02"), Hex("06"), "NRK", Hex("06"), "P"};
        // Accepting adds one 0x06 before the records start.
        QTest::newRow("the caller's image written")
            << "4680" << 1 << TLinkOutcome::Success << identified + QList<QByteArray>{Hex("06")};
        // Declining sends "E" straight after the identification, writes no record, and counts as
        // Cancelled.
        QTest::newRow("the caller declines: no record, the end command")
            << "4680" << 0 << TLinkOutcome::Cancelled << identified + QList<QByteArray>{"E"};
        // A radio of another model is refused under Refuse before the identified signal reaches
        // the handler.
        QTest::newRow("other model: refused before the caller is asked")
            << "1740" << -1 << TLinkOutcome::ModelSameSize << identified;
        QTest::newRow("uncatalogued model")
            << "9999" << -1 << TLinkOutcome::ModelUnknown << identified;
    }

    void writeIdentifiesItsRadio()
    {
        QFETCH(QString, radioCode);
        QFETCH(int, answer);
        QFETCH(TLinkOutcome, outcome);
        QFETCH(QList<QByteArray>, commands);

        // The job is built from a blank 4680 document, while the handler answers with the rich
        // document's image. A success therefore proves the radio holds the image chosen in the
        // answer, not the one the job was built with.
        const TMacType &model = *MacList().FindByCode("4680");
        TDocument plain = NewDocument(model, model.DefaultBand);
        TDocument rich = RichDocument();
        const QVector<TRecord> chosen = *MemoryMap::Encode(rich);
        auto radio = FactoryRadio("4680");
        radio->Faults.ModelCode = radioCode;
        const QByteArray before = radio->Memory;
        QList<TLinkResult> asked;
        const SessionRun run = RunSession(
            radio,
            std::make_unique<TWriteJob>(*plain.All.CurrentModel, *MemoryMap::Encode(plain),
                                        TModelPolicy::Refuse, TWriteIdentity::Full),
            {}, false, [&](TLinkSession &s) {
                QObject::connect(&s, &TLinkSession::identified, &s, [&](const TLinkResult &id) {
                    asked << id;
                    // Answering with nullopt declines, and the session ends without writing.
                    s.AnswerIdentified(answer == 1 ? std::optional(chosen) : std::nullopt);
                });
            });
        QCOMPARE(run.finishedCount, 1);
        QCOMPARE(run.result.Outcome, outcome);
        // The identified signal comes only for a radio whose model was accepted, and then exactly
        // once.
        QCOMPARE(asked.size(), answer < 0 ? 0 : 1);
        // The radio is named, in the question and in the result, also when it was refused.
        const QString serial = QString::fromLatin1(radio->SerialNumber);
        // The question and the final result are checked alike, so a refused radio is named in its
        // result too.
        for (const TLinkResult &id : asked + QList<TLinkResult>{run.result}) {
            QVERIFY(id.Identified);
            QCOMPARE(id.SerialNumber, serial);
            QCOMPARE(id.Version, QString::fromLatin1(radio->VersionText));
            QCOMPARE(id.RadioCode, radioCode);
        }
        const QList<QByteArray> sent = Commands(*radio);
        QCOMPARE(sent.mid(0, commands.size()), commands);
        // On any failure nothing beyond the identification is sent, and memory stays untouched.
        if (outcome != TLinkOutcome::Success) {
            QCOMPARE(sent, commands);
            QCOMPARE(radio->Memory, before);
            return;
        }
        // After the identification come the 49 writes and the closing "E".
        QCOMPARE(sent.size(), commands.size() + 49 + 1);
        QCOMPARE(sent.last(), QByteArray("E"));
        // Rebuilds the radio's memory as 16-byte records, so it can be compared with the chosen
        // image at every written position.
        QVector<TRecord> held(radio->Memory.size() / 16);
        for (int i = 0; i < held.size(); ++i)
            std::memcpy(held[i].data(), radio->Memory.constData() + 16 * i, 16);
        QCOMPARE(FirstWriteDifference(*rich.All.CurrentModel, chosen, held), -1);
    }

    void faultsEndInTheirOutcome_data()
    {
        // Each row gives read or write, the fault text, the outcome, the stage where the session
        // stopped, the reported address (-1 when none), and whether the session restarted.
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("faults");
        QTest::addColumn<TLinkOutcome>("outcome");
        QTest::addColumn<TLinkStage>("stage");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("restarted");

        using O = TLinkOutcome;
        using S = TLinkStage;
        QTest::newRow("read, silent") << true << "silent" << O::Timeout << S::WakeUp << -1 << false;
        QTest::newRow("write, silent")
            << false << "silent" << O::Timeout << S::WakeUp << -1 << false;
        // The radio stalls after block 5, so the failing block starts at 5 × 0x40 = 0x140.
        QTest::newRow("read, stall after block 5")
            << true << "stall-block=5" << O::Timeout << S::Read << 0x140 << false;
        // The write stalls after record 20 at the same address, 20 × 16 = 0x140.
        QTest::newRow("write, stall after record 20")
            << false << "stall-record=20" << O::Timeout << S::Write << 0x140 << false;
        // The refused acknowledge after block 3 reports 3 × 0x40 = 0xC0.
        QTest::newRow("read, NAK after block 3")
            << true << "nak-block=3" << O::AckRefused << S::Acknowledge << 0xC0 << false;
        QTest::newRow("write, NAK of the first acknowledge")
            << false << "nak-block=0" << O::AckRefused << S::Acknowledge << -1 << false;
        // A stray byte on the line still ends in Success for both jobs.
        QTest::newRow("read, stray byte")
            << true << "stray" << O::Success << S::Open << -1 << false;
        QTest::newRow("write, stray byte")
            << false << "stray" << O::Success << S::Open << -1 << false;
        QTest::newRow("read, unknown model")
            << true << "model=0000" << O::ModelUnknown << S::Identification << -1 << false;
        // A hang-up that recurs ends in LineError after a restart. With ",once" the restart goes
        // through and the session succeeds, but Restarted is still set.
        QTest::newRow("read, hang-up every time")
            << true << "hangup=10" << O::LineError << S::Acknowledge << 0x100 << true;
        QTest::newRow("write, hang-up every time")
            << false << "hangup=10" << O::LineError << S::Write << 0x70 << true;
        QTest::newRow("read, hang-up once, silent restart")
            << true << "hangup=10,once" << O::Success << S::Open << -1 << true;
        QTest::newRow("write, hang-up once, silent restart")
            << false << "hangup=30,once" << O::Success << S::Open << -1 << true;
    }

    void faultsEndInTheirOutcome()
    {
        QFETCH(bool, read);
        QFETCH(QString, faults);
        QFETCH(TLinkOutcome, outcome);
        QFETCH(TLinkStage, stage);
        QFETCH(int, address);
        QFETCH(bool, restarted);

        auto radio = FactoryRadio("4680");
        QString error;
        radio->Faults = *TRadioFaults::Parse(faults, error);
        TDocument doc = RichDocument();
        // The read job is wrapped in the base unique_ptr so both arms of the conditional have the
        // same type.
        const SessionRun run = RunSession(
            radio, read ? std::unique_ptr<TLinkJob>(std::make_unique<TReadJob>()) : WriteOf(doc));
        QCOMPARE(run.finishedCount, 1);
        QCOMPARE(run.result.Outcome, outcome);
        QCOMPARE(run.result.Restarted, restarted);
        // Stage and address are compared only for failures.
        if (outcome == TLinkOutcome::Success) return;
        QCOMPARE(run.result.Stage, stage);
        QCOMPARE(run.result.Address, address);
    }

    void transferStoppedPartWayEndsProgrammingMode_data()
    {
        // "ends" says whether "E" was the last thing written to the line.
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("faults");
        QTest::addColumn<bool>("ends");

        QTest::newRow("write, radio stalls at write 21 of 49") << "write"
                                                               << "stall-record=20" << true;
        QTest::newRow("write, first acknowledge refused") << "write"
                                                          << "nak-block=0" << true;
        // A refused model ends before any transfer, so there is no programming mode to leave.
        QTest::newRow("write, model refused: nothing begun") << "write"
                                                             << "model=1740" << false;
        QTest::newRow("verify read, stalls after block 5") << "verify"
                                                           << "stall-block=5" << true;
        QTest::newRow("verify read, acknowledge refused") << "verify"
                                                          << "nak-block=3" << true;
        // A silent radio never answers the wake-up, so no "E" follows.
        QTest::newRow("verify read, silent: nothing begun") << "verify"
                                                            << "silent" << false;
        // A line that stays down cannot carry the "E".
        QTest::newRow("write, line dropped for good") << "write"
                                                      << "hangup=30" << false;
    }

    void transferStoppedPartWayEndsProgrammingMode()
    {
        QFETCH(QString, job);
        QFETCH(QString, faults);
        QFETCH(bool, ends);

        auto radio = FactoryRadio("4680");
        QString error;
        radio->Faults = *TRadioFaults::Parse(faults, error);
        TDocument doc = RichDocument();
        // The list is shared with the transport's note callback, so it outlives the session and
        // can be read once the worker is gone.
        auto sent = std::make_shared<QList<QByteArray>>();
        TLinkResult result;
        {
            TLinkSession s(
                [radio, sent] {
                    return std::make_unique<TRecordingTransport>(
                        radio, [sent](const QByteArray &b) { sent->append(b); }, false);
                },
                job == "write" ? WriteOf(doc)
                               : std::make_unique<TReadJob>(TReadJob::TPurpose::Verify),
                TTiming::Instant());
            // The handler has no context object, so it runs in the thread that emits finished.
            QObject::connect(&s, &TLinkSession::finished,
                             [&](const TLinkResult &r) { result = r; });
            s.Start();
            QVERIFY(s.Wait(10000));
            // Runs any events still posted for this thread before the session is destroyed.
            QCoreApplication::processEvents();
        }
        QVERIFY(!result.Ok());
        // The worker has ended: what it wrote can be looked at.
        QVERIFY(!sent->isEmpty());
        QCOMPARE(sent->last() == "E", ends);
        // A radio that still listens has left programming mode.
        if (ends && !faults.startsWith("stall")) QVERIFY(!radio->InProgrammingMode());
    }

    void failedReadKeepsWhatCameIn()
    {
        auto radio = FactoryRadio("1740");
        // Five blocks of 0x40 bytes are four 16-byte records each, 20 records in all.
        radio->Faults.StallAfterBlock = 5;
        const SessionRun run = RunSession(radio, std::make_unique<TReadJob>());
        QCOMPARE(run.result.Outcome, TLinkOutcome::Timeout);
        QCOMPARE(run.result.RecordsRead, 20);
        // Record 4 holds memory bytes 64 to 79.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(run.result.Image[4].data()), 16),
                 radio->Memory.mid(64, 16));
        // Records past the stall stay empty rather than holding leftovers.
        QCOMPARE(run.result.Image[20], EmptyRecord());
        TDocument doc;
        // A result with nothing read is refused by ApplyReadImage.
        QVERIFY(!ApplyReadImage(TLinkResult(), doc));
    }

    void identification_data()
    {
        // Each row gives the code, band index and serial the radio holds, then the model name,
        // band text and serial text the result must show.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("band");
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<QString>("serialText");

        QTest::newRow("UHF, band 33") << "4680" << 33 << QByteArray("NQ46800000000042") << "NQ-U480"
                                      << "450 - 490MHz"
                                      << "NQ46800000000042";
        // The serial text stops at the first 0xFF, so "AB12" shows as "AB12". An uncatalogued code
        // leaves the model name empty but still gives a band text.
        QTest::newRow("uncatalogued code") << "4681" << 3 << QByteArray("AB12\xFF\xFF") << ""
                                           << "150 - 174MHz"
                                           << "AB12";
        // A serial of sixteen 0xFF bytes gives an empty text.
        QTest::newRow("unset serial, unknown band")
            << "1740" << 200 << QByteArray(16, '\xFF') << "NQ-V174"
            << " 67 -  72MHz"
            << "";
    }

    void identification()
    {
        QFETCH(QString, code);
        QFETCH(int, band);
        QFETCH(QByteArray, serial);

        auto radio = FactoryRadio("4680");
        radio->ModelCode = code;
        radio->BandIndex = band;
        // Pads the serial to 16 bytes with 0xFF.
        radio->SerialNumber = serial.leftJustified(16, '\xFF');
        // The five version bytes end in 0xFF, which the result drops: "V2.1".
        radio->VersionText = QByteArray("V2.1\xFF", 5);
        const QByteArray memory = radio->Memory;
        const SessionRun run = RunSession(radio, std::make_unique<TIdentifyJob>());
        QCOMPARE(run.finishedCount, 1);
        QCOMPARE(run.result.Outcome, TLinkOutcome::Success);
        QTEST(run.result.ModelName, "model");
        QTEST(run.result.BandText, "bandText");
        QTEST(run.result.SerialNumber, "serialText");
        QCOMPARE(run.result.Version, QStringLiteral("V2.1"));
        // Identification sends the opening, "NRK", 0x06, "P", 0x06 and "E", and leaves memory
        // unchanged.
        QCOMPARE(Commands(*radio), (QList<QByteArray>{"VOLTAXE", Hex("02"), Hex("06"), "NRK",
                                                      Hex("06"), "P", Hex("06"), "E"}));
        QCOMPARE(radio->Memory, memory);
    }

    void identificationWithoutAcknowledgeShowsNothing()
    {
        auto radio = FactoryRadio("4680");
        // With the first acknowledge refused, the job stops after the three opening commands and
        // fills no model name or serial.
        radio->Faults.NakAfterBlock = 0;
        const SessionRun run = RunSession(radio, std::make_unique<TIdentifyJob>());
        QCOMPARE(run.result.Outcome, TLinkOutcome::AckRefused);
        QVERIFY(run.result.ModelName.isEmpty());
        QVERIFY(run.result.SerialNumber.isEmpty());
        QCOMPARE(Commands(*radio).size(), 3);
    }

    void cancelEndsAPacedTransfer_data()
    {
        QTest::addColumn<bool>("read");
        QTest::newRow("read") << true;
        QTest::newRow("write") << false;
    }

    void cancelEndsAPacedTransfer()
    {
        QFETCH(bool, read);
        auto radio = FactoryRadio("4680");
        TDocument doc = RichDocument();
        QElapsedTimer sinceCancel;
        const SessionRun run = RunSession(
            radio, read ? std::unique_ptr<TLinkJob>(std::make_unique<TReadJob>()) : WriteOf(doc),
            [&](TLinkSession &s) {
                // Two progress reports prove the paced transfer is under way before the cancel.
                QSignalSpy moving(&s, &TLinkSession::progress);
                QVERIFY(moving.wait(5000));
                QVERIFY(moving.wait(5000));
                s.Cancel();
                sinceCancel.start();
                // The spy hears the worker's thread directly: it must outlive the worker.
                QVERIFY(s.Wait(10000));
            },
            true);
        QCOMPARE(run.finishedCount, 1);
        QCOMPARE(run.result.Outcome, TLinkOutcome::Cancelled);
        // The time from cancel to end is only logged, not bounded.
        qInfo("ended %lld ms after the cancel", sinceCancel.elapsed());
        // A write broken off part way still takes the radio out of programming mode.
        QCOMPARE(Commands(*radio).last() == "E", !read);
        QVERIFY(!radio->InProgrammingMode() || read);
    }

    void destroyingARunningSessionEndsItsWorker()
    {
        auto radio = FactoryRadio("4680");
        // A silent radio on real line timing keeps the worker waiting at the wake-up.
        radio->Faults.Silent = true;
        {
            TLinkSession s([radio] { return std::make_unique<TVirtualTransport>(radio, true); },
                           std::make_unique<TReadJob>(), TTiming::RealLine());
            s.Start();
            QTest::qWait(50);
            // 50 ms later the worker is still running, so leaving the block destroys a live
            // session.
            QVERIFY(s.IsRunning());
        }
        // The worker has let go of its transport, and with it of the radio.
        QCOMPARE(radio.use_count(), 1L);
    }

    void virtualPortIsOpenOnlyOnce()
    {
        auto radio = FactoryRadio("4680");
        // The shared flag marks the port taken while one transport holds it open.
        auto cable = std::make_shared<std::atomic<bool>>(false);
        TVirtualTransport first(radio, false, QString(), cable);
        TVirtualTransport second(radio, false, QString(), cable);
        QVERIFY(first.Open());
        QVERIFY(!second.Open());
        // The second opener fails with Busy until the first one closes.
        QCOMPARE(second.OpenError(), TPortError::Busy);
        first.Close();
        QVERIFY(second.Open());
    }
};

QTEST_GUILESS_MAIN(TstSessions)
#include "tst_sessions.moc"
