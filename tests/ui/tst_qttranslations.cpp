// Qt's own texts follow the program's language.
#include "common/qttranslations.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace
{

// A throwaway question box is built only to read its Yes button, whose label comes from whatever
// Qt translator is installed at that moment; this is how the tests observe Qt's own texts.
QString YesText()
{
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

} // namespace

class TstQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a language index with the text of its language file; the two rows with index
    // 1 expect "en" whether the file lacks a Locale key or is absent.
    void localeOfTheLanguage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("file"); // the language file's text, none when empty
        QTest::addColumn<QString>("locale");

        QTest::newRow("built-in Chinese") << 0 << QByteArray() << "zh_CN";
        QTest::newRow("a file naming its locale")
            << 2 << QByteArray("[Language]\nLocale=de\n") << "de";
        QTest::newRow("a file naming none") << 1 << QByteArray("[Language]\nAppName=X\n") << "en";
        QTest::newRow("no file at all") << 1 << QByteArray() << "en";
    }

    void localeOfTheLanguage()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, file);
        // A fresh directory per row; when the row's file text is empty nothing is written, so the
        // path handed over names a file that does not exist.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lang.Ini"));
        if (!file.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        // Compared against the row's "locale" column.
        QTEST(QtLocaleFor(index, path), "locale");
    }

    void theEnglishFileNamesEnglish()
    {
        // The language file shipped in the source tree must resolve to "en" under index 1.
        QCOMPARE(QtLocaleFor(1, QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini")),
                 QStringLiteral("en"));
    }

    // Switching the language replaces Qt's texts; nothing of the earlier language stays.
    void buttonsFollowTheLanguage()
    {
        const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Without Qt's Chinese catalogue the Chinese label below cannot appear, so the test is
        // skipped rather than failed.
        if (!QFile::exists(dir + QStringLiteral("/qt_zh_CN.qm")))
            QSKIP("Qt's Chinese translations are not installed (qt6-translations-l10n)");
        // Captured before any switch, so the final comparison checks a return to the starting
        // text.
        const QString english = YesText();
        QCOMPARE(LoadQtTranslations(0, QString()), QStringLiteral("zh_CN"));
        QCOMPARE(YesText(), QStringLiteral("是(&Y)"));
        // Loading English after Chinese must remove the Chinese translator; if it stayed, the Yes
        // label would still read in Chinese.
        LoadQtTranslations(1, QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini"));
        QCOMPARE(YesText(), english);
    }
};

QTEST_MAIN(TstQtTranslations)
#include "tst_qttranslations.moc"
