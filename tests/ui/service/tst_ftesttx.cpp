// The alignment window opened from the test window against the virtual radio: its pages and
// sliders, the set-value and page-change bytes, PTT and measurement, OK, and every other way
// out, which writes back and releases the transmitter.
#include "child.h"
#include "servicetest.h"

#include "testcommands.h"
#include "testprotocol.h"

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace TP = TestProtocol;

namespace
{

// Distinct values, so that a value from the wrong byte shows.
QByteArray Tuning()
{
    QByteArray t(TP::TuningDataLength, '\0');
    for (int i = 0; i < t.size(); ++i)
        t[i] = char(3 * i + 7);
    return t;
}

QList<QByteArray> HexList(const QStringList &hex)
{
    QList<QByteArray> out;
    for (const QString &h : hex)
        out << QByteArray::fromHex(h.toLatin1());
    return out;
}

} // namespace

class TstFTestTx : public QObject
{
    Q_OBJECT
    TServiceFixture fx;
    std::unique_ptr<TfTestMode> w;
    int afterOpen = 0;
    int openedItem = -1;

    // A ready test window with the alignment window of `item` open; afterOpen marks the
    // first byte the alignment window itself sends.
    TfTestTx *Open(int opened)
    {
        openedItem = opened;
        w = std::make_unique<TfTestMode>(fx.link.doc);
        if (!TServiceFixture::Ready(*w)) return nullptr;
        TfTestTx *tx = TServiceFixture::OpenItem(*w, opened);
        afterOpen = fx.sent->Size();
        return tx;
    }

    // Closes the test window; what the alignment window sent, with what closing sends cut off:
    // the write-back of an alignment window still open (its bytes are held by `closing`)
    // and the closing commands.
    QList<QByteArray> Sent()
    {
        const bool aligning = w->TestTx() != nullptr;
        w->reject();
        QList<QByteArray> tail = Closing();
        if (aligning)
            tail = TestCommands::AlignmentCancel(openedItem, w->Controller().TuningData()) + tail;
        const QList<QByteArray> all = fx.SentFrom(afterOpen);
        if (all.size() < tail.size() || all.mid(all.size() - tail.size()) != tail)
            return {"closing missing"};
        return all.mid(0, all.size() - tail.size());
    }

private slots:
    void init()
    {
        fx.Init();
        fx.Radio()->TuningData = Tuning();
    }
    void cleanup()
    {
        w.reset();
        fx.Cleanup();
    }

    void opensWithTheStoredValues_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QList<int>>("bytes");

        QTest::newRow("item 0: six pages")
            << 0 << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{10, 11, 12, 13, 14, 15};
        QTest::newRow("item 2: four pages")
            << 2 << QList<int>{0, 1, 3, 5} << QList<int>{28, 29, 30, 31};
        QTest::newRow("item 9: squelch open")
            << 9 << QList<int>{0, 1, 3, 5} << QList<int>{0, 1, 2, 3};
        QTest::newRow("item 6: one page") << 6 << QList<int>{0} << QList<int>{43};
        QTest::newRow("item 12: measurement") << 12 << QList<int>{0} << QList<int>{56};
    }

    void opensWithTheStoredValues()
    {
        QFETCH(int, item);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, bytes);
        TfTestTx *tx = Open(item);
        QVERIFY(tx);
        for (int p = 0; p < TfTestTx::PageCount; ++p)
            QCOMPARE(Child<QTabWidget>(*tx, "pc")->isTabVisible(p), pages.contains(p));
        QCOMPARE(Child<QTabWidget>(*tx, "pc")->currentIndex(), 0);
        for (int i = 0; i < pages.size(); ++i) {
            const int p = pages.at(i), value = quint8(Tuning().at(bytes.at(i)));
            QCOMPARE(OnPage<QSlider>(*tx, "tb", p)->value(), value);
            QCOMPARE(OnPage<QProgressBar>(*tx, "pb", p)->value(), value);
            QCOMPARE(OnPage<QSpinBox>(*tx, "up", p)->value(), value);
        }
        QCOMPARE(Child<QLabel>(*tx, "laRx")->text(), Child<QLabel>(*w, "laRx")->text());
        QCOMPARE(Child<QLabel>(*tx, "laTx")->text(), Child<QLabel>(*w, "laTx")->text());
        QCOMPARE(Child<QLabel>(*tx, "lfRx")->text(), QStringLiteral("489.95000MHz"));
        const bool measurement = item >= 11;
        QCOMPARE(OnPage<QSlider>(*tx, "tb", 0)->isVisibleTo(tx), !measurement);
        QCOMPARE(OnPage<QSpinBox>(*tx, "up", 0)->isVisibleTo(tx), !measurement);
        QVERIFY(OnPage<QProgressBar>(*tx, "pb", 0)->isVisibleTo(tx));
        QCOMPARE(Child<QTabWidget>(*tx, "pc")->tabText(0),
                 measurement ? QString() : QStringLiteral(" 测试"));
        QCOMPARE(Child<QPushButton>(*tx, "btnPtt")->text(),
                 measurement ? QStringLiteral("开始") : QStringLiteral("PTT"));
        QTest::qWait(3 * TDialogLink::Timing().Test.CloseDelay);
        QCOMPARE(Sent(), QList<QByteArray>{}); // opening sends nothing
    }

    void slidersAndPagesSend()
    {
        // Item 0: page 3 reads the points back, the sliders show them 300 ms later without
        // sending, then tbd to 200 sends 0x31 0x20 0xC8.
        TfTestTx *tx = Open(0);
        QVERIFY(tx);
        Child<QTabWidget>(*tx, "pc")->setCurrentIndex(3);
        Wait([&] { return w->Controller().PointValues() == Tuning().mid(10, 6); });
        QCOMPARE(w->Controller().PointValues(), Tuning().mid(10, 6));
        // The point delay is over.
        QVERIFY(Wait([&] { return !Child<QTimer>(*tx, "RTimer")->isActive(); }));
        QCOMPARE(OnPage<QSlider>(*tx, "tb", 3)->value(), quint8(Tuning().at(13)));
        OnPage<QSlider>(*tx, "tb", 3)->setValue(200);
        QCOMPARE(OnPage<QProgressBar>(*tx, "pb", 3)->value(), 200);
        QCOMPARE(OnPage<QSpinBox>(*tx, "up", 3)->value(), 200);
        // OK keeps it; any other way out would write the old value back.
        QPointer<TfTestTx> guard(tx);
        QTest::mouseClick(Child<QPushButton>(*tx, "btnOk"), Qt::LeftButton);
        QVERIFY(Wait([&] { return !guard; }));
        QCOMPARE(Sent(), HexList({"310d", "07", "06", "3120c8", "120e"}));
        QCOMPARE(quint8(fx.Radio()->TuningData.at(13)), quint8(200));
    }

    void arrowStepsTheValue()
    {
        // Item 2, page 1, upb from 100 up to 101: 0x65 0x20 0x65.
        fx.Radio()->TuningData[29] = char(100);
        TfTestTx *tx = Open(2);
        QVERIFY(tx);
        Child<QTabWidget>(*tx, "pc")->setCurrentIndex(1);
        // The point delay is over.
        QVERIFY(Wait([&] { return !Child<QTimer>(*tx, "RTimer")->isActive(); }));
        QCOMPARE(OnPage<QSpinBox>(*tx, "up", 1)->value(), 100);
        OnPage<QSpinBox>(*tx, "up", 1)->setFocus();
        QTest::keyClick(OnPage<QSpinBox>(*tx, "up", 1), Qt::Key_Up);
        QCOMPARE(OnPage<QSlider>(*tx, "tb", 1)->value(), 101);
        QTest::keyClick(OnPage<QSpinBox>(*tx, "up", 1), Qt::Key_5); // typing changes nothing
        QCOMPARE(OnPage<QSpinBox>(*tx, "up", 1)->value(), 101);
        QCOMPARE(Sent(), HexList({"650d", "07", "06", "652065"}));
    }

    void pageChangeShowsTheReadValues()
    {
        // Item 7, page 5: 0x37 0x0D, then 0x07 with 4 bytes; tba, tbb, tbd, tbf show them.
        TfTestTx *tx = Open(7);
        QVERIFY(tx);
        // The radio's values differ from what the window opened with.
        OnPage<QSlider>(*tx, "tb", 0)->setValue(1);
        Child<QTabWidget>(*tx, "pc")->setCurrentIndex(3);
        // The point delay is over.
        QVERIFY(Wait([&] { return !Child<QTimer>(*tx, "RTimer")->isActive(); }));
        OnPage<QSlider>(*tx, "tb", 3)->setValue(2);
        Child<QTabWidget>(*tx, "pc")->setCurrentIndex(5);
        // The point delay is over.
        QVERIFY(Wait([&] { return !Child<QTimer>(*tx, "RTimer")->isActive(); }));
        QCOMPARE(OnPage<QSlider>(*tx, "tb", 0)->value(), 1);
        QCOMPARE(OnPage<QSlider>(*tx, "tb", 1)->value(), quint8(Tuning().at(46)));
        QCOMPARE(OnPage<QSlider>(*tx, "tb", 3)->value(), 2);
        QCOMPARE(OnPage<QSlider>(*tx, "tb", 5)->value(), quint8(Tuning().at(48)));
        QCOMPARE(Sent(), HexList({"1f2001", "360d", "07", "06", "362002", "370d", "07", "06"}));
    }

    void unansweredPageChangeKeepsTheSliders()
    {
        // The point values never come: the sliders keep the radio's values rather than
        // fall to zero.
        QString error;
        fx.Radio()->Faults = *TRadioFaults::Parse(QStringLiteral("stall-block=18"), error);
        TfTestTx *tx = Open(0);
        QVERIFY(tx);
        Child<QTabWidget>(*tx, "pc")->setCurrentIndex(3);
        // The point delay is over.
        QVERIFY(Wait([&] { return !Child<QTimer>(*tx, "RTimer")->isActive(); }));
        for (int p = 0; p < 6; ++p)
            QCOMPARE(OnPage<QSlider>(*tx, "tb", p)->value(), quint8(Tuning().at(10 + p)));
        QVERIFY(w->isVisible()); // not a time-out of the test window
        QVERIFY(fx.link.messages.texts.isEmpty());
    }

    void ptt_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("bytes"); // for two clicks

        QTest::newRow("item 0 keys and drops") << 0 << QStringList{"080d", "080e"};
        QTest::newRow("item 8 sends nothing") << 8 << QStringList{};
        QTest::newRow("item 12 starts the measurement") << 12 << QStringList{"210a", "210a"};
    }

    void ptt()
    {
        QFETCH(int, item);
        QFETCH(QStringList, bytes);
        TfTestTx *tx = Open(item);
        QVERIFY(tx);
        QCOMPARE(Indicator::ColorOf(Child<QFrame>(*tx, "aer")), Indicator::Lime);
        QTest::mouseClick(Child<QPushButton>(*tx, "btnPtt"), Qt::LeftButton);
        QCOMPARE(Indicator::ColorOf(Child<QFrame>(*tx, "aer")), Indicator::Red);
        QTest::mouseClick(Child<QPushButton>(*tx, "btnPtt"), Qt::LeftButton);
        QCOMPARE(Indicator::ColorOf(Child<QFrame>(*tx, "aer")), Indicator::Lime);
        QCOMPARE(Sent(), HexList(bytes));
    }

    void closing_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("bytes"); // "tNN": a set-value of TuningData byte NN

        QTest::newRow("item 0 OK") << 0 << "ok" << QStringList{"120e"};
        QTest::newRow("item 0 Cancel: thirteen commands")
            << 0 << "cancel"
            << QStringList{"120d",    "1220t10", "300d",    "3020t11", "330d",    "3320t12", "310d",
                           "3120t13", "340d",    "3420t14", "320d",    "3220t15", "320e"};
        QTest::newRow("item 2 Cancel")
            << 2 << "cancel" << QStringList{"180d",    "1820t28", "650d",    "6520t29", "660d",
                                            "6620t30", "670d",    "6720t31", "670e"};
        QTest::newRow("item 11 OK") << 11 << "ok" << QStringList{"1c208e"};
        QTest::newRow("item 12 OK") << 12 << "ok" << QStringList{"212015", "210e"};
        QTest::newRow("item 12 Cancel") << 12 << "cancel" << QStringList{"2120t56", "210e"};
        QTest::newRow("item 14 OK") << 14 << "ok" << QStringList{"222032", "220e"};
        // Any way out but OK is Cancel.
        QTest::newRow("item 0 close box")
            << 0 << "box"
            << QStringList{"120d",    "1220t10", "300d",    "3020t11", "330d",    "3320t12", "310d",
                           "3120t13", "340d",    "3420t14", "320d",    "3220t15", "320e"};
        QTest::newRow("item 12 Escape") << 12 << "escape" << QStringList{"2120t56", "210e"};
    }

    void closing()
    {
        QFETCH(int, item);
        QFETCH(QString, how);
        QFETCH(QStringList, bytes);
        QList<QByteArray> expected;
        for (const QString &b : bytes) {
            const int t = b.indexOf(QLatin1Char('t'));
            expected << (t < 0 ? Hex(qPrintable(b))
                               : Hex(qPrintable(b.left(t))) + Tuning().at(b.mid(t + 1).toInt()));
        }

        TfTestTx *tx = Open(item);
        QVERIFY(tx);
        // A move first, so that Cancel has something to write back.
        const bool moves = item < 11;
        if (moves) OnPage<QSlider>(*tx, "tb", 0)->setValue(250);
        Wait([&] { return fx.sent->Size() == afterOpen + (moves ? 1 : 0); });
        QCOMPARE(fx.sent->Size(), afterOpen + (moves ? 1 : 0));
        const int afterMove = fx.sent->Size();
        QPointer<TfTestTx> guard(tx);
        if (how == "ok")
            QTest::mouseClick(Child<QPushButton>(*tx, "btnOk"), Qt::LeftButton);
        else if (how == "cancel")
            QTest::mouseClick(Child<QPushButton>(*tx, "btnClose"), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(tx, Qt::Key_Escape);
        else
            tx->close();
        QVERIFY(Wait([&] { return !guard; })); // destroyed after closing
        QVERIFY(w->isVisible());
        Wait([&] { return fx.sent->Size() == afterMove + expected.size(); });
        QCOMPARE(fx.sent->Size(), afterMove + expected.size());
        afterOpen = afterMove;
        QCOMPARE(Sent(), expected);
        // The worker has ended: the radio can be looked at.
        if (how != "ok") QCOMPARE(fx.Radio()->TuningData, Tuning());
    }

    void leavingReleasesTheTransmitter_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("bytes"); // after the item opened, closing included

        // Item 0 written back: its six points as they were read.
        const QStringList back{"120d",    "1220t10", "300d",    "3020t11", "330d",
                               "3320t12", "310d",    "3120t13", "340d",    "3420t14",
                               "320d",    "3220t15", "320e"};
        const QStringList closing{"1101", "45"};
        QTest::newRow("Cancel") << "cancel" << QStringList{"080e"} + back + closing;
        QTest::newRow("close box") << "box" << QStringList{"080e"} + back + closing;
        QTest::newRow("Escape") << "escape" << QStringList{"080e"} + back + closing;
        QTest::newRow("test window closes") << "test" << QStringList{"080e"} + back + closing;
        // The first press releases what the test window keyed.
        QTest::newRow("PTT, then Cancel") << "ptt" << QStringList{"080e"} + back + closing;
        // OK keeps the values and the transmitter; the test window releases it on closing.
        QTest::newRow("OK") << "ok" << QStringList{"120e", "080e"} + closing;
    }

    void leavingReleasesTheTransmitter()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, bytes);
        QList<QByteArray> expected;
        for (const QString &b : bytes) {
            const int t = b.indexOf(QLatin1Char('t'));
            expected << (t < 0 ? Hex(qPrintable(b))
                               : Hex(qPrintable(b.left(t))) + Tuning().at(b.mid(t + 1).toInt()));
        }

        // Keyed in the test window, then item 0 opened.
        w = std::make_unique<TfTestMode>(fx.link.doc);
        QVERIFY(TServiceFixture::Ready(*w));
        QTest::mouseClick(Child<QPushButton>(*w, "btnPtt"), Qt::LeftButton);
        TfTestTx *tx = TServiceFixture::OpenItem(*w, 0);
        QVERIFY(tx);
        const int opened = fx.sent->Size();
        QCOMPARE(fx.SentFrom(opened - 4).first(), Hex("080d"));
        // The alignment window shows the transmitter as it is.
        QCOMPARE(Tag(Child<QPushButton>(*tx, "btnPtt")), 1);
        QCOMPARE(Indicator::ColorOf(Child<QFrame>(*tx, "aer")), Indicator::Red);
        QCOMPARE(Indicator::MarkOf(Child<QFrame>(*tx, "aer")), QStringLiteral("TX"));
        QCOMPARE(Child<QFrame>(*tx, "aer")->accessibleName(), QStringLiteral("PTT: 发射"));

        QPointer<TfTestTx> guard(tx);
        if (how == "cancel") {
            QTest::mouseClick(Child<QPushButton>(*tx, "btnClose"), Qt::LeftButton);
        } else if (how == "box") {
            tx->close();
        } else if (how == "escape") {
            QTest::keyClick(tx, Qt::Key_Escape);
        } else if (how == "ptt") {
            QTest::mouseClick(Child<QPushButton>(*tx, "btnPtt"), Qt::LeftButton);
            QCOMPARE(Indicator::MarkOf(Child<QFrame>(*tx, "aer")), QStringLiteral("RX"));
            QCOMPARE(Tag(Child<QPushButton>(*w, "btnPtt")), 0); // the test window follows
            QTest::mouseClick(Child<QPushButton>(*tx, "btnClose"), Qt::LeftButton);
        } else if (how == "ok") {
            QTest::mouseClick(Child<QPushButton>(*tx, "btnOk"), Qt::LeftButton);
        }
        if (how != "test") {
            QVERIFY(Wait([&] { return !guard; }));
            // Released, or kept by OK: the test window shows which.
            QCOMPARE(Tag(Child<QPushButton>(*w, "btnPtt")), how == "ok" ? 1 : 0);
        }
        w->reject();
        QCOMPARE(fx.SentFrom(opened), expected);
        QCOMPARE(fx.Radio()->TuningData, Tuning());
    }
};

QTEST_MAIN(TstFTestTx)
#include "tst_ftesttx.moc"
