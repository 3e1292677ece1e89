// The alignment window opened from the test window against the virtual radio: its pages and
// sliders, the set-value and page-change bytes, PTT and measurement, OK, Cancel and the
// close box.
#include "servicetest.h"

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

    // A ready test window with the alignment window of `item` open; afterOpen marks the
    // first byte the alignment window itself sends.
    TfTestTx *Open(int item)
    {
        w = std::make_unique<TfTestMode>();
        if (!TServiceFixture::Ready(*w)) return nullptr;
        TfTestTx *tx = TServiceFixture::OpenItem(*w, item);
        QTest::qWait(20);
        afterOpen = fx.sent->Size();
        return tx;
    }

    // Closes the test window; what the alignment window sent, the closing commands cut off.
    QList<QByteArray> Sent()
    {
        w->reject();
        const QList<QByteArray> all = fx.SentFrom(afterOpen);
        if (all.size() < 2 || all.mid(all.size() - 2) != Closing()) return {"closing missing"};
        return all.mid(0, all.size() - 2);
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
            QCOMPARE(tx->pc->isTabVisible(p), pages.contains(p));
        QCOMPARE(tx->pc->currentIndex(), 0);
        for (int i = 0; i < pages.size(); ++i) {
            const int p = pages.at(i), value = quint8(Tuning().at(bytes.at(i)));
            QCOMPARE(tx->tb[p]->value(), value);
            QCOMPARE(tx->pb[p]->value(), value);
            QCOMPARE(tx->up[p]->value(), value);
        }
        QCOMPARE(tx->lRx[0]->text(), w->laRx->text());
        QCOMPARE(tx->lTx[0]->text(), w->laTx->text());
        QCOMPARE(tx->lRx[5]->text(), QStringLiteral("489.95000MHz"));
        const bool measurement = item >= 11;
        QCOMPARE(tx->tb[0]->isVisibleTo(tx), !measurement);
        QCOMPARE(tx->up[0]->isVisibleTo(tx), !measurement);
        QVERIFY(tx->pb[0]->isVisibleTo(tx));
        QCOMPARE(tx->pc->tabText(0), measurement ? QString() : QStringLiteral(" 测试"));
        QCOMPARE(tx->btnPtt->text(), measurement ? QStringLiteral("开始") : QStringLiteral("PTT"));
        QTest::qWait(400);
        QCOMPARE(Sent(), QList<QByteArray>{}); // opening sends nothing
    }

    void slidersAndPagesSend()
    {
        // Item 0: page 3 reads the points back, the sliders show them 300 ms later without
        // sending, then tbd to 200 sends 0x31 0x20 0xC8.
        TfTestTx *tx = Open(0);
        QVERIFY(tx);
        tx->pc->setCurrentIndex(3);
        QTRY_COMPARE(w->PointValues, Tuning().mid(10, 6));
        QTest::qWait(400);
        QCOMPARE(tx->tb[3]->value(), quint8(Tuning().at(13)));
        tx->tb[3]->setValue(200);
        QCOMPARE(tx->pb[3]->value(), 200);
        QCOMPARE(tx->up[3]->value(), 200);
        QCOMPARE(Sent(), HexList({"310d", "07", "06", "3120c8"}));
        QCOMPARE(quint8(fx.Radio()->TuningData.at(13)), quint8(200));
    }

    void arrowStepsTheValue()
    {
        // Item 2, page 1, upb from 100 up to 101: 0x65 0x20 0x65.
        fx.Radio()->TuningData[29] = char(100);
        TfTestTx *tx = Open(2);
        QVERIFY(tx);
        tx->pc->setCurrentIndex(1);
        QTest::qWait(400);
        QCOMPARE(tx->up[1]->value(), 100);
        tx->up[1]->setFocus();
        QTest::keyClick(tx->up[1], Qt::Key_Up);
        QCOMPARE(tx->tb[1]->value(), 101);
        QTest::keyClick(tx->up[1], Qt::Key_5); // typing changes nothing
        QCOMPARE(tx->up[1]->value(), 101);
        QCOMPARE(Sent(), HexList({"650d", "07", "06", "652065"}));
    }

    void pageChangeShowsTheReadValues()
    {
        // Item 7, page 5: 0x37 0x0D, then 0x07 with 4 bytes; tba, tbb, tbd, tbf show them.
        TfTestTx *tx = Open(7);
        QVERIFY(tx);
        // The radio's values differ from what the window opened with.
        tx->tb[0]->setValue(1);
        tx->pc->setCurrentIndex(3);
        QTest::qWait(400);
        tx->tb[3]->setValue(2);
        tx->pc->setCurrentIndex(5);
        QTest::qWait(400);
        QCOMPARE(tx->tb[0]->value(), 1);
        QCOMPARE(tx->tb[1]->value(), quint8(Tuning().at(46)));
        QCOMPARE(tx->tb[3]->value(), 2);
        QCOMPARE(tx->tb[5]->value(), quint8(Tuning().at(48)));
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
        tx->pc->setCurrentIndex(3);
        QTest::qWait(400);
        for (int p = 0; p < 6; ++p)
            QCOMPARE(tx->tb[p]->value(), quint8(Tuning().at(10 + p)));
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
        QCOMPARE(Indicator::ColorOf(tx->aer), Indicator::Lime);
        QTest::mouseClick(tx->btnPtt, Qt::LeftButton);
        QCOMPARE(Indicator::ColorOf(tx->aer), Indicator::Red);
        QTest::mouseClick(tx->btnPtt, Qt::LeftButton);
        QCOMPARE(Indicator::ColorOf(tx->aer), Indicator::Lime);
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
        QTest::newRow("item 0 close box") << 0 << "box" << QStringList{};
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
        if (moves) tx->tb[0]->setValue(250);
        QTRY_COMPARE(fx.sent->Size(), afterOpen + (moves ? 1 : 0));
        const int afterMove = fx.sent->Size();
        QPointer<TfTestTx> guard(tx);
        if (how == "ok")
            QTest::mouseClick(tx->btnOk, Qt::LeftButton);
        else if (how == "cancel")
            QTest::mouseClick(tx->btnClose, Qt::LeftButton);
        else
            tx->close();
        QTRY_VERIFY(!guard); // destroyed after closing
        QVERIFY(w->isVisible());
        QTest::qWait(50);
        QTRY_COMPARE(fx.sent->Size(), afterMove + expected.size());
        afterOpen = afterMove;
        QCOMPARE(Sent(), expected);
        // The worker has ended: the radio can be looked at.
        if (how == "cancel") QCOMPARE(fx.Radio()->TuningData, Tuning());
    }
};

QTEST_MAIN(TstFTestTx)
#include "tst_ftesttx.moc"
