// The test mode and the alignment against the virtual radio: entering, the start-up check,
// the bytes of every button and window, point reads, OK and Cancel, time-outs, closing, the
// printout rows and the radio's own test-mode state.
#include "eventwait.h"
#include "linkfixture.h"
#include "recordingtransport.h"

#include "alignmentreport.h"
#include "memorymap.h"
#include "tdocument.h"
#include "testcommands.h"
#include "testprotocol.h"
#include "ttestmodesession.h"

#include <QElapsedTimer>

// These types serve as data-table columns read with QFETCH.
Q_DECLARE_METATYPE(TTestVerdict)
Q_DECLARE_METATYPE(TTestStep)

namespace
{

// Turns each hex string into its bytes, so "080d" becomes 0x08, 0x0D.
QList<QByteArray> HexList(const QStringList &hex)
{
    QList<QByteArray> out;
    for (const QString &h : hex)
        out << QByteArray::fromHex(h.toLatin1());
    return out;
}

// The recording line, also counting the reads with time left once something was written:
// each is the worker waiting for the radio.
class TWaitCountingTransport : public TRecordingTransport
{
public:
    TWaitCountingTransport(std::shared_ptr<TVirtualRadio> radio, TNote note, bool paced,
                           std::shared_ptr<std::atomic<int>> waits)
        : TRecordingTransport(std::move(radio), std::move(note), paced), m_waits(std::move(waits))
    {
    }
    TIo Write(const QByteArray &bytes) override
    {
        // From the first write on, reads count as waits for the radio.
        m_written = true;
        return TRecordingTransport::Write(bytes);
    }
    TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
             const TSessionControl &control) override
    {
        // A read counts only if its deadline still has time left when it begins; reads before
        // anything was written are not counted.
        if (m_written && !deadline.hasExpired()) ++*m_waits;
        return TRecordingTransport::Read(into, deadline, control);
    }

private:
    // Shared with the test and bumped from the worker's thread, hence atomic.
    std::shared_ptr<std::atomic<int>> m_waits;
    bool m_written = false;
};

// One test-mode session against a virtual radio, with everything it reported. The signals
// are taken by `receiver`, which lives in the test's thread.
struct TestRun {
    std::shared_ptr<TVirtualRadio> radio;
    // The context of every connection below, living in the thread that built the TestRun.
    QObject receiver;
    std::unique_ptr<TTestModeSession> session;
    // How many times the entered signal came.
    int entered = 0;
    QList<TTestCheck> checks;
    QList<TTestFailure> failures;
    // Each opened item with the tuning bytes it reported.
    QList<QPair<int, QByteArray>> opened;
    QList<QByteArray> tuningReads;
    QList<QByteArray> pointValues;
    QList<TLinkResult> finished;
    // Everything written; to be read once the session has finished.
    std::shared_ptr<QList<QByteArray>> sent = std::make_shared<QList<QByteArray>>();
    // How often the worker has waited for the radio; to be read at any time.
    std::shared_ptr<std::atomic<int>> waits = std::make_shared<std::atomic<int>>(0);
    // Turns false if any handler runs outside the receiver's thread.
    bool allOnTestThread = true;

    // Unpaced, the radio's answers are there before a deadline starts: short deadlines.
    TestRun(std::shared_ptr<TVirtualRadio> r, const TTestFre &expected, bool paced = false,
            std::optional<TTiming> timing = std::nullopt)
        : radio(std::move(r))
    {
        // The factory captures its own copies of the shared pointers, so each transport keeps the
        // radio, the log and the counter alive for as long as it exists.
        session = std::make_unique<TTestModeSession>(
            [keep = radio, sent = sent, waits = waits, paced] {
                return std::make_unique<TWaitCountingTransport>(
                    keep, [sent](const QByteArray &bytes) { sent->append(bytes); }, paced, waits);
            },
            expected, timing.value_or(paced ? TTiming::Fast() : TTiming::Instant()));
        // Compares the running thread with the receiver's and folds the result into
        // allOnTestThread.
        auto here = [this] { allOnTestThread &= QThread::currentThread() == receiver.thread(); };
        TTestModeSession *s = session.get();
        // With receiver as the context object, each handler runs in the receiver's thread even
        // when the signal comes from the worker.
        QObject::connect(s, &TTestModeSession::entered, &receiver, [=] {
            here();
            ++entered;
        });
        QObject::connect(s, &TTestModeSession::checked, &receiver, [=](const TTestCheck &c) {
            here();
            checks << c;
        });
        QObject::connect(s, &TTestModeSession::failed, &receiver, [=](const TTestFailure &f) {
            here();
            failures << f;
        });
        QObject::connect(s, &TTestModeSession::itemOpened, &receiver,
                         [=](int item, const QByteArray &t) {
                             here();
                             opened << qMakePair(item, t);
                         });
        QObject::connect(s, &TTestModeSession::tuningRead, &receiver, [=](const QByteArray &t) {
            here();
            tuningReads << t;
        });
        QObject::connect(s, &TTestModeSession::pointValuesRead, &receiver,
                         [=](int, int, const QByteArray &v) {
                             here();
                             pointValues << v;
                         });
        QObject::connect(s, &TTestModeSession::finished, &receiver, [=](const TLinkResult &r) {
            here();
            finished << r;
        });
    }

    // Starts and waits until the check has an outcome (or a failure came instead).
    void StartChecked()
    {
        session->Start();
        // Either a check or a failure ends the wait.
        QVERIFY(Wait([&] { return !checks.isEmpty() || !failures.isEmpty(); }));
    }

    // Closes and waits for the end. Once the worker has ended, all it reported is queued
    // here: delivered, a second report would show.
    void CloseAndWait()
    {
        // Close asks the worker to leave test mode, and Wait gives it up to five seconds to end.
        session->Close();
        QVERIFY(session->Wait(5000));
        // Delivers every report still queued, so the number of finished signals is final when
        // compared.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(finished.size(), 1);
    }

    // The commands the radio took since `from`.
    QList<QByteArray> CommandsFrom(int from) const { return Commands(*radio).mid(from); }
};

std::shared_ptr<TVirtualRadio> RadioWith(const TTestFre &tf)
{
    // A factory 4680 with the given test channels written into it.
    auto radio = FactoryRadio("4680");
    ProgramTestChannels(*radio, tf);
    return radio;
}

} // namespace

class TstTestMode : public QObject
{
    Q_OBJECT
private slots:
    void startUpCheck_data()
    {
        // Each row gives the setup, the verdict, the channel where the check stopped (16 when all
        // match) and whether the check itself sent "E".
        QTest::addColumn<QString>("setup");
        QTest::addColumn<TTestVerdict>("verdict");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("endSent");

        using V = TTestVerdict;
        QTest::newRow("all sixteen match") << "all" << V::AllMatch << 16 << false;
        QTest::newRow("channel 1 unprogrammed") << "ch1 empty" << V::Unprogrammed << 1 << false;
        QTest::newRow("channel 4 transmit differs in one digit")
            << "ch4 differs" << V::Mismatch << 4 << true;
        QTest::newRow("below 100 MHz matches the radio's leading zero")
            << "below 100" << V::AllMatch << 16 << false;
        // A program with no test channels against a programmed radio is a mismatch at channel 1,
        // not an unprogrammed channel.
        QTest::newRow("program without test channels, radio programmed")
            << "program empty" << V::Mismatch << 1 << true;
        QTest::newRow("model defaults: channel 7 unprogrammed")
            << "defaults" << V::Unprogrammed << 7 << false;
    }

    void startUpCheck()
    {
        QFETCH(QString, setup);
        QFETCH(TTestVerdict, verdict);
        QFETCH(int, channel);
        QFETCH(bool, endSent);

        TTestFre radioSide = SixteenChannels();
        // Channel 1 of the radio is unprogrammed: both texts are empty.
        if (setup == "ch1 empty") radioSide.RxFrequency[0] = radioSide.TxFrequency[0] = QString();
        if (setup == "below 100") {
            // Channel 3 lies below 100 MHz.
            radioSide.RxFrequency[2] = QStringLiteral("98.50000");
            radioSide.TxFrequency[2] = QStringLiteral("99.00000");
        }
        // Replaces the radio's test frequencies with the model's defaults.
        if (setup == "defaults") SetModelTestFrequencies(QStringLiteral("4680"), radioSide);
        TTestFre program = radioSide;
        if (setup == "ch4 differs") {
            QString &tx = program.TxFrequency[3];
            // Swaps the fourth character from the end between '5' and '6': a text such as
            // "460.05000" would become "460.06000".
            tx[tx.size() - 4] = tx.at(tx.size() - 4) == QLatin1Char('5') ? '6' : '5';
        }
        if (setup == "program empty")
            for (int i = 0; i < TTestFre::Count; ++i)
                program.RxFrequency[std::size_t(i)] = program.TxFrequency[std::size_t(i)] =
                    QString();

        TestRun run(RadioWith(radioSide), program);
        run.StartChecked();
        QCOMPARE(run.entered, 1);
        QVERIFY(run.failures.isEmpty());
        QCOMPARE(run.checks.size(), 1);
        QCOMPARE(run.checks.at(0).Verdict, verdict);
        QCOMPARE(run.checks.at(0).Channel, channel);

        // The check sends commands only up to the channel where it stopped.
        QList<QByteArray> expected = CheckCommands(channel);
        if (endSent) expected << "E";
        // The check has reported after its last command: the radio is at rest now.
        QCOMPARE(Commands(*run.radio), expected);
        // After its own "E" the radio has left test mode; otherwise it stays in test mode until
        // the session closes.
        QCOMPARE(run.radio->InTestMode(), !endSent);

        run.CloseAndWait();
        QCOMPARE(run.finished.at(0).Outcome, TLinkOutcome::Success);
        // The closing commands go out even after the mismatch's "E".
        QCOMPARE(*run.sent, expected << Hex("1101") << "E");
        QVERIFY(!run.radio->InTestMode());
        QVERIFY(run.allOnTestThread);
    }

    void refusedAcknowledgeEndsTheCheckQuietly()
    {
        // Blocks: 0x05, then channel 1 and 2; the acknowledge after the third is refused.
        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        // The acknowledge after the third block is refused.
        radio->Faults.NakAfterBlock = 3;
        TestRun run(radio, tf);
        run.StartChecked();
        QCOMPARE(run.checks.size(), 1);
        QCOMPARE(run.checks.at(0).Verdict, TTestVerdict::Ended);
        // The check ends at channel 2 with the verdict Ended and no failure.
        QCOMPARE(run.checks.at(0).Channel, 2);
        QVERIFY(run.failures.isEmpty());
        // Test mode goes on: a button still reaches the radio.
        run.session->Wide();
        run.CloseAndWait();
        // Only the commands after the check's are compared: the 0x47 from Wide, then the closing
        // pair.
        QCOMPARE(run.CommandsFrom(CheckCommands(2).size()),
                 (QList<QByteArray>{Hex("47"), Hex("1101"), "E"}));
    }

    void requestsWaitForTheCheck()
    {
        const TTestFre tf = SixteenChannels();
        TestRun run(RadioWith(tf), tf);
        run.session->Start();
        // Wide and Ptt are called before the check has finished; they go out after its commands,
        // in call order.
        run.session->Wide();
        run.session->Ptt(true);
        QVERIFY(Wait([&] { return !run.checks.isEmpty(); }));
        run.CloseAndWait();
        // The transmitter keyed by the request is released before test mode is left.
        QCOMPARE(Commands(*run.radio), CheckCommands(16) << Hex("47") << Hex("080D") << Hex("080E")
                                                         << Hex("1101") << "E");
        QCOMPARE(run.checks.at(0).Verdict, TTestVerdict::AllMatch);
        QVERIFY(run.failures.isEmpty());
    }

    void buttonsSendTheirBytes_data()
    {
        // Each row gives an action, the item, the page, the value, and the bytes the action must
        // send.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("bytes");

        QTest::newRow("wide") << "wide" << -1 << -1 << 0 << QStringList{"47"};
        QTest::newRow("narrow") << "narrow" << -1 << -1 << 0 << QStringList{"46"};
        // Closing releases a transmitter that was left keyed.
        QTest::newRow("PTT on") << "ptt" << -1 << -1 << 1 << QStringList{"080d", "080e"};
        QTest::newRow("PTT off") << "ptt" << -1 << -1 << 0 << QStringList{"080e"};
        // A set command ends with the value byte: 200 is 0xC8 in "3120c8", 101 is 0x65 in
        // "652065".
        QTest::newRow("item 0, tbd to 200") << "set" << 0 << 3 << 200 << QStringList{"3120c8"};
        QTest::newRow("item 2, upb to 101") << "set" << 2 << 1 << 101 << QStringList{"652065"};
        QTest::newRow("item 9, page 5 to 0") << "set" << 9 << 5 << 0 << QStringList{"742000"};
        QTest::newRow("item 12 slider sends nothing") << "set" << 12 << 0 << 9 << QStringList{};
        // 256 does not fit in one byte, so nothing is sent.
        QTest::newRow("value 256 is not sent") << "set" << 0 << 0 << 256 << QStringList{};
        // Item 2 has no page 2, so nothing is sent.
        QTest::newRow("page 2 of item 2 does not exist") << "set" << 2 << 2 << 5 << QStringList{};
        QTest::newRow("item 0 PTT on") << "aptt" << 0 << -1 << 1 << QStringList{"080d", "080e"};
        QTest::newRow("item 10 PTT off") << "aptt" << 10 << -1 << 0 << QStringList{"080e"};
        QTest::newRow("item 8 PTT sends nothing") << "aptt" << 8 << -1 << 1 << QStringList{};
        QTest::newRow("item 12 start") << "aptt" << 12 << -1 << 1 << QStringList{"210a"};
        // Item 14's start goes out for an off click as well as an on one.
        QTest::newRow("item 14 start, every click")
            << "aptt" << 14 << -1 << 0 << QStringList{"220a"};
        QTest::newRow("item 0 OK") << "ok" << 0 << -1 << 0 << QStringList{"120e"};
        QTest::newRow("item 10 OK") << "ok" << 10 << -1 << 0 << QStringList{"1b0e"};
        QTest::newRow("item 11 OK") << "ok" << 11 << -1 << 0 << QStringList{"1c208e"};
        QTest::newRow("item 12 OK") << "ok" << 12 << -1 << 0 << QStringList{"212015", "210e"};
        QTest::newRow("item 13 OK") << "ok" << 13 << -1 << 0 << QStringList{"232055", "230e"};
        QTest::newRow("item 14 OK") << "ok" << 14 << -1 << 0 << QStringList{"222032", "220e"};
        // Item -1 means none is chosen, and OK sends nothing.
        QTest::newRow("no item chosen") << "ok" << -1 << -1 << 0 << QStringList{};
    }

    void buttonsSendTheirBytes()
    {
        QFETCH(QString, action);
        QFETCH(int, item);
        QFETCH(int, page);
        QFETCH(int, value);
        QFETCH(QStringList, bytes);

        const TTestFre tf = SixteenChannels();
        TestRun run(RadioWith(tf), tf);
        run.StartChecked();
        // The check's commands come first, so only those after this count are compared.
        const int before = Commands(*run.radio).size();
        TTestModeSession &s = *run.session;
        if (action == "wide")
            s.Wide();
        else if (action == "narrow")
            s.Narrow();
        else if (action == "ptt")
            s.Ptt(value == 1);
        else if (action == "set")
            s.SetValue(item, page, value);
        else if (action == "aptt")
            s.AlignmentPtt(item, value == 1);
        else if (action == "ok")
            s.AlignmentOk(item);
        // Closing comes after whatever the action sent, so the log is complete then.
        run.CloseAndWait();
        // The action's bytes come out whole, followed by the closing pair.
        QCOMPARE(run.CommandsFrom(before), HexList(bytes) << Hex("1101") << "E");
        QVERIFY(run.failures.isEmpty());
    }

    void radioKeepsItsTestState()
    {
        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        TestRun run(radio, tf);
        run.StartChecked();
        // Opening an item reports after its last exchange: a point to look at the radio.
        run.session->Narrow();
        run.session->Ptt(true);
        run.session->SetValue(0, 3, 200);
        run.session->OpenItem(0);
        // The wait's result is not checked; the count below fails if the item never opened.
        Wait([&] { return run.opened.size() == 1; });
        QCOMPARE(run.opened.size(), 1);
        QVERIFY(radio->Test.Transmitting);
        QVERIFY(radio->Test.Narrow);
        // SetValue(0, 3, 200) wrote byte 13 of the tuning data, which the opened item then
        // reports.
        QCOMPARE(quint8(run.opened.at(0).second.at(13)), quint8(200));
        run.session->Wide();
        run.session->Ptt(false);
        run.session->OpenItem(1);
        Wait([&] { return run.opened.size() == 2; });
        QCOMPARE(run.opened.size(), 2);
        QVERIFY(!radio->Test.Narrow);
        QVERIFY(!radio->Test.Transmitting);
        QCOMPARE(radio->Test.Point, quint8(0x14));
        // Closing drops a keyed transmitter too, before test mode ends.
        run.session->Ptt(true);
        run.CloseAndWait();
        QVERIFY(!radio->Test.Transmitting);
        QVERIFY(!radio->Test.LeftKeyed);
        QVERIFY(!radio->InTestMode());
    }

    void keyedTransmitterIsReleasedOrReported_data()
    {
        // Each row gives the command count after which the line hangs up, and whether the program
        // still believes the transmitter keyed.
        QTest::addColumn<int>("hangUpAfter"); // -1: the line holds
        QTest::addColumn<bool>("keyed");

        // The entry word, the check's 36 commands, then the key-up: the 38th.
        QTest::newRow("released on closing") << -1 << false;
        // The line drops right after the key-up, so the release never reaches the radio and Finish
        // reports it keyed.
        QTest::newRow("line drops after the key-up") << 38 << true;
    }

    void keyedTransmitterIsReleasedOrReported()
    {
        QFETCH(int, hangUpAfter);
        QFETCH(bool, keyed);
        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        radio->Faults.HangUpAfter = hangUpAfter;
        TestRun run(radio, tf);
        run.StartChecked();
        QVERIFY(!run.session->Keyed());
        run.session->Ptt(true);
        // Keyed turns true once the key-up has been handled.
        QVERIFY(Wait([&] { return run.session->Keyed(); }));
        // What the program believes once the worker has ended, release attempted or not.
        QCOMPARE(run.session->Finish(), keyed);
        // In both rows the release 080E directly follows the key-up in what was written, whether
        // or not the radio got it.
        QCOMPARE(run.sent->mid(run.sent->indexOf(Hex("080D"))).first(2),
                 (QList<QByteArray>{Hex("080D"), Hex("080E")}));
        QCOMPARE(radio->Test.Transmitting, keyed);
        QVERIFY(!radio->Test.LeftKeyed);
    }

    void openItemAndReadPoints_data()
    {
        // Each row gives the item, its open command, a page, that page's select command (empty
        // when none is sent), and the tuning byte positions the page values come from.
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("select");
        QTest::addColumn<QList<int>>("valueBytes");

        // Item 0 page 3 reports bytes 10 to 15, the same six positions as item 0's fields A to F
        // in the report table.
        QTest::newRow("item 0, page 3")
            << 0 << Hex("120d") << 3 << Hex("310d") << QList<int>{10, 11, 12, 13, 14, 15};
        QTest::newRow("item 7, page 5")
            << 7 << Hex("1f0d") << 5 << Hex("370d") << QList<int>{45, 46, 47, 48};
        QTest::newRow("item 12 has one page")
            << 12 << Hex("210d") << 1 << QByteArray() << QList<int>{};
    }

    void openItemAndReadPoints()
    {
        QFETCH(int, item);
        QFETCH(QByteArray, open);
        QFETCH(int, page);
        QFETCH(QByteArray, select);
        QFETCH(QList<int>, valueBytes);

        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        // A distinctive byte at position 13, so the opened data is not just the factory values.
        radio->TuningData[13] = char(0xC8);
        TestRun run(radio, tf);
        run.StartChecked();
        const int before = Commands(*radio).size();
        run.session->OpenItem(item);
        Wait([&] { return run.opened.size() == 1; });
        QCOMPARE(run.opened.size(), 1);
        QCOMPARE(run.opened.at(0).first, item);
        QCOMPARE(run.opened.at(0).second, radio->TuningData);
        // Opening sends 0x05, 0x06, then the item's open command.
        QCOMPARE(run.CommandsFrom(before), (QList<QByteArray>{Hex("05"), Hex("06"), open}));
        // The radio's point becomes the first byte of the open command.
        QCOMPARE(radio->Test.Point, quint8(open.at(0)));

        QByteArray values;
        for (int b : valueBytes)
            values.append(radio->TuningData.at(b));
        run.session->SelectPage(item, page);
        if (!select.isEmpty()) {
            // For a page with a select command, the radio answers with the bytes at the listed
            // positions.
            Wait([&] { return !run.pointValues.isEmpty(); });
            QCOMPARE(run.pointValues, QList<QByteArray>{values});
        }
        run.CloseAndWait();
        QList<QByteArray> expected{Hex("05"), Hex("06"), open};
        if (!select.isEmpty())
            expected << select << Hex("07") << Hex("06");
        else
            QVERIFY(run.pointValues.isEmpty());
        QCOMPARE(run.CommandsFrom(before), expected << Hex("1101") << "E");
        QVERIFY(run.failures.isEmpty());
    }

    void alignmentCancelSequence_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("bytes"); // "tNN": a set-value of TuningData byte NN

        // Item 0 restores bytes 10 to 15, each after a 0x0D command of its page, and ends with
        // 320e.
        QTest::newRow("item 0: thirteen commands")
            << 0
            << QStringList{"120d",    "1220t10", "300d",    "3020t11", "330d",    "3320t12", "310d",
                           "3120t13", "340d",    "3420t14", "320d",    "3220t15", "320e"};
        QTest::newRow("item 2") << 2
                                << QStringList{"180d",    "1820t28", "650d",    "6520t29", "660d",
                                               "6620t30", "670d",    "6720t31", "670e"};
        QTest::newRow("item 6: the test page's own byte") << 6 << QStringList{"1d20t43", "1d0e"};
        QTest::newRow("item 12") << 12 << QStringList{"2120t56", "210e"};
    }

    void alignmentCancelSequence()
    {
        QFETCH(int, item);
        QFETCH(QStringList, bytes);

        QByteArray tuning = FactoryRadio("4680")->TuningData;
        QList<QByteArray> expected;
        for (const QString &b : bytes) {
            // "1220t10" splits at 't' into the command bytes 0x12 0x20 and tuning byte 10.
            const int t = b.indexOf(QLatin1Char('t'));
            expected << (t < 0 ? Hex(qPrintable(b))
                               : Hex(qPrintable(b.left(t))) + tuning.at(b.mid(t + 1).toInt()));
        }
        QCOMPARE(TestCommands::AlignmentCancel(item, tuning), expected);
        // Tuning data of 61 bytes gives no cancel commands at all.
        QVERIFY(TestCommands::AlignmentCancel(item, tuning.left(61)).isEmpty());
    }

    void cancelRestoresTheRadiosValues()
    {
        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        const QByteArray original = radio->TuningData;
        TestRun run(radio, tf);
        run.StartChecked();
        run.session->OpenItem(0);
        Wait([&] { return run.opened.size() == 1; });
        QCOMPARE(run.opened.size(), 1);
        // Sets pages 0 to 5 of item 0 to the values 7 to 12.
        for (int page = 0; page < 6; ++page)
            run.session->SetValue(0, page, 7 + page);
        // The radio reports the values it was set to.
        run.session->SelectPage(0, 5);
        Wait([&] { return !run.pointValues.isEmpty(); });
        // The radio reports 0x07 to 0x0C, the values it was set to.
        QCOMPARE(run.pointValues, QList<QByteArray>{Hex("0708090a0b0c")});
        // Cancelling with the data read at opening puts the original values back.
        run.session->AlignmentCancel(0, run.opened.at(0).second);
        run.CloseAndWait();
        QCOMPARE(radio->TuningData, original);
        const QList<QByteArray> sent = Commands(*radio);
        // Of the last 15 commands, the first 13 are the cancel and the final two are 0x11 0x01 and
        // "E".
        QCOMPARE(sent.mid(sent.size() - 15, 13), TestCommands::AlignmentCancel(0, original));
        QVERIFY(run.failures.isEmpty());
    }

    void timeOutsEndOnce_data()
    {
        // Each row gives the faults, the request made after Start, the step that must fail, and
        // the expected TeOut flag.
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QString>("action");
        QTest::addColumn<TTestStep>("step");
        QTest::addColumn<bool>("teOut");

        QTest::newRow("entry word unanswered") << "silent"
                                               << "" << TTestStep::Enter << true;
        QTest::newRow("stall in the check") << "stall-block=2"
                                            << "" << TTestStep::Check << true;
        QTest::newRow("tuning data never comes") << "stall-block=17"
                                                 << "open" << TTestStep::OpenItem << true;
        QTest::newRow("print: tuning data never comes") << "stall-block=17"
                                                        << "print" << TTestStep::Print << true;
        QTest::newRow("point values never come") << "stall-block=18"
                                                 << "page" << TTestStep::SelectPage << false;
    }

    void timeOutsEndOnce()
    {
        QFETCH(QString, faults);
        QFETCH(QString, action);
        QFETCH(TTestStep, step);
        QFETCH(bool, teOut);

        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        QString error;
        radio->Faults = *TRadioFaults::Parse(faults, error);
        // A short deadline for the silent radio to meet: the answers before it are on the
        // line before it starts.
        TTiming timing = TTiming::Instant();
        // A 20 ms answer deadline, which the silent radio must miss.
        timing.Test.Answer = 20;
        TestRun run(radio, tf, false, timing);
        QElapsedTimer clock;
        clock.start();
        run.session->Start();
        // The requests are queued right after Start and run once the check is done.
        if (action == "open" || action == "page") run.session->OpenItem(0);
        if (action == "page") run.session->SelectPage(0, 1);
        if (action == "print") run.session->ReadTuningForPrint();
        QVERIFY(Wait([&] { return !run.failures.isEmpty(); }));
        // Three deadlines, 60 ms, leave time for a second failure to show.
        QTest::qWait(3 * timing.Test.Answer); // a second failure would be told by now
        QCOMPARE(run.failures.size(), 1);
        QCOMPARE(run.failures.at(0).Step, step);
        QCOMPARE(run.failures.at(0).Outcome, TLinkOutcome::Timeout);
        QCOMPARE(run.failures.at(0).TeOut, teOut);
        // A timed-out read reports neither tuning data nor point values.
        QVERIFY(run.tuningReads.isEmpty() && run.pointValues.isEmpty());
        run.CloseAndWait();
        // Closing after a timeout still ends in Success.
        QCOMPARE(run.finished.at(0).Outcome, TLinkOutcome::Success);
        // The whole run, timeout included, stays under three seconds.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    void closeAndCancelEndAPendingWaitPromptly_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("close") << false;
        QTest::newRow("cancel") << true;
    }

    void closeAndCancelEndAPendingWaitPromptly()
    {
        QFETCH(bool, cancel);
        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        // A silent radio never answers the entry word.
        radio->Faults.Silent = true;
        // A long answer deadline: closing and cancelling have to cut it short, well within it.
        TTiming timing = TTiming::Instant();
        // A 10 s answer deadline, so ending within half of it proves the wait was cut short.
        timing.Test.Answer = 10000;
        TestRun run(radio, tf, false, timing);
        run.session->Start();
        // The entry word is out and its answer awaited.
        QVERIFY(Wait([&] { return *run.waits > 0; }));
        QElapsedTimer clock;
        clock.start();
        if (cancel)
            run.session->Cancel();
        else
            run.session->Close();
        QVERIFY(run.session->Wait(timing.Test.Answer / 2));
        QVERIFY2(clock.elapsed() < timing.Test.Answer / 2,
                 qPrintable(QString::number(clock.elapsed())));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(run.finished.size(), 1);
        QCOMPARE(run.finished.at(0).Outcome,
                 cancel ? TLinkOutcome::Cancelled : TLinkOutcome::Success);
        QVERIFY(run.failures.isEmpty());
        // The unanswered entry word means test mode was never entered and no failure is reported.
        QCOMPARE(run.entered, 0);
    }

    void portThatCannotOpen()
    {
        auto radio = FactoryRadio("4680");
        // The flag is set before any transport exists, so every open fails.
        auto cable = std::make_shared<std::atomic<bool>>(true); // the port is taken
        QObject receiver;
        QList<TLinkResult> finished;
        TTestModeSession s(
            [radio, cable] {
                return std::make_unique<TVirtualTransport>(radio, false, QString(), cable);
            },
            TTestFre(), TTiming::Fast());
        QObject::connect(&s, &TTestModeSession::finished, &receiver,
                         [&](const TLinkResult &r) { finished << r; });
        s.Start();
        QVERIFY(s.Wait(5000));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).Outcome, TLinkOutcome::PortError);
        // The radio received nothing.
        QVERIFY(radio->Log().isEmpty());
    }

    void printReadsTheTuningData()
    {
        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        const QByteArray tuning = radio->TuningData;
        TestRun run(radio, tf);
        run.StartChecked();
        const int before = Commands(*radio).size();
        run.session->ReadTuningForPrint();
        Wait([&] { return !run.tuningReads.isEmpty(); });
        QCOMPARE(run.tuningReads, QList<QByteArray>{tuning});
        run.CloseAndWait();
        // Printing sends only 0x05 and 0x06; the rest is the closing pair.
        QCOMPARE(run.CommandsFrom(before),
                 (QList<QByteArray>{Hex("05"), Hex("06"), Hex("1101"), "E"}));
    }

    void pacedAnswersDoNotRunIntoEachOther()
    {
        // At the real line rate the radio's acknowledge of a command nobody waits for comes
        // after the command has left; it must not become the first byte of the next answer.
        const TTestFre tf = SixteenChannels();
        auto radio = RadioWith(tf);
        const QByteArray tuning = radio->TuningData;
        // The paced line uses Fast timing, so answers arrive over time instead of all at once.
        TestRun run(radio, tf, true);
        run.StartChecked();
        QCOMPARE(run.checks.at(0).Verdict, TTestVerdict::AllMatch);
        // The requests go out back to back, and each answer must be taken whole without spilling
        // into the next.
        run.session->ReadTuningForPrint();
        run.session->OpenItem(0);
        run.session->SelectPage(0, 1);
        run.session->AlignmentCancel(0, tuning);
        run.session->OpenItem(2);
        Wait([&] { return run.opened.size() == 2; });
        QCOMPARE(run.opened.size(), 2);
        run.CloseAndWait();
        QCOMPARE(run.tuningReads, QList<QByteArray>{tuning});
        QCOMPARE(run.opened.at(0).second, tuning);
        QCOMPARE(run.opened.at(1).second, tuning);
        // Item 0 page 1 reports six bytes, positions 10 to 15.
        QCOMPARE(run.pointValues, QList<QByteArray>{tuning.mid(10, 6)});
        QVERIFY(run.failures.isEmpty());
    }

    void alignmentReportRows()
    {
        QByteArray tuning;
        // Byte i holds 100 + i, so each field shows the position it came from: position 58 prints
        // as "158".
        for (int i = 0; i < TestProtocol::TuningDataLength; ++i)
            tuning.append(char(100 + i));
        const TAlignmentCaptions captions = TAlignmentCaptions::Default();
        const QVector<TTestRow> rows = AlignmentReportRows(tuning, captions);
        // A heading row, a column row, then one row per item, 17 in all.
        QCOMPARE(rows.size(), 17);
        QCOMPARE(rows.at(0).Title, QStringLiteral("所有调谐数据"));
        QVERIFY(rows.at(0).AField.isEmpty() && rows.at(0).GField.isEmpty());
        QCOMPARE(rows.at(1).Title, QString());
        QCOMPARE(rows.at(1).AField, QStringLiteral("测试"));
        QCOMPARE(rows.at(1).GField, QStringLiteral("窄带"));

        // TuningData byte per position A..G, -1 for "---", one line per item.
        const int table[15][7] = {
            {10, 11, 12, 13, 14, 15, -1}, {16, 17, 18, 19, 20, 21, -1},
            {28, 29, -1, 30, -1, 31, 32}, {23, 24, -1, 25, -1, 26, 27},
            {33, 34, -1, 35, -1, 36, 37}, {38, 39, -1, 40, -1, 41, 42},
            {43, -1, -1, -1, -1, -1, 44}, {45, 46, -1, 47, -1, 48, -1},
            {5, 6, -1, 7, -1, 8, 9},      {0, 1, -1, 2, -1, 3, 4},
            {51, -1, -1, -1, -1, -1, 53}, {54, -1, -1, -1, -1, -1, -1},
            {56, -1, -1, -1, -1, -1, -1}, {57, -1, -1, -1, -1, -1, -1},
            {58, -1, -1, -1, -1, -1, -1},
        };
        for (int k = 0; k < 15; ++k) {
            // Row 2 + k carries item k and its caption.
            const TTestRow &r = rows.at(2 + k);
            QCOMPARE(r.Title, captions.Items.at(k));
            const QStringList got{r.AField, r.BField, r.CField, r.DField,
                                  r.EField, r.FField, r.GField};
            QStringList want;
            for (int b : table[k])
                want << (b < 0 ? QStringLiteral("---") : QString::number(100 + b));
            QCOMPARE(got, want);
        }
        QCOMPARE(rows.at(2).Title, QStringLiteral("RF高功率"));
        QCOMPARE(rows.at(16).Title, QStringLiteral("RSSI"));
        // A short block prints what it lacks as missing.
        QCOMPARE(AlignmentReportRows(tuning.left(50), captions).at(16).AField,
                 QStringLiteral("---"));
    }

    void testChannelText_data()
    {
        // Each row gives the stored bytes, the text they show, a program text, and whether the two
        // match.
        QTest::addColumn<QByteArray>("bcd");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("matches");
        // The bytes read in reverse order give the digits: 00 50 00 46 shows as "460.05000".
        QTest::newRow("460.05") << Hex("00500046") << "460.05000"
                                << "460.05000" << true;
        // The text keeps the leading zero, "089.50000", yet the program's "89.50000" still
        // matches.
        QTest::newRow("below 100 MHz") << Hex("00009508") << "089.50000"
                                       << "89.50000" << true;
        QTest::newRow("one digit off") << Hex("00500046") << "460.05000"
                                       << "460.05001" << false;
        // All 0xFF shows as "FFF.FFFFF" and matches nothing, not even an empty program.
        QTest::newRow("unprogrammed") << Hex("ffffffff") << "FFF.FFFFF"
                                      << "" << false;
        QTest::newRow("programmed, program empty") << Hex("00500046") << "460.05000"
                                                   << "" << false;
    }

    void testChannelText()
    {
        QFETCH(QByteArray, bcd);
        QFETCH(QString, text);
        QFETCH(QString, program);
        QFETCH(bool, matches);
        QCOMPARE(TTestCheck::FrequencyText(bcd), text);
        QCOMPARE(TTestCheck::Matches(bcd, program), matches);
    }

    void radioTestStateSurvivesAFile()
    {
        TVirtualRadio r = *FactoryRadio("1740");
        r.Test.Narrow = true;
        r.Test.Transmitting = true;
        r.Test.Point = 0x31;
        QString error;
        // A save-and-load round trip keeps the narrow, transmitting and point state.
        auto back = TVirtualRadio::LoadState(r.SaveState(), error);
        QVERIFY2(back, qPrintable(error));
        QVERIFY(back->Test.Narrow);
        QVERIFY(back->Test.Transmitting);
        QCOMPARE(back->Test.Point, quint8(0x31));

        // A state saved before the test mode existed loads with a radio at rest.
        QJsonObject o = QJsonDocument::fromJson(r.SaveState()).object();
        // Without the "test" key the state loads with the test fields at their defaults.
        o.remove(QStringLiteral("test"));
        back = TVirtualRadio::LoadState(QJsonDocument(o).toJson(), error);
        QVERIFY2(back, qPrintable(error));
        QVERIFY(!back->Test.Narrow && !back->Test.Transmitting && back->Test.Point == 0);

        // A point that is no adjustment point is damage.
        QJsonObject test = o.value(QStringLiteral("test")).toObject();
        // Takes a complete "test" object from a fresh save, because o no longer has one.
        test = QJsonDocument::fromJson(r.SaveState())
                   .object()
                   .value(QStringLiteral("test"))
                   .toObject();
        test.insert(QStringLiteral("point"), 0x99);
        o.insert(QStringLiteral("test"), test);
        // A point of 0x99 makes the load fail.
        QVERIFY(!TVirtualRadio::LoadState(QJsonDocument(o).toJson(), error));
    }

    void radioTakesValueBytesAsValues()
    {
        TVirtualRadio r = *FactoryRadio("4680");
        QByteArray answer;
        auto feed = [&](const QByteArray &bytes) {
            // Feeds one byte at a time and joins every answer into one string.
            for (const char c : bytes)
                answer += r.Receive(quint8(c), 0);
        };
        feed("QAMODE ");
        // "QAMODE " is answered by a single 0x06 and puts the radio in test mode.
        QCOMPARE(answer, Hex("06"));
        QVERIFY(r.InTestMode());
        // A value byte of 'E' sets the point; it does not end test mode.
        feed(Hex("312045"));
        QVERIFY(r.InTestMode());
        QCOMPARE(quint8(r.TuningData.at(13)), quint8('E'));
        // The programming wake-up leaves test mode for programming mode.
        r.Test.Transmitting = true;
        feed("VOLTAXE");
        QVERIFY(r.InProgrammingMode());
        QVERIFY(!r.Test.Transmitting);
        // Two 0x06 in all: one for entering test mode, one for the wake-up.
        QCOMPARE(answer, Hex("0606"));
    }
};

QTEST_MAIN(TstTestMode)
#include "tst_testmode.moc"
