/*
 * Tests the tone picker dialog by clicking its radio buttons and double-clicking cells in its
 * three grids, one of CTCSS frequencies and two of DCS codes. Each slot builds its own dialog from
 * m_settings, which init resets to language index 0 with the program path in a temporary
 * directory; translatedWithoutGrids writes a language file there. Checks cover which grid each
 * page shows, how well it fills its group box, the text of given cells, and SelectedTone after a
 * pick, a click on a cell that is no tone, or a close.
 */
#include "channels/tftoneoption.h"
#include "tappsettings.h"
#include "tones.h"

#include <QtTest>
#include <QtWidgets>

// The tone picker driven through its radio buttons and grids.
class TstFToneOption : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    TAppSettings m_settings; // the language the picker shows in

    // Gives null for a wrong name, so a misnamed grid crashes the test.
    static QTableWidget *Grid(TfToneOption &dialog, const QString &name)
    {
        return dialog.findChild<QTableWidget *>(name);
    }

    static void DoubleClick(QTableWidget *grid, int row, int column)
    {
        // visualRect is in viewport coordinates, so the events go to the viewport, not the table
        // widget.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        // What the mouse sends: a click, then the second press as a double-click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void init()
    {
        // Index 0 shows the texts built into the dialog; translatedWithoutGrids changes it, hence
        // the reset before each test.
        m_settings.LanguageIndex = 0;
        m_settings.ProgramPath = m_dir.path();
    }

    void pages()
    {
        TfToneOption dialog(m_settings);
        dialog.show();
        QCOMPARE(dialog.objectName(), QStringLiteral("fToneOption"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("信道码"));
        QVERIFY(dialog.isModal());
        auto *box = dialog.findChild<QGroupBox *>("gbList");
        // Each radio button, the grid it should show and the caption it should give the group box.
        const struct {
            const char *radio, *grid, *caption;
        } pages[] = {{"rDCSI", "gvDcsI", "DCS-I代码表"},
                     {"rDCSN", "gvDcsN", "DCS-N代码表"},
                     {"rCTCSS", "gvCtcss", "CTCSS频率表"}};
        // CTCSS is the page shown at first.
        QVERIFY(Grid(dialog, "gvCtcss")->isVisible());
        QCOMPARE(box->title(), QStringLiteral("CTCSS频率表"));
        for (const auto &page : pages) {
            QTest::mouseClick(dialog.findChild<QRadioButton *>(page.radio), Qt::LeftButton);
            QCOMPARE(box->title(), QString::fromUtf8(page.caption));
            // Only the page's own grid is visible after each click.
            for (const char *grid : {"gvCtcss", "gvDcsN", "gvDcsI"})
                QCOMPARE(Grid(dialog, grid)->isVisible(), qstrcmp(grid, page.grid) == 0);
        }
    }

    // Each page's grid fills the window: no page leaves an empty band beside or below it.
    void windowFitsThePage_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("grid");
        QTest::newRow("CTCSS") << "rCTCSS"
                               << "gvCtcss";
        QTest::newRow("DCS-N") << "rDCSN"
                               << "gvDcsN";
        QTest::newRow("DCS-I") << "rDCSI"
                               << "gvDcsI";
    }

    void windowFitsThePage()
    {
        QFETCH(QString, radio);
        QFETCH(QString, grid);
        TfToneOption dialog(m_settings);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QRadioButton *>(radio), Qt::LeftButton);
        QApplication::processEvents();
        const QRect room = dialog.findChild<QGroupBox *>("gbList")->contentsRect();
        const QSize shown = Grid(dialog, grid)->size();
        // A gap under 40 pixels each way counts as filling the room; the failure message gives
        // both sizes.
        QVERIFY2(room.width() - shown.width() < 40 && room.height() - shown.height() < 40,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    // CTCSS cells come in groups of three columns (number, frequency, code), so column 4 is the
    // second group's frequency; DCS cells come in pairs (number, code), so column 3 is the second
    // pair's code. The CTCSS list ends at row 5, column 13 and the DCS lists at number 85, with
    // empty cells after.
    void gridContents_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("first number") << "gvCtcss" << 0 << 0 << "01";
        QTest::newRow("first code") << "gvCtcss" << 0 << 2 << "XZ";
        QTest::newRow("second group") << "gvCtcss" << 0 << 4 << "91.5";
        QTest::newRow("tone 2A") << "gvCtcss" << 5 << 13 << "254.1";
        QTest::newRow("after 2A") << "gvCtcss" << 6 << 13 << "";
        QTest::newRow("DCS-N first") << "gvDcsN" << 0 << 1 << "D023N";
        QTest::newRow("DCS-I second group") << "gvDcsI" << 0 << 3 << "D072I";
        QTest::newRow("DCS 85") << "gvDcsI" << 7 << 15 << "D754I";
        QTest::newRow("DCS 85 number") << "gvDcsN" << 7 << 14 << "85";
        QTest::newRow("after 85") << "gvDcsN" << 8 << 15 << "";
    }

    void gridContents()
    {
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        TfToneOption dialog(m_settings);
        dialog.show();
        // item() gives null for a cell with no item, so every row here names a cell that has one,
        // empty or not.
        QCOMPARE(Grid(dialog, grid)->item(row, column)->text(), text);
    }

    void pick_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("picked");
        QTest::newRow("frequency") << "rCTCSS"
                                   << "gvCtcss" << 0 << 1 << true << "67.0";
        QTest::newRow("tone number") << "rCTCSS"
                                     << "gvCtcss" << 0 << 0 << false << "";
        QTest::newRow("tone code") << "rCTCSS"
                                   << "gvCtcss" << 0 << 2 << false << "";
        QTest::newRow("off the list") << "rCTCSS"
                                      << "gvCtcss" << 5 << 13 << true << "254.1";
        QTest::newRow("empty after 2A") << "rCTCSS"
                                        << "gvCtcss" << 6 << 13 << true << "";
        QTest::newRow("DCS-I") << "rDCSI"
                               << "gvDcsI" << 0 << 1 << true << "D023I";
        QTest::newRow("DCS-N") << "rDCSN"
                               << "gvDcsN" << 0 << 1 << true << "D023N";
        QTest::newRow("DCS number") << "rDCSN"
                                    << "gvDcsN" << 0 << 0 << false << "";
        QTest::newRow("D525") << "rDCSN"
                              << "gvDcsN" << 8 << 11 << true << "D525N";
        QTest::newRow("empty after 85") << "rDCSI"
                                        << "gvDcsI" << 10 << 15 << true << "";
    }

    void pick()
    {
        QFETCH(QString, radio);
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, closes);
        QFETCH(QString, picked);
        TfToneOption dialog(m_settings);
        dialog.show();
        // Waiting for exposure lets the grid lay out, so visualRect gives a real cell position.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.findChild<QRadioButton *>(radio), Qt::LeftButton);
        DoubleClick(Grid(dialog, grid), row, column);
        QCOMPARE(dialog.isVisible(), !closes);
        QCOMPARE(dialog.SelectedTone(), picked);
        // Whatever was picked is a tone the channel list can hold.
        if (!picked.isEmpty()) QVERIFY(TTone::FromText(picked).has_value());
    }

    void closeBoxPicksNothing()
    {
        TfToneOption dialog(m_settings);
        dialog.show();
        DoubleClick(Grid(dialog, "gvCtcss"), 0, 1);
        QCOMPARE(dialog.SelectedTone(), QStringLiteral("67.0"));
        // Shown again, nothing is picked until a cell is; the close box picks nothing.
        dialog.show();
        // close() after a fresh show must leave no pick from before.
        dialog.close();
        QCOMPARE(dialog.SelectedTone(), QString());
    }

    void translatedWithoutGrids()
    {
        // The file, with CRLF line ends, sets the caption, the group box title and one radio
        // button; the lbValue and gvCtcss keys must leave the grid's tone texts as they were.
        QFile f(m_dir.filePath("English.Ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[fToneOption]\r\nfToneOption.Caption=Tone\r\nlbSel.0=CTCSS table\r\n"
                "rDCSN.Caption=DCS normal\r\nlbValue.0=xx\r\ngvCtcss.2=yy\r\n");
        f.close();
        // Index 1 with the name English makes the dialog read that file.
        m_settings.LanguageIndex = 1;
        m_settings.LanguageName = QStringLiteral("English");
        TfToneOption dialog(m_settings);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tone"));
        QCOMPARE(dialog.findChild<QGroupBox *>("gbList")->title(), QStringLiteral("CTCSS table"));
        QCOMPARE(dialog.findChild<QRadioButton *>("rDCSN")->text(), QStringLiteral("DCS normal"));
        QCOMPARE(Grid(dialog, "gvCtcss")->item(0, 1)->text(), QStringLiteral("67.0"));
        DoubleClick(Grid(dialog, "gvCtcss"), 0, 1);
        QCOMPARE(dialog.SelectedTone(), QStringLiteral("67.0"));
    }
};

QTEST_MAIN(TstFToneOption)
#include "tst_ftoneoption.moc"
