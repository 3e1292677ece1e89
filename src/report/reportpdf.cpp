#include "reportpdf.h"

#include "checkedfile.h"
#include "treportrenderer.h"

#include <QBuffer>
#include <QPdfWriter>

bool ExportPdf(const QString &file, const TReport &report)
{
    // Rendered in memory, then written whole through the checked writer, so a failed export
    // never leaves half a file in place of a good one.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setCreator(QStringLiteral("NQ-PRG"));
        writer.setTitle(report.header.Title);
        TReportRenderer::SetupPage(&writer);
        if (!TReportRenderer(report).Render(&writer)) return false;
    }
    QString error;
    return CheckedFile::WriteFile(file, out.data(), error);
}

bool ExportReportPdf(const TReportData &data, TReport::Layout layout, const QString &file)
{
    return ExportPdf(file, TReport::FromData(data, layout));
}
