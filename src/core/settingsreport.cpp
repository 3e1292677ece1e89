/*
 * Builds the settings report's rows from the stored settings, without opening any window, in the
 * texts a language file gives. TFormTexts looks up one window's captions and list items and falls
 * back to the built-in text. TGroup wraps one form, turns each field into what its control would
 * show, and appends rows tagged with the form's report group and title to a shared vector.
 * SettingsReportRows runs the groups in print order and adds page headings and table rows for
 * DTMF, MSK and test frequencies.
 */
#include "settingsreport.h"

#include "fieldutils.h"
#include "settingsfields.h"
#include "tappsettings.h"
#include "tdocument.h"
#include "tinifile.h"
#include "tlanguage.h"

#include <algorithm>

TFormTexts::TFormTexts(const TIniFile *languageFile, const QString &form)
    : m_ini(languageFile && languageFile->Exists() ? languageFile : nullptr), m_form(form)
{
}

QString TFormTexts::Caption(const QString &name, const QString &builtIn) const
{
    // Reads key name + ".Caption" from the window's section, handing the built-in text as the
    // default.
    return m_ini ? m_ini->ReadString(m_form, name + QLatin1String(".Caption"), builtIn) : builtIn;
}

QString TFormTexts::Item(const QString &name, int index, const QString &builtIn) const
{
    // List item n is key "<name>.<n>"; for example, item 2 of a list named L is read as "L.2".
    return m_ini ? m_ini->ReadString(m_form, name + QLatin1Char('.') + QString::number(index),
                                     builtIn)
                 : builtIn;
}

namespace
{

// One report group: its rows carry the group's number and the window's title.
class TGroup
{
public:
    TGroup(QVector<TReportRow> &rows, const TIniFile *ini, const TSettingsForm &form,
           const TLanguage &lang)
        : m_rows(rows), m_form(form), m_texts(ini, QLatin1String(form.name)),
          m_title(m_texts.Title(QString::fromUtf8(form.title))), m_lang(lang)
    {
    }

    void Row(const QString &aField, const QString &aValue, const QString &bField = {},
             const QString &bValue = {})
    {
        // Appends to the caller's vector, so that vector must outlive the group.
        m_rows << TReportRow{m_form.reportGroup, m_title, aField, aValue, bField, bValue};
    }

    QString Caption(const TSettingsField &f) const
    {
        return m_texts.Caption(QLatin1String(f.CaptionName()), QString::fromUtf8(f.caption));
    }
    QString Page(const char *page) const
    {
        return m_texts.Caption(QLatin1String(page), QString::fromUtf8(m_form.PageCaption(page)));
    }
    // What the field's control shows for the stored value.
    QString Value(const TSettingsField &f, const TSettings &s) const
    {
        switch (f.kind) {
        case TFieldKind::List: {
            QString shown = Pick(f, f.Number(s));
            if (f.unitLabel)
                shown +=
                    m_texts.Caption(QLatin1String(f.unitLabel), QString::fromUtf8(f.unitCaption));
            return shown;
        }
        // For example, a stored 5 with scale 10 and range 0..30 shows 30, not 50.
        case TFieldKind::Spin:
            // A number box shows its value held within its range.
            return QString::number(std::clamp(f.Number(s) * f.scale, f.min, f.max));
        case TFieldKind::Check:
            return f.Number(s) != 0 ? m_lang.Open : m_lang.Close;
        case TFieldKind::Text:
            // The stored text is first cut to maxLength, then passed with the field's key set and
            // case to ShownKeyText.
            return ShownKeyText(f.keys, f.upperCase, f.Text(s).left(f.maxLength));
        case TFieldKind::Number:
            // For example, 12345 with maxLength 3 shows "123".
            return f.Number(s) == 0 ? QString() : QString::number(f.Number(s)).left(f.maxLength);
        }
        return QString();
    }
    // The column captions of the window's table; language files count them from 1.
    void GridHeader()
    {
        QStringList captions;
        const QString grid = QStringLiteral("gvData");
        for (int c = 0; c < m_form.grid.size(); ++c)
            captions << m_texts.Item(grid, c + 1, QString::fromUtf8(m_form.grid[c].caption));
        // Only the first three captions fill the row, and value() gives an empty text for any that
        // is missing.
        Row(captions.value(0), captions.value(1), captions.value(2));
    }
    // The reported fields, a row for each field of the first column beside the next
    // field of the second.
    void FieldRows(const TSettings &s)
    {
        QVector<const TSettingsField *> a, b;
        for (const TSettingsField &f : m_form.fields) {
            if (f.report == TReportColumn::A) a << &f;
            if (f.report == TReportColumn::B) b << &f;
        }
        // For example, three A fields and one B field give three rows, the last two with an empty
        // second half. Fields marked TReportColumn::None are left out.
        for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
            QString aField, aValue, bField, bValue;
            if (i < a.size()) {
                aField = Caption(*a[i]);
                aValue = Value(*a[i], s);
            }
            if (i < b.size()) {
                bField = Caption(*b[i]);
                bValue = Value(*b[i], s);
            }
            Row(aField, aValue, bField, bValue);
        }
    }

private:
    // What a list shows for `index`: nothing when the index is not one of its items.
    QString Pick(const TSettingsField &f, int index) const
    {
        if (index < 0 || index >= f.items.size()) return QString();
        // Fixed items are shown as declared. Others are looked up under ItemSource with the same
        // index.
        return f.fixedItems ? f.items[index]
                            : m_texts.Item(QLatin1String(f.ItemSource()), index, f.items[index]);
    }

    QVector<TReportRow> &m_rows;
    const TSettingsForm &m_form;
    TFormTexts m_texts;
    QString m_title;
    const TLanguage &m_lang;
};

} // namespace

QVector<TReportRow> SettingsReportRows(const TDocument &doc, const TLanguage &lang,
                                       const TIniFile *languageFile)
{
    QVector<TReportRow> rows;
    const TSettings &s = doc.Settings;
    {
        TGroup g(rows, languageFile, OptionsForm(), lang);
        g.FieldRows(s);
    }
    {
        TGroup g(rows, languageFile, AdditionalFunctionsForm(), lang);
        g.FieldRows(s);
    }
    {
        TGroup g(rows, languageFile, ScanForm(), lang);
        g.FieldRows(s);
    }
    {
        TGroup g(rows, languageFile, DtmfForm(), lang);
        // The encode and decode page captions head the fields. Then come the auto-dial page
        // caption, the table header and one row per auto-dial code, numbered 1 to 8.
        g.Row(g.Page("tsEncode"), QString(), g.Page("tsDecode"), QString());
        g.FieldRows(s);
        g.Row(g.Page("tsAutoDial"), QString());
        g.GridHeader();
        for (int n = 0; n < 8; ++n)
            g.Row(QString::number(n + 1), s.CDTMF.AutoDialCode[std::size_t(n)]);
    }
    {
        TGroup g(rows, languageFile, MskForm(), lang);
        g.FieldRows(s);
        g.Row(g.Page("tsGroupList"), QString());
        g.GridHeader();
        // Each MSK row puts the fleet and ID entries side by side, both passed through
        // MskCellFromEntry with lang.All.
        for (int n = 0; n < 8; ++n)
            g.Row(QString::number(n + 1),
                  MskCellFromEntry(s.Fleet.ListFleet[std::size_t(n)], lang.All),
                  MskCellFromEntry(s.Fleet.ListID[std::size_t(n)], lang.All));
    }
    {
        TGroup g(rows, languageFile, TestFrequencyForm(), lang);
        g.GridHeader();
        for (int i = 0; i < TTestFre::Count; ++i)
            g.Row(QString::number(i + 1), s.TestFre.RxFrequency[std::size_t(i)],
                  s.TestFre.TxFrequency[std::size_t(i)]);
    }
    return rows;
}

QVector<TReportRow> SettingsReportRows(const TDocument &doc, const TAppSettings &settings,
                                       const TLanguage &lang)
{
    // The file is opened only when a language is chosen. It lives until the rows are built, which
    // the TFormTexts pointers rely on.
    if (!settings.Translated()) return SettingsReportRows(doc, lang, nullptr);
    const TIniFile file(settings.LanguageFile());
    return SettingsReportRows(doc, lang, &file);
}
