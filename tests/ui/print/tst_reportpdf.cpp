/*
 * Writes reports to PDF files in a temporary folder and reads them back through PdfTools, which
 * calls the poppler pdftotext and pdfinfo programs. The checks cover page count and size, the
 * header lines and footer number on each page, which group names each page shows, the order of
 * cells on a line, and the word positions of wrapped long texts. They also cover the alignment
 * layout and the pages PrintReport sends to a printer that writes a file, for a page range with
 * copies. Every case is skipped when the tools are missing. The report clock is fixed for the
 * whole run, so the date line is always the same.
 */
#include "pdftools.h"
#include "print/reportprinter.h"
#include "reportclock.h"
#include "reportfixture.h"
#include "reportpdf.h"
#include "treportrenderer.h"

#include <QPrinter>
#include <QtTest>

using namespace PdfTools;

// Reports written to PDF headless and read back with the poppler tools: what the user gets
// on paper, page by page.
class TstReportPdf : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Returns the written path, or an empty string when the export fails, so callers check
    // isEmpty.
    QString Export(const TReportData &data, TReport::Layout layout, const QString &name)
    {
        const QString file = m_dir.filePath(name);
        if (!ExportReportPdf(data, layout, file)) return {};
        return file;
    }

    // Each part must be found after the end of the part before it. For "a b c", {"a","c"} passes
    // and {"c","a"} fails. An empty list of parts passes.
    static bool InOrder(const QString &line, const QStringList &parts)
    {
        int at = 0;
        for (const QString &part : parts) {
            at = line.indexOf(part, at);
            if (at < 0) return false;
            at += part.size();
        }
        return true;
    }

    // The first line containing `text`, or an empty string if none does, which makes the
    // comparisons that follow fail.
    static QString LineWith(const QStringList &lines, const QString &text)
    {
        for (const QString &line : lines) {
            if (line.contains(text)) return line;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test function of the class.
        if (!Available()) QSKIP("pdftotext/pdfinfo (poppler-utils) are not installed");
        QVERIFY(m_dir.isValid());
        // Set NQ_KEEP_REPORTS to look at the files afterwards.
        if (qEnvironmentVariableIsSet("NQ_KEEP_REPORTS")) {
            // Keeps the folder after the run and prints its path.
            m_dir.setAutoRemove(false);
            qInfo("reports in %s", qPrintable(m_dir.path()));
        }
        SetReportClock(ReportFixture::PrintedAt);
    }

    void cleanupTestCase() { SetReportClock({}); }

    void settingsReportPagesCarryHeaderGroupsAndNumbers()
    {
        const TReportData data = ReportFixture::Data();
        const QString pdf = Export(data, TReport::Layout::Settings, "settings.pdf");
        QVERIFY(!pdf.isEmpty());
        // The expected page count comes from the renderer, built from the same data, so the PDF
        // must match the in-memory layout.
        const int expected =
            TReportRenderer(TReport::FromData(data, TReport::Layout::Settings)).PageCount();
        QCOMPARE(PageCount(pdf), expected);
        // 612 by 792 points is 8.5 by 11 inches at 72 points per inch: US Letter.
        QVERIFY(Info(pdf, "Page size").startsWith("612 x 792 pts"));

        const QStringList pages = PageTexts(pdf);
        QCOMPARE(pages.size(), expected);
        const QStringList groups = {"可选功能",        "附加功能", "扫描信息", "DTMF(双音多频)",
                                    "MSK(分组同步码)", "测试频率", "信道信息"};
        // Index of the group whose pages are being read; -1 before the first group.
        int group = -1;
        for (int p = 0; p < pages.size(); ++p) {
            QStringList lines = Lines(pages[p]);
            // Blank lines are dropped so that header lines have fixed positions 0 to 3 and the
            // footer number is the last line.
            lines.removeAll(QString());
            QCOMPARE(lines.first(), QStringLiteral("澜拓通信编程软件"));
            QCOMPARE(lines.at(1), QStringLiteral("2024/05/06 07:08:09"));
            QCOMPARE(lines.at(2), QStringLiteral("机型: NQ-U480"));
            QCOMPARE(lines.at(3), QStringLiteral("频率: 450 - 490MHz"));
            QCOMPARE(lines.last(), QString::number(p + 1));
            // A group starts at the top of a page; a page never shows two group names.
            if (group + 1 < groups.size() && lines.at(4) == groups.at(group + 1)) ++group;
            for (int g = 0; g < groups.size(); ++g) {
                if (g != group)
                    QVERIFY2(!lines.contains(groups.at(g)),
                             qPrintable(
                                 QStringLiteral("page %1 shows %2").arg(p + 1).arg(groups.at(g))));
            }
        }
        // All seven groups were met, in list order.
        QCOMPARE(group, groups.size() - 1);
    }

    void settingsReportCellsInOrder()
    {
        const QString pdf = Export(ReportFixture::Data(), TReport::Layout::Settings, "cells.pdf");
        QVERIFY(!pdf.isEmpty());
        // All pages are joined so that a row is found wherever it landed.
        const QStringList lines = Lines(PageTexts(pdf).join('\n'));
        QVERIFY(InOrder(LineWith(lines, "DTMF(双音多频)项目7"),
                        {"DTMF(双音多频)项目7", "值7", "解码项目7", "解码值7"}));
        QCOMPARE(LineWith(lines, "扫描信息项目2"), QStringLiteral("扫描信息项目2 值2"));
        QCOMPARE(LineWith(lines, "信道编号16"), QStringLiteral("信道编号16"));
        QCOMPARE(LineWith(lines, "460.20000"),
                 QStringLiteral("接收频率 460.20000 发射频率 460.20000"));
        // Channel 3 has no transmit frequency: nothing follows its caption.
        QCOMPARE(LineWith(lines, "460.03750"), QStringLiteral("接收频率 460.03750 发射频率"));
        QCOMPARE(LineWith(lines, "D023I"), QStringLiteral("QT/DQT解码 67.1 QT/DQT编码 D023I"));
    }

    // Long texts wrap inside their cell: nothing is lost and nothing reaches the next cell.
    void longTextsStayInTheirCells()
    {
        // One character repeated 40 times goes in the first caption, and 30 words in the second
        // caption, each caption followed by its value.
        const QString chinese(40, QChar(0x7532));
        const QString english = QStringLiteral("word ").repeated(30).trimmed();
        TReportData data;
        data.Header = ReportFixture::Header();
        data.SettingsRows << TReportRow{1, "组", chinese, "VALUE", english, "END"};
        const QString pdf = Export(data, TReport::Layout::Settings, "long.pdf");
        QVERIFY(!pdf.isEmpty());

        const QVector<TWord> words = Words(pdf);
        // The first word whose text matches exactly, or a default TWord when none does.
        auto find = [&words](const QString &text) {
            for (const TWord &w : words) {
                if (w.text == text) return w;
            }
            return TWord{};
        };
        const TWord value = find("VALUE");
        const TWord end = find("END");
        // Both values were found, with END to the right of VALUE.
        QVERIFY(value.xMin > 0 && end.xMin > value.xMax);
        int chineseChars = 0, englishWords = 0;
        QSet<int> chineseLines;
        for (const TWord &w : words) {
            // Characters are counted by word length, since several of them may come back as one
            // word. Distinct rounded tops count the lines the text takes.
            if (w.text.startsWith(QChar(0x7532))) {
                chineseChars += w.text.size();
                chineseLines << qRound(w.yMin);
                // Every piece of the first caption ends before its value begins.
                QVERIFY2(w.xMax <= value.xMin, qPrintable(w.text));
            } else if (w.text == "word") {
                ++englishWords;
                // Every English word sits between VALUE and END.
                QVERIFY(w.xMin >= value.xMax);
                QVERIFY(w.xMax <= end.xMin);
            }
        }
        QCOMPARE(chineseChars, 40);
        QVERIFY(chineseLines.size() > 1);
        QCOMPARE(englishWords, 30);
    }

    void alignmentReportEightCellsNoFooter()
    {
        const QString pdf = Export(ReportFixture::Data(), TReport::Layout::Alignment, "test.pdf");
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(PageCount(pdf), 1);
        QStringList lines = Lines(PageTexts(pdf).first());
        lines.removeAll(QString());
        // The same four header lines as the settings report.
        QCOMPARE(lines.mid(0, 4), QStringList({"澜拓通信编程软件", "2024/05/06 07:08:09",
                                               "机型: NQ-U480", "频率: 450 - 490MHz"}));
        QCOMPARE(lines.at(4), QStringLiteral("调整项目"));
        QCOMPARE(lines.at(5), QStringLiteral("测试 低 中低 中 中高 高 窄带"));
        QCOMPARE(lines.at(9), QStringLiteral("调整3 21 21 --- 21 --- 21 203"));
        QCOMPARE(lines.last(), QStringLiteral("调整14 98 98 --- 98 --- 98 214"));
        // 21 lines in all, with no page number at the end: the header, the title, the captions and
        // 15 data lines.
        QCOMPARE(lines.size(), 4 + 17);
    }

    void printerGetsTheChosenPagesAndCopies_data()
    {
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QStringList>("footers");
        // Pages 2 and 3, two copies; the footer numbers show the order the pages arrived in.
        QTest::newRow("collated") << true << QStringList{"2", "3", "2", "3"};
        QTest::newRow("uncollated") << false << QStringList{"2", "2", "3", "3"};
    }

    // The print path after the dialog: a printer that prints to a file makes no copies of
    // its own, so the report sends them.
    void printerGetsTheChosenPagesAndCopies()
    {
        QFETCH(bool, collate);
        QFETCH(QStringList, footers);
        // A separate file for each data row, so the two orders never mix.
        const QString file = m_dir.filePath(collate ? "c.pdf" : "u.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        TReportRenderer::SetupPage(&printer);
        printer.setCopyCount(2);
        printer.setCollateCopies(collate);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString("2-3"));
        QVERIFY(PrintReport(&printer,
                            TReport::FromData(ReportFixture::Data(), TReport::Layout::Settings)));
        QStringList got;
        for (const QString &page : PageTexts(file)) {
            QStringList lines = Lines(page);
            lines.removeAll(QString());
            // The last non-blank line of each page is its footer number.
            got << lines.last();
        }
        QCOMPARE(got, footers);
    }

    void exportFailsWithoutTouchingAnything()
    {
        // The folder does not exist, so the export must fail and leave no file behind.
        const QString missingDir = m_dir.filePath("missing/report.pdf");
        QVERIFY(!ExportReportPdf(ReportFixture::Data(), TReport::Layout::Settings, missingDir));
        QVERIFY(!QFile::exists(missingDir));
    }
};

QTEST_MAIN(TstReportPdf)
#include "tst_reportpdf.moc"
