/*
 * Exercises the single-channel editor dialog against a ChannelFixture that holds the document, its
 * editor, the settings, the channel table and the messages raised. Each slot starts the fixture in
 * init, builds the dialog for one channel through Open, drives named child widgets through the
 * fixture's helpers, then checks both the widgets and the stored channel. Several checks compare
 * the result with what the table stores for the same input. cleanup releases the dialog before
 * stopping the fixture, because the dialog was built on the fixture's editor.
 */
#include "channelfixture.h"

#include "channels/tfinfoedit.h"

// The single-channel editor driven through its widgets, against the channel table beside it.
class TstFInfoEdit : public QObject
{
    Q_OBJECT

    ChannelFixture fx;
    // Each test gets a fresh dialog; it is released in cleanup before the fixture stops.
    std::unique_ptr<TfInfoEdit> m_dlg;

    // Builds the dialog on the fixture's editor and settings for the given channel and waits until
    // it is the active window, so that focus and key events reach it. A failing QVERIFY here
    // returns from this helper only, not from the calling test.
    void Open(int channel)
    {
        m_dlg = std::make_unique<TfInfoEdit>(fx.editor.get(), fx.settings, channel);
        m_dlg->show();
        m_dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    }
    // Finds a child of the open dialog by object name through the fixture's Child lookup, as a
    // combo box unless another type is given; a dialog must be open.
    template <class W = QComboBox> W *W_(const char *name) { return Child<W>(m_dlg.get(), name); }
    QLineEdit *Edit(const char *name) { return W_<QLineEdit>(name); }
    // Collects a combo box's entry texts in order, so whole lists can be compared at once.
    QStringList Items(const char *name)
    {
        QStringList items;
        for (int i = 0; i < W_(name)->count(); ++i)
            items << W_(name)->itemText(i);
        return items;
    }

private slots:
    void init() { fx.Start(); }
    void cleanup()
    {
        m_dlg.reset();
        fx.Stop();
    }

    // Every speaker-unmute choice fits its list, and rebuilding the list leaves the dialog
    // as wide as it was.
    void speakerUnmuteChoicesFit()
    {
        // Channel 1 is programmed first so the dialog opens with its controls enabled; an
        // unprogrammed channel leaves pMain disabled, as emptyChannelLikeTable shows.
        fx.editor->EditChannel(1, TChannel::WithDefaults(46000000));
        Open(1);
        QComboBox *sp = W_("cbSp");
        // Width before any rebuild; each of the six tone and signalling combinations must leave it
        // unchanged.
        const int width = m_dlg->width();
        QStringList cut;
        for (const char *tone : {"", "67"}) {
            ChannelFixture::TypeTone(W_("cbQT"), QString::fromLatin1(tone));
            for (int signalling : {0, 1, 2}) {
                ChannelFixture::Choose(W_("cbkxxl"), signalling);
                // Lets the list rebuild and any layout change settle before measuring.
                QApplication::processEvents();
                QStyleOptionComboBox option;
                option.initFrom(sp);
                // The room for text is the combo box's edit field as its style lays it out, which
                // leaves out the arrow and frame.
                const int room = sp->style()
                                     ->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, sp)
                                     .width();
                // Entries repeat across combinations, hence removeDuplicates before the report
                // names every entry that did not fit.
                for (const QString &item : Items("cbSp"))
                    if (sp->fontMetrics().horizontalAdvance(item) > room) cut << item;
                QCOMPARE(m_dlg->width(), width);
            }
        }
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // A number typed into the channel box is kept whole and brought into the channel range.
    void channelBoxTakesTypedNumbers_data() { ChannelFixture::ChannelBoxCases(); }

    // Channel "shown" is programmed so that the typed value must land on a channel with a known
    // frequency; the receive field showing 460.00000 proves the dialog moved there from channel 5.
    void channelBoxTakesTypedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        fx.editor->EditChannel(shown, TChannel::WithDefaults(46000000));
        Open(5);
        ChannelFixture::Retype(W_<QSpinBox>("sexd"), typed);
        QCOMPARE(W_<QSpinBox>("sexd")->value(), shown);
        QCOMPARE(Edit("eReceive")->text(), QStringLiteral("460.00000"));
    }

    // A channel first programmed here is the channel the table makes of the same frequency,
    // and the table then treats it as its own.
    void emptyChannelLikeTable()
    {
        // Channel 3 is unprogrammed: only the receive field and the channel box are usable, and
        // opening sets nothing dirty.
        Open(3);
        QCOMPARE(m_dlg->objectName(), QStringLiteral("fInfoEdit"));
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("信道编辑"));
        QCOMPARE(W_<QSpinBox>("sexd")->value(), 3);
        QVERIFY(!W_<QFrame>("pMain")->isEnabled());
        QVERIFY(Edit("eReceive")->isEnabled() && W_<QSpinBox>("sexd")->isEnabled());
        QVERIFY(!fx.doc.All.Dirty);

        // Typing a receive frequency programs the channel: the main panel enables, both fields
        // show five decimals, and send takes the receive value.
        ChannelFixture::Retype(Edit("eReceive"), "460.05");
        QVERIFY(W_<QFrame>("pMain")->isEnabled());
        QCOMPARE(Edit("eReceive")->text(), QStringLiteral("460.05000"));
        QCOMPARE(Edit("eSend")->text(), QStringLiteral("460.05000"));
        // The same text typed into the table row for channel 4 must give an equal channel.
        QVERIFY(fx.TypeInTable(4, 2, "460.05"));
        QVERIFY(fx.Ch(3));
        QCOMPARE(*fx.Ch(3), *fx.Ch(4));
        QCOMPARE(fx.Text(3, 1), QStringLiteral("3"));
        QVERIFY(fx.doc.All.Dirty);
        // No message was raised along the way.
        QVERIFY(fx.msgs.isEmpty());

        // A hidden field set here survives a new receive frequency typed into the table.
        ChannelFixture::Choose(W_("cbglbc"), 1);
        ChannelFixture::Choose(W_("cbDQTbc"), 3);
        QCOMPARE(fx.Ch(3)->Emergency, 1);
        QCOMPARE(fx.Ch(3)->ScramblerCode, 3);
        // 461 typed is stored as 46100000, while the send frequency keeps 460.05 instead of
        // following receive.
        QVERIFY(fx.TypeInTable(3, 2, "461"));
        QCOMPARE(fx.Ch(3)->RxFrequency, TFreq(46100000));
        QCOMPARE(fx.Ch(3)->TxFrequency, std::optional<TFreq>(46005000));
        QCOMPARE(fx.Ch(3)->Emergency, 1);
        QCOMPARE(fx.Ch(3)->ScramblerCode, 3);
    }

    // Each row gives what the editor and the table keep for the same text, and boxes, the number
    // of out-of-range messages one field raises. The editor pulls 700 down to 490 and 100 up to
    // 450, while the table stops at 650 and 300; 650 and 495 are kept by both but still warned;
    // 470.0062 snaps to 470.00000 with no message; a nine-digit number is handled as too high.
    void frequencyClamp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("editor"); // what the editor stores
        QTest::addColumn<QString>("table");  // what the table stores for the same text
        QTest::addColumn<int>("boxes");
        QTest::newRow("above model: band's top") << "700"
                                                 << "490.00000"
                                                 << "650.00000" << 1;
        QTest::newRow("below model: band's bottom") << "100"
                                                    << "450.00000"
                                                    << "300.00000" << 1;
        QTest::newRow("model edge, outside band") << "650"
                                                  << "650.00000"
                                                  << "650.00000" << 1;
        QTest::newRow("outside band: warn only") << "495"
                                                 << "495.00000"
                                                 << "495.00000" << 1;
        QTest::newRow("in band, snapped") << "470.0062"
                                          << "470.00000"
                                          << "470.00000" << 0;
        QTest::newRow("too many digits") << "123456789"
                                         << "490.00000"
                                         << "650.00000" << 1;
    }

    void frequencyClamp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, editor);
        QFETCH(QString, table);
        QFETCH(int, boxes);
        fx.editor->EditChannel(1, TChannel::WithDefaults(46000000));
        Open(1);
        ChannelFixture::Retype(Edit("eReceive"), typed);
        QCOMPARE(Edit("eReceive")->text(), editor);
        QCOMPARE(FormatFrequency(fx.Ch(1)->RxFrequency), editor);
        ChannelFixture::Retype(Edit("eSend"), typed);
        QCOMPARE(Edit("eSend")->text(), editor);
        QCOMPARE(FormatFrequency(*fx.Ch(1)->TxFrequency), editor);
        // Receive and send each raise boxes messages, so twice as many OutRangeBox entries are
        // expected.
        QCOMPARE(fx.msgs, QList<Msg>(2 * boxes, OutRangeBox));

        fx.msgs.clear();
        // Row 2 is an untouched channel, so the table's clamp is seen on its own.
        QVERIFY(fx.TypeInTable(2, 2, typed));
        QCOMPARE(fx.Text(2, 2), table);
        QCOMPARE(fx.msgs.size(), boxes);
    }

    // Texts that look numeric but give no number.
    void notANumberStoresNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lone point") << ".";
        QTest::newRow("two points") << "460.0.5";
    }

    void notANumberStoresNothing()
    {
        QFETCH(QString, typed);
        Open(2);
        ChannelFixture::Retype(Edit("eReceive"), typed);
        // Unparsable receive text raises one ErrRangeBox, programs nothing and clears the field.
        QCOMPARE(fx.msgs, QList<Msg>{ErrRangeBox});
        QVERIFY(!fx.Ch(2));
        QCOMPARE(Edit("eReceive")->text(), QString());
        QVERIFY(!W_<QFrame>("pMain")->isEnabled());

        // On a programmed channel, bad send text raises a second error and puts back the previous
        // send text; the channel stays equal to the defaults for 460.05.
        ChannelFixture::Retype(Edit("eReceive"), "460.05");
        ChannelFixture::Retype(Edit("eSend"), typed);
        QCOMPARE(fx.msgs, (QList<Msg>{ErrRangeBox, ErrRangeBox}));
        QCOMPARE(Edit("eSend")->text(), QStringLiteral("460.05000"));
        QCOMPARE(*fx.Ch(2), TChannel::WithDefaults(46005000));
        // Letters never reach the field.
        ChannelFixture::Retype(Edit("eReceive"), "4x61");
        // 4x61 ends up as 461, the letter dropped.
        QCOMPARE(fx.Ch(2)->RxFrequency, TFreq(46100000));
    }

    // The unmute list has one entry with no signalling, three once signalling is chosen, and three
    // differently worded ones once a receive tone is set.
    void speakerUnmuteListFollows()
    {
        fx.editor->EditChannel(1, TChannel::WithDefaults(46000000));
        Open(1);
        QCOMPARE(Items("cbSp"), QStringList{"载波"});
        ChannelFixture::Choose(W_("cbkxxl"), 1); // DTMF
        QCOMPARE(Items("cbSp"), (QStringList{"载波", "载波+可选信令", "载波或可选信令"}));
        // 67 typed is shown as 67.0 both in the box and in the table's column 4.
        ChannelFixture::TypeTone(W_("cbQT"), "67");
        QCOMPARE(W_("cbQT")->currentText(), QStringLiteral("67.0"));
        QCOMPARE(fx.Text(1, 4), QStringLiteral("67.0"));
        QCOMPARE(Items("cbSp"), (QStringList{"QT/DQT", "QT/DQT+可选信令", "QT/DQT或可选信令"}));
        ChannelFixture::Choose(W_("cbSp"), 2);
        QCOMPARE(fx.Ch(1)->SpUnmute, 2);

        // Leaving the tone unchanged keeps the choice; taking it away starts the list again.
        W_<QSpinBox>("sexd")->setFocus();
        // Moving focus away without changing the tone keeps the unmute choice.
        QCOMPARE(fx.Ch(1)->SpUnmute, 2);
        // Clearing the tone selects index 0, rebuilds the list and resets the choice to 0 in both
        // box and channel.
        ChannelFixture::TypeTone(W_("cbQT"), "");
        QCOMPARE(W_("cbQT")->currentIndex(), 0);
        QCOMPARE(Items("cbSp"), (QStringList{"载波", "载波+可选信令", "载波或可选信令"}));
        QCOMPARE(W_("cbSp")->currentIndex(), 0);
        QVERIFY(fx.Ch(1)->RxTone.isNone());
        QCOMPARE(fx.Ch(1)->SpUnmute, 0);

        // Back to no signalling: only carrier is left.
        ChannelFixture::Choose(W_("cbkxxl"), 0);
        QCOMPARE(Items("cbSp"), QStringList{"载波"});
    }

    // Radios keep unmute values 3 and 4 that the list does not offer: another change must not
    // turn them into something else.
    void valueOutsideTheListIsKept()
    {
        // Unmute 4 has no entry, so the box shows no selection (-1); changing the power must not
        // write an index back into SpUnmute.
        TChannel c = TChannel::WithDefaults(46000000);
        c.OptionalSignalling = 1;
        c.SpUnmute = 4;
        fx.editor->EditChannel(1, c);
        Open(1);
        QCOMPARE(W_("cbSp")->currentIndex(), -1);
        ChannelFixture::Choose(W_("cbfsgl"), 0);
        QCOMPARE(fx.Ch(1)->TxPower, 0);
        QCOMPARE(fx.Ch(1)->SpUnmute, 4);
    }

    void emptyingTheFrequencies()
    {
        TChannel c = TChannel::WithDefaults(46000000);
        // 023 is an octal literal, shown in the box as D023N.
        c.TxTone = TTone::Dcs(023, false);
        fx.editor->EditChannel(1, c);
        Open(1);
        QCOMPARE(W_("cbDQT")->currentText(), QStringLiteral("D023N"));

        // Emptying send keeps the channel but drops its send frequency and send tone, disables the
        // tone box and blanks the table's column 3.
        ChannelFixture::Retype(Edit("eSend"), "");
        QVERIFY(fx.Ch(1));
        QVERIFY(!fx.Ch(1)->TxFrequency);
        QVERIFY(fx.Ch(1)->TxTone.isNone());
        QCOMPARE(W_("cbDQT")->currentIndex(), 0);
        QVERIFY(!W_("cbDQT")->isEnabled());
        QCOMPARE(fx.Text(1, 3), QString());

        // Emptying receive unprograms the channel altogether.
        ChannelFixture::Retype(Edit("eReceive"), "");
        QVERIFY(!fx.Ch(1));
        QVERIFY(!W_<QFrame>("pMain")->isEnabled());
        QCOMPARE(fx.Text(1, 2), QString());
        // The table programs it afresh, with its defaults.
        QVERIFY(fx.TypeInTable(1, 2, "450.05"));
        QCOMPARE(*fx.Ch(1), TChannel::WithDefaults(45005000));
    }

    void channelSpin()
    {
        TChannel c = TChannel::WithDefaults(46000000);
        c.Compander = 1;
        c.PttId = 3;
        fx.editor->EditChannel(16, c);
        // No current row in the table: channel 1.
        fx.Grid()->setCurrentIndex(QModelIndex());
        QCOMPARE(fx.table->CurrentChannel(), 0);
        Open(fx.table->CurrentChannel());
        auto *sexd = W_<QSpinBox>("sexd");
        QCOMPARE(sexd->value(), 1);
        QCOMPARE(sexd->maximum(), 16);
        // Moving to 16 loads its values: Compander 1 checks chykq, PttId 3 selects index 3.
        sexd->setValue(16);
        QVERIFY(W_<QFrame>("pMain")->isEnabled());
        QVERIFY(W_<QCheckBox>("chykq")->isChecked());
        QCOMPARE(W_("cbPTT")->currentIndex(), 3);
        sexd->setFocus();
        QTest::keyClick(sexd, Qt::Key_Up); // past the last channel: stays there
        QCOMPARE(sexd->value(), 16);
        // Unchecking writes Compander 0 and resets cbykq to index 0.
        W_<QCheckBox>("chykq")->click();
        QCOMPARE(fx.Ch(16)->Compander, 0);
        QCOMPARE(W_("cbykq")->currentIndex(), 0);
        // Channel 15 is unprogrammed: the panel disables and the widgets show defaults instead of
        // channel 16's values.
        sexd->setValue(15);
        QVERIFY(!W_<QFrame>("pMain")->isEnabled());
        QCOMPARE(Edit("eReceive")->text(), QString());
        QCOMPARE(W_("cbPTT")->currentIndex(), 0);
        QCOMPARE(W_("cbfsgl")->currentText(), QStringLiteral("高"));
        QVERIFY(W_<QCheckBox>("chsmtj")->isChecked());
    }
};

QTEST_MAIN(TstFInfoEdit)
#include "tst_finfoedit.moc"
