/*
 * Drives TfReportPreview on the settings report through its buttons. It checks page navigation and
 * which buttons are enabled, zoom steps and fit, PDF export through the file-dialog and message
 * hooks, and a picture of the window. init builds a fresh preview for each test function and
 * cleanup destroys it and clears both hooks, so page, zoom and answers never carry over from one
 * test to the next.
 */
#include "common/filedialogs.h"
#include "common/showmsg.h"
#include "pdftools.h"
#include "print/tfreportpreview.h"
#include "reportclock.h"
#include "reportfixture.h"
#include "tapp.h"
#include "tappsettings.h"

#include <QtTest>
#include <QtWidgets>

// The preview window driven through its buttons.
class TstReportPreview : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    TAppSettings m_settings; // the built-in language
    std::unique_ptr<TfReportPreview> m_preview;

    // Looks the button up by object name. A missing name stops the whole run, not just the test.
    QPushButton *Button(const char *name)
    {
        auto *b = m_preview->findChild<QPushButton *>(QLatin1String(name));
        if (!b) qFatal("no button %s", name);
        return b;
    }
    void Click(const char *name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // The page label reads "第 n / m 页", with n counted from 1.
    QString PageText() { return m_preview->findChild<QLabel *>("lPage")->text(); }
    // The shown pixmap as an image, so its size is in pixmap pixels.
    QImage PageImage() { return m_preview->findChild<QLabel *>("imPage")->pixmap().toImage(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SetReportClock(ReportFixture::PrintedAt);
    }

    void init()
    {
        m_preview = std::make_unique<TfReportPreview>(
            TReport::FromData(ReportFixture::Data(), TReport::Layout::Settings), m_settings);
        m_preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    }

    void cleanup()
    {
        m_preview.reset();
        SetFileDialogHandler({});
        SetShowMsgHandler({});
    }

    void cleanupTestCase() { SetReportClock({}); }

    void navigation()
    {
        const int pages = m_preview->PageCount();
        QVERIFY(pages >= 8);
        const QString last = QStringLiteral("第 %1 / %1 页").arg(pages);
        QCOMPARE(PageText(), QStringLiteral("第 1 / %1 页").arg(pages));
        // On the first page, only the forward buttons are enabled.
        QVERIFY(!Button("btnFirst")->isEnabled() && !Button("btnPrior")->isEnabled());
        QVERIFY(Button("btnNext")->isEnabled() && Button("btnLast")->isEnabled());
        const QImage first = PageImage();

        Click("btnNext");
        Click("btnNext");
        // CurrentPage counts from 0: two steps from the first page give 2, while the label shows
        // 3.
        QCOMPARE(m_preview->CurrentPage(), 2);
        QCOMPARE(PageText(), QStringLiteral("第 3 / %1 页").arg(pages));
        QVERIFY(PageImage() != first);
        Click("btnPrior");
        QCOMPARE(PageText(), QStringLiteral("第 2 / %1 页").arg(pages));
        Click("btnLast");
        QCOMPARE(PageText(), last);
        QVERIFY(!Button("btnNext")->isEnabled() && !Button("btnLast")->isEnabled());
        // Asking for a page past the end shows the last page.
        m_preview->ShowPage(pages + 5);
        QCOMPARE(PageText(), last);
        Click("btnFirst");
        QCOMPARE(PageText(), QStringLiteral("第 1 / %1 页").arg(pages));
        // Back on the first page, the picture is the same as when the window opened.
        QCOMPARE(PageImage(), first);
    }

    void zoom()
    {
        // The window opens with the whole page in view.
        const QSize room = m_preview->findChild<QScrollArea *>("sbView")->viewport()->size();
        // The size at the opening zoom, which fit must bring back.
        QSize shown = PageImage().size();
        QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
        // The page fits the view, and fills at least 90% of its width or of its height.
        QVERIFY(shown.width() > room.width() * 0.9 || shown.height() > room.height() * 0.9);

        m_preview->SetZoom(1);
        QCOMPARE(PageImage().size(), QSize(816, 1056)); // letter at 96 dpi
        Click("btnZoomIn");
        // One step in from 1 gives 1.25: 816 × 1.25 = 1020.
        QCOMPARE(PageImage().width(), 1020);
        Click("btnZoomOut");
        Click("btnZoomOut");
        // Two steps out from 1.25 pass through 1 to 0.8: 816 × 0.8 = 652.8, shown as 653.
        QCOMPARE(PageImage().width(), 653);
        for (int i = 0; i < 20; ++i)
            Click("btnZoomOut");
        // Zooming out stops at a lower limit, and then its button is disabled; the width stays at
        // least a fifth of full size.
        QVERIFY(!Button("btnZoomOut")->isEnabled());
        QVERIFY(PageImage().width() >= 816 / 5);
        Click("btnFit");
        QCOMPARE(PageImage().size(), shown);
    }

    void exportPdf_data()
    {
        QTest::addColumn<QString>("answer"); // what the save dialog answers
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("complains");
        // An answer without ".pdf" gets the suffix added, and the file is written.
        QTest::newRow("saved, suffix added") << "report" << true << false;
        // An empty answer is a cancelled dialog: no file and no message.
        QTest::newRow("cancelled") << "" << false << false;
        // A path in a folder that does not exist gives exactly one save-error message.
        QTest::newRow("folder missing") << "missing/report.pdf" << false << true;
    }

    void exportPdf()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(bool, complains);
        // Answers are taken relative to the temporary folder; an empty answer stays empty.
        const QString file = answer.isEmpty() ? QString() : m_dir.filePath(answer);
        QString filter;
        SetFileDialogHandler([&](TFileDialogKind kind, const QString &f) {
            // The filter is recorded only for a save dialog, so another kind of dialog would fail
            // the filter check.
            filter = kind == TFileDialogKind::Save ? f : QString();
            return file;
        });
        QStringList messages;
        SetShowMsgHandler([&](const QString &, const QString &text, int) {
            messages << text;
            return int(MsgOk);
        });
        Click("btnExport");
        QCOMPARE(filter, QStringLiteral("PDF文件(*.pdf)"));
        // The path where the file should be, with the suffix the window adds.
        const QString pdf = file.endsWith(".pdf") ? file : file + ".pdf";
        QCOMPARE(!file.isEmpty() && QFile::exists(pdf), written);
        QCOMPARE(messages, complains ? QStringList{App().Lang.SaveError} : QStringList());
        // When the poppler tools are present, the file has as many pages as the preview.
        if (written && PdfTools::Available())
            QCOMPARE(PdfTools::PageCount(pdf), m_preview->PageCount());
    }

    // Set NQ_KEEP_REPORTS to a folder to keep a picture of the window for a look.
    void windowPicture()
    {
        // Shows page index 7, which exists because navigation requires at least eight pages.
        m_preview->ShowPage(7);
        const QImage picture = m_preview->grab().toImage();
        QVERIFY(!picture.isNull());
        const QString folder = qEnvironmentVariable("NQ_KEEP_REPORTS");
        // The picture is saved only when the variable names an existing folder.
        if (QFileInfo(folder).isDir()) QVERIFY(picture.save(QDir(folder).filePath("preview.png")));
    }
};

QTEST_MAIN(TstReportPreview)
#include "tst_reportpreview.moc"
