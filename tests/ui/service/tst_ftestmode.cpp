// The test window against the virtual radio: entering and the start-up check, the bytes of
// its buttons, opening an item, printing, time-outs, a missing port and closing.
#include "child.h"
#include "servicetest.h"

#include "common/translateform.h"
#include "frequency.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

// Each private slot is one Qt Test case; fx holds the virtual radio, the program document, the
// record of sent bytes and the shown messages, and is set up again before every case.
class TstFTestMode : public QObject
{
    Q_OBJECT
    TServiceFixture fx;

private slots:
    // Qt Test calls init before every test function and every data row, and cleanup after it, so
    // no radio state, fault or timing carries over from one row to the next.
    void init() { fx.Init(); }
    void cleanup() { fx.Cleanup(); }

    // In each row, setup picks how the radio or the program is altered, and channels is how far
    // the check goes before it settles. For example, "ch4 differs" stops at channel 4 and is
    // rejected, while "ch1 empty" stops at channel 1 and passes.
    void startUpCheck_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("channels"); // how many the check asks for
        QTest::addColumn<bool>("rejected");

        QTest::newRow("all sixteen match") << "all" << 16 << false;
        QTest::newRow("channel 1 unprogrammed passes at once") << "ch1 empty" << 1 << false;
        QTest::newRow("channel 4 transmit differs in one digit") << "ch4 differs" << 4 << true;
    }

    void startUpCheck()
    {
        QFETCH(QString, setup);
        QFETCH(int, channels);
        QFETCH(bool, rejected);

        TTestFre radioSide = SixteenChannels();
        // Only the radio side is cleared here, before it is programmed, so the radio holds channel
        // 1 empty while the program still has it.
        if (setup == "ch1 empty") radioSide.RxFrequency[0] = radioSide.TxFrequency[0] = QString();
        ProgramTestChannels(*fx.Radio(), radioSide);
        // Altered after programming, so only the program differs from the radio. The fourth
        // character from the end becomes '6' if it was '5' and '5' otherwise, so the two always
        // differ in exactly that one digit.
        if (setup == "ch4 differs") {
            QString &tx = fx.link.doc.Settings.TestFre.TxFrequency[3];
            tx[tx.size() - 4] = tx.at(tx.size() - 4) == QLatin1Char('5') ? '6' : '5';
        }

        TfTestMode w(fx.link.doc);
        w.show();
        // On rejection the window closes itself and shows TestError once. The sent bytes are then
        // the check for channels 1..channels, "E", and the closing commands, in that order.
        if (rejected) {
            QVERIFY(Wait([&] { return !w.isVisible(); }));
            QCOMPARE(fx.link.messages.texts, QStringList{Text("TestError")});
            // The check sends "E" at once; closing sends its two commands all the same.
            QCOMPARE(fx.SentFrom(0), CheckCommands(channels) << "E" << Closing());
            QVERIFY(!fx.Radio()->InTestMode());
            return;
        }
        // Accepted path: once the controller is idle the window must stay open, quiet and in test
        // mode.
        QVERIFY(Wait([&] { return w.Controller().State() == TTestState::Idle; }));
        // A window about to close would be closed by now.
        QTest::qWait(3 * TDialogLink::Timing().Test.CloseDelay);
        QVERIFY(w.isVisible());
        QVERIFY(fx.link.messages.texts.isEmpty());
        QVERIFY(fx.Radio()->InTestMode());
        // The test channels of the program, the first one shown.
        QCOMPARE(Child<QComboBox>(w, "cbNo")->count(), 16);
        QCOMPARE(Child<QComboBox>(w, "cbNo")->currentText(), QStringLiteral("1"));
        QCOMPARE(Child<QLabel>(w, "laRx")->text(), QStringLiteral("450.00000MHz"));
        QCOMPARE(Child<QLabel>(w, "laTx")->text(), QStringLiteral("450.05000MHz"));
        // No Wait before the next compares, so choosing a channel must update both labels at once.
        // Index 2 is the third channel.
        Child<QComboBox>(w, "cbNo")->setCurrentIndex(2);
        QCOMPARE(Child<QLabel>(w, "laRx")->text(), QStringLiteral("452.50000MHz"));
        QCOMPARE(Child<QLabel>(w, "laTx")->text(), QStringLiteral("452.55000MHz"));

        QTest::mouseClick(Child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        QVERIFY(Wait([&] { return !w.isVisible(); }));
        // Closing by the button sends no "E", only the closing commands after the check.
        QCOMPARE(fx.SentFrom(0), CheckCommands(channels) << Closing());
        QVERIFY(!fx.Radio()->InTestMode());
    }

    void radioButtonsWaitForTheCheck()
    {
        // Pressed before the check is through, a band or PTT button would show at once what
        // the radio is told only later: they are off until then.
        TfTestMode w(fx.link.doc);
        w.show();
        for (QPushButton *b : {Child<QPushButton>(w, "btnWide"), Child<QPushButton>(w, "btnNation"),
                               Child<QPushButton>(w, "btnPtt")})
            QVERIFY(!b->isEnabled());
        // Qt ignores clicks on disabled buttons, so neither click may change the band lamps or the
        // PTT tag.
        QTest::mouseClick(Child<QPushButton>(w, "btnNation"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(w, "btnPtt"), Qt::LeftButton);
        QVERIFY(Child<QFrame>(w, "eWide")->isVisibleTo(&w) &&
                !Child<QFrame>(w, "eNawid")->isVisibleTo(&w));
        QCOMPARE(Tag(Child<QPushButton>(w, "btnPtt")), 0);
        QVERIFY(Wait([&] { return w.Controller().State() == TTestState::Idle; }));
        for (QPushButton *b : {Child<QPushButton>(w, "btnWide"), Child<QPushButton>(w, "btnNation"),
                               Child<QPushButton>(w, "btnPtt")})
            QVERIFY(b->isEnabled());
        QVERIFY(fx.link.messages.texts.isEmpty());
        // The compare right after reject needs no Wait: the closing commands must already be out
        // when reject returns.
        w.reject();
        QCOMPARE(fx.SentFrom(0), CheckCommands(16) << Closing());
    }

    void closingReleasesTheTransmitter_data()
    {
        // The counting is by commands that reach the virtual radio; the line drops after it takes
        // the command with that number.
        QTest::addColumn<int>("hangUpAfter"); // -1: the line holds
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("released, then test mode left") << -1 << QStringList{};
        // The entry word, the check's 36 commands, then the key-up: the 38th.
        QTest::newRow("line drops after the key-up: reported") << 38 << QStringList{"ComError"};
    }

    void closingReleasesTheTransmitter()
    {
        QFETCH(int, hangUpAfter);
        QFETCH(QStringList, texts);
        // Set before the window is built, so the fault counts from the entry word on.
        fx.Radio()->Faults.HangUpAfter = hangUpAfter;
        TfTestMode w(fx.link.doc);
        QVERIFY(TServiceFixture::Ready(w));
        // The log size once the check is done, so SentFrom(before) holds only what this test's
        // clicks and closing send.
        const int before = fx.sent->Size();
        QTest::mouseClick(Child<QPushButton>(w, "btnPtt"), Qt::LeftButton);
        // The result of Wait is not checked; the QCOMPARE that follows reports the sizes if the
        // byte never came. Later tests use the same pattern.
        Wait([&] { return fx.sent->Size() == before + 1; });
        QCOMPARE(fx.sent->Size(), before + 1);
        w.reject();
        // Released first; a line that is gone takes nothing after that.
        QList<QByteArray> expected{Hex("080d"), Hex("080e")};
        // The key-up is still recorded as sent on a dropped line. The closing commands are
        // expected only when the line holds.
        if (texts.isEmpty()) expected << Closing();
        QCOMPARE(fx.SentFrom(before), expected);
        QStringList shown;
        for (const QString &key : texts)
            shown << App().Lang.Text(key);
        QCOMPARE(fx.link.messages.texts, shown);
        // The dropped line leaves the radio keyed, as the message said.
        if (!texts.isEmpty()) {
            QVERIFY(fx.Radio()->Test.Transmitting);
            fx.Radio()->Test.Transmitting = false;
        }
    }

    void displaysWithoutTestChannels()
    {
        // No test channel in the program: the design captions stay and any programmed
        // channel of the radio is a mismatch.
        fx.link.doc.Settings.TestFre = TTestFre();
        // Every slot of both lists is emptied, so no test channel is left in the program.
        for (auto &f : fx.link.doc.Settings.TestFre.RxFrequency)
            f.clear();
        for (auto &f : fx.link.doc.Settings.TestFre.TxFrequency)
            f.clear();
        TfTestMode w(fx.link.doc);
        w.show();
        QCOMPARE(Child<QComboBox>(w, "cbNo")->count(), 0);
        QCOMPARE(Child<QLabel>(w, "laRx")->text(), QStringLiteral("470.05000MHZ"));
        // The window closes itself with TestError, because the radio still holds its programmed
        // channels.
        QVERIFY(Wait([&] { return !w.isVisible(); }));
        QCOMPARE(fx.link.messages.texts, QStringList{Text("TestError")});
    }

    void signallingDisplay_data()
    {
        // index is the cbXl entry to choose; rx and tx are the captions of lbRx and lbTx that must
        // follow. Row names count entries from 1.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::newRow("1") << 0 << "无"
                           << "无";
        QTest::newRow("2") << 1 << "无"
                           << "100HzSw";
        QTest::newRow("8") << 7 << "DTMF DEC(159D)"
                           << "DTMF ENC(159D)";
        QTest::newRow("9") << 8 << "无"
                           << "DTMF 音调9";
    }

    void signallingDisplay()
    {
        QFETCH(int, index);
        TfTestMode w(fx.link.doc);
        QVERIFY(TServiceFixture::Ready(w));
        const int before = fx.sent->Size();
        Child<QComboBox>(w, "cbXl")->setCurrentIndex(index);
        QTEST(Child<QLabel>(w, "lbRx")->text(), "rx");
        QTEST(Child<QLabel>(w, "lbTx")->text(), "tx");
        w.reject();
        // Choosing a signalling entry changes the labels only: after before, the log holds nothing
        // but the closing commands.
        QCOMPARE(fx.SentFrom(before), Closing()); // nothing sent for the display
    }

    void buttonsSendTheirBytes()
    {
        TfTestMode w(fx.link.doc);
        QVERIFY(TServiceFixture::Ready(w));
        const int before = fx.sent->Size();
        QVERIFY(Child<QFrame>(w, "eWide")->isVisibleTo(&w) &&
                !Child<QFrame>(w, "eNawid")->isVisibleTo(&w));

        // Band presses swap which of eWide and eNawid is shown; each press sends one byte, 46 for
        // btnNation and 47 for btnWide.
        QTest::mouseClick(Child<QPushButton>(w, "btnNation"), Qt::LeftButton);
        QVERIFY(!Child<QFrame>(w, "eWide")->isVisibleTo(&w) &&
                Child<QFrame>(w, "eNawid")->isVisibleTo(&w));
        QTest::mouseClick(Child<QPushButton>(w, "btnWide"), Qt::LeftButton);
        QVERIFY(Child<QFrame>(w, "eWide")->isVisibleTo(&w) &&
                !Child<QFrame>(w, "eNawid")->isVisibleTo(&w));

        // The PTT lamp says what it shows in text and to a screen reader, not by colour alone.
        QCOMPARE(Indicator::MarkOf(Child<QFrame>(w, "ePtt")), QStringLiteral("RX"));
        QCOMPARE(Child<QFrame>(w, "ePtt")->accessibleName(), QStringLiteral("PTT: 接收"));
        // Keying sets the btnPtt tag to 1 and shows aet and bet in place of aer and ber; releasing
        // reverses both.
        QTest::mouseClick(Child<QPushButton>(w, "btnPtt"), Qt::LeftButton);
        QCOMPARE(Tag(Child<QPushButton>(w, "btnPtt")), 1);
        QVERIFY(!Child<QFrame>(w, "aer")->isVisibleTo(&w) &&
                !Child<QFrame>(w, "ber")->isVisibleTo(&w));
        QVERIFY(Child<QFrame>(w, "aet")->isVisibleTo(&w) &&
                Child<QFrame>(w, "bet")->isVisibleTo(&w));
        QCOMPARE(Indicator::ColorOf(Child<QFrame>(w, "ePtt")), Indicator::Red);
        QCOMPARE(Indicator::MarkOf(Child<QFrame>(w, "ePtt")), QStringLiteral("TX"));
        QCOMPARE(Child<QFrame>(w, "ePtt")->accessibleName(), QStringLiteral("PTT: 发射"));
        // So do the other lamps, each with the words of its window.
        for (const char *lamp : {"aet", "bet"}) {
            QVERIFY(Child<QFrame>(w, lamp)->accessibleName().endsWith(QStringLiteral(": 发射")));
            QCOMPARE(Child<QFrame>(w, lamp)->accessibleDescription(), QStringLiteral("发射"));
        }
        QCOMPARE(Child<QFrame>(w, "eWide")->accessibleName(), QStringLiteral("宽带"));
        QCOMPARE(Child<QFrame>(w, "eNawid")->accessibleName(), QStringLiteral("窄带"));
        QTest::mouseClick(Child<QPushButton>(w, "btnPtt"), Qt::LeftButton);
        QCOMPARE(Tag(Child<QPushButton>(w, "btnPtt")), 0);
        QVERIFY(Child<QFrame>(w, "aer")->isVisibleTo(&w) &&
                Child<QFrame>(w, "ber")->isVisibleTo(&w));
        QVERIFY(!Child<QFrame>(w, "aet")->isVisibleTo(&w) &&
                !Child<QFrame>(w, "bet")->isVisibleTo(&w));
        QCOMPARE(Indicator::ColorOf(Child<QFrame>(w, "ePtt")), Indicator::Lime);
        QCOMPARE(Indicator::MarkOf(Child<QFrame>(w, "ePtt")), QStringLiteral("RX"));

        QTest::mouseClick(Child<QPushButton>(w, "btnClose"), Qt::LeftButton);
        QVERIFY(Wait([&] { return !w.isVisible(); }));
        QCOMPARE(fx.SentFrom(before),
                 (QList<QByteArray>{Hex("46"), Hex("47"), Hex("080d"), Hex("080e")}) << Closing());
        // The radio took every one of them.
        QCOMPARE(Commands(*fx.Radio()).mid(before), fx.SentFrom(before));
        QVERIFY(!fx.Radio()->Test.Narrow && !fx.Radio()->Test.Transmitting);
    }

    void openItem_data()
    {
        // item is the lbValue row; doubleClick opens it at once, while otherwise btnTx opens it.
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("item 0 by btnTx") << 0 << false;
        QTest::newRow("item 12 by double click") << 12 << true;
    }

    void openItem()
    {
        QFETCH(int, item);
        QFETCH(bool, doubleClick);
        TfTestMode w(fx.link.doc);
        QVERIFY(TServiceFixture::Ready(w));
        // btnTx stays disabled until an item is chosen.
        QVERIFY(!Child<QPushButton>(w, "btnTx")->isEnabled());
        const int before = fx.sent->Size();
        TServiceFixture::ChooseItem(w, item, doubleClick);
        QVERIFY(Child<QPushButton>(w, "btnTx")->isEnabled());
        if (!doubleClick) QTest::mouseClick(Child<QPushButton>(w, "btnTx"), Qt::LeftButton);
        QVERIFY(Wait([&] { return w.TestTx() && w.TestTx()->isVisible(); }));
        auto *tx = qobject_cast<TfTestTx *>(w.TestTx());
        QCOMPARE(tx->windowTitle(), Child<QListWidget>(w, "lbValue")->item(item)->text());
        QCOMPARE(tx->Item(), item);
        QCOMPARE(Child<QLabel>(*tx, "laRx")->text(), Child<QLabel>(w, "laRx")->text());
        QCOMPARE(w.Controller().TuningData(), fx.Radio()->TuningData);
        // Tuning data, its acknowledge, the test position; opening the window sends nothing.
        const QByteArray open = item == 0 ? Hex("120d") : Hex("210d");
        const QList<QByteArray> opening{Hex("05"), Hex("06"), open};
        Wait([&] { return fx.SentFrom(before) == opening; });
        QCOMPARE(fx.SentFrom(before), opening);
        // The alignment window is closed first, then the test window.
        tx->done(QDialog::Rejected);
        w.reject();
    }

    void printHandsTheRowsOver()
    {
        QVector<TTestRow> printed;
        TMainRow header;
        int prints = 0;
        // The hook takes the place of real printing and records the header, the rows and how often
        // it ran.
        TfTestMode::SetPrintHook([&](const TMainRow &h, const QVector<TTestRow> &rows) {
            header = h;
            printed = rows;
            ++prints;
        });
        auto radio = fx.Radio();
        // The bytes run 200, 201, …, 249 and repeat, all above 127, so a signed char read without
        // quint8 would fail. Byte 10 is 210 and byte 4 is 204.
        for (int i = 0; i < radio->TuningData.size(); ++i)
            radio->TuningData[i] = char(200 + i % 50);
        TfTestMode w(fx.link.doc);
        QVERIFY(TServiceFixture::Ready(w));
        const int before = fx.sent->Size();
        QTest::mouseClick(Child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
        Wait([&] { return prints == 1; });
        QCOMPARE(prints, 1);
        QCOMPARE(header.Title, QStringLiteral("NQ-PRG 对讲机编程信息"));
        QCOMPARE(header.AField, QStringLiteral("机型"));
        QCOMPARE(header.AValue, fx.link.doc.All.ModelName);
        QCOMPARE(header.CField, QStringLiteral("频率"));
        QCOMPARE(header.CValue, fx.link.doc.All.BandText);
        const QVector<TTestRow> expected =
            AlignmentReportRows(radio->TuningData, TAlignmentCaptions::Default());
        // The loop runs over expected, so the count of 17 is checked on its own.
        QCOMPARE(printed.size(), 17);
        for (int r = 0; r < expected.size(); ++r) {
            const TTestRow &a = printed.at(r), &e = expected.at(r);
            QCOMPARE(QStringList({a.Title, a.AField, a.BField, a.CField, a.DField, a.EField,
                                  a.FField, a.GField}),
                     QStringList({e.Title, e.AField, e.BField, e.CField, e.DField, e.EField,
                                  e.FField, e.GField}));
        }
        // Spot checks against the layout of the tuning data.
        QCOMPARE(printed.at(2).Title, QStringLiteral("RF高功率"));
        // With the fill above, row 2's AField must read "210" and row 11's GField "204".
        QCOMPARE(printed.at(2).AField, QString::number(quint8(radio->TuningData.at(10))));
        QCOMPARE(printed.at(11).GField, QString::number(quint8(radio->TuningData.at(4))));
        QCOMPARE(printed.at(14).BField, QStringLiteral("---"));
        w.reject();
        // Printing fetches the tuning data, 05 then 06, and sends nothing else before closing.
        QCOMPARE(fx.SentFrom(before), (QList<QByteArray>{Hex("05"), Hex("06")}) << Closing());
    }

    void printUsesTheWindowsCaptions()
    {
        // A translated window prints its own captions.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("English.Ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[fTestMode]\nlAll.Caption=All tuning data\nlNarr.Caption=Narrow\n"
                "lPro.Caption=Programming\nlbValue.0=RF high power\n");
        f.close();
        QVector<TTestRow> printed;
        TMainRow header;
        TfTestMode::SetPrintHook([&](const TMainRow &h, const QVector<TTestRow> &rows) {
            header = h;
            printed = rows;
        });
        TfTestMode w(fx.link.doc);
        QVERIFY(TServiceFixture::Ready(w));
        // Translated after the check, so printing reads the captions the window has now, not the
        // ones it was built with.
        TranslateFormFromFile(&w, ini, false);
        QTest::mouseClick(Child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
        Wait([&] { return printed.size() == 17; });
        QCOMPARE(printed.size(), 17);
        // The header title follows the lPro caption, and lbValue.0 names printed row 2. Row 3 has
        // no entry in the file, so it keeps its own caption.
        QCOMPARE(header.Title, QStringLiteral("NQ-PRG Programming"));
        QCOMPARE(printed.at(0).Title, QStringLiteral("All tuning data"));
        QCOMPARE(printed.at(1).GField, QStringLiteral("Narrow"));
        QCOMPARE(printed.at(2).Title, QStringLiteral("RF high power"));
        QCOMPARE(printed.at(3).Title, QStringLiteral("RF低功率"));
        w.reject();
    }

    void timeOutsEndTheWindowOnce_data()
    {
        // faults is a fault string for TRadioFaults::Parse. An empty action means the time-out
        // comes during entry or the check; "open" and "print" trigger it after the check, while
        // the tuning data is fetched.
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QString>("action");
        QTest::newRow("entry word unanswered") << "silent"
                                               << "";
        QTest::newRow("check stalls") << "stall-block=3"
                                      << "";
        QTest::newRow("btnTx: tuning data never comes") << "stall-block=17"
                                                        << "open";
        QTest::newRow("btnPrint: tuning data never comes") << "stall-block=17"
                                                           << "print";
    }

    void timeOutsEndTheWindowOnce()
    {
        QFETCH(QString, faults);
        QFETCH(QString, action);
        QString error;
        fx.Radio()->Faults = *TRadioFaults::Parse(faults, error);
        // A short deadline for the silent radio to meet: the answers before it are on the
        // line before it starts.
        TTiming timing = TTiming::Instant();
        timing.Test.Answer = 20;
        TDialogLink::SetTiming(timing);
        int prints = 0;
        // prints must stay 0: a print whose data never came must not be handed over.
        TfTestMode::SetPrintHook([&](const TMainRow &, const QVector<TTestRow> &) { ++prints; });
        TfTestMode w(fx.link.doc);
        w.show();
        if (!action.isEmpty()) {
            QVERIFY(Wait([&] { return w.Controller().State() == TTestState::Idle; }));
            if (action == "open") {
                TServiceFixture::ChooseItem(w, 0);
                QTest::mouseClick(Child<QPushButton>(w, "btnTx"), Qt::LeftButton);
            } else {
                QTest::mouseClick(Child<QPushButton>(w, "btnPrint"), Qt::LeftButton);
            }
        }
        QVERIFY(Wait([&] { return !w.isVisible(); }));
        // After three answer deadlines a second time-out would have added a message; exactly one
        // ComError with the NoAnswer cause must remain.
        QTest::qWait(3 * timing.Test.Answer); // a second time-out would be told by now
        QCOMPARE(fx.link.messages.texts, QStringList{Text("ComError")});
        QCOMPARE(fx.link.messages.causes,
                 QStringList{App().Lang.NoAnswer.arg(fx.link.doc.All.ComPort)});
        QVERIFY(!w.TestTx());
        QCOMPARE(prints, 0);
        // The log ends with the two closing commands, even after a time-out.
        QCOMPARE(fx.SentFrom(fx.sent->Size() - 2), Closing());
    }

    void portThatCannotOpen()
    {
        // Another program holds the radio's port.
        auto radio = fx.Radio();
        auto taken = std::make_shared<std::atomic<bool>>(true);
        // Every transport built for the window is a virtual one marked as taken, so opening the
        // port fails.
        TDialogLink::SetTransportSource([radio, taken](const QString &) -> TTransportFactory {
            return [radio, taken] {
                return std::make_unique<TVirtualTransport>(radio, false, QString(), taken);
            };
        });
        TfTestMode w(fx.link.doc);
        w.show();
        QVERIFY(Wait([&] { return !w.isVisible(); }));
        QCOMPARE(fx.link.messages.texts, QStringList{Text("LPortError")});
        QCOMPARE(fx.link.messages.causes, QStringList{App().Lang.PortBusy.arg(
                                              fx.link.doc.All.ComPort, App().Lang.OtherProgram)});
        // The radio's empty log shows that not one byte reached it.
        QVERIFY(fx.Radio()->Log().isEmpty());
    }

    void closingEndsAWaitingWorker()
    {
        // A long answer deadline: closing has to cut it short, well within it.
        TTiming timing = TTiming::Instant();
        // The silent radio never answers, so only closing can end the worker before this deadline.
        timing.Test.Answer = 10000;
        TDialogLink::SetTiming(timing);
        fx.Radio()->Faults.Silent = true;
        TfTestMode w(fx.link.doc);
        w.show();
        // The entry word is out and waits for its answer.
        QVERIFY(Wait([&] { return fx.sent->Size() > 0; }));
        QElapsedTimer clock;
        clock.start();
        w.reject();
        // reject must return in well under half the deadline, that is under 5000 for 10000.
        QVERIFY2(clock.elapsed() < timing.Test.Answer / 2,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!w.Controller().InSession());
        // The worker has ended: nothing is left to report a time-out, and nothing it sent
        // before it ended is still on its way.
        QTest::qWait(100);
        QVERIFY(fx.link.messages.texts.isEmpty());
        // Index 0 is the entry word; after it, only the closing commands were sent.
        QCOMPARE(fx.SentFrom(1), Closing());
    }
};

// QTEST_MAIN supplies main for this class; the moc include is needed because a Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TstFTestMode)
#include "tst_ftestmode.moc"
