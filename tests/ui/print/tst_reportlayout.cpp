/*
 * Checks the report layout in memory, without a printer: how TReportRenderer cuts settings and
 * alignment rows into pages, how PrintOrder turns a page count, page ranges, copies and collation
 * into the page indexes sent to the printer, how a report takes its print time from the report
 * clock, and how MakeReportHeader fills the header row. Pagination cases build their rows with
 * Groups, where neighbouring equal ids form one group, so the id list alone decides where groups
 * start.
 */
#include "print/reportprinter.h"
#include "reportclock.h"
#include "reportfixture.h"
#include "treportrenderer.h"

#include <QtTest>

// Lets QTest data columns hold QVector<int>, used for the expected page order in printOrder_data.
Q_DECLARE_METATYPE(QVector<int>)

namespace
{

// One row per id, in the given order. The group name carries the id, the caption and value are
// fixed short texts, and the last two fields stay empty, so every row is one line high.
QVector<TReportRow> Groups(const QVector<int> &typeIds)
{
    QVector<TReportRow> rows;
    for (int id : typeIds)
        rows << TReportRow{
            id, QStringLiteral("组%1").arg(id), QStringLiteral("项目"), QStringLiteral("值"), {},
            {}};
    return rows;
}

// `count` rows that all share group id 1, which makes a single group. A count of zero gives no
// rows.
QVector<TReportRow> OneGroup(int count)
{
    return Groups(QVector<int>(count, 1));
}

} // namespace

// How rows are cut into pages, and which pages go to the printer.
class TstReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void pagination_data()
    {
        QTest::addColumn<QVector<TReportRow>>("rows");
        QTest::addColumn<int>("minPages");
        QTest::addColumn<int>("maxPages");

        // Even an empty report has one page.
        QTest::newRow("no rows") << QVector<TReportRow>() << 1 << 1;
        QTest::newRow("one row") << OneGroup(1) << 1 << 1;
        // The ids 1,1 | 10 | 3,3,3 | 4 | 5 | 6 | 8 form seven groups. A group header must sit at
        // the top of a page, so each group opens a page: exactly seven.
        QTest::newRow("seven short groups") << Groups({1, 1, 10, 3, 3, 3, 4, 5, 6, 8}) << 7 << 7;
        // Only the previous row's id is compared, so 1,2,1 is three groups and three pages.
        QTest::newRow("a group id coming back is a new group") << Groups({1, 2, 1}) << 3 << 3;
        // Letter paper with a 10 point body holds some 30 to 60 one-line rows.
        QTest::newRow("100 rows") << OneGroup(100) << 2 << 4;
        QTest::newRow("400 rows") << OneGroup(400) << 7 << 14;
        // The middle of three rows gets a 20000-character value. It must still give exactly three
        // pages, and the overflow check below still holds for each of them.
        QVector<TReportRow> huge = OneGroup(3);
        huge[1].AValue = QString(20000, QChar(0x957F));
        QTest::newRow("a value longer than a page") << huge << 3 << 3;
        QTest::newRow("rich report") << ReportFixture::SettingsRows() << 8 << 12;
    }

    // Every row printed once and in order; a group header before the first row of each group
    // and nowhere else, always at the top of a page; no page holds more than its body has
    // room for; and a page ends early only where a group ends.
    void pagination()
    {
        QFETCH(QVector<TReportRow>, rows);
        QFETCH(int, minPages);
        QFETCH(int, maxPages);

        // `room` is the body height in the same units as each line's height.
        const TReportRenderer renderer(TReport::Settings(ReportFixture::Header(), rows));
        const TReportGeometry &g = renderer.Geometry();
        const qreal room = g.BodyBottom - g.BodyTop;
        const auto &pages = renderer.Pages();
        QVERIFY2(pages.size() >= minPages && pages.size() <= maxPages,
                 qPrintable(QString::number(pages.size())));

        // `next` is the index of the next data row expected. A group header does not advance it,
        // so a header's row must be the row it introduces.
        int next = 0;
        for (int p = 0; p < pages.size(); ++p) {
            qreal used = 0;
            for (int i = 0; i < pages[p].size(); ++i) {
                const TReportRenderer::TLine &line = pages[p][i];
                // Row 0 always starts a group. For Groups({1,2,1}), rows 1 and 2 each differ from
                // the row before them, so both start a group too.
                const bool groupStart =
                    line.row == 0 || rows[line.row].TypeID != rows[line.row - 1].TypeID;
                if (line.groupHeader) {
                    QVERIFY(groupStart);
                    QCOMPARE(i, 0);
                    QCOMPARE(line.row, next);
                } else {
                    QCOMPARE(line.row, next++);
                    // A data row that starts a group must come right after its header. The header
                    // is at index 0, so that row is at index 1.
                    if (groupStart) QVERIFY(i > 0 && pages[p][i - 1].groupHeader);
                }
                used += line.height;
            }
            // Half a unit of slack for rounding in the summed heights.
            QVERIFY2(used <= room + 0.5, qPrintable(QStringLiteral("page %1 overflows").arg(p)));
            if (p + 1 < pages.size()) {
                const TReportRenderer::TLine &first = pages[p + 1].first();
                // A page break is allowed only before a group header, or where the next line would
                // not have fitted in the room left.
                QVERIFY2(first.groupHeader || used + first.height > room,
                         qPrintable(QStringLiteral("page %1 ends early").arg(p)));
            }
        }
        // Together with the in-order checks, this proves each row was printed exactly once.
        QCOMPARE(next, rows.size());
    }

    // Row 1 gets a 60-character text. The page holds the group header plus three rows, so row 1 is
    // page[2]. It must grow taller, to more than 2.5 short rows, while rows 0 and 2 (page[1] and
    // page[3]) keep equal heights.
    void longTextsMakeTallerRowsNotWiderCells()
    {
        QVector<TReportRow> rows = OneGroup(3);
        rows[1].BField = QString(60, QChar(0x5B57));
        const TReportRenderer renderer(TReport::Settings(ReportFixture::Header(), rows));
        const auto &page = renderer.Pages().first();
        QCOMPARE(page.size(), 4);
        QCOMPARE(page[1].height, page[3].height);
        QVERIFY(page[2].height > 2.5 * page[1].height);
    }

    void alignmentReportHasNoGroupsAndUsesTheWholeBody()
    {
        // 200 identical rows with a caption and seven values.
        QVector<TTestRow> rows(200,
                               TTestRow{QStringLiteral("项目"), "1", "2", "3", "4", "5", "6", "7"});
        const TReportRenderer alignment(TReport::Alignment(ReportFixture::Header(), rows));
        const TReportRenderer settings(TReport::Settings(ReportFixture::Header(), OneGroup(200)));
        QVERIFY(!alignment.Geometry().HasFooter);
        // Without a footer, the alignment body reaches lower on the page than the settings body.
        QVERIFY(alignment.Geometry().BodyBottom > settings.Geometry().BodyBottom);
        int lines = 0;
        for (const auto &page : alignment.Pages()) {
            for (const auto &line : page) {
                QVERIFY(!line.groupHeader);
                ++lines;
            }
        }
        QCOMPARE(lines, 200);
        QVERIFY(alignment.PageCount() >= 4);
    }

    void reportTakesItsTimeFromTheClock()
    {
        // The clock is set only around FromData and reset straight after. The report keeps the
        // time it was built with.
        SetReportClock(ReportFixture::PrintedAt);
        const TReport fromClock =
            TReport::FromData(ReportFixture::Data(), TReport::Layout::Alignment);
        SetReportClock({});
        QCOMPARE(fromClock.printed, ReportFixture::PrintedAt());
        QCOMPARE(fromClock.testRows.size(), ReportFixture::AlignmentRows().size());
        // The alignment layout fills testRows and leaves rows empty.
        QVERIFY(fromClock.rows.isEmpty());
        // With the clock cleared, FromData falls back to the current time, checked to within a
        // minute.
        QVERIFY(qAbs(TReport::FromData({}, TReport::Layout::Settings)
                         .printed.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void printOrder_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QVector<int>>("order");

        // An empty range string gives empty QPageRanges, which means every page.
        QTest::newRow("all once") << 3 << "" << 1 << true << QVector<int>{0, 1, 2};
        QTest::newRow("collated sets") << 3 << "" << 2 << true << QVector<int>{0, 1, 2, 0, 1, 2};
        QTest::newRow("uncollated") << 3 << "" << 2 << false << QVector<int>{0, 0, 1, 1, 2, 2};
        // Ranges count pages from 1 and the order counts them from 0, so "2-3,5" gives 1, 2, 4.
        QTest::newRow("range") << 5 << "2-3,5" << 1 << true << QVector<int>{1, 2, 4};
        QTest::newRow("range collated") << 5 << "4-5" << 2 << true << QVector<int>{3, 4, 3, 4};
        // A range past the last page is cut at the page count: with 2 pages, "2-9" leaves only
        // index 1.
        QTest::newRow("range beyond the end") << 2 << "2-9" << 1 << false << QVector<int>{1};
        // A copy count of zero prints like a count of one.
        QTest::newRow("zero copies print once") << 2 << "" << 0 << true << QVector<int>{0, 1};
    }

    void printOrder()
    {
        QFETCH(int, pages);
        QFETCH(QString, ranges);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QVector<int>, order);
        QCOMPARE(PrintOrder(pages, QPageRanges::fromString(ranges), copies, collate), order);
    }

    void headerRowFromTheMainWindowTexts()
    {
        // Title first, then two caption/value pairs. The first pair lands in A and the second in
        // C, and B stays empty.
        const TMainRow h = MakeReportHeader("T", "机型:", "NQ-V174", "频率:", "136 - 174MHz");
        QCOMPARE(h.Title, QStringLiteral("T"));
        QCOMPARE(h.AField + h.AValue, QStringLiteral("机型:NQ-V174"));
        QVERIFY(h.BField.isEmpty() && h.BValue.isEmpty());
        QCOMPARE(h.CField + h.CValue, QStringLiteral("频率:136 - 174MHz"));
    }
};

QTEST_MAIN(TstReportLayout)
#include "tst_reportlayout.moc"
