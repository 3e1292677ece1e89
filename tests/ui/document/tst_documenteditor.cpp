#include "document/tdocumenteditor.h"
#include "tmaclist.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

// The document editor without any window: its steps, what undo and redo bring back, and the
// changed-data flag that follows the stack.
class TstDocumentEditor : public QObject
{
    Q_OBJECT

    static TDocument Fresh()
    {
        return NewDocument(*MacList().FindByName("NQ-U480"), QStringLiteral("450 - 490MHz"));
    }
    static TChannel Ch(TFreq rx) { return TChannel::WithDefaults(rx); }

private slots:
    // Which edits make a step, and what its undo restores.
    void channelSteps_data()
    {
        QTest::addColumn<TChannelEdits>("edits");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<int>>("changed"); // channels that differ after the step
        QTest::newRow("one channel") << TChannelEdits{{2, Ch(46000000)}} << 1 << QList<int>{2};
        QTest::newRow("as it is") << TChannelEdits{{1, Ch(45000000)}} << 0 << QList<int>{};
        QTest::newRow("outside the list")
            << TChannelEdits{{0, Ch(46000000)}, {17, Ch(46000000)}} << 0 << QList<int>{};
        QTest::newRow("cleared") << TChannelEdits{{1, std::nullopt}} << 1 << QList<int>{1};
        QTest::newRow("twice in one step")
            << TChannelEdits{{1, Ch(46000000)}, {3, Ch(47000000)}, {1, Ch(46100000)}} << 1
            << QList<int>{1, 3};
    }

    void channelSteps()
    {
        QFETCH(TChannelEdits, edits);
        TDocument doc = Fresh();
        doc.Channels.Set(1, Ch(45000000));
        const TChannelList loaded = doc.Channels;
        TDocumentEditor editor(doc);
        QSignalSpy changed(&editor, &TDocumentEditor::channelChanged);
        QSignalSpy edited(&editor, &TDocumentEditor::channelsEdited);

        editor.EditChannels(edits);
        QTEST(editor.UndoStack()->count(), "steps");
        QList<int> differ;
        for (int n = 1; n <= 16; ++n)
            if (doc.Channels.At(n) != loaded.At(n)) differ << n;
        QTEST(differ, "changed");
        QCOMPARE(doc.All.Dirty, !differ.isEmpty());
        QCOMPARE(edited.count(), differ.isEmpty() ? 0 : 1);
        if (!edits.isEmpty() && !differ.isEmpty())
            QCOMPARE(doc.Channels.At(edits.last().first), edits.last().second);

        // Every channel that changed was announced, so that a view follows it.
        QList<int> announced;
        for (const QList<QVariant> &signal : changed)
            if (!announced.contains(signal.at(0).toInt())) announced << signal.at(0).toInt();
        std::sort(announced.begin(), announced.end());
        QCOMPARE(announced, differ);

        editor.UndoStack()->undo();
        QCOMPARE(doc.Channels, loaded);
        QVERIFY(!doc.All.Dirty);
    }

    // Dirty follows the stack: back at the saved point the data are as saved; a wholesale
    // replacement leaves nothing to undo and Dirty as the loader set it.
    void dirtyFollowsTheSavedPoint()
    {
        TDocument doc = Fresh();
        TDocumentEditor editor(doc);
        editor.EditChannel(1, Ch(46000000));
        editor.EditChannel(2, Ch(46100000));
        doc.All.Dirty = false; // the file writer's part
        editor.MarkSaved();
        editor.UndoStack()->undo();
        QVERIFY(doc.All.Dirty);
        editor.UndoStack()->redo();
        QVERIFY(!doc.All.Dirty);

        QSignalSpy replaced(&editor, &TDocumentEditor::documentReplaced);
        doc.All.Dirty = true; // a read sets it
        editor.DocumentReplaced();
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(editor.UndoStack()->count(), 0);
        QVERIFY(doc.All.Dirty);
        doc.All.ChannelCount = 8;
        editor.ResetChannels();
        QCOMPARE(doc.Channels.Count(), 8);
        QCOMPARE(doc.Channels.ProgrammedCount(), 0);
        QVERIFY(doc.All.Dirty);
    }

    void settingsStep()
    {
        TDocument doc = Fresh();
        TDocumentEditor editor(doc);
        QSignalSpy edited(&editor, &TDocumentEditor::settingsEdited);
        TSettings after = doc.Settings;
        after.OpFea.Tot = 6;
        editor.EditSettings(after);
        QCOMPARE(doc.Settings.OpFea.Tot, 6);
        QVERIFY(doc.All.Dirty);
        editor.UndoStack()->undo();
        QCOMPARE(doc.Settings.OpFea.Tot, 4);
        QVERIFY(!doc.All.Dirty);
        QCOMPARE(edited.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TstDocumentEditor)
#include "tst_documenteditor.moc"
