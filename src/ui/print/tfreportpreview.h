#pragma once

#include "treport.h"
#include "treportrenderer.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The report preview, shown modally like every other window of the program: one page at a
// time, painted by the same renderer as the printer, with buttons to print, zoom, move
// between pages and export a PDF file.
class TAppSettings;

class TfReportPreview : public QDialog
{
    Q_OBJECT
public:
    // The window shows in the language of `settings`.
    TfReportPreview(const TReport &report, const TAppSettings &settings, QWidget *parent = nullptr);

    const TReport &Report() const { return m_report; }
    int PageCount() const { return m_renderer.PageCount(); }
    int CurrentPage() const { return m_page; } // 0-based
    qreal Zoom() const { return m_zoom; }      // 1 = actual size on a 96 dpi screen

    void ShowPage(int page);
    void SetZoom(qreal zoom);
    // The zoom at which the whole page fits the visible area.
    void FitPage();
    void Print();
    // Asks for a file name and writes the report there; tells the user when that fails.
    void ExportPdf();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Two rows for the bar when one is wider than the screen.
    void WrapBar();
    QPushButton *AddButton(const char *name, const QString &caption);
    void BuildWindow();
    void Refresh();
    QImage PaintedPage() const;

    TReport m_report;
    const TAppSettings &m_settings;
    TReportRenderer m_renderer;
    int m_page = 0;
    qreal m_zoom = 1;
    bool m_fitted = false;

    QWidget *m_bar = nullptr;
    QHBoxLayout *m_barTop = nullptr;
    QHBoxLayout *m_barBottom = nullptr;
    QScrollArea *m_view = nullptr;
    QLabel *m_image = nullptr;
    QLabel *m_pageText = nullptr;
    QLabel *m_pageFormat = nullptr;
};
