#include "print/tfreportpreview.h"
#include "reportclock.h"
#include "reportfixture.h"
#include "tappsettings.h"

#include <QtTest>
#include <QtWidgets>

// The preview on a screen at twice the usual scale: the page is drawn with the screen's own
// pixels, so that it is as sharp as the rest of the window and as large as at scale 1.
class TstPreviewScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetReportClock(ReportFixture::PrintedAt); }
    void cleanupTestCase() { SetReportClock({}); }

    void pageHasTheScreensPixels_data()
    {
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QSize>("shown"); // letter at 96 dpi, zoomed
        QTest::newRow("100 %") << 1.0 << QSize(816, 1056);
        QTest::newRow("50 %") << 0.5 << QSize(408, 528);
    }

    void pageHasTheScreensPixels()
    {
        QFETCH(qreal, zoom);
        QFETCH(QSize, shown);
        const TAppSettings builtInLanguage;
        TfReportPreview preview(TReport::FromData(ReportFixture::Data(), TReport::Layout::Settings),
                                builtInLanguage);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.devicePixelRatioF(), 2.0);
        preview.SetZoom(zoom);
        auto *image = preview.findChild<QLabel *>(QStringLiteral("imPage"));
        QCOMPARE(image->size(), shown);
        QCOMPARE(image->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(image->pixmap().size(), shown * 2);
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TstPreviewScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_previewscale.moc"
