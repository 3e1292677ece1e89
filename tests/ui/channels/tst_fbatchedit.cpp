/*
 * Drives the batch edit dialog through its own widgets and checks the channels it writes. Each
 * test starts from sixteen identical loaded channels and opens a fresh dialog. RunBatch then fills
 * in a run as a user would: receive and transmit texts, a spacing, a direction, and either all
 * channels or a From/To range, followed by OK. The data-driven runs test checks which channels
 * were written, their RX/TX texts, the message boxes raised and the dirty flag. Other tests cover
 * the range boxes, every per-channel setting, a repeated OK, Cancel, and ApplyBatch called on its
 * own.
 */
#include "channelfixture.h"

#include "channels/channeleditrules.h"
#include "channels/tfbatchedit.h"

// The batch editor driven through its widgets, against the channel table beside it.
class TstFBatchEdit : public QObject
{
    Q_OBJECT

    ChannelFixture fx;
    // Rebuilt in each init, so no dialog state carries from one test to the next; reset in
    // cleanup.
    std::unique_ptr<TfBatchEdit> m_dlg;

    // Finds a named child of the open dialog, cast to W; a combo box when no type is given. It
    // depends on Open having run first.
    template <class W = QComboBox> W *W_(const char *name) { return Child<W>(m_dlg.get(), name); }

    // Creates, shows and activates the dialog, then waits until it is the active window, so the
    // keys and clicks that follow reach its widgets.
    void Open()
    {
        m_dlg = std::make_unique<TfBatchEdit>(fx.editor.get(), fx.settings);
        m_dlg->show();
        m_dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    }

    // Fills the run's controls as a user does and presses OK.
    void RunBatch(const QString &rx, const QString &tx, int spacing, bool descending, int from,
                  int to)
    {
        // The two frequency texts are typed first; the controls after them only pick spacing,
        // direction and range.
        ChannelFixture::Retype(W_<QLineEdit>("eReceive"), rx);
        ChannelFixture::Retype(W_<QLineEdit>("eSend"), tx);
        ChannelFixture::Choose(W_("cbjg"), spacing);
        // The direction radio: "rdesc" when descending is true, otherwise "rasc".
        QTest::mouseClick(W_<QRadioButton>(descending ? "rdesc" : "rasc"), Qt::LeftButton);
        // A from of 0 means the whole list and selects "rall"; any other value selects the range
        // radio "rOne".
        QTest::mouseClick(W_<QRadioButton>(from ? "rOne" : "rall"), Qt::LeftButton);
        // The range frame must be enabled exactly in range mode. On a mismatch QCOMPARE returns
        // from RunBatch before OK is pressed.
        QCOMPARE(W_<QFrame>("pPd")->isEnabled(), from > 0);
        // The spin boxes are typed only in range mode; in all-channels mode whatever they hold is
        // left as it is.
        if (from) {
            for (auto [name, value] : {std::pair("seFrom", from), std::pair("seTo", to)}) {
                ChannelFixture::Retype(W_<QSpinBox>(name), QString::number(value));
            }
        }
        // OK applies the run. The tests then expect the dialog to stay open, so several runs can
        // go through one dialog.
        QTest::mouseClick(W_<QPushButton>("btnOk"), Qt::LeftButton);
    }

    // The state every channel starts in. Its PttId of 5 differs from the 0 a run writes, so each
    // channel shows whether a run reached it.
    static TChannel Untouched()
    {
        TChannel c = TChannel::WithDefaults(47000000);
        c.PttId = 5;
        return c;
    }

private slots:
    // Loads channels 1 to 16 before the dialog opens, so the dialog is built against a full list.
    void init()
    {
        fx.Start();
        // Something to overwrite, or to leave alone.
        for (int n = 1; n <= 16; ++n)
            fx.editor->LoadChannel(n, Untouched());
        Open();
    }
    // The dialog is destroyed before the fixture stops, the reverse of the order in init.
    void cleanup()
    {
        m_dlg.reset();
        fx.Stop();
    }

    // A number typed into From or To is kept whole and brought into the channel range.
    void rangeBoxesTakeTypedNumbers_data() { ChannelFixture::ChannelBoxCases(); }

    // Range mode is selected first so the From and To boxes are enabled. Each typed case is then
    // checked in both boxes.
    void rangeBoxesTakeTypedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QTest::mouseClick(W_<QRadioButton>("rOne"), Qt::LeftButton);
        for (const char *name : {"seFrom", "seTo"}) {
            ChannelFixture::Retype(W_<QSpinBox>(name), typed);
            QCOMPARE(W_<QSpinBox>(name)->value(), shown);
        }
    }

    // Each row is one run: the widget inputs, the channels expected to be written with their shown
    // "RX/TX" texts, and the message boxes expected in order. An empty map means nothing may be
    // written.
    void runs_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<int>("spacing"); // 0 "25.0", 1 "12.5", 2 "6.25", 3 "5.00"
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("from"); // 0: all channels
        QTest::addColumn<int>("to");
        QTest::addColumn<QMap<int, QString>>("written"); // channel -> RX / TX
        QTest::addColumn<QList<Msg>>("boxes");
        using Map = QMap<int, QString>;
        // Ascending from 460 at 12.5 kHz: channel n gets 460 + (n - 1) × 0.0125, so channel 16 is
        // 460 + 15 × 0.0125 = 460.18750.
        QTest::newRow("all, 12.5 up") << "460"
                                      << "465" << 1 << false << 0 << 0
                                      << Map{{1, "460.00000/465.00000"},
                                             {2, "460.01250/465.01250"},
                                             {16, "460.18750/465.18750"}}
                                      << QList<Msg>{};
        // Descending from 460.1 at 25 kHz starting at channel 5: 460.100, 460.075, 460.050,
        // 460.025 for channels 5 to 8.
        QTest::newRow("range 5..8, 25.0 down") << "460.1"
                                               << "460.1" << 0 << true << 5 << 8
                                               << Map{{5, "460.10000/460.10000"},
                                                      {6, "460.07500/460.07500"},
                                                      {7, "460.05000/460.05000"},
                                                      {8, "460.02500/460.02500"}}
                                               << QList<Msg>{};
        // Sixteen steps of 6.25 kHz stay on the raster all the way.
        QTest::newRow("all, 6.25 up") << "460"
                                      << "460" << 2 << false << 0 << 0
                                      << Map{{1, "460.00000/460.00000"},
                                             {2, "460.00625/460.00625"},
                                             {3, "460.01250/460.01250"},
                                             {16, "460.09375/460.09375"}}
                                      << QList<Msg>{};
        // From 9 and To 3 give their own box, and no channel is written.
        QTest::newRow("reversed range")
            << "460"
            << "460" << 0 << false << 9 << 3 << Map{} << QList<Msg>{FChBigTBox};
        // In range mode a receive start outside the model's limits is refused with a box.
        QTest::newRow("range, start below model")
            << "0"
            << "460" << 0 << false << 1 << 4 << Map{} << QList<Msg>{ErrRangeBox};
        // A transmit start above the model's limits is refused in the same way.
        QTest::newRow("range, tx above model")
            << "460"
            << "700" << 0 << false << 1 << 4 << Map{} << QList<Msg>{ErrRangeBox};
        // In all-channels mode the same out-of-limit starts are not refused. Receive 0 starts at
        // 450 and transmit 700 at 490, and both then step by 25 kHz.
        QTest::newRow("all, start below model: band's edge") << "0"
                                                             << "700" << 0 << false << 0 << 0
                                                             << Map{{1, "450.00000/490.00000"},
                                                                    {2, "450.02500/490.02500"},
                                                                    {16, "450.37500/490.37500"}}
                                                             << QList<Msg>{};
        // Descending receive goes 300.050, 300.025, 300.000 and then continues from 450.000.
        // Transmit keeps stepping down below 450 with no such jump.
        QTest::newRow("all, down through the model's bottom") << "300.05"
                                                              << "450" << 0 << true << 0 << 0
                                                              << Map{{1, "300.05000/450.00000"},
                                                                     {2, "300.02500/449.97500"},
                                                                     {3, "300.00000/449.95000"},
                                                                     {4, "450.00000/449.92500"},
                                                                     {5, "449.97500/449.90000"}}
                                                              << QList<Msg>{};
        // Two decimal points make the receive text no number; a box is raised and nothing is
        // written.
        QTest::newRow("not a number")
            << "460.0.1"
            << "460" << 0 << false << 0 << 0 << Map{} << QList<Msg>{ErrRangeBox};
        // An empty receive text raises no box and writes nothing.
        QTest::newRow("empty: silent") << ""
                                       << "460" << 0 << false << 0 << 0 << Map{} << QList<Msg>{};
    }

    // Runs one data row through the widgets, then checks the boxes, that the dialog stayed open,
    // and every channel inside and outside the expected range.
    void runs()
    {
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(int, spacing);
        QFETCH(bool, descending);
        QFETCH(int, from);
        QFETCH(int, to);
        using Map = QMap<int, QString>;
        QFETCH(Map, written);
        QFETCH(QList<Msg>, boxes);
        RunBatch(rx, tx, spacing, descending, from, to);
        // The recorded messages must match the expected boxes in kind and in order; a row with
        // none expects none.
        QCOMPARE(fx.msgs, boxes);
        QVERIFY(m_dlg->isVisible());
        // When nothing may be written, first = 17 and last = 0 make every channel count as outside
        // the run. Otherwise the run covers from..to, or 1..16 in all-channels mode.
        const int first = written.isEmpty() ? 17 : (from ? from : 1);
        const int last = written.isEmpty() ? 0 : (from ? to : 16);
        for (int n = 1; n <= 16; ++n) {
            // A channel outside the run must still equal Untouched exactly, PttId 5 included.
            if (n < first || n > last) {
                QCOMPARE(*fx.Ch(n), Untouched());
                continue;
            }
            QVERIFY(fx.Ch(n));
            // Every channel in the run is checked through its PttId, including those not listed in
            // the map; columns 2 and 3 are compared only for the listed ones.
            QCOMPARE(fx.Ch(n)->PttId, 0);
            if (written.contains(n))
                QCOMPARE(fx.Text(n, 2) + "/" + fx.Text(n, 3), written.value(n));
        }
        // Refused and empty runs must leave the document clean; any written run must mark it
        // dirty.
        QCOMPARE(fx.doc.All.Dirty, !written.isEmpty());
    }

    // Every setting reaches every channel of the run; a second OK writes the same again; a
    // channel of the run then takes a new receive frequency in the table like any other.
    void settingsAndRepeat()
    {
        // A DCS code typed with too few digits is shown as D777N.
        ChannelFixture::TypeTone(W_("cbQT"), "D23i"); // D23 has three digits too few
        QCOMPARE(W_("cbQT")->currentText(), QStringLiteral("D777N"));
        ChannelFixture::TypeTone(W_("cbDQT"), "254.1");
        // The number of items in cbSp depends on the choice made here just before; its first item
        // reads "QT/DQT".
        ChannelFixture::Choose(W_("cbkxxl"), 2);
        QCOMPARE(W_("cbSp")->count(), 3);
        QCOMPARE(W_("cbSp")->itemText(0), QStringLiteral("QT/DQT"));
        ChannelFixture::Choose(W_("cbSp"), 1);
        ChannelFixture::Choose(W_("cbfsgl"), 0);
        ChannelFixture::Choose(W_("cbkz"), 0);
        ChannelFixture::Choose(W_("cbfmsd"), 3);
        ChannelFixture::Choose(W_("cbPTT"), 9);
        ChannelFixture::Choose(W_("cbzdcc"), 7);
        ChannelFixture::Choose(W_("cbDQTbc"), 4);
        ChannelFixture::Choose(W_("cbglbc"), 1);
        W_<QCheckBox>("chsmtj")->click();
        W_<QCheckBox>("chpppy")->click();
        W_<QCheckBox>("chykq")->click();
        // Ascending 25 kHz over channels 2 and 3 from 460/465: channel 3 receives 460.025
        // (46002500) and transmits 465.025 (46502500).
        RunBatch("460", "465", 0, false, 2, 3);
        QVERIFY(fx.msgs.isEmpty());

        // Built from a default TChannel and filled field by field, so every setting chosen above
        // must reach channel 3 and nothing else may differ.
        TChannel expected;
        expected.RxFrequency = 46002500;
        expected.TxFrequency = 46502500;
        expected.RxTone = TTone::Dcs(0777, false);
        expected.TxTone = TTone::Ctcss(2541);
        expected.TxPower = 0;
        expected.Bandwidth = 0;
        expected.ScanAdd = 0;
        expected.OptionalSignalling = 2;
        expected.PttId = 9;
        expected.BusyLockout = 3;
        expected.SpUnmute = 1;
        expected.AutoDialMemory = 7;
        expected.BeatShift = 1;
        expected.Compander = 1;
        expected.ScramblerCode = 4;
        expected.Emergency = 1;
        QCOMPARE(*fx.Ch(3), expected);
        QCOMPARE(fx.Text(3, 10), QStringLiteral("分组表8"));
        // A copy of the whole list, used to prove that a second OK changes nothing.
        const TChannelList once = fx.doc.Channels;

        // The same run applied again writes the same values, so the list compares equal and the
        // dialog stays open.
        QTest::mouseClick(W_<QPushButton>("btnOk"), Qt::LeftButton);
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(fx.doc.Channels, once);

        // Retyping channel 3's receive frequency in the table changes only RxFrequency; every
        // value written by the run stays.
        QVERIFY(fx.TypeInTable(3, 2, "470"));
        expected.RxFrequency = 47000000;
        QCOMPARE(*fx.Ch(3), expected);
    }

    void cancelCloses()
    {
        // Cancel hides the dialog and leaves the loaded channels as they were.
        QTest::mouseClick(W_<QPushButton>("btnCancel"), Qt::LeftButton);
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(*fx.Ch(1), Untouched());
    }

    // The rule on its own, where a float running sum would drift off the raster.
    void applyBatchKeepsTheRaster()
    {
        // Receive and transmit both start at 400 MHz with a 6.25 kHz step, which SpacingUnits
        // turns from text into a step value.
        TBatchRun run;
        run.rxText = QStringLiteral("400");
        run.txText = QStringLiteral("400");
        run.step = SpacingUnits(QStringLiteral("6.25"));
        // The limits as passed here: 300 to 650 for the model and 450 to 490 for the band, so 400
        // MHz lies outside the band but inside the model.
        const TFreqLimits limits{MhzToFreq(300), MhzToFreq(650), MhzToFreq(450), MhzToFreq(490)};
        // Two hundred channels starting from a default TChannel; one edit is expected per channel.
        const TChannelEdits edits = ApplyBatch(run, 200, TChannel(), limits);
        QCOMPARE(edits.size(), 200);
        // Channel k must be exactly 40000000 + 625 × k units, so the last one is 40124375
        // (401.24375 MHz). Any accumulated rounding would break exact equality.
        for (int k = 0; k < edits.size(); ++k)
            QCOMPARE(edits.at(k).second->RxFrequency, TFreq(40000000 + 625 * k));
    }
};

QTEST_MAIN(TstFBatchEdit)
#include "tst_fbatchedit.moc"
