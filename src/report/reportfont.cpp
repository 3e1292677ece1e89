#include "reportfont.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace
{

QString FirstInstalled(const QStringList &wanted)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return {};
}

QString ChineseFamily()
{
    // The Noto serif comes closest to SimSun, a Song face.
    const QString preferred =
        FirstInstalled({QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    if (!preferred.isEmpty()) return preferred;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QGuiApplication::font().family() : chinese.first();
}

} // namespace

QStringList ReportFontFamilies()
{
    const QString chinese = ChineseFamily();
    if (chinese.contains(QLatin1String("SimSun"), Qt::CaseInsensitive)) return {chinese};
    // The Noto CJK faces draw digits that follow a letter ("D023N", "NQ-U480") with glyphs
    // that a PDF cannot map back to text, so searching and copying from an exported report
    // would lose them; a Latin face in front keeps the letters and digits searchable.
    const QString latin =
        FirstInstalled({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                        QStringLiteral("Noto Serif")});
    return latin.isEmpty() ? QStringList{chinese} : QStringList{latin, chinese};
}
