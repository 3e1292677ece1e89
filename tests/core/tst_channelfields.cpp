#include "channelfields.h"

#include <QSet>
#include <QtTest>

// The channel field table is where a new field or column goes; what every entry must keep so
// that the grid, the editors, the exchange and the texts built from it stay right.
class TstChannelFields : public QObject
{
    Q_OBJECT

private slots:
    void entryIsWellFormed_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(ChannelFields().size()); ++i)
            QTest::newRow(ChannelFields().at(std::size_t(i)).name) << i;
    }

    void entryIsWellFormed()
    {
        QFETCH(int, index);
        const TChannelField &f = ChannelFields().at(std::size_t(index));
        const bool column = index < ChannelColumnCount();
        QCOMPARE(f.width > 0, column); // the columns lead, the editor-only fields follow
        QCOMPARE(f.kind == TChannelFieldKind::Number, index == 0);
        QCOMPARE(f.IsList(), f.member != nullptr);
        if (f.IsList()) {
            // The editors' list shows every value they offer; a record keeps at least those.
            QVERIFY(f.listCount > 0 && f.listCount <= int(f.items.size()));
            QVERIFY(f.holdCount >= f.listCount);
        } else {
            QVERIFY(f.items.isEmpty());
        }
        // A column with a drop-down, and every list, is addressed by its list's name.
        QCOMPARE(f.dropDown != nullptr, f.IsList() || f.IsTone());
        // Only a column has a caption in the report; the editors show lists and tones.
        QVERIFY(!f.printed || column);
        QCOMPARE(f.editor.shown, f.IsList() || f.IsTone());
        QCOMPARE(f.editor.check != nullptr, f.editor.companion != nullptr);
        QVERIFY(!f.editor.check || f.IsList());
    }

    // Two controls in one place of the editors would cover each other.
    void editorPlacesAreDistinct()
    {
        QSet<QPair<int, int>> places;
        int shown = 0;
        for (const TChannelField &f : ChannelFields()) {
            if (!f.editor.shown) continue;
            ++shown;
            places << qMakePair(f.editor.row, f.editor.column);
        }
        QCOMPARE(places.size(), shown);
    }

    void namesAreUnique()
    {
        QSet<QString> json;
        QSet<QString> lists;
        for (const TChannelField &f : ChannelFields()) {
            json << QLatin1String(f.name);
            if (f.dropDown) lists << QLatin1String(f.dropDown);
        }
        QCOMPARE(json.size(), int(ChannelFields().size()));
        int named = 0;
        for (const TChannelField &f : ChannelFields())
            named += f.dropDown != nullptr;
        QCOMPARE(lists.size(), named);
    }

    // The built-in texts: one caption per column, the lists as the table gives them.
    void builtInTexts()
    {
        const TChannelTexts texts = BuiltInChannelTexts();
        QCOMPARE(texts.captions.size(), ChannelColumnCount());
        QCOMPARE(texts.Caption(1), QStringLiteral("信道编号"));
        QCOMPARE(texts.Caption(ChannelColumnCount() + 1), QString());
        QCOMPARE(texts.ItemText(ChannelColumnCount() - 1, 3), QStringLiteral("可选信令"));
        QCOMPARE(texts.ItemText(ChannelColumnCount() - 1, 4), QString());
    }
};

QTEST_GUILESS_MAIN(TstChannelFields)
#include "tst_channelfields.moc"
