#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The poppler tools read back what a report put into a PDF file.
namespace PdfTools
{

inline bool Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text, read back. The Noto CJK faces share one glyph between some ideographs and
// their Kangxi radicals (目 and ⽬), and the PDF names the radical; compatibility
// normalisation maps it back.
inline QString Text(const QString &raw)
{
    return raw.normalized(QString::NormalizationForm_KC);
}

// The text of every page, laid out as on paper.
inline QStringList PageTexts(const QString &pdf)
{
    QStringList pages = Text(Run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

inline QString Info(const QString &pdf, const QString &key)
{
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                QRegularExpression::MultilineOption);
    return re.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

inline int PageCount(const QString &pdf)
{
    return Info(pdf, QStringLiteral("Pages")).toInt();
}

// The lines of a page with their words squeezed to single blanks.
inline QStringList Lines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

struct TWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Every word with its box, in points from the page's top-left corner.
inline QVector<TWord> Words(const QString &pdf)
{
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>"));
    QVector<TWord> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words << TWord{Text(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return words;
}

} // namespace PdfTools
