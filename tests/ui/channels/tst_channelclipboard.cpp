/*
 * Tests the channel table's clipboard. Copy writes a caption line, then one tab-separated line of
 * eleven cells for each row, and also keeps the rows whole as data. Paste, through the shortcuts
 * or by calling PasteChannelText directly, turns that data or plain text back into channels. Each
 * UI test starts from the fixture's fresh UHF document and table, with recorded message boxes and
 * an empty undo stack. The checks cover that a paste or cut is one undo step, which values are
 * refused and why, which fields without a column survive, and how rows data from outside is
 * validated.
 */
#include "channelfixture.h"

#include "channels/channelclipboard.h"
#include "tinifile.h"

#include <QUndoStack>

namespace
{

TTone Tone(const char *text)
{
    // value() throws if the text is not a tone, so a mistyped constant in a test fails instead of
    // quietly comparing against no tone.
    return TTone::FromText(QLatin1String(text)).value();
}

// Every field of the three rows that are copied; the hidden fields keep their defaults.
TChannel Full()
{
    // The table shows this channel as 462.55000|467.55000|88.5|D023N|低|窄带|无|DTMF|分组表2|QT/DQT, the
    // `full` row of pasteRules.
    TChannel c = TChannel::WithDefaults(46255000);
    c.TxFrequency = 46755000;
    c.RxTone = Tone("88.5");
    c.TxTone = Tone("D023N");
    c.TxPower = 0;
    c.Bandwidth = 0;
    c.ScanAdd = 0;
    c.OptionalSignalling = 1;
    c.PttId = 3;
    c.BusyLockout = 2;
    return c;
}

TChannel NoTransmit()
{
    // A receive-only channel: its transmit cell is empty in the table.
    TChannel c = TChannel::WithDefaults(45500000);
    c.TxFrequency.reset();
    return c;
}

// A channel whose fields without a column are all set.
TChannel Hidden()
{
    // These fields have no column, so only whole-row data carries them; pasted text leaves them as
    // they were.
    TChannel c = Full();
    c.SpUnmute = 2;
    c.AutoDialMemory = 3;
    c.BeatShift = 1;
    c.Compander = 1;
    c.ScramblerCode = 2;
    c.Emergency = 1;
    return c;
}

QVector<TChannelTexts> Languages()
{
    // The built-in texts plus English.Ini, so a paste accepts list texts and captions in either
    // language, such as "None" or "High".
    return {BuiltInChannelTexts(),
            ChannelTexts(TIniFile(QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini")))};
}

} // namespace

// Rows of the channel table through the clipboard: what a spreadsheet receives and what a
// paste of such text makes of the channels.
class TstChannelClipboard : public QObject
{
    Q_OBJECT
    ChannelFixture fx;

    // Clicks the centre of a cell. n and column are 1-based, as in the fixture's Cell.
    void ClickCell(int n, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTableView *grid = fx.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(fx.Cell(n, column)).center());
    }

private slots:
    void init()
    {
        fx.Start();
        // The fixture only waits for the table to be exposed; the shortcuts below need it to be
        // the active window.
        fx.table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.table.get()));
    }
    void cleanup() { fx.Stop(); }

    void copiedRowsPasteBackAsOneStep()
    {
        fx.editor->LoadChannel(1, Full());
        fx.editor->LoadChannel(3, NoTransmit());
        fx.editor->LoadChannel(10, TChannel::WithDefaults(47000000));
        fx.editor->LoadChannel(11, TChannel::WithDefaults(47100000));
        const TChannelList before = fx.doc.Channels;

        // Rows by their number cells, as a user picks them.
        ClickCell(1, 1);
        ClickCell(3, 1, Qt::ShiftModifier);
        QTest::keyClick(fx.Grid(), Qt::Key_C, Qt::ControlModifier);

        // The copied text ends in a newline, so the split leaves one empty string at the end;
        // removing it leaves the caption line and three rows.
        QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.size(), 4);
        for (const QString &line : lines)
            QCOMPARE(line.split(QLatin1Char('\t')).size(), 11);
        QCOMPARE(lines.first().split(QLatin1Char('\t')),
                 fx.table->ChannelModel()->Texts().captions);
        // Channel 2 is unprogrammed, so its line has the number and ten empty cells.
        QCOMPARE(lines.at(2).split(QLatin1Char('\t')).mid(1), QStringList(10, QString()));

        // Whole-row data goes in by rows from the clicked channel whatever the column: 1→10, 2→11,
        // 3→12.
        ClickCell(10, 4);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(fx.Ch(10), fx.Ch(1));
        // Channel 11 held 471 MHz, and the copied empty row clears it.
        QCOMPARE(fx.Ch(11), std::nullopt);
        QCOMPARE(fx.Ch(12), fx.Ch(3));
        // The empty row emptied a programmed channel: the user is told.
        QCOMPARE(fx.msgs,
                 QList<Msg>({{QStringLiteral("注意"),
                              QStringLiteral("以下信道的接收频率为空，已清除：\n信道 11")}}));

        // LoadChannel adds no undo step, so the single step is the whole paste, and undoing it
        // brings channel 11 back too.
        QCOMPARE(fx.editor->UndoStack()->count(), 1);
        fx.editor->UndoStack()->undo();
        QVERIFY(fx.doc.Channels == before);
    }

    void pasteTakesWhatItCanAndTellsTheRest()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("462.55\tabc\tD023N\n"
                                                             "146.52\t\t88.5\n"
                                                             "463.0\t\t67\n"));
        ClickCell(2, 2);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);

        // 462.55 MHz is stored as 46255000, the unit used by TFreq.
        QCOMPARE(fx.Ch(2)->RxFrequency, TFreq(46255000));
        QCOMPARE(fx.Ch(2)->RxTone, Tone("D023N"));
        QCOMPARE(fx.Ch(3), std::nullopt);
        QCOMPARE(fx.Ch(4)->RxTone, Tone("67.0"));
        QCOMPARE(fx.editor->UndoStack()->count(), 1);
        // One message naming each value left out by its channel and column.
        QCOMPARE(fx.msgs.size(), 1);
        const QStringList lines = fx.msgs.first().second.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(1), QStringLiteral("信道 2, 发射频率: abc (不是这一列的值)"));
        QCOMPARE(lines.value(2), QStringLiteral("信道 3, 接收频率: 146.52 (超出机型的频率范围)"));
        QCOMPARE(lines.value(3), QStringLiteral("信道 3, QT/DQT解码: 88.5 (该信道没有接收频率)"));
        QCOMPARE(lines.size(), 4);
    }

    void aWholeSheetMakesAShortMessage()
    {
        // A thousand "x" lines starting at channel 1: every value is refused, and the lines beyond
        // channel 16 are refused as well.
        QGuiApplication::clipboard()->setText(QString("x\n").repeated(1000));
        ClickCell(1, 2);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(fx.msgs.size(), 1);
        const QStringList lines = fx.msgs.first().second.split('\n');
        // 24 lines: the title, 22 listed refusals and one summary line.
        QCOMPARE(lines.size(), 24);
        QCOMPARE(lines.last(), QStringLiteral("... (+978)")); // 1 title + 1000 values - 23
    }

    // Whatever cell is being edited, a paste goes to the table, never into the editor.
    void pasteWhileEditingGoesToTheTable_data()
    {
        QTest::addColumn<int>("column"); // the cell clicked on channel 3, opening its editor
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // channel 3's cells 2 .. 6 after the paste

        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        // Channel 3 from WithDefaults(46000000) shows 460.00000|460.00000|无|无|高 until the paste
        // changes it.
        const QString tones = "460.00000|460.00000|88.5|100.0|高";
        QTest::newRow("decode drop-down, Shift+Insert")
            << 4 << int(Qt::Key_Insert) << shift << "88.5\t100.0" << tones;
        QTest::newRow("decode drop-down, Ctrl+V")
            << 4 << int(Qt::Key_V) << ctrl << "88.5\t100.0" << tones;
        QTest::newRow("encode drop-down") << 5 << int(Qt::Key_Insert) << shift << "D023N"
                                          << "460.00000|460.00000|无|D023N|高";
        QTest::newRow("frequency editor, Shift+Insert")
            << 2 << int(Qt::Key_Insert) << shift << "457.5\t458.0"
            << "457.50000|458.00000|无|无|高";
        // Pasted from the transmit column, 458.0 fills that column and 67 goes on into the decode
        // column.
        QTest::newRow("frequency editor, Ctrl+V") << 3 << int(Qt::Key_V) << ctrl << "458.0\t67"
                                                  << "460.00000|458.00000|67.0|无|高";
        QTest::newRow("list drop-down") << 6 << int(Qt::Key_V) << ctrl << "低"
                                        << "460.00000|460.00000|无|无|低";
    }

    void pasteWhileEditingGoesToTheTable()
    {
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, shown);

        // LoadChannel adds no undo step, so the count checked below is the paste's alone.
        fx.editor->LoadChannel(3, TChannel::WithDefaults(46000000));
        QGuiApplication::clipboard()->setText(text);
        ClickCell(3, column);
        // One click on a cell opens its editor, which then holds the focus. The check makes sure
        // the key goes to that editor and not to the grid.
        QWidget *editing = QApplication::focusWidget();
        QVERIFY(editing && editing != fx.Grid() && fx.table->isAncestorOf(editing));

        // The key is sent to the open editor itself, so the table has to take the paste from it.
        QTest::keyClick(editing, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QApplication::processEvents();
        const auto cells = [&] {
            QStringList texts;
            for (int col = 2; col <= 6; ++col)
                texts << fx.Text(3, col);
            return texts.join('|');
        };
        QCOMPARE(cells(), shown);
        QCOMPARE(fx.msgs, QList<Msg>());
        QCOMPARE(fx.editor->UndoStack()->count(), 1);
        // The editor is closed: Enter stores nothing of the pasted text anywhere.
        QCOMPARE(QApplication::focusWidget(), fx.Grid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(cells(), shown);
        QCOMPARE(fx.msgs, QList<Msg>());
    }

    // Moving or duplicating a channel keeps what has no column; text alone keeps what it
    // does not name.
    void wholeRowsCarryEveryField()
    {
        fx.editor->LoadChannel(1, Hidden());
        ClickCell(1, 1);
        // Shift+Delete cuts the row, so the clipboard holds channel 1 whole, hidden fields
        // included.
        QTest::keyClick(fx.Grid(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(fx.Ch(1), std::nullopt);
        ClickCell(1, 1);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(fx.Ch(1), std::optional<TChannel>(Hidden()));

        // Onto a channel that shows the same but holds other hidden fields.
        fx.editor->LoadChannel(4, Full());
        ClickCell(1, 1);
        // Ctrl+C puts both text and rows data on the clipboard. The rows data wins, so channel 4's
        // hidden fields become Hidden()'s even though the text matches Full().
        QTest::keyClick(fx.Grid(), Qt::Key_C, Qt::ControlModifier);
        ClickCell(4, 2);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(fx.Ch(4), std::optional<TChannel>(Hidden()));

        // setText replaces everything on the clipboard, including the rows data. This paste is
        // text only, so channel 1's hidden fields stay as they were.
        QGuiApplication::clipboard()->setText(QStringLiteral("470\t471\t67"));
        ClickCell(1, 2);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        TChannel moved = Hidden();
        moved.RxFrequency = 47000000;
        moved.TxFrequency = 47100000;
        moved.RxTone = Tone("67.0");
        QCOMPARE(fx.Ch(1), std::optional<TChannel>(moved));
        QCOMPARE(fx.msgs, QList<Msg>());
    }

    // Rows picked by their number take the cells from the receive frequency on.
    void pasteOntoRowsPickedByNumber()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("457.5\t458.0\n470\n"));
        ClickCell(13, 1);
        ClickCell(14, 1, Qt::ShiftModifier);
        // The two selected rows take the two lines. Each line starts at column 2, because the
        // number column takes no value.
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(fx.Text(13, 2), QStringLiteral("457.50000"));
        QCOMPARE(fx.Text(13, 3), QStringLiteral("458.00000"));
        QCOMPARE(fx.Text(14, 2), QStringLiteral("470.00000"));
        QCOMPARE(fx.msgs, QList<Msg>());
    }

    // One message gives each value left out with its reason, the captions skipped, the
    // values taken outside the band and the channels emptied.
    void pasteMessageGivesEachReason()
    {
        fx.editor->LoadChannel(14, Full());
        // The caption line places the columns by name and fills no channel, and Name is not a
        // table caption. The "\t\t\t" line empties channel 14. Channel 15 gets 495 even though it
        // is outside the band; Home, under the skipped Name caption, is dropped without a refusal.
        // Channel 16 gets nothing from its line, and the last line falls past channel 16.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("接收频率\tName\t发射频率\tQT/DQT解码\n"
                           "\t\t\t\n"
                           "495\tHome\t4x\t88.5\textra\n"
                           "700\t\t\tD023N\n"
                           "470\t471\n"));
        ClickCell(14, 2);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(fx.Ch(14), std::nullopt);
        QCOMPARE(fx.Text(15, 2), QStringLiteral("495.00000"));
        QCOMPARE(fx.Text(15, 4), QStringLiteral("88.5"));
        QCOMPARE(fx.Ch(16), std::nullopt);
        QCOMPARE(fx.msgs.size(), 1);
        // The message lists refusals first, then the skipped captions, then values outside the
        // band, then the channels that were emptied.
        QCOMPARE(
            fx.msgs.first().second.split('\n'),
            QStringList({"以下内容未粘贴：", "信道 15: extra (没有这一列)",
                         "信道 15, 发射频率: 4x (不是这一列的值)",
                         "信道 16, 接收频率: 700 (超出机型的频率范围)",
                         "信道 16, QT/DQT解码: D023N (该信道没有接收频率)",
                         "信道 17: 470  471 (没有这个信道)", "以下列标题不是本表的列，已跳过：",
                         "Name", "以下频率已粘贴，但超出频段：", "信道 15, 接收频率: 495.00000",
                         "以下信道的接收频率为空，已清除：", "信道 14"}));
    }

    // The rows format comes from any program: a value no channel can have drops it whole.
    void rowsDataIsChecked_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("taken");
        // Empty from and to leave the copied data unchanged, so every row comes back.
        QTest::newRow("as copied") << QByteArray() << QByteArray() << true;
        QTest::newRow("list value beyond the list")
            << QByteArray("\"Emergency\":1") << QByteArray("\"Emergency\":7") << false;
        QTest::newRow("no receive frequency")
            << QByteArray("\"RxFrequency\":46255000") << QByteArray("\"RxFrequency\":0") << false;
        QTest::newRow("not a tone")
            << QByteArray("\"RxTone\":\"88.5\"") << QByteArray("\"RxTone\":\"x\"") << false;
        // replace changes every "[", so the data no longer parses.
        QTest::newRow("not JSON") << QByteArray("[") << QByteArray("{") << false;
    }

    void rowsDataIsChecked()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, taken);
        // A three-channel list: channel 1 holds Hidden(), channel 2 is empty and channel 3 is
        // receive-only.
        TChannelList channels(3);
        channels.Set(1, Hidden());
        channels.Set(3, NoTransmit());
        QByteArray data = ChannelRowsData(channels, 1, 3);
        if (!from.isEmpty()) {
            QVERIFY(data.contains(from));
            data.replace(from, to);
        }
        const QVector<std::optional<TChannel>> rows = ChannelRowsFromData(data);
        const QVector<std::optional<TChannel>> copied = {Hidden(), std::nullopt, NoTransmit()};
        // One bad value drops every row: the result is empty, never part of the rows.
        QCOMPARE(rows, taken ? copied : QVector<std::optional<TChannel>>());
    }

    void cutClearsTheRowsAsOneStep()
    {
        fx.editor->LoadChannel(5, Full());
        fx.editor->LoadChannel(6, NoTransmit());
        // A block of cells stands for its rows.
        ClickCell(5, 6);
        ClickCell(6, 7, Qt::ShiftModifier);
        QTest::keyClick(fx.Grid(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(fx.Ch(5), std::nullopt);
        QCOMPARE(fx.Ch(6), std::nullopt);
        QCOMPARE(fx.editor->UndoStack()->count(), 1);

        // The clipboard holds the rows whole: a paste brings them back.
        ClickCell(5, 2);
        QTest::keyClick(fx.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(fx.Ch(5), std::optional<TChannel>(Full()));
        QCOMPARE(fx.Ch(6), std::optional<TChannel>(NoTransmit()));
        QCOMPARE(fx.msgs, QList<Msg>());

        // The first undo takes back the paste and empties both channels. The second takes back the
        // cut, so the two were separate steps.
        fx.editor->UndoStack()->undo();
        fx.editor->UndoStack()->undo();
        QCOMPARE(fx.Ch(5), std::optional<TChannel>(Full()));
        QCOMPARE(fx.Ch(6), std::optional<TChannel>(NoTransmit()));
    }

    // Pasted text at channel 5, column `column`, onto a table whose channel 5 holds Full().
    void pasteRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");   // channel 5's cells 2 .. 11 after the paste
        QTest::addColumn<QString>("refused"); // "channel:column" of each value left out

        // How Full() appears in cells 2 to 11 before any paste.
        const QString full = "462.55000|467.55000|88.5|D023N|低|窄带|无|DTMF|分组表2|QT/DQT";
        QTest::newRow("snapped onto the raster")
            << "462.5537" << 3 << QString(full).replace("467.55000", "462.55000") << "";
        QTest::newRow("not a number") << "4x2" << 2 << full << "5:2";
        QTest::newRow("beyond the model") << "146.52" << 3 << full << "5:3";
        QTest::newRow("tones made canonical")
            << "d754i\t100" << 4 << QString(full).replace("88.5|D023N", "D754I|100.0") << "";
        QTest::newRow("tone that is none in English")
            << "None" << 4 << QString(full).replace("88.5|", "无|") << "";
        QTest::newRow("not a tone") << "88.55.1" << 4 << full << "5:4";
        QTest::newRow("tone below the lowest") << "12" << 5 << full << "5:5";
        QTest::newRow("malformed code") << "D7541" << 5 << full << "5:5";
        QTest::newRow("list texts in English")
            << "High\tWide\tYes\tMSK\tOwn ID\tCarrier" << 6
            << "462.55000|467.55000|88.5|D023N|高|宽带|有|MSK|自身|载波"
            << "";
        QTest::newRow("list text of no list")
            << "Medium\t宽带" << 6 << QString(full).replace("窄带", "宽带") << "5:6";
        QTest::newRow("captions place the cells")
            << "Encode\t接收频率\n67\t470" << 9
            << QString(full).replace("462.55000", "470.00000").replace("D023N", "67.0") << "";
        // Starting at column 10, the values land in columns 10, 11 and 12; all three are refused,
        // and 12 is past the last column.
        QTest::newRow("beyond the last column") << "1\t2\t3" << 10 << full << "5:10|5:11|5:12";
        // An empty receive frequency clears channel 5. 467 is then refused in column 3, and no
        // cells are shown.
        QTest::newRow("an empty receive frequency clears") << "\t467" << 2 << ""
                                                           << "5:3";
        QTest::newRow("at the number column")
            << "457.5\t458.0" << 1
            << QString(full).replace("462.55000|467.55000", "457.50000|458.00000") << "";
        QTest::newRow("a whole row at the number column")
            << "9\t470\t471\t67.0\tD023N\t高\t宽带\t有\t无\t关\t无" << 1
            << "470.00000|471.00000|67.0|D023N|高|宽带|有|无|关|无"
            << "";
        QTest::newRow("a caption the table does not have")
            << "Channel\tName\tRX freq.\tTX freq.\n5\tHome\t470\t471" << 2
            << QString(full).replace("462.55000|467.55000", "470.00000|471.00000") << "";
        QTest::newRow("a list text that is also a caption")
            << "可选信令" << 11 << QString(full).replace("QT/DQT", "可选信令") << "";
        QTest::newRow("lines beyond the last channel")
            << QString("470\n").repeated(13) << 2 << QString(full).replace("462.55000", "470.00000")
            << "17:0";
    }

    void pasteRules()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(QString, refused);

        TChannelList channels(16);
        channels.Set(5, Full());
        // This calls the paste function directly, with no table: the edits are applied by hand,
        // and a missing channel in an edit clears it.
        const TPasteResult result =
            PasteChannelText(text, channels, 5, column, Languages(), TFreqLimits::Of(fx.doc.All));
        for (const auto &[n, c] : result.edits)
            c ? channels.Set(n, *c) : channels.Clear(n);

        QStringList cells;
        // The loop stops at once if channel 5 is no longer programmed, so a cleared channel shows
        // as an empty string.
        for (int col = 2; col <= ChannelColumnCount() && channels.IsProgrammed(5); ++col)
            cells << BuiltInChannelTexts().CellText(5, *channels.At(5), col);
        QCOMPARE(cells.join('|'), shown);
        QStringList where;
        for (const TPasteRefusal &r : result.refused)
            where << QStringLiteral("%1:%2").arg(r.channel).arg(r.column);
        QCOMPARE(where.join('|'), refused);
    }
};

QTEST_MAIN(TstChannelClipboard)
#include "tst_channelclipboard.moc"
