#include "channelfixture.h"

#include "channels/tfbatchedit.h"
#include "channels/tfinfoedit.h"

#include <QUndoStack>

// Every change of channel data is one step on the table's undo stack, whichever editor made
// it, and undoing it brings back the channels and the changed-data flag as they were.
class TstChannelUndo : public QObject
{
    Q_OBJECT

    ChannelFixture fx;

    QUndoStack *Stack() const { return fx.table->UndoStack(); }

private slots:
    void init() { fx.Start(); }
    void cleanup() { fx.Stop(); }

    void typedFrequency()
    {
        QVERIFY(!Stack()->canUndo());
        QVERIFY(fx.TypeInTable(2, 2, "460.05"));
        QVERIFY(fx.TypeInTable(2, 3, "465"));
        QCOMPARE(Stack()->count(), 2);

        Stack()->undo();
        QCOMPARE(fx.Text(2, 3), QStringLiteral("460.05000"));
        QVERIFY(App().Doc.All.Dirty);
        Stack()->undo();
        QVERIFY(!fx.Ch(2));
        QCOMPARE(fx.Text(2, 2), QString());
        QVERIFY(!App().Doc.All.Dirty);

        Stack()->redo();
        QCOMPARE(*fx.Ch(2), TChannel::WithDefaults(46005000));
        QVERIFY(App().Doc.All.Dirty);
        Stack()->redo();
        QCOMPARE(fx.Text(2, 3), QStringLiteral("465.00000"));
    }

    void editorChange()
    {
        fx.table->ChannelModel()->SetChannel(1, TChannel::WithDefaults(46000000));
        TfInfoEdit dlg(fx.table.get(), 1);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        ChannelFixture::Choose(Child<QComboBox>(&dlg, "cbglbc"), 1);
        ChannelFixture::TypeTone(Child<QComboBox>(&dlg, "cbQT"), "100");
        QCOMPARE(Stack()->count(), 2);

        Stack()->undo();
        QVERIFY(fx.Ch(1)->RxTone.isNone());
        QCOMPARE(fx.Ch(1)->Emergency, 1);
        Stack()->undo();
        QCOMPARE(*fx.Ch(1), TChannel::WithDefaults(46000000));
        QVERIFY(!App().Doc.All.Dirty);
        Stack()->redo();
        Stack()->redo();
        QCOMPARE(fx.Text(1, 4), QStringLiteral("100.0"));
    }

    void batchRunIsOneStep()
    {
        fx.table->ChannelModel()->SetChannel(3, TChannel::WithDefaults(47000000));
        const TChannelList before = App().Doc.Channels;
        TfBatchEdit dlg(fx.table.get());
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        ChannelFixture::Retype(Child<QLineEdit>(&dlg, "eReceive"), "460");
        ChannelFixture::Retype(Child<QLineEdit>(&dlg, "eSend"), "460");
        QTest::mouseClick(Child<QPushButton>(&dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(App().Doc.Channels.ProgrammedCount(), 16);
        const TChannelList after = App().Doc.Channels;
        QCOMPARE(Stack()->count(), 1);

        Stack()->undo();
        QCOMPARE(App().Doc.Channels, before);
        QCOMPARE(fx.Text(3, 2), QStringLiteral("470.00000"));
        QCOMPARE(fx.Text(4, 2), QString());
        QVERIFY(!App().Doc.All.Dirty);
        Stack()->redo();
        QCOMPARE(App().Doc.Channels, after);
        QVERIFY(App().Doc.All.Dirty);
    }

    // After a save, undoing goes away from what the file holds: the data count as changed,
    // until undo or redo comes back to the saved point.
    void dirtyAfterSave()
    {
        QVERIFY(fx.TypeInTable(1, 2, "460"));
        QVERIFY(fx.TypeInTable(2, 2, "461"));
        App().Doc.All.Dirty = false; // what the file writer does
        fx.table->MarkSaved();
        Stack()->undo();
        QVERIFY(App().Doc.All.Dirty);
        Stack()->redo();
        QVERIFY(!App().Doc.All.Dirty);
        Stack()->undo();
        Stack()->undo();
        QVERIFY(App().Doc.All.Dirty);

        // Loading replaces the list: nothing is left to undo, and Dirty is the loader's.
        App().Doc.All.Dirty = true; // a read sets it
        fx.table->ReloadFromDocument();
        QVERIFY(!Stack()->canUndo() && !Stack()->canRedo());
        QVERIFY(App().Doc.All.Dirty);
        fx.table->ResetChannelTable();
        QVERIFY(App().Doc.All.Dirty);
        QCOMPARE(Stack()->count(), 0);
    }
};

QTEST_MAIN(TstChannelUndo)
#include "tst_channelundo.moc"
