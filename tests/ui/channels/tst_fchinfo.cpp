/*
 * Drives the channel table widget through the mouse and keyboard and checks the results against
 * the document's channel list. Each test builds a new 16-channel document, an editor over it, and
 * a table widget on that editor. Message boxes are replaced by a handler that records caption and
 * text and answers OK. Helpers map 1-based channel and column numbers to model cells. Type and
 * TypeTone open a cell's in-place editor or drop-down by clicking, type, and press Enter. The
 * tests cover typing frequencies and tones, the drop-downs, column widths, palette, translation
 * from a language file, report rows, reset and reload.
 */
#include "channels/tchannelmodel.h"
#include "channels/tfchinfo.h"
#include "channels/tftoneoption.h"
#include "common/showmsg.h"
#include "document/tdocumenteditor.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"
#include "tones.h"

#include <QtTest>
#include <QtWidgets>

using Msg = QPair<QString, QString>;

// The channel table driven through its widgets: the grid's in-place editor, the drop-downs
// over the cells and the tone picker, checked against the channel list in the core.
class TstFChInfo : public QObject
{
    Q_OBJECT

    TDocument m_doc;
    // Its language fields and program path decide the table's texts; SetLanguage changes them
    // before the widget is built or retranslated.
    TAppSettings m_settings;
    std::unique_ptr<TDocumentEditor> m_editor;
    std::unique_ptr<TfChInfo> m_w;
    QList<Msg> m_msgs;
    // The folder used as the program path; WriteLanguageFile puts the language file here.
    QTemporaryDir m_dir;

    // The grid view is found by its object name, so every helper depends on the widget keeping
    // that name.
    QTableView *Grid() const { return m_w->findChild<QTableView *>("gvData"); }
    QComboBox *Combo(const char *name) const { return m_w->findChild<QComboBox *>(name); }
    TChannelModel *Model() const { return m_w->ChannelModel(); }
    // Converts the 1-based channel number and column used by the tests into the model's 0-based
    // row and column; channel 1, column 2 is index (0, 1).
    QModelIndex Cell(int n, int column) const { return Model()->index(n - 1, column - 1); }
    QString Text(int n, int column) const { return Cell(n, column).data().toString(); }
    // An empty optional means the channel is not programmed.
    const std::optional<TChannel> &Ch(int n) const { return m_doc.Channels.At(n); }

    // Scrolls the cell into view first, because visualRect of a scrolled-out row would not be a
    // point on the viewport.
    void Click(int n, int column)
    {
        QTableView *grid = Grid();
        grid->scrollTo(Cell(n, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(Cell(n, column)).center());
    }

    // Clicks a frequency cell and types into its editor as a user would: select all, erase,
    // type, Enter. False when no editor opened.
    bool Type(int n, int column, const QString &text)
    {
        // The focus check after the click is what tells an opened in-place editor apart from a
        // cell that cannot be edited.
        Click(n, column);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // Only a line edit on the grid's viewport counts as the cell editor; anything else with
        // focus means no edit opened.
        if (!editor || editor->parentWidget() != Grid()->viewport()) return false;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Without this the stored value and any message box would not yet be there when the caller
        // checks them.
        QApplication::processEvents(); // the view commits Enter through its event queue
        return true;
    }

    // Clicks a tone cell and types into its drop-down, then Enter; a typed text replaces the
    // shown one.
    bool TypeTone(int n, int column, const QString &text)
    {
        Click(n, column);
        // Column 4 uses the drop-down "cbQT" and every other column "cbDQT", so callers pass only
        // 4 or 5.
        QComboBox *combo = Combo(column == 4 ? "cbQT" : "cbDQT");
        // A hidden drop-down means the click opened no tone edit, for example on an empty channel
        // or a cell with no transmit frequency.
        if (!combo->isVisible()) return false;
        QWidget *focus = QApplication::focusWidget();
        if (focus != combo && focus != combo->lineEdit()) return false;
        // With empty text one Backspace clears the shown tone, and nothing is typed before Enter.
        if (text.isEmpty()) QTest::keyClick(focus, Qt::Key_Backspace);
        QTest::keyClicks(focus, text);
        QTest::keyClick(focus, Qt::Key_Return);
        // Success means Enter committed the tone and hid the drop-down again.
        return !combo->isVisible();
    }

    // Returns the first shown combo box of the widget, or null when no drop-down is over any cell.
    QComboBox *VisibleDropDown() const
    {
        for (QComboBox *c : m_w->findChildren<QComboBox *>())
            if (c->isVisible()) return c;
        return nullptr;
    }

    // Channel 1 as it might come from a data file: nothing at its default.
    static TChannel Loaded()
    {
        // Receive 450.05, transmit 455.05, and non-default values in the other fields, so a test
        // can see which of them an edit changes.
        TChannel c = TChannel::WithDefaults(45005000);
        c.TxFrequency = 45505000;
        c.RxTone = TTone::Ctcss(670);
        c.TxTone = TTone::Dcs(023, true);
        c.TxPower = 0;
        c.Bandwidth = 0;
        c.ScanAdd = 0;
        c.OptionalSignalling = 2;
        c.PttId = 3;
        c.BusyLockout = 2;
        c.SpUnmute = 2;
        c.AutoDialMemory = 5;
        c.Compander = 1;
        c.ScramblerCode = 3;
        c.Emergency = 1;
        return c;
    }

    // The table's texts and its translation both follow the settings it is given.
    void SetLanguage(int index, const QString &name)
    {
        // Only settings are changed; the widget reads them when it is built or when
        // RetranslateChannelTable runs.
        m_settings.LanguageIndex = index;
        m_settings.LanguageName = name;
        m_settings.ProgramPath = m_dir.path();
    }

    // Writes a small language file with CRLF line ends. It names only some texts, so the tests can
    // see that texts missing from it keep their first language.
    void WriteLanguageFile()
    {
        QFile f(m_dir.filePath("English.Ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[fChInfo]\r\nfChInfo.Caption=Channel Info\r\ncbQT.0=None\r\ncbQT.1=sixty-seven\r\n"
                "cbDQT.0=None\r\nAColText.0=Channel No.\r\nAColText.5=Power\r\ncbfsgl.0=Low\r\n"
                "cbfsgl.1=High\r\ncbkz.1=Wide\r\ngvData.1=grid title\r\n");
    }

private slots:
    // Each test gets a new document, editor, widget and message recorder, so no channel, dirty
    // flag or message carries over.
    void init()
    {
        // No click on a cell, editable or not, is a failed edit on standard error.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("editing failed")));
        m_doc = NewDocument(*MacList().FindByName("NQ-U480"), QStringLiteral("450 - 490MHz"));
        SetLanguage(0, QStringLiteral("Chinese"));
        m_editor = std::make_unique<TDocumentEditor>(m_doc);
        m_msgs.clear();
        // Message boxes are recorded instead of shown; each is answered with MsgOk.
        SetShowMsgHandler([this](const QString &caption, const QString &text, int) {
            m_msgs << Msg(caption, text);
            return int(MsgOk);
        });
        m_w = std::make_unique<TfChInfo>(m_editor.get(), m_settings);
        // The height is fixed at 600 so the view has room for many rows; Click still scrolls when
        // a row is out of view.
        m_w->resize(m_w->width(), 600);
        m_w->show();
        // Clicks depend on real geometry, so the window must be exposed before any test starts.
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }

    void cleanup()
    {
        // Destroyed in the reverse order of creation, and the default message handler is restored
        // last.
        m_w.reset();
        m_editor.reset();
        SetShowMsgHandler({});
    }

    // A new document shows 16 numbered but empty rows, Chinese texts, the listed column widths, no
    // open drop-down and a clean document.
    void shownEmpty()
    {
        QCOMPARE(m_w->objectName(), QStringLiteral("fChInfo"));
        QCOMPARE(m_w->windowTitle(), QStringLiteral("信道信息"));
        QCOMPARE(Model()->rowCount(), 16);
        QCOMPARE(Model()->columnCount(), 11);
        QCOMPARE(Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("信道编号"));
        QCOMPARE(Model()->headerData(10, Qt::Horizontal).toString(),
                 QStringLiteral("繁忙信道锁定"));
        QCOMPARE(Text(16, 1), QStringLiteral("16"));
        QCOMPARE(Text(16, 2), QString());
        QCOMPARE(Grid()->columnWidth(0), 75);
        QCOMPARE(Combo("cbQT")->count(), ToneList().size());
        QCOMPARE(Combo("cbDQT")->itemText(0), QStringLiteral("无"));
        QCOMPARE(Combo("cbPTT")->count(), 10);
        QVERIFY(Grid()->columnWidth(10) >= 85); // the listed width at least
        QCOMPARE(m_w->NoneText(), QStringLiteral("无"));
        QVERIFY(VisibleDropDown() == nullptr);
        QVERIFY(!m_doc.All.Dirty);
    }

    // Under any font and style the widest value of a column is shown whole, in the cell and
    // in the drop-down over it.
    void valuesFitTheirColumns_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("as started") << QString() << QString() << 1.0;
        QTest::newRow("twice the font") << QString() << QString() << 2.0;
        QTest::newRow("monospace") << QString() << "DejaVu Sans Mono" << 1.5;
        QTest::newRow("Windows style, larger") << "Windows" << QString() << 1.4;
    }

    // For each column, records the cell text when the view's size hint exceeds the column width,
    // and records the drop-down's name when its size hint exceeds its own width. The names found
    // are printed on failure.
    void valuesFitTheirColumns()
    {
        QFETCH(QString, style);
        QFETCH(QString, family);
        QFETCH(qreal, scale);

        // Channel 1 is given values chosen as wide texts for their columns (a long DCS code, a
        // CTCSS tone off the list, high indexes) to test against.
        TChannel c = TChannel::WithDefaults(48888750);
        c.RxTone = TTone::Dcs(0754, true);
        c.TxTone = TTone::Ctcss(2541);
        c.OptionalSignalling = 1;
        c.PttId = 9;
        c.BusyLockout = 3;
        m_editor->LoadChannel(1, c);
        if (!style.isEmpty()) {
            QStyle *s = QStyleFactory::create(style);
            QVERIFY(s);
            s->setParent(qApp); // outlives the window
            m_w->setStyle(s);
        }
        QFont font = m_w->font();
        if (!family.isEmpty()) font.setFamily(family);
        font.setPointSizeF(font.pointSizeF() * scale);
        m_w->setFont(font);
        // Lets the new style and font reach the view before column widths and size hints are read.
        QApplication::processEvents();

        QAbstractItemView *view = Grid();
        QStringList cut;
        for (int column = 1; column <= Model()->columnCount(); ++column) {
            const int width = Grid()->columnWidth(column - 1);
            // What the view itself finds the cells need.
            if (view->sizeHintForColumn(column - 1) > width) cut << Text(1, column);
            Click(1, column);
            QComboBox *combo = VisibleDropDown();
            if (combo && combo->sizeHint().width() > combo->width()) cut << combo->objectName();
            // Closes the cell or drop-down just opened before the next column is clicked.
            m_w->EndEditing();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        // The rows must also have grown with the font, at least one line of text high.
        QVERIFY(Grid()->rowHeight(0) >= QFontMetrics(font).height());
    }

    // Each row gives the typed text, the text the cell must then show, and how many out-of-range
    // boxes the edit raises.
    void typeFrequency_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("boxes");
        // 460.0062 lies between the 6.25 kHz raster points 460.00000 and 460.00625 and is snapped
        // down to the lower one.
        QTest::newRow("snap 6.25 kHz down") << "460.0062"
                                            << "460.00000" << 0;
        QTest::newRow("on 6.25 kHz raster") << "460.0125"
                                            << "460.01250" << 0;
        QTest::newRow("snap 5 kHz down") << "460.003"
                                         << "460.00000" << 0;
        // Below the model's lower limit the value is clamped to 300 with one box; outside the 450
        // to 490 band but inside the model, the value is kept with one box.
        QTest::newRow("below model: clamp") << "145"
                                            << "300.00000" << 1;
        QTest::newRow("above model: clamp") << "700"
                                            << "650.00000" << 1;
        QTest::newRow("outside band: warn only") << "495"
                                                 << "495.00000" << 1;
        QTest::newRow("in band") << "470"
                                 << "470.00000" << 0;
        QTest::newRow("band edges belong to the band") << "490"
                                                       << "490.00000" << 0;
        QTest::newRow("model edge outside band") << "650"
                                                 << "650.00000" << 1;
        // Letters are dropped as they are typed, so only the digits and the point, "460.5", reach
        // the cell.
        QTest::newRow("letters are not typed") << "46a0.5x"
                                               << "460.50000" << 0;
        QTest::newRow("too many digits: clamp") << "123456789"
                                                << "650.00000" << 1;
    }

    // Channel 3 starts empty, so the new receive frequency also fills the transmit cell. The same
    // text typed into the transmit cell must then be treated in the same way.
    void typeFrequency()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, boxes);
        QSignalSpy edited(m_editor.get(), &TDocumentEditor::channelsEdited);
        QVERIFY(Type(3, 2, typed));
        QCOMPARE(Text(3, 2), stored);
        QCOMPARE(Text(3, 3), stored);
        QCOMPARE(FormatFrequency(Ch(3)->RxFrequency), stored);
        // The expected list is the range warning repeated `boxes` times: empty for 0, one item for
        // 1.
        const QList<Msg> expected(boxes,
                                  Msg(QStringLiteral("注意"), QStringLiteral("频率超出范围！")));
        QCOMPARE(m_msgs, expected);
        QVERIFY(m_doc.All.Dirty);
        // One commit emits exactly one channelsEdited signal.
        QCOMPARE(edited.count(), 1);

        // The transmit cell is clamped, warned and snapped the same way.
        m_msgs.clear();
        QVERIFY(Type(3, 3, typed));
        QCOMPARE(Text(3, 3), stored);
        QCOMPARE(m_msgs, expected);
    }

    // A real message box takes the focus from the editor while the typed text is committed.
    void boxTakingFocusWarnsOnce()
    {
        // A line edit shown from the handler imitates a real box taking focus while the commit is
        // running.
        QLineEdit box;
        SetShowMsgHandler([&](const QString &caption, const QString &text, int) {
            m_msgs << Msg(caption, text);
            box.show();
            box.activateWindow();
            box.setFocus();
            QApplication::processEvents();
            return int(MsgOk);
        });
        // Receive 145 is below the model and is clamped to 300. Losing focus during the warning
        // must not commit a second time or raise a second box.
        QVERIFY(Type(3, 2, "145"));
        QApplication::processEvents();
        QCOMPARE(m_msgs.size(), 1);
        QCOMPARE(Text(3, 2), QStringLiteral("300.00000"));
    }

    void notANumberKeepsTheCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lone point") << ".";
        QTest::newRow("two points") << "460.0.5";
    }

    // Text that is no number leaves an empty channel empty and clean with one error box. On a
    // channel with a receive frequency, the same text in the transmit cell keeps 460.05 and raises
    // one box.
    void notANumberKeepsTheCell()
    {
        QFETCH(QString, typed);
        QVERIFY(Type(2, 2, typed));
        QVERIFY(!Ch(2));
        QCOMPARE(Text(2, 2), QString());
        QCOMPARE(m_msgs, QList<Msg>{Msg(QStringLiteral("注意"), QStringLiteral("频率出错！"))});
        QVERIFY(!m_doc.All.Dirty);

        m_msgs.clear();
        QVERIFY(Type(2, 2, "460.05"));
        QVERIFY(Type(2, 3, typed));
        QCOMPARE(Text(2, 3), QStringLiteral("460.05000"));
        QCOMPARE(Ch(2)->TxFrequency, std::optional<TFreq>(46005000));
        QCOMPARE(m_msgs.size(), 1);
    }

    // A new channel made by a receive frequency gets default texts in all 11 columns and no tones.
    // Its transmit cell becomes editable, while that of the empty channel below it is not.
    void newChannelDefaults()
    {
        QVERIFY(Type(4, 2, "460.0062"));
        const QStringList shown = {"4",    "460.00000", "460.00000", "无", "无", "高",
                                   "宽带", "有",        "无",        "关", "无"};
        for (int column = 1; column <= 11; ++column)
            QCOMPARE(Text(4, column), shown.at(column - 1));
        const TChannel &c = *Ch(4);
        QVERIFY(c.RxTone.isNone() && c.TxTone.isNone());
        // The six optional flags are summed; a total of 0 shows that all of them are off, as none
        // is negative in the defaults checked here.
        QCOMPARE(c.SpUnmute + c.AutoDialMemory + c.BeatShift + c.Compander + c.ScramblerCode +
                     c.Emergency,
                 0);
        QVERIFY(Model()->flags(Cell(4, 3)) & Qt::ItemIsEditable);
        QVERIFY(!(Model()->flags(Cell(5, 3)) & Qt::ItemIsEditable));
        QCOMPARE(m_doc.Channels.ProgrammedCount(), 1);
    }

    void newReceiveFrequencyKeepsTheRest()
    {
        m_editor->LoadChannel(1, Loaded());
        QVERIFY(Type(1, 2, "460.05"));
        TChannel expected = Loaded();
        expected.RxFrequency = 46005000;
        QCOMPARE(*Ch(1), expected);
        QCOMPARE(Text(1, 4), QStringLiteral("67.0"));
        QCOMPARE(Text(1, 5), QStringLiteral("D023I"));
        QCOMPARE(Text(1, 10), QStringLiteral("分组表2"));
    }

    // Clearing the transmit text keeps the channel with no transmit frequency. Clearing the
    // receive text removes the channel altogether, after which its transmit cell is read-only.
    void clearingAndEmptyingTx()
    {
        m_editor->LoadChannel(1, Loaded());
        QVERIFY(Type(1, 3, ""));
        QVERIFY(Ch(1));
        QVERIFY(!Ch(1)->TxFrequency);
        QCOMPARE(Text(1, 3), QString());
        Click(1, 5); // the encode tone needs a transmit frequency
        QVERIFY(!Combo("cbDQT")->isVisible());
        Click(1, 4);
        QVERIFY(Combo("cbQT")->isVisible());

        QVERIFY(Type(1, 2, ""));
        QVERIFY(!Ch(1));
        for (int column = 2; column <= 11; ++column)
            QCOMPARE(Text(1, column), QString());
        QVERIFY(!(Model()->flags(Cell(1, 3)) & Qt::ItemIsEditable));
        QVERIFY(!Type(1, 3, "460")); // read-only now

        QVERIFY(Type(1, 2, "450.05"));
        // Retyping a receive frequency into the removed channel gives a fresh default channel;
        // nothing from Loaded comes back.
        QCOMPARE(*Ch(1), TChannel::WithDefaults(45005000));
        QVERIFY(m_msgs.isEmpty());
    }

    // An empty channel gets no drop-down in any of its 11 columns, but clicking it still makes it
    // the current channel.
    void noDropDownOnEmptyChannel()
    {
        for (int column = 1; column <= 11; ++column) {
            Click(7, column);
            QVERIFY2(VisibleDropDown() == nullptr, qPrintable(QString::number(column)));
        }
        QCOMPARE(m_w->CurrentChannel(), 7);
    }

    // Keys typed on a cell that cannot be edited reach the grid itself; they must change no
    // channel and leave the current cell where the user put it.
    void keysOnReadOnlyCellChangeNothing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty transmit cell") << 3 << "460";
        QTest::newRow("empty decode cell") << 4 << "290";
        QTest::newRow("channel number") << 1 << "1460";
    }

    void keysOnReadOnlyCellChangeNothing()
    {
        // Channels 1 and 16 are loaded so the list is not empty, and the dirty flag is cleared so
        // only the keys could set it again.
        QFETCH(int, column);
        QFETCH(QString, typed);
        TChannel first = TChannel::WithDefaults(46000000);
        m_editor->LoadChannel(1, first);
        TChannel last = TChannel::WithDefaults(47000000);
        last.RxTone = TTone::Ctcss(2541);
        m_editor->LoadChannel(16, last);
        m_doc.All.Dirty = false;
        const TChannelList before = m_doc.Channels;

        Click(10, column);
        QVERIFY(VisibleDropDown() == nullptr);
        // Each key goes where the focus is then, the grid first.
        QCOMPARE(QApplication::focusWidget(), Grid());
        for (const QChar key : typed)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // Closes anything the keys may have opened before the document is compared.
        m_w->EndEditing();

        QVERIFY(m_doc.Channels == before);
        QVERIFY(m_msgs.isEmpty());
        QVERIFY(!m_doc.All.Dirty);
        QCOMPARE(m_w->CurrentChannel(), 10);
    }

    // Escape in a tone drop-down drops the typed text, whichever way the cell is left then.
    void escapeInToneDropDownCancels_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("name");
        QTest::newRow("decode") << 4 << "cbQT";
        QTest::newRow("encode") << 5 << "cbDQT";
    }

    // "100" is typed and then cancelled with Escape; clicking other cells and ending editing
    // afterwards must not store it.
    void escapeInToneDropDownCancels()
    {
        QFETCH(int, column);
        QFETCH(QString, name);
        TChannel c = TChannel::WithDefaults(46000000);
        // Both tones are set to the same DCS code, so either column can be checked against
        // "D023N".
        c.RxTone = c.TxTone = TTone::Dcs(023, false);
        m_editor->LoadChannel(3, c);
        m_doc.All.Dirty = false;
        Click(3, column);
        QComboBox *combo = Combo(qPrintable(name));
        QVERIFY(combo->isVisible());
        QTest::keyClicks(combo->lineEdit(), "100");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
        Click(3, 6);
        Click(4, 2);
        m_w->EndEditing();

        QCOMPARE(*Ch(3), c);
        QCOMPARE(Text(3, column), QStringLiteral("D023N"));
        QVERIFY(!m_doc.All.Dirty);
        // The drop-down shows the stored tone when it is opened again.
        Click(3, column);
        QCOMPARE(combo->currentText(), QStringLiteral("D023N"));
    }

    // The number column is drawn in the grid's own frame colours: under a dark palette a
    // dark face with light digits, not a light face left over from another palette.
    void numberColumnFollowsThePalette()
    {
        // Only these four roles are changed, so the colours checked below can come only from this
        // palette.
        QPalette dark = m_w->palette();
        dark.setColor(QPalette::Base, QColor(25, 25, 25));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(53, 53, 53));
        dark.setColor(QPalette::ButtonText, Qt::white);
        m_w->setPalette(dark);
        const QRect cell = Grid()->visualRect(Cell(2, 1));
        const QImage shot = Grid()->viewport()->grab(cell).toImage();
        // A pixel just inside the cell must have the Button colour 53,53,53 rather than the Base
        // colour 25,25,25.
        QCOMPARE(shot.pixelColor(2, 2), QColor(53, 53, 53));
        int lightest = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                lightest = qMax(lightest, shot.pixelColor(x, y).lightness());
        // A lightness above 160 somewhere in the cell shows that light digits were drawn on the
        // dark face.
        QVERIFY2(lightest > 160, "the channel number is drawn in a light colour");
    }

    // Each list column from 6 to 11 shows its own drop-down at the stored index and two pixels
    // narrower than the column. Showing one changes nothing; picking an item does.
    void listDropDown()
    {
        m_editor->LoadChannel(2, TChannel::WithDefaults(46000000));
        const char *names[] = {"cbfsgl", "cbkz", "cbHave", "cbkxxl", "cbPTT", "cbfmsd"};
        const int selected[] = {1, 1, 1, 0, 0, 0};
        for (int column = 6; column <= 11; ++column) {
            Click(2, column);
            QComboBox *combo = Combo(names[column - 6]);
            QCOMPARE(VisibleDropDown(), combo);
            QCOMPARE(combo->currentIndex(), selected[column - 6]);
            QCOMPARE(combo->geometry().width(), Grid()->columnWidth(column - 1) - 2);
        }
        QVERIFY(!m_doc.All.Dirty); // showing a drop-down changes nothing

        Click(2, 10);
        // Two Down presses from index 0 reach index 2, which Return stores as PttId 2.
        QTest::keyClick(Combo("cbPTT"), Qt::Key_Down);
        QTest::keyClick(Combo("cbPTT"), Qt::Key_Down);
        QTest::keyClick(Combo("cbPTT"), Qt::Key_Return);
        QVERIFY(!Combo("cbPTT")->isVisible());
        QCOMPARE(Ch(2)->PttId, 2);
        QCOMPARE(Text(2, 10), QStringLiteral("分组表1"));
        QVERIFY(m_doc.All.Dirty);

        // Leaving a drop-down hides it.
        Click(2, 6);
        QVERIFY(Combo("cbfsgl")->isVisible());
        Click(2, 2);
        QVERIFY(VisibleDropDown() == nullptr);
    }

    // Tone texts and what the cell shows after Enter. CTCSS values are clamped to the 30.0 to
    // 290.0 range, so "023" reads as 23 and becomes 30.0. Faulty DCS codes become D777N, and empty
    // text becomes the none text.
    void typeTone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("CTCSS") << "100"
                               << "100.0";
        QTest::newRow("too low") << "12"
                                 << "30.0";
        QTest::newRow("too high") << "300"
                                  << "290.0";
        QTest::newRow("leading zero reads as number") << "023"
                                                      << "30.0";
        QTest::newRow("not a number") << "1.2.3"
                                      << "290.0";
        QTest::newRow("lower-case polarity") << "D023i"
                                             << "D023I";
        QTest::newRow("not octal") << "D089N"
                                   << "D777N";
        QTest::newRow("four characters") << "D23N"
                                         << "D777N";
        QTest::newRow("other keys dropped") << "1x0+0"
                                            << "100.0";
        QTest::newRow("off the list") << "254.1"
                                      << "254.1";
        QTest::newRow("emptied") << ""
                                 << "无";
    }

    // Both tone columns of channel 5, which starts at 88.5 in each, take the same typed text. The
    // stored tone must show what the cell shows, with a none tone checked against the none text.
    void typeTone()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TChannel c = TChannel::WithDefaults(46000000);
        c.RxTone = c.TxTone = TTone::Ctcss(885);
        m_editor->LoadChannel(5, c);
        for (int column : {4, 5}) {
            QVERIFY(TypeTone(5, column, typed));
            QCOMPARE(Text(5, column), stored);
            const TTone tone = column == 4 ? Ch(5)->RxTone : Ch(5)->TxTone;
            QCOMPARE(tone.isNone() ? QStringLiteral("无") : tone.Text(), stored);
        }
        QVERIFY(m_doc.All.Dirty);
        // After Enter the focus returns to the grid.
        QVERIFY(Grid()->hasFocus());
    }

    void noToneResetsSpeakerUnmute_data()
    {
        QTest::addColumn<int>("signalling");
        QTest::addColumn<int>("unmute");
        QTest::newRow("no signalling") << 0 << 0;
        QTest::newRow("DTMF") << 1 << 2;
    }

    // Clearing the decode tone sets SpUnmute from Loaded's 2 to 0 when OptionalSignalling is 0,
    // and keeps 2 when it is 1.
    void noToneResetsSpeakerUnmute()
    {
        QFETCH(int, signalling);
        QFETCH(int, unmute);
        TChannel c = Loaded();
        c.OptionalSignalling = signalling;
        m_editor->LoadChannel(1, c);
        QVERIFY(TypeTone(1, 4, QString()));
        QVERIFY(Ch(1)->RxTone.isNone());
        QCOMPARE(Ch(1)->SpUnmute, unmute);
    }

    // The drop-down's last item is picked with the mouse. It is stored at once as DCS 754
    // inverted, and the drop-down stays shown.
    void toneItemPickedFromList()
    {
        m_editor->LoadChannel(1, TChannel::WithDefaults(46000000));
        Click(1, 4);
        QComboBox *combo = Combo("cbQT");
        QCOMPARE(combo->currentText(), QStringLiteral("无"));
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        const QModelIndex item = list->model()->index(list->model()->rowCount() - 1, 0);
        list->scrollTo(item);
        // A freshly opened list ignores a lone release for a double-click interval (that of
        // the press that opened it); a click's own press on the list makes its release count.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        QCOMPARE(Ch(1)->RxTone, TTone::Dcs(0754, true));
        QCOMPARE(Text(1, 4), QStringLiteral("D754I"));
        QVERIFY(combo->isVisible());
        QVERIFY(m_doc.All.Dirty);
    }

    void tonePickerFromDropDown_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("stored");
        QTest::newRow("picked") << true << "254.1";
        QTest::newRow("closed") << false << "88.5";
    }

    void tonePickerFromDropDown()
    {
        QFETCH(bool, pick);
        QFETCH(QString, stored);
        TChannel c = TChannel::WithDefaults(46000000);
        c.RxTone = TTone::Ctcss(885);
        m_editor->LoadChannel(1, c);
        Click(1, 4);
        QComboBox *combo = Combo("cbQT");
        QVERIFY(combo->isVisible());
        bool seen = false;
        // Runs from the event loop of the modal tone picker that the double-click below opens;
        // with no modal picker it only leaves seen false.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TfToneOption *>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            // Rejecting the picker must leave 88.5 in cell, drop-down and channel, and must not
            // mark the document dirty.
            if (!pick) return dialog->reject();
            auto *grid = dialog->findChild<QTableWidget *>("gvCtcss");
            const QRect cell = grid->visualRect(grid->model()->index(5, 13)); // tone 2A
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        // A single click followed by a double-click on the drop-down's text opens the tone picker.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(Text(1, 4), stored);
        QCOMPARE(combo->currentText(), stored);
        QCOMPARE(Ch(1)->RxTone.Text(), stored);
        QCOMPARE(m_doc.All.Dirty, pick);
    }

    // EndEditing commits whatever is still open: the line edit's 470 and then the encode
    // drop-down's "7". CTCSS 7 is below the 30.0 minimum, so Ctcss(300) is stored.
    void endEditingCommits()
    {
        m_editor->LoadChannel(1, TChannel::WithDefaults(46000000));
        Click(1, 2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "470");
        m_w->EndEditing();
        QCOMPARE(Ch(1)->RxFrequency, TFreq(47000000));

        Click(1, 5);
        QTest::keyClicks(Combo("cbDQT")->lineEdit(), "7");
        m_w->EndEditing();
        QVERIFY(VisibleDropDown() == nullptr);
        QCOMPARE(Ch(1)->TxTone, TTone::Ctcss(300));
    }

    // ResetChannelTable empties all channels without marking the document dirty and drops the edit
    // left open. ReloadFromDocument then shows a document assigned afterwards.
    void resetAndReload()
    {
        m_editor->LoadChannel(3, Loaded());
        m_doc.All.Dirty = false;
        Click(3, 2); // an edit left open belongs to the old channels
        QTest::keyClicks(QApplication::focusWidget(), "470");
        m_w->ResetChannelTable();
        QApplication::processEvents();
        QCOMPARE(m_doc.Channels.ProgrammedCount(), 0);
        QCOMPARE(Model()->rowCount(), 16);
        QCOMPARE(Text(3, 2), QString());
        QVERIFY(!m_doc.All.Dirty);

        // A document for another model and band whose only programmed channel is 16.
        TDocument doc =
            NewDocument(*MacList().FindByName("NQ-V174"), QStringLiteral("136 - 174MHz"));
        doc.Channels.Set(16, Loaded());
        m_doc = doc;
        m_w->ReloadFromDocument();
        QCOMPARE(Text(16, 2), QStringLiteral("450.05000"));
        QCOMPARE(Text(16, 8), QStringLiteral("无"));
        QCOMPARE(Text(15, 2), QString());
    }

    // After a language file is written and English selected, the texts the file names are
    // translated and the others keep their Chinese form. No tone or dirty flag changes.
    void retranslate()
    {
        WriteLanguageFile();
        m_editor->LoadChannel(1, TChannel::WithDefaults(46000000));
        SetLanguage(1, QStringLiteral("English"));
        m_w->RetranslateChannelTable();
        QCOMPARE(m_w->NoneText(), QStringLiteral("None"));
        QCOMPARE(Text(1, 4), QStringLiteral("None"));
        QCOMPARE(Text(1, 5), QStringLiteral("None"));
        QCOMPARE(Text(1, 6), QStringLiteral("High"));
        QCOMPARE(Text(1, 7), QStringLiteral("Wide"));
        QCOMPARE(Text(1, 8), QStringLiteral("有"));
        QCOMPARE(Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Channel No."));
        QCOMPARE(Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("接收频率"));
        QCOMPARE(Combo("cbQT")->itemText(1), QStringLiteral("67.0"));
        QVERIFY(Ch(1)->RxTone.isNone() && Ch(1)->TxTone.isNone());
        QVERIFY(!m_doc.All.Dirty);

        // The new none text means no tone, the old one no longer is a list item.
        QVERIFY(TypeTone(1, 4, "67"));
        QVERIFY(TypeTone(1, 4, ""));
        QVERIFY(Ch(1)->RxTone.isNone());
        QCOMPARE(Text(1, 4), QStringLiteral("None"));
        // New channels take their texts from the translated lists.
        QVERIFY(Type(2, 2, "460"));
        QCOMPARE(Text(2, 4), QStringLiteral("None"));
        QCOMPARE(Text(2, 6), QStringLiteral("High"));

        // The report rows follow the same translation: field names from AColText and values from
        // the translated lists.
        QVector<TReportRow> rows;
        m_w->AddChannelReportRows(rows);
        QCOMPARE(rows.at(1).AField, QStringLiteral("Channel No.1"));
        QCOMPARE(rows.at(3).AValue, QStringLiteral("None"));
        QCOMPARE(rows.at(4).AField, QStringLiteral("Power"));
        QCOMPARE(rows.at(4).AValue, QStringLiteral("High"));
    }

    // A widget built after the language is set shows translated texts on its first show, and
    // showing it leaves the edited channel in the document.
    void translatedOnFirstShow()
    {
        WriteLanguageFile();
        SetLanguage(1, QStringLiteral("English"));
        m_editor->EditChannel(1, TChannel::WithDefaults(46000000));
        TfChInfo second(m_editor.get(), m_settings);
        second.show();
        QCOMPARE(second.windowTitle(), QStringLiteral("Channel Info"));
        QCOMPARE(second.NoneText(), QStringLiteral("None"));
        QCOMPARE(second.ChannelModel()->index(0, 5).data().toString(), QStringLiteral("High"));
        QVERIFY(m_doc.Channels.IsProgrammed(1)); // showing keeps the document
    }

    // With no channels programmed the report is only its opening row. Each programmed channel adds
    // six rows, so two channels give 1 + 6 + 6 = 13.
    void reportRows()
    {
        QVector<TReportRow> rows;
        m_w->AddChannelReportRows(rows);
        const TReportRow opening{8, QStringLiteral("信道信息"), {}, {}, {}, {}};
        QCOMPARE(rows, QVector<TReportRow>{opening});

        TChannel noTx = Loaded();
        // Channel 9 has no transmit frequency, so its transmit field in the report is empty.
        noTx.TxFrequency.reset();
        m_editor->LoadChannel(2, Loaded());
        m_editor->LoadChannel(9, noTx);
        rows.clear();
        m_w->AddChannelReportRows(rows);
        QCOMPARE(rows.size(), 13);
        QCOMPARE(rows.first(), opening);
        auto row = [](const char *a, const char *av, const char *b, const char *bv) {
            return TReportRow{8,
                              QStringLiteral("信道信息"),
                              QString::fromUtf8(a),
                              QString::fromUtf8(av),
                              QString::fromUtf8(b),
                              QString::fromUtf8(bv)};
        };
        const QVector<TReportRow> channel2 = {
            row("信道编号2", "", "", ""),
            row("接收频率", "450.05000", "发射频率", "455.05000"),
            row("QT/DQT解码", "67.0", "QT/DQT编码", "D023I"),
            row("发射功率", "低", "宽/窄", "窄带"),
            row("扫描添加", "无", "可选信令", "MSK"),
            row("PTT ID", "分组表2", "", ""),
        };
        QCOMPARE(rows.mid(1, 6), channel2);
        QCOMPARE(rows.at(7), row("信道编号9", "", "", ""));
        QCOMPARE(rows.at(8), row("接收频率", "450.05000", "发射频率", ""));
    }

    // Edits from another editor reach the table. Repeating the same channel marks nothing dirty
    // and emits nothing, so only the first edit and the removal are counted.
    void editChannelFromOtherEditors()
    {
        QSignalSpy edited(m_editor.get(), &TDocumentEditor::channelsEdited);
        m_editor->EditChannel(3, Loaded());
        QCOMPARE(Text(3, 5), QStringLiteral("D023I"));
        QVERIFY(m_doc.All.Dirty);
        m_doc.All.Dirty = false;
        m_editor->EditChannel(3, Loaded()); // the same channel again is no change
        QVERIFY(!m_doc.All.Dirty);
        m_editor->EditChannel(3, std::nullopt);
        QCOMPARE(Text(3, 2), QString());
        QCOMPARE(edited.count(), 2);
    }

    // close() returns false and the loaded channel is unchanged afterwards.
    void closeKeepsData()
    {
        m_editor->LoadChannel(1, Loaded());
        QVERIFY(!m_w->close());
        QCOMPARE(*Ch(1), Loaded());
    }
};

QTEST_MAIN(TstFChInfo)
#include "tst_fchinfo.moc"
