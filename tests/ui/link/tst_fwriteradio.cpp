// The write dialog against a virtual radio: what lands in the radio, the model check, the
// verify that reads the radio back, and the end command when a write stops part way or the
// dialog closes mid-write.
#include "child.h"
#include "dialoglinkwait.h"
#include "linkdialogtest.h"
#include "passthroughtransport.h"

#include "link/tfwriteradio.h"
#include "radioimage.h"
#include "recordingtransport.h"
#include "shoprecorder.h"
#include "shopspool.h"
#include "shopurl.h"
#include "tvirtualtransport.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSysInfo>

namespace
{

// A cable that garbles one byte of every write to one address, as line noise would; the
// protocol has no checksum to notice.
class TGarblingTransport : public TPassThroughTransport
{
public:
    // Wraps another transport, passing every call through except writes, and remembers the one
    // record address whose writes it garbles.
    TGarblingTransport(std::unique_ptr<TTransport> inner, int address)
        : TPassThroughTransport(std::move(inner)), m_address(address)
    {
    }
    // Works on a copy of the bytes. The copy is changed only when it is a 'W' command longer than
    // four bytes whose second and third bytes, read big-endian, equal m_address. In that case the
    // lowest bit of its last byte is flipped. For address 0x30 that means bytes 0x00 and 0x30
    // after the 'W'. Reads and all other writes go through unchanged.
    TIo Write(const QByteArray &bytes) override
    {
        QByteArray out = bytes;
        // The size test makes sure that both address bytes and at least one byte after them exist
        // before any of them is read.
        if (out.size() > 4 && out.at(0) == 'W' &&
            ((quint8(out.at(1)) << 8) | quint8(out.at(2))) == m_address)
            out[out.size() - 1] = char(out.at(out.size() - 1) ^ 0x01);
        return TPassThroughTransport::Write(out);
    }

private:
    // The 16-bit record address compared with bytes 1 and 2 of each command.
    int m_address;
};

// True as soon as any command the radio received begins with 'W'. A radio that got no commands, or
// only reads, gives false. modelCheck uses this to tell a refused write from a done one.
bool WroteAnything(const TVirtualRadio &radio)
{
    for (const QByteArray &c : Commands(radio))
        if (c.startsWith('W')) return true;
    return false;
}

// The rich document with one channel changed by hand.
TDocument EditedDocument()
{
    TDocument doc = RichDocument();
    // Channel 1's settings are copied into slot 7 with new frequencies, so the encoded image
    // differs at record 7, which writeLandsInTheRadio then checks byte for byte.
    TChannel c = *doc.Channels.At(1);
    c.RxFrequency = 46212500;
    c.TxFrequency = 46712500;
    doc.Channels.Set(7, c);
    return doc;
}

} // namespace

// Every test function and every data row gets a fresh fixture through init and cleanup. The
// fixture holds the document, the settings, the recorded messages with their scripted answers, and
// the virtual radio.
class TstFWriteRadio : public QObject
{
    Q_OBJECT
    TLinkDialogFixture fx;

private slots:
    void init() { fx.Init(); }
    void cleanup() { fx.Cleanup(); }

    void writeLandsInTheRadio()
    {
        // Marking the document dirty before the write shows that a write leaves the flag set; the
        // check on Dirty after the write depends on this.
        fx.doc = EditedDocument();
        fx.doc.All.Dirty = true;
        // The expected records are encoded from the edited document before the dialog exists, so
        // they are independent of anything the dialog does.
        const QVector<TRecord> expected = *MemoryMap::Encode(fx.doc);
        const TMacType &model = *fx.doc.All.CurrentModel;

        TfWriteRadio dialog(fx.doc, fx.settings);
        // Verify is on by default, which is why two "VOLTAXE" sessions are expected further down.
        QVERIFY(Child<QCheckBox>(dialog, "chVerify")->isChecked());
        QVERIFY(RunOk(dialog, [&] { return !fx.messages.texts.isEmpty(); }));
        // OK comes back last, once the write is over: nothing is said after it.
        QTRY_VERIFY(Child<QPushButton>(dialog, "btnOk")->isEnabled());
        QCOMPARE(fx.messages.texts, QStringList{Text("WriteOk")});
        // The dialog stays for another write; the bar is back at its start.
        QVERIFY(dialog.isVisible());
        QVERIFY(Child<QPushButton>(dialog, "btnOk")->isEnabled());
        QCOMPARE(Child<QProgressBar>(dialog, "pBar")->value(),
                 Child<QProgressBar>(dialog, "pBar")->minimum());
        QVERIFY(fx.doc.All.Dirty);

        auto radio = fx.Radio();
        // A result of -1 means the radio's records agree with the expected image in every place
        // this model writes.
        QCOMPARE(FirstWriteDifference(model, expected, Records(radio->Memory)), -1);
        // Records are 16 bytes each, so record 7 takes bytes 112 to 127 of the radio's memory.
        QCOMPARE(radio->Memory.mid(16 * 7, 16), Bytes({expected[7]}));
        // A write, then the read that checks it.
        const QList<QByteArray> commands = Commands(*radio);
        // One "VOLTAXE" opens the write and the other opens the verify read. The final "E" shows
        // that the last session was ended.
        QCOMPARE(commands.count(QByteArray("VOLTAXE")), 2);
        QCOMPARE(commands.last(), QByteArray("E"));

        // Exactly one backup file is kept for this write, and its name carries the model code 4680
        // and the word "write".
        const QStringList backups = fx.Backups();
        QCOMPARE(backups.size(), 1);
        QVERIFY(backups.first().endsWith(QStringLiteral("-4680-write.dat")));

        // The radio keeps what it was given for the next run of the program.
        dialog.close();
        // Pointing the virtual ports at the fixture's state directory and fetching the radio again
        // checks the memory as the next run would find it, not the live object.
        TVirtualPorts::Instance().SetStateDir(fx.state->path());
        QCOMPARE(FirstWriteDifference(model, expected, Records(fx.Radio()->Memory)), -1);
    }

    // Each row gives the code the radio reports and the scripted answer to the model question. It
    // also gives the messages expected, whether any 'W' command reached the radio, and whether OK
    // is enabled afterwards.
    void modelCheck_data()
    {
        QTest::addColumn<QString>("radioCode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("okEnabled");

        // The model question is shown as one message made of two texts joined together, so the
        // expected text is their concatenation.
        const QString question = Text("ModError") + Text("Modforce");
        // The radio reports the document's own model, so no question is asked and the scripted
        // answer is never used.
        QTest::newRow("same model: no question")
            << "4680" << int(MsgNo) << QStringList{Text("WriteOk")} << true << true;
        QTest::newRow("other model, Yes")
            << "1740" << int(MsgYes) << QStringList{question, Text("WriteOk")} << true << true;
        QTest::newRow("other model, No")
            << "1740" << int(MsgNo) << QStringList{question} << false << false;
        // A code the catalogue does not know gets only the error text, without the offer to force.
        // Nothing is written and OK stays disabled.
        QTest::newRow("model not in the catalogue")
            << "0000" << int(MsgNo) << QStringList{Text("ModError")} << false << false;
    }

    void modelCheck()
    {
        QFETCH(QString, radioCode);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        fx.doc = EditedDocument();
        auto radio = fx.Radio();
        // The code is set before the dialog is built, so the model check made at the start of the
        // write sees it.
        radio->ModelCode = radioCode;
        fx.messages.answers = {answer};

        TfWriteRadio dialog(fx.doc, fx.settings);
        // The wait ends once as many messages have been recorded as the row expects. LinkSettled
        // then waits for the link to finish before anything is compared.
        QVERIFY(RunOk(dialog, [&] { return fx.messages.texts.size() == texts.size(); }));
        QVERIFY(LinkSettled(dialog));
        QCOMPARE(fx.messages.texts, texts);
        QTEST(WroteAnything(*radio), "written");
        QTEST(Child<QPushButton>(dialog, "btnOk")->isEnabled(), "okEnabled");
    }

    // Each row says whether verify is on, which single message follows the write, and the cause
    // text shown under it.
    void verifyCatchesWhatTheRadioDidNotStore_data()
    {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cause"); // where the radio differs, and what is stored there

        // Channel 3's record starts at 3 × 16 = 0x30. Its last byte, 0x30 + 15 = 0x3F, is the one
        // the garbling cable flips, so verify reports that address.
        QTest::newRow("verify on")
            << true << "VerifyError" << App().Lang.VerifyAt.arg("0x003F", "channel 3");
        // With verify off the flipped byte goes unnoticed. The first cause is then empty, because
        // value(0) also gives an empty string when no cause was recorded.
        QTest::newRow("verify off: nobody notices") << false << "WriteOk"
                                                    << "";
    }

    void verifyCatchesWhatTheRadioDidNotStore()
    {
        QFETCH(bool, verify);
        QFETCH(QString, key);
        // Channel 3's record arrives with one bit flipped.
        TDialogLink::SetTransportSource([](const QString &port) -> TTransportFactory {
            return [port] {
                return std::make_unique<TGarblingTransport>(
                    TVirtualPorts::Instance().Transport(port), 0x30);
            };
        });
        fx.doc = EditedDocument();

        TfWriteRadio dialog(fx.doc, fx.settings);
        // The checkbox is set before OK is pressed, so the write uses the row's choice.
        Child<QCheckBox>(dialog, "chVerify")->setChecked(verify);
        QVERIFY(RunOk(dialog, [&] { return !fx.messages.texts.isEmpty(); }));
        QTRY_VERIFY(Child<QPushButton>(dialog, "btnOk")->isEnabled());
        QCOMPARE(fx.messages.texts, QStringList{App().Lang.Text(key)});
        QTEST(fx.messages.causes.value(0), "cause");
    }

    void silentRadioCanBeRetried()
    {
        fx.doc = EditedDocument();
        auto radio = fx.Radio();
        // The radio starts out silent. The first error message is answered Retry, and the
        // onMessage hook makes the radio answer again at that moment, so the retried write
        // succeeds.
        radio->Faults.Silent = true;
        fx.messages.answers = {MsgRetry};
        fx.messages.onMessage = [&] { radio->Faults.Silent = false; };

        TfWriteRadio dialog(fx.doc, fx.settings);
        QVERIFY(RunOk(dialog, [&] { return fx.messages.texts.size() == 2; }));
        QCOMPARE(fx.messages.texts, (QStringList{Text("ComError"), Text("WriteOk")}));
        // Only the error carries a cause, naming the port U480; the success message has an empty
        // cause.
        QCOMPARE(fx.messages.causes, (QStringList{App().Lang.NoAnswer.arg(U480), QString()}));
        QCOMPARE(fx.messages.kinds.first(), int(MsgRetryCancel));
    }

    // Each row names the radio's scripted failure, whether verify is on, and how many "E" commands
    // should reach the line.
    void failedWriteEndsProgramming_data()
    {
        QTest::addColumn<QString>("faults");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<int>("ends"); // "E" on the line: the write's, and the verify's

        // Without verify only the write's own session is ended, so one "E" is expected.
        QTest::newRow("radio stalls at write 21") << "stall-record=20" << false << 1;
        QTest::newRow("first acknowledge refused") << "nak-block=0" << false << 1;
        // In the verify rows the write completes and ends its session, then the verify read fails
        // and ends its own, giving two "E".
        QTest::newRow("verify read stalls") << "stall-block=5" << true << 2;
        QTest::newRow("verify read refused") << "nak-block=3" << true << 2;
    }

    void failedWriteEndsProgramming()
    {
        QFETCH(QString, faults);
        QFETCH(bool, verify);
        QFETCH(int, ends);
        auto radio = fx.Radio();
        QString error;
        // The row strings are parsed into the radio's failure settings; the parse result is
        // dereferenced without a check.
        radio->Faults = *TRadioFaults::Parse(faults, error);
        // The list is shared with every transport the source creates, so it outlives the dialog
        // and still holds everything sent after the dialog is gone.
        auto sent = std::make_shared<QList<QByteArray>>();
        TDialogLink::SetTransportSource([radio, sent](const QString &) -> TTransportFactory {
            return [radio, sent] {
                return std::make_unique<TRecordingTransport>(
                    radio, [sent](const QByteArray &b) { sent->append(b); }, false);
            };
        });
        fx.doc = EditedDocument();

        TfWriteRadio dialog(fx.doc, fx.settings);
        Child<QCheckBox>(dialog, "chVerify")->setChecked(verify);
        QVERIFY(RunOk(dialog, [&] { return !fx.messages.texts.isEmpty(); }));
        QCOMPARE(fx.messages.texts, QStringList{Text("ComError")});
        // Cancel closes the dialog, and the checks after this rely on the session having ended
        // with it.
        Child<QPushButton>(dialog, "btnCancel")->click();
        // The session has ended with the dialog: what it sent can be looked at.
        QCOMPARE(sent->last(), QByteArray("E"));
        QCOMPARE(int(sent->count("E")), ends);
        // A radio that still listens has left programming mode.
        if (faults.startsWith("nak")) QVERIFY(!radio->InProgrammingMode());
    }

    // A shop record named in the settings or by NQ_SHOP gets every step of the write; one
    // that cannot be opened leaves the write alone, keeps the steps and says so once. The
    // serial number that names the radio comes from the write's own session: the radio is
    // woken once for the write, whose model check still refuses before any record leaves.
    void shopRecordsTheWrite_data()
    {
        // opens chooses between a sqlite file in the temporary directory and one under a path that
        // cannot be created. fromEnvironment chooses between NQ_SHOP and SetShopUrl.
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("fromEnvironment");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<QString>("radioCode");
        QTest::addColumn<int>("answer"); // to the model question
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("texts");

        const QStringList all{"writing", "written", "verified"};
        const QString question = Text("ModError") + Text("Modforce");
        QTest::newRow("settings") << true << false << true << "4680" << int(MsgNo) << all
                                  << QStringList{Text("WriteOk")};
        QTest::newRow("NQ_SHOP, no verify")
            << true << true << false << "4680" << int(MsgNo) << QStringList{"writing", "written"}
            << QStringList{Text("WriteOk")};
        QTest::newRow("unopenable") << false << false << true << "4680" << int(MsgNo) << all
                                    << QStringList{Text("ShopKept"), Text("WriteOk")};
        // A refused model still yields one "failed" event for the radio, and the radio's memory
        // stays as it was.
        QTest::newRow("other model, No: not written")
            << true << false << true << "1740" << int(MsgNo) << QStringList{"failed"}
            << QStringList{question};
        // The session asks twice, the model and then the image: each waits for its answer.
        QTest::newRow("other model, Yes") << true << false << true << "1740" << int(MsgYes) << all
                                          << QStringList{question, Text("WriteOk")};
    }

    void shopRecordsTheWrite()
    {
        QFETCH(bool, opens);
        QFETCH(bool, fromEnvironment);
        QFETCH(bool, verify);
        QFETCH(QString, radioCode);
        QFETCH(int, answer);
        QFETCH(QStringList, events);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        // The guard always clears NQ_SHOP and restores XDG_DATA_HOME, or unsets it if it was
        // absent. This happens even when a failed check returns early.
        const auto restore = qScopeGuard([&] {
            qunsetenv("NQ_SHOP");
            if (data.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", data);
        });
        // XDG_DATA_HOME is moved into the temporary directory, so anything written under the data
        // home stays in it.
        qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
        const QString url = opens ? "sqlite:" + dir.filePath("shop.sqlite")
                                  : QStringLiteral("sqlite:/proc/no-such-place/shop.sqlite");
        // NQ_SHOP is set only until the dialog has been built and is unset right after. The
        // NQ_SHOP row still expects its events, so the dialog must take the URL while it is being
        // built.
        if (fromEnvironment) qputenv("NQ_SHOP", url.toLocal8Bit());
        fx.doc = EditedDocument();
        const QVector<TRecord> image = *MemoryMap::Encode(fx.doc);
        auto radio = fx.Radio();
        radio->ModelCode = radioCode;
        // The memory before the write is kept, so a refused write can be shown to leave it
        // untouched.
        const QByteArray before = radio->Memory;
        fx.messages.answers = {answer};

        {
            // The dialog lives only in this block, so it is destroyed before the radio and the
            // shop record are inspected.
            TfWriteRadio dialog(fx.doc, fx.settings);
            if (!fromEnvironment) dialog.SetShopUrl(url);
            qunsetenv("NQ_SHOP");
            Child<QCheckBox>(dialog, "chVerify")->setChecked(verify);
            QVERIFY(RunOk(dialog, [&] { return fx.messages.texts.size() == texts.size(); }));
            QVERIFY(LinkSettled(dialog));
            QCOMPARE(fx.messages.texts, texts);
        }
        const bool written = events.contains("written");
        // The radio is woken once for the write, and a second time only when the write happened
        // and verify was on.
        QCOMPARE(Commands(*radio).count("VOLTAXE"), written && verify ? 2 : 1);
        if (written)
            QCOMPARE(FirstWriteDifference(*fx.doc.All.CurrentModel, image, Records(radio->Memory)),
                     -1);
        else
            QCOMPARE(radio->Memory, before);

        QString why;
        QVector<TShopEvent> recorded;
        // Events are looked up by the radio's serial number. The image's configuration must be
        // stored exactly when the write happened, with the same bytes as the image.
        if (opens) {
            auto store = TShopStore::Open(url, why);
            QVERIFY2(store, qPrintable(why));
            recorded = *store->Events(QString::fromLatin1(radio->SerialNumber), {}, why);
            // A failed write says which configuration it was, which the radio does not hold.
            const auto kept = store->Configuration(ShopImageSha256(image), why);
            QCOMPARE(kept.has_value(), written);
            if (written) QCOMPARE(*kept, ShopImageBytes(image));
        } else {
            // When the store cannot be opened, the first cause names the spool file for that URL.
            // Every spooled entry carries the image bytes along with its event.
            const TShopUrl where = *ParseShopUrl(url, why);
            QVERIFY(fx.messages.causes.first().contains(ShopSpool::FileFor(where)));
            const auto spooled = ShopSpool::Read(where, why);
            QVERIFY2(spooled, qPrintable(why));
            for (const ShopSpool::TEntry &e : *spooled) {
                QCOMPARE(e.Image, ShopImageBytes(image));
                recorded << e.Event;
            }
        }
        QStringList kinds;
        // Every event, from store or spool, must carry the radio's serial, the image's hash and
        // the port U480. It must also carry this host's name, the model name for the code, a band
        // and a version, and a UTC time. The kinds are compared in order.
        for (const TShopEvent &e : recorded) {
            kinds << e.Event;
            QCOMPARE(e.Serial, QString::fromLatin1(radio->SerialNumber));
            QCOMPARE(e.Sha256, ShopImageSha256(image));
            QCOMPARE(e.Port, U480);
            QCOMPARE(e.Station, QSysInfo::machineHostName());
            QCOMPARE(e.Model, MacList().CodeToName(radioCode));
            QVERIFY(!e.Band.isEmpty() && !e.Version.isEmpty());
            QCOMPARE(e.Time.timeSpec(), Qt::UTC);
        }
        QCOMPARE(kinds, events);
    }

    void closingMidWriteEndsProgramming()
    {
        // Paced ports and fast timing make each answer take its line time, so the write is still
        // running when Cancel is pressed after the bar reaches 4.
        TVirtualPorts::Instance().SetPaced(true);
        TDialogLink::SetTiming(TTiming::Fast()); // answers take their line time
        fx.doc = EditedDocument();
        auto radio = fx.Radio();

        TfWriteRadio dialog(fx.doc, fx.settings);
        QVERIFY(RunOk(dialog, [&] { return Child<QProgressBar>(dialog, "pBar")->value() >= 4; }));
        QElapsedTimer clock;
        clock.start();
        Child<QPushButton>(dialog, "btnCancel")->click();
        QVERIFY(!dialog.isVisible());
        // Closing must take under a second, and the elapsed time is printed when it does not.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        const QList<QByteArray> commands = Commands(*radio);
        // Fewer than 20 commands shows that the write stopped early. The last command must still
        // be "E", and no message may have been shown.
        QVERIFY(commands.size() < 20);
        QCOMPARE(commands.last(), QByteArray("E"));
        QVERIFY(fx.messages.texts.isEmpty());
    }
};

// Creates the application and runs every private slot in turn, with the data rows of each
// data-driven test.
QTEST_MAIN(TstFWriteRadio)
#include "tst_fwriteradio.moc"
