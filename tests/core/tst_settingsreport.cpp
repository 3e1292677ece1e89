/*
 * Checks that the settings report shows stored values the way their windows show them, once with
 * built-in texts and once with a language file. Each data row names a report group by TypeID, a
 * row within that group and which of the two value columns to read, with the expected text for
 * each language setup. shownValues fills one new document with chosen values, writes a small
 * language file into a temporary folder and builds the report rows twice.
 */
#include "settingsreport.h"
#include "tdocument.h"
#include "tinifile.h"
#include "tlanguage.h"
#include "tmaclist.h"

#include <QTemporaryDir>
#include <QtTest>

// The settings report shows a stored value as its window would: the shown item of a list,
// the number a box can hold, an edit's text as the edit shows it.
class TstSettingsReport : public QObject
{
    Q_OBJECT

    static QString Value(const QVector<TReportRow> &rows, int typeId, int row, bool second)
    {
        // Keeps only the rows of one group, so the row index counts within that group and not over
        // the whole report.
        QVector<TReportRow> group;
        for (const TReportRow &r : rows)
            if (r.TypeID == typeId) group << r;
        // A row past the group's end gives a readable text rather than an index fault, so the
        // comparison fails and shows which row was missing.
        if (row >= group.size()) return QStringLiteral("no row %1").arg(row);
        return second ? group[row].BValue : group[row].AValue;
    }

private slots:
    void shownValues_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("builtIn");
        QTest::newRow("DTMF keys shown in upper case") << 1 << 11 << false << "106146C859"
                                                       << "106146C859";
        QTest::newRow("other keys shown as stored") << 1 << 12 << false << "1a*"
                                                    << "1a*";
        QTest::newRow("item beyond the list") << 1 << 3 << false << ""
                                              << "";
        QTest::newRow("number held in its box") << 1 << 0 << false << "600"
                                                << "600";
        QTest::newRow("translated item") << 1 << 6 << false << "English"
                                         << "英文";
        QTest::newRow("fixed list, translated unit") << 10 << 5 << false << "12.5kHz"
                                                     << "12.5KHz";
        QTest::newRow("grid caption counted from 1") << 4 << 10 << false << "Memory"
                                                     << "自动拨号存储器";
        QTest::newRow("all-fleets entry") << 5 << 8 << false << "Any"
                                          << "全部";
    }
    void shownValues()
    {
        QFETCH(int, typeId);
        QFETCH(int, row);
        QFETCH(bool, second);
        const TMacType &model = *MacList().Item(0);
        TDocument doc = NewDocument(model, model.DefaultBand);
        doc.Settings.OpFea.BeginTx = QStringLiteral("106146c859");
        doc.Settings.OpFea.EndTx = QStringLiteral("1a*");
        doc.Settings.OpFea.MicSen = 7;
        doc.Settings.OpFea.Tot = 255;
        doc.Settings.OpFea.Voice = 2;
        doc.Settings.TackFun.FrqStep = 3;
        doc.Settings.Fleet.ListFleet[0] = QStringLiteral("0");
        doc.Settings.Fleet.ListID[0] = QStringLiteral("0");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("English.Ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file has cbFrqStep.3=x, yet the expected text stays 12.5kHz: this fixed list's item
        // is not taken from the file, only its unit caption is.
        file.write("[fCanSel]\ncbVoice.2=English\n[fTackFun]\nlbKHz.Caption=kHz\ncbFrqStep.3=x\n"
                   "[fDTMF]\ngvData.2=Memory\n");
        // Closed before TIniFile opens the path, so the written bytes are on disk when it reads
        // them.
        file.close();
        const TIniFile english(path);
        TLanguage lang;
        // With no language file the built-in texts are expected; All is set only after this call,
        // so this report sees TLanguage's own value for the all-fleets entry.
        QTEST(Value(SettingsReportRows(doc, lang, nullptr), typeId, row, second), "builtIn");
        lang.All = QStringLiteral("Any");
        QTEST(Value(SettingsReportRows(doc, lang, &english), typeId, row, second), "english");
    }
};

QTEST_APPLESS_MAIN(TstSettingsReport)
#include "tst_settingsreport.moc"
