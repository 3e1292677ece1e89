#include "memorymap.h"
#include "settingsfields.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "twriteread.h"

#include <QSet>
#include <QtTest>

#include <cstring>
#include <map>

// The windows' field tables against the settings objects' own walk: each table entry names
// the member it changes, every walked field is shown somewhere, and a control offers what
// the record can hold.
namespace
{

// The walk of one settings object: each field's name and rule, and a text of its value.
struct TWalked {
    QString value;
    std::optional<TIntRule> intRule;
    std::optional<TTextRule> textRule;
    bool list = false;
};
using TWalk = std::map<QString, TWalked>; // "TScan.LookA" -> ...

class TRecorder : public TFieldVisitor
{
public:
    TRecorder(TWalk &walk, const char *object) : m_walk(walk), m_object(object) {}
    void Int(const char *name, int &value, const TIntRule &rule) override
    {
        m_walk[Key(name)] = {QString::number(value), rule, std::nullopt, false};
    }
    void Flag(const char *name, quint8 &value) override
    {
        m_walk[Key(name)] = {QString::number(value), std::nullopt, std::nullopt, false};
    }
    void Text(const char *name, QString &value, const TTextRule &rule) override
    {
        m_walk[Key(name)] = {value, std::nullopt, rule, false};
    }
    void TextList(const char *name, QString *values, int count, const TTextRule &rule) override
    {
        QStringList all;
        for (int i = 0; i < count; ++i)
            all << values[i];
        m_walk[Key(name)] = {all.join(QLatin1Char('|')), std::nullopt, rule, true};
    }

private:
    QString Key(const char *name) const
    {
        return QLatin1String(m_object) + QLatin1Char('.') + QLatin1String(name);
    }
    TWalk &m_walk;
    const char *m_object;
};

TWalk Walk(TSettings s)
{
    TWalk walk;
    ForEachSettingsObject(s, [&walk](const char *object, auto &o) {
        TRecorder recorder(walk, object);
        o.Visit(recorder);
    });
    return walk;
}

// The walked fields whose values differ.
QStringList Changed(const TWalk &a, const TWalk &b)
{
    QStringList changed;
    for (const auto &[key, walked] : a)
        if (b.at(key).value != walked.value) changed << key;
    return changed;
}

QString Member(const QString &key)
{
    return key.section(QLatin1Char('.'), 1);
}

// A value a list column's item can hold, and a second one.
QString Sample(const TTextRule &rule, bool second)
{
    switch (rule.kind) {
    case TTextRule::Kind::Frequency:
        return second ? QStringLiteral("461.00000") : QStringLiteral("460.12500");
    case TTextRule::Kind::FleetNumber:
        return second ? QStringLiteral("130") : QStringLiteral("120");
    case TTextRule::Kind::FleetId:
        return second ? QStringLiteral("1300") : QStringLiteral("1200");
    case TTextRule::Kind::Plain:
        break;
    }
    return second ? QStringLiteral("34") : QStringLiteral("12");
}

// One declared field, a control's or a table column's (item 1 of its list).
struct TDeclared {
    const TSettingsField *field = nullptr;
    const TSettingsColumn *column = nullptr;

    QString Value(TSettings &s) const
    {
        if (column) return column->ref.textsIn(column->ref.object(s))[1];
        return field->ref.text ? field->Text(s) : QString::number(field->Number(s));
    }
    // Sets a value other than the one it has, that the field's control could give it.
    void Change(TSettings &s) const
    {
        if (column) {
            column->ref.textsIn(column->ref.object(s))[1] = Sample(column->rule, true);
            return;
        }
        const TSettingsField &f = *field;
        switch (f.kind) {
        case TFieldKind::Check:
            f.ref.flag(s) ^= 1;
            break;
        case TFieldKind::Text:
            f.ref.text(s) =
                f.keys == TKeySet::Message ? QStringLiteral("HI") : QStringLiteral("12");
            break;
        case TFieldKind::List:
        case TFieldKind::Number:
            f.ref.number(s) = f.ref.number(s) == 0 ? 1 : 0;
            break;
        case TFieldKind::Spin: {
            const int low = f.min / f.scale;
            f.ref.number(s) = f.ref.number(s) == low ? low + std::max(1, f.step / f.scale) : low;
            break;
        }
        }
    }
};

// The settings of a new document with item 1 of every list column set, so that a column
// whose items pair up with another's (a group entry, a test channel) can change alone.
TDocument Baseline()
{
    TDocument doc = NewDocument(*MacList().Item(0), QStringLiteral("450 - 490MHz"));
    for (const TSettingsForm *form : SettingsForms())
        for (const TSettingsColumn &c : form->grid)
            if (c.name) c.ref.textsIn(c.ref.object(doc.Settings))[1] = Sample(c.rule, false);
    return doc;
}

QVector<TRecord> Encoded(const TDocument &doc)
{
    QVector<TRecord> records;
    for (int n = 1; n <= MemoryMap::SettingsCount; ++n) {
        const auto r = TWriteRead().EncodeSettings(n, doc.Settings, doc.All);
        records << (r ? *r : TRecord{});
        if (!r) qWarning("record %d does not convert", n);
    }
    return records;
}

} // namespace

Q_DECLARE_METATYPE(const TSettingsField *)
Q_DECLARE_METATYPE(const TSettingsForm *)
Q_DECLARE_METATYPE(TDeclared)

class TstSettingsFields : public QObject
{
    Q_OBJECT

private slots:
    // Writing through an entry changes the one member the entry is named after.
    void entriesReachTheMemberTheyName_data()
    {
        QTest::addColumn<const TSettingsField *>("field");
        for (const TSettingsForm *form : SettingsForms())
            for (const TSettingsField &f : form->fields)
                QTest::newRow(f.control) << &f;
    }
    void entriesReachTheMemberTheyName()
    {
        QFETCH(const TSettingsField *, field);
        const TSettings before;
        TSettings after;
        if (field->ref.number) field->ref.number(after) += 1;
        if (field->ref.flag) field->ref.flag(after) ^= 1;
        if (field->ref.text) field->ref.text(after) += QLatin1Char('7');
        const QStringList changed = Changed(Walk(before), Walk(after));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(Member(changed[0]), QLatin1String(field->name));
    }

    // Every walked field has a control or a table column in one window, and nothing else
    // does.
    void everyWalkedFieldIsShownOnce()
    {
        QStringList shown;
        for (const TSettingsForm *form : SettingsForms()) {
            for (const TSettingsField &f : form->fields)
                shown << QLatin1String(f.name);
            for (const TSettingsColumn &c : form->grid)
                if (c.name) shown << QLatin1String(c.name);
        }
        QStringList walked;
        for (const auto &[key, value] : Walk(TSettings()))
            walked << Member(key);
        shown.sort();
        walked.sort();
        QCOMPARE(shown, walked);
    }

    // A control offers the values the record holds: a list has an item for each value a
    // list field can take, a box's range stays within the bytes, an edit is as long as the
    // text the record keeps.
    void controlsFitTheRecord_data() { entriesReachTheMemberTheyName_data(); }
    void controlsFitTheRecord()
    {
        QFETCH(const TSettingsField *, field);
        TWalked walked;
        for (const auto &[key, value] : Walk(TSettings()))
            if (Member(key) == QLatin1String(field->name)) walked = value;
        switch (field->kind) {
        case TFieldKind::List:
            QVERIFY(walked.intRule && walked.intRule->listCount > 0);
            QCOMPARE(field->items.size(), walked.intRule->listCount);
            break;
        case TFieldKind::Spin:
            QVERIFY(walked.intRule);
            QVERIFY(field->min / field->scale >= walked.intRule->holdMin);
            QVERIFY(field->max / field->scale <= walked.intRule->holdMax);
            break;
        case TFieldKind::Number:
            QVERIFY(walked.intRule);
            QVERIFY(QString::number(walked.intRule->holdMax).size() <= field->maxLength);
            break;
        case TFieldKind::Text:
            QVERIFY(walked.textRule);
            QCOMPARE(field->maxLength, walked.textRule->maxLength);
            break;
        case TFieldKind::Check:
            QVERIFY(!walked.intRule && !walked.textRule);
            break;
        }
    }

    // Each declared field, set alone to another value, changes the records a save or a write
    // stores and reads back from them: a declaration without its record part fails here.
    void everyFieldInItsRecord_data()
    {
        QTest::addColumn<TDeclared>("declared");
        for (const TSettingsForm *form : SettingsForms()) {
            for (const TSettingsField &f : form->fields)
                QTest::addRow("%s.%s", SettingsObjectName(*f.ref.owner), f.name)
                    << TDeclared{&f, nullptr};
            for (const TSettingsColumn &c : form->grid)
                if (c.name)
                    QTest::addRow("%s.%s", SettingsObjectName(*c.ref.owner), c.name)
                        << TDeclared{nullptr, &c};
        }
    }
    void everyFieldInItsRecord()
    {
        QFETCH(TDeclared, declared);
        const TDocument before = Baseline();
        TDocument after = before;
        declared.Change(after.Settings);
        const QString value = declared.Value(after.Settings);
        QVERIFY(value != declared.Value(const_cast<TSettings &>(before.Settings)));

        const QVector<TRecord> a = Encoded(before), b = Encoded(after);
        QVERIFY2(a != b, "no record changes");
        TDocument back = before;
        for (int n = 1; n <= MemoryMap::SettingsCount; ++n)
            TWriteRead().DecodeSettings(n, b[n - 1], back.Settings, back.All,
                                        TWriteRead::Source::DataFile);
        QCOMPARE(declared.Value(back.Settings), value);
    }

    // Language files address a window's controls by name: one name, one control.
    void namesUniqueInTheirWindow_data()
    {
        QTest::addColumn<const TSettingsForm *>("form");
        for (const TSettingsForm *form : SettingsForms())
            QTest::newRow(form->name) << form;
    }
    void namesUniqueInTheirWindow()
    {
        QFETCH(const TSettingsForm *, form);
        QStringList names;
        for (const TSettingsField &f : form->fields) {
            names << QLatin1String(f.control);
            if (f.label) names << QLatin1String(f.label);
            if (f.unitLabel) names << QLatin1String(f.unitLabel);
        }
        for (const TSettingsPage &p : form->pages)
            names << QLatin1String(p.name);
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
    }
};

QTEST_GUILESS_MAIN(TstSettingsFields)
#include "tst_settingsfields.moc"
