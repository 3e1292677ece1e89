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

    QUndoStack *Stack() const { return fx.editor->UndoStack(); }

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
        QVERIFY(fx.doc.All.Dirty);
        Stack()->undo();
        QVERIFY(!fx.Ch(2));
        QCOMPARE(fx.Text(2, 2), QString());
        QVERIFY(!fx.doc.All.Dirty);

        Stack()->redo();
        QCOMPARE(*fx.Ch(2), TChannel::WithDefaults(46005000));
        QVERIFY(fx.doc.All.Dirty);
        Stack()->redo();
        QCOMPARE(fx.Text(2, 3), QStringLiteral("465.00000"));
    }

    void editorChange()
    {
        fx.editor->LoadChannel(1, TChannel::WithDefaults(46000000));
        TfInfoEdit dlg(fx.editor.get(), fx.settings, 1);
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
        QVERIFY(!fx.doc.All.Dirty);
        Stack()->redo();
        Stack()->redo();
        QCOMPARE(fx.Text(1, 4), QStringLiteral("100.0"));
    }

    void batchRunIsOneStep()
    {
        fx.editor->LoadChannel(3, TChannel::WithDefaults(47000000));
        const TChannelList before = fx.doc.Channels;
        TfBatchEdit dlg(fx.editor.get(), fx.settings);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        ChannelFixture::Retype(Child<QLineEdit>(&dlg, "eReceive"), "460");
        ChannelFixture::Retype(Child<QLineEdit>(&dlg, "eSend"), "460");
        QTest::mouseClick(Child<QPushButton>(&dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(fx.doc.Channels.ProgrammedCount(), 16);
        const TChannelList after = fx.doc.Channels;
        QCOMPARE(Stack()->count(), 1);

        Stack()->undo();
        QCOMPARE(fx.doc.Channels, before);
        QCOMPARE(fx.Text(3, 2), QStringLiteral("470.00000"));
        QCOMPARE(fx.Text(4, 2), QString());
        QVERIFY(!fx.doc.All.Dirty);
        Stack()->redo();
        QCOMPARE(fx.doc.Channels, after);
        QVERIFY(fx.doc.All.Dirty);
    }

    // After a save, undoing goes away from what the file holds: the data count as changed,
    // until undo or redo comes back to the saved point.
    void dirtyAfterSave()
    {
        QVERIFY(fx.TypeInTable(1, 2, "460"));
        QVERIFY(fx.TypeInTable(2, 2, "461"));
        fx.doc.All.Dirty = false; // what the file writer does
        fx.editor->MarkSaved();
        Stack()->undo();
        QVERIFY(fx.doc.All.Dirty);
        Stack()->redo();
        QVERIFY(!fx.doc.All.Dirty);
        Stack()->undo();
        Stack()->undo();
        QVERIFY(fx.doc.All.Dirty);

        // Loading replaces the list: nothing is left to undo, and Dirty is the loader's.
        fx.doc.All.Dirty = true; // a read sets it
        fx.table->ReloadFromDocument();
        QVERIFY(!Stack()->canUndo() && !Stack()->canRedo());
        QVERIFY(fx.doc.All.Dirty);
        fx.table->ResetChannelTable();
        QVERIFY(fx.doc.All.Dirty);
        QCOMPARE(Stack()->count(), 0);
    }
};

QTEST_MAIN(TstChannelUndo)
#include "tst_channelundo.moc"
