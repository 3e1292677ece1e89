/*
 * Exports a document as JSON of the format "nqprg-1" and imports such JSON with strict checks.
 * Export first runs the document through the record image and back, then writes the header, the
 * programmed channels and each settings object through a field visitor, so the JSON shows what a
 * data file would hold. Import rejects oversized or invalid JSON and repeated keys, then reads
 * each object through Fields, which takes the expected keys and refuses any other. A value the
 * record cannot hold throws ImportFailure through Fail, caught once in DocumentFromJson. A value
 * beyond the editor's lists or ranges, off the raster, outside the model's limits, or a missing
 * key keeping its default only adds a warning.
 */
#include "documentjson.h"

#include "channelfields.h"
#include "fieldutils.h"
#include "memorymap.h"
#include "tmaclist.h"
#include "twriteread.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cmath>
#include <cstring>

namespace
{

// Import accepts only this exact text in "format".
const QString kFormat = QStringLiteral("nqprg-1");

// ---------------------------------------------------------------- export

class JsonWriter : public TFieldVisitor
{
public:
    // Collects the fields of one settings object as Visit walks it.
    QJsonObject object;

    void Int(const char *name, int &value, const TIntRule &) override { object[name] = value; }
    // Stored as a number so a flag byte shows as 0..255, not as a character.
    void Flag(const char *name, quint8 &value) override { object[name] = int(value); }
    void Text(const char *name, QString &value, const TTextRule &) override
    {
        object[name] = value;
    }
    void TextList(const char *name, QString *values, int count, const TTextRule &) override
    {
        QJsonArray array;
        for (int i = 0; i < count; ++i)
            array.append(values[i]);
        object[name] = array;
    }
};

// One key per entry of ChannelFields, in that table's order; an unset transmit frequency is
// exported as an empty text, which ReadChannels reads back as no transmit frequency.
QJsonObject ChannelToJson(int number, const TChannel &c)
{
    QJsonObject o;
    for (const TChannelField &f : ChannelFields()) {
        const QString name = QLatin1String(f.name);
        switch (f.kind) {
        case TChannelFieldKind::Number:
            o[name] = number;
            break;
        case TChannelFieldKind::RxFrequency:
            o[name] = FormatFrequency(c.RxFrequency);
            break;
        case TChannelFieldKind::TxFrequency:
            o[name] = c.TxFrequency ? FormatFrequency(*c.TxFrequency) : QString();
            break;
        case TChannelFieldKind::RxTone:
            o[name] = c.RxTone.Text();
            break;
        case TChannelFieldKind::TxTone:
            o[name] = c.TxTone.Text();
            break;
        case TChannelFieldKind::List:
            o[name] = c.*f.member;
            break;
        }
    }
    return o;
}

// ---------------------------------------------------------------- import

struct ImportFailure {
    QString message;
};

// Wrapped in an array because QJsonDocument serializes only arrays and objects; the brackets are
// cut off again.
QString Show(const QJsonValue &v)
{
    if (v.isUndefined()) return QStringLiteral("nothing");
    QJsonArray wrap{v};
    const QByteArray text = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    const QString shown = QString::fromUtf8(text.mid(1, text.size() - 2));
    // A message names the value, it does not repeat a whole file of it.
    constexpr int kShown = 60;
    // Values up to 80 characters show whole, so a cut always drops more than 20: a text of 200
    // characters, shown as 202 with its quotes, becomes its first 60 and "... (202 characters)".
    if (shown.size() <= kShown + 20) return shown;
    return QStringLiteral("%1... (%2 characters)").arg(shown.left(kShown)).arg(shown.size());
}

// Every import check ends through here; DocumentFromJson catches the one exception and turns its
// message into the error.
[[noreturn]] void Fail(const QString &path, const QString &what)
{
    throw ImportFailure{path + QStringLiteral(": ") + what};
}

// QJsonDocument keeps the last of two equal keys and says nothing. This walks text that
// already parsed and reports the first key an object repeats, by its path.
class DuplicateKeys
{
public:
    // Holds a reference to the caller's bytes, which must outlive the walk.
    explicit DuplicateKeys(const QByteArray &json) : m_s(json) {}

    // The root path is empty, so a repeated top-level key is named bare, such as "format".
    void Check() { Value(QString()); }

private:
    void Space()
    {
        while (m_at < m_s.size() &&
               (m_s[m_at] == ' ' || m_s[m_at] == '\t' || m_s[m_at] == '\n' || m_s[m_at] == '\r'))
            ++m_at;
    }
    QString String()
    {
        const int from = m_at++;
        while (m_at < m_s.size() && m_s[m_at] != '"')
            m_at += m_s[m_at] == '\\' ? 2 : 1;
        ++m_at;
        const QByteArray raw = m_s.mid(from, m_at - from);
        if (!raw.contains('\\')) return QString::fromUtf8(raw.mid(1, raw.size() - 2));
        return QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString();
    }
    // Only messages see the path, so a huge key is cut as a huge value is.
    static QString Join(const QString &path, const QString &key)
    {
        const QString shown = key.size() > 60 ? key.left(60) + QStringLiteral("...") : key;
        return path.isEmpty() ? shown : path + QLatin1Char('.') + shown;
    }
    void Value(const QString &path)
    {
        Space();
        // The text parsed already, so the walk checks only bounds, not syntax.
        if (m_at >= m_s.size()) return;
        const char c = m_s[m_at];
        if (c == '"') {
            String();
        } else if (c == '{') {
            ++m_at;
            // Keys are compared within one object only, so the same key in two objects is allowed.
            QSet<QString> keys;
            for (Space(); m_at < m_s.size() && m_s[m_at] != '}'; Space()) {
                if (m_s[m_at] == ',') {
                    ++m_at;
                    continue;
                }
                const QString key = String();
                if (keys.contains(key)) Fail(Join(path, key), QStringLiteral("is given twice"));
                keys.insert(key);
                Space();
                // The text parsed already, so after the blanks the next byte is the colon.
                ++m_at; // ':'
                Value(Join(path, key));
            }
            ++m_at;
        } else if (c == '[') {
            ++m_at;
            int index = 0;
            for (Space(); m_at < m_s.size() && m_s[m_at] != ']'; Space()) {
                if (m_s[m_at] == ',') {
                    ++m_at;
                    continue;
                }
                // An element is named by its index, as "channels[2].Channel".
                Value(QStringLiteral("%1[%2]").arg(path).arg(index++));
            }
            ++m_at;
        } else {
            // A number, true, false or null runs to the next delimiter or blank.
            while (m_at < m_s.size() && !std::strchr(",]} \t\r\n", m_s[m_at]))
                ++m_at;
        }
    }

    const QByteArray &m_s;
    int m_at = 0;
};

// An object whose keys must be exactly the ones asked for.
class Fields
{
public:
    // The root passes an empty path, so a non-object document is reported as "document".
    Fields(const QJsonValue &v, const QString &path) : m_path(path)
    {
        if (!v.isObject())
            Fail(path.isEmpty() ? QStringLiteral("document") : path,
                 Show(v) + QStringLiteral(" is not an object"));
        m_object = v.toObject();
    }
    QString Path(const QString &key) const
    {
        return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
    }
    bool Has(const QString &key) const { return m_object.contains(key); }
    // Marks the key as read; a missing key is a hard failure, so callers that allow a missing key
    // ask Has first.
    QJsonValue Take(const QString &key)
    {
        if (!m_object.contains(key)) Fail(Path(key), QStringLiteral("missing"));
        m_seen.insert(key);
        return m_object.value(key);
    }
    // Must run after every Take for the object, since it refuses each key not taken so far.
    void RefuseOthers() const
    {
        for (const QString &key : m_object.keys())
            if (!m_seen.contains(key))
                Fail(Path(key), QStringLiteral("is not a field of this object"));
    }

private:
    QString m_path;
    QJsonObject m_object;
    QSet<QString> m_seen;
};

// Accepts only JSON numbers with no fraction and a magnitude up to 2147483647: 3 and 3.0 give 3,
// while 2.5 and "3" fail.
int ToInt(const QJsonValue &v, const QString &path)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || std::fabs(d) > 2147483647.0)
        Fail(path, Show(v) + QStringLiteral(" is not an integer"));
    return int(d);
}

QString ToString(const QJsonValue &v, const QString &path)
{
    if (!v.isString()) Fail(path, Show(v) + QStringLiteral(" is not a text"));
    return v.toString();
}

QString Quoted(const QString &s)
{
    return Show(QJsonValue(s));
}

// Checks a text against its rule and returns what is stored: a frequency is rewritten by
// FormatFrequency, a fleet number or identity becomes its plain decimal, other texts come back
// unchanged.
QString CheckText(const QString &text, const TTextRule &rule, const QString &path)
{
    using Kind = TTextRule::Kind;
    if (rule.kind == Kind::Frequency) {
        if (text.isEmpty()) return text;
        const auto f = ParseExactFrequency(text);
        if (!f) Fail(path, Quoted(text) + QStringLiteral(" is not a frequency"));
        return FormatFrequency(*f);
    }
    if (rule.kind == Kind::FleetNumber || rule.kind == Kind::FleetId) {
        if (text.isEmpty()) return text;
        const bool fleet = rule.kind == Kind::FleetNumber;
        const int low = fleet ? 100 : 1000, high = fleet ? 349 : 4999;
        // At most nine ASCII digits, so toInt cannot overflow; anything else becomes -1, which
        // fails. For a fleet number "0150" passes as 150 and "0" as 0 (all), while "99" fails.
        bool digits = text.size() <= 9;
        for (const QChar c : text)
            digits = digits && c.isDigit() && c.unicode() < 128;
        const int n = digits ? text.toInt() : -1;
        if (n != 0 && (n < low || n > high))
            Fail(path, QStringLiteral("%1 is not \"0\" (all) or %2..%3")
                           .arg(Quoted(text))
                           .arg(low)
                           .arg(high));
        return QString::number(n);
    }
    if (text.size() > rule.maxLength)
        Fail(path, QStringLiteral("%1 is longer than %2 characters")
                       .arg(Quoted(text))
                       .arg(rule.maxLength));
    for (const QChar c : text)
        if (c.unicode() > (rule.dropsFF ? 0xFE : 0xFF))
            Fail(path, QStringLiteral("%1 holds a character the field cannot store (U+%2)")
                           .arg(Quoted(text))
                           .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    if (rule.trimmed && TrimLow(text) != text)
        Fail(path,
             Quoted(text) + QStringLiteral(" starts or ends with a blank the field cannot store"));
    return text;
}

// An export made before a field existed lacks its key: the field keeps the default it has
// in a new document, and the import says so.
QString TakesDefault(const QString &path, const QJsonValue &value)
{
    return QStringLiteral("%1: missing, takes its default %2").arg(path, Show(value));
}

class JsonReader : public TFieldVisitor
{
public:
    JsonReader(Fields &fields, QStringList &warnings) : m_fields(fields), m_warnings(warnings) {}

    // The stored range holdMin..holdMax is a hard limit; the editor's list or range only warns,
    // and the list check wins when a field has both. A warned value is still stored.
    void Int(const char *name, int &value, const TIntRule &rule) override
    {
        const QString path = m_fields.Path(QLatin1String(name));
        if (Missing(name, value)) return;
        const int v = ToInt(m_fields.Take(QLatin1String(name)), path);
        if (v < rule.holdMin || v > rule.holdMax)
            Fail(path, QStringLiteral("%1 does not fit its record (%2..%3)")
                           .arg(v)
                           .arg(rule.holdMin)
                           .arg(rule.holdMax));
        if (rule.listCount > 0 && (v < 0 || v >= rule.listCount))
            m_warnings << QStringLiteral("%1: %2 is beyond the editor's list (0..%3)")
                              .arg(path)
                              .arg(v)
                              .arg(rule.listCount - 1);
        else if (rule.range && (v < rule.range->min || v > rule.range->max))
            m_warnings << QStringLiteral("%1: %2 is outside its range %3..%4")
                              .arg(path)
                              .arg(v)
                              .arg(rule.range->min)
                              .arg(rule.range->max);
        value = v;
    }
    void Flag(const char *name, quint8 &value) override
    {
        const QString path = m_fields.Path(QLatin1String(name));
        // A flag byte accepts any 0..255 rather than a rule's range.
        if (Missing(name, int(value))) return;
        const int v = ToInt(m_fields.Take(QLatin1String(name)), path);
        if (v < 0 || v > 255)
            Fail(path, QStringLiteral("%1 does not fit its record (0..255)").arg(v));
        value = quint8(v);
    }
    void Text(const char *name, QString &value, const TTextRule &rule) override
    {
        const QString path = m_fields.Path(QLatin1String(name));
        if (Missing(name, value)) return;
        value = CheckText(ToString(m_fields.Take(QLatin1String(name)), path), rule, path);
    }
    void TextList(const char *name, QString *values, int count, const TTextRule &rule) override
    {
        const QString path = m_fields.Path(QLatin1String(name));
        // The current values form the default shown in the warning when the key is missing.
        QJsonArray defaults;
        for (int i = 0; i < count; ++i)
            defaults.append(values[i]);
        if (Missing(name, defaults)) return;
        const QJsonValue v = m_fields.Take(QLatin1String(name));
        // The list must hold exactly count entries, each a text checked by the same rule and named
        // by its index.
        if (!v.isArray() || v.toArray().size() != count)
            Fail(path, QStringLiteral("%1 is not a list of %2 texts").arg(Show(v)).arg(count));
        const QJsonArray array = v.toArray();
        for (int i = 0; i < count; ++i) {
            const QString item = QStringLiteral("%1[%2]").arg(path).arg(i);
            values[i] = CheckText(ToString(array.at(i), item), rule, item);
        }
    }

private:
    // The values walked are a new document's, so a missing one is left as it is.
    bool Missing(const char *name, const QJsonValue &value)
    {
        // A present key returns false and the caller takes it; a missing one leaves the value the
        // new document holds and adds a warning with that value.
        if (m_fields.Has(QLatin1String(name))) return false;
        m_warnings << TakesDefault(m_fields.Path(QLatin1String(name)), value);
        return true;
    }

    Fields &m_fields;
    QStringList &m_warnings;
};

// Both halves of a pair are set, or neither: a data file keeps no half pair.
void CheckPairs(const QString &path, const char *first, const QString *a, const char *second,
                const QString *b, int count, bool secondMayBeEmpty)
{
    // Pairs are checked index by index: a second half without its first always fails; a first half
    // without its second fails unless secondMayBeEmpty.
    for (int i = 0; i < count; ++i) {
        const bool hasA = !a[i].isEmpty(), hasB = !b[i].isEmpty();
        if (!hasA && hasB)
            Fail(QStringLiteral("%1.%2[%3]").arg(path, QLatin1String(second)).arg(i),
                 QStringLiteral("is set while %1[%2] is empty").arg(QLatin1String(first)).arg(i));
        if (hasA && !hasB && !secondMayBeEmpty)
            Fail(QStringLiteral("%1.%2[%3]").arg(path, QLatin1String(second)).arg(i),
                 QStringLiteral("is empty while %1[%2] is set").arg(QLatin1String(first)).arg(i));
    }
}

void WarnFrequency(TFreq f, const TALL &all, const QString &path, QStringList &warnings)
{
    // The model's limits are in MHz, so the frequency is converted before comparing.
    const double mhz = FreqToMhz(f);
    if (mhz < all.ModelLow || mhz > all.ModelHigh)
        warnings << QStringLiteral("%1: %2 is outside the model's limits %3..%4 MHz")
                        .arg(path, FormatFrequency(f))
                        .arg(all.ModelLow)
                        .arg(all.ModelHigh);
    const TFreq snapped = SnapFreq(f);
    // An off-raster frequency is kept as given; the warning names the value SnapFreq would give.
    if (snapped != f)
        warnings << QStringLiteral("%1: %2 is off the channel raster (the editors store %3)")
                        .arg(path, FormatFrequency(f), FormatFrequency(snapped));
}

TFreq ReadFrequency(const QJsonValue &v, const QString &path)
{
    const QString text = ToString(v, path);
    const auto f = ParseExactFrequency(text);
    if (!f) Fail(path, Quoted(text) + QStringLiteral(" is not a frequency"));
    return *f;
}

TTone ReadTone(const QJsonValue &v, const QString &path)
{
    const QString text = ToString(v, path);
    const auto tone = TTone::FromText(text);
    if (!tone)
        Fail(path, Quoted(text) +
                       QStringLiteral(" is not a tone (\"\", \"67.0\", \"D023N\" or \"D023I\")"));
    return *tone;
}

void ReadChannels(const QJsonValue &v, TDocument &doc, QStringList &warnings)
{
    if (!v.isArray()) Fail(QStringLiteral("channels"), Show(v) + QStringLiteral(" is not a list"));
    const QJsonArray array = v.toArray();
    for (int i = 0; i < array.size(); ++i) {
        Fields f(array.at(i), QStringLiteral("channels[%1]").arg(i));
        const int number =
            ToInt(f.Take(QStringLiteral("Channel")), f.Path(QStringLiteral("Channel")));
        // Numbers run 1..Count of the model the header chose, so channels are read after
        // NewDocument.
        if (number < 1 || number > doc.Channels.Count())
            Fail(f.Path(QStringLiteral("Channel")),
                 QStringLiteral("%1 is not a channel of this model (1..%2)")
                     .arg(number)
                     .arg(doc.Channels.Count()));
        // A channel already programmed in the document, as by an earlier entry of this list, is
        // refused as given twice.
        if (doc.Channels.IsProgrammed(number))
            Fail(f.Path(QStringLiteral("Channel")),
                 QStringLiteral("channel %1 is given twice").arg(number));

        TChannel c;
        c.RxFrequency = ReadFrequency(f.Take(QStringLiteral("RxFrequency")),
                                      f.Path(QStringLiteral("RxFrequency")));
        WarnFrequency(c.RxFrequency, doc.All, f.Path(QStringLiteral("RxFrequency")), warnings);
        const QString txPath = f.Path(QStringLiteral("TxFrequency"));
        const QJsonValue tx = f.Take(QStringLiteral("TxFrequency"));
        // The key must be present and a text; an empty text means no transmit frequency.
        if (ToString(tx, txPath).isEmpty()) {
            c.TxFrequency.reset();
        } else {
            c.TxFrequency = ReadFrequency(tx, txPath);
            WarnFrequency(*c.TxFrequency, doc.All, txPath, warnings);
        }
        c.RxTone = ReadTone(f.Take(QStringLiteral("RxTone")), f.Path(QStringLiteral("RxTone")));
        c.TxTone = ReadTone(f.Take(QStringLiteral("TxTone")), f.Path(QStringLiteral("TxTone")));
        for (const TChannelField &field : ChannelFields()) {
            if (!field.IsList()) continue;
            const QString path = f.Path(QLatin1String(field.name));
            if (!f.Has(QLatin1String(field.name))) {
                warnings << TakesDefault(path, c.*field.member);
                continue;
            }
            const int value = ToInt(f.Take(QLatin1String(field.name)), path);
            // Beyond holdCount the record cannot hold the value and the import fails; between
            // listCount and holdCount it is kept with a warning.
            if (value < 0 || value >= field.holdCount)
                Fail(path, QStringLiteral("%1 is not an item of its list (0..%2)")
                               .arg(value)
                               .arg(field.listCount - 1));
            if (value >= field.listCount)
                warnings << QStringLiteral("%1: %2 is beyond the editor's list (0..%3)")
                                .arg(path)
                                .arg(value)
                                .arg(field.listCount - 1);
            c.*field.member = value;
        }
        // Every key of the entry must have been taken by now; a leftover key fails the import.
        f.RefuseOthers();
        doc.Channels.Set(number, c);
    }
}

void ReadSettings(const QJsonValue &v, TDocument &doc, QStringList &warnings)
{
    Fields all(v, QStringLiteral("settings"));
    ForEachSettingsObject(doc.Settings, [&](const char *name, auto &object) {
        // Every settings object must be present, while a field inside one may be missing and keeps
        // its default.
        Fields fields(all.Take(QLatin1String(name)), all.Path(QLatin1String(name)));
        JsonReader reader(fields, warnings);
        object.Visit(reader);
        fields.RefuseOthers();
    });
    // Refuses a settings group that is not one of the document's objects.
    all.RefuseOthers();

    const TFleet &fleet = doc.Settings.Fleet;
    // Pairs are checked only after all objects were read, on the values just imported: a fleet
    // entry needs both halves, a test receive frequency may stand without its transmit one.
    CheckPairs(QStringLiteral("settings.TFleet"), "ListFleet", fleet.ListFleet.data(), "ListID",
               fleet.ListID.data(), int(fleet.ListID.size()), false);
    const TTestFre &test = doc.Settings.TestFre;
    CheckPairs(QStringLiteral("settings.TTestFre"), "RxFrequency", test.RxFrequency.data(),
               "TxFrequency", test.TxFrequency.data(), TTestFre::Count, true);
}

// The document as a save writes it and an open reads it back. A file may hold what a save
// does not keep as it is (a flag byte of 0x7F is saved as 1, a test transmit frequency
// without its receive frequency is dropped); export shows what the data file will hold,
// so that its JSON imports and saves to the same bytes.
TDocument AsSaved(const TDocument &doc)
{
    TDocument saved = doc;
    // A document without a model cannot be encoded and is exported as it is.
    if (!saved.All.CurrentModel) return doc;
    const auto image = MemoryMap::Encode(saved);
    if (!image) return doc; // a text that does not convert: the save refuses anyway
    MemoryMap::Decode(*image, saved, TWriteRead::Source::DataFile);
    // Decode may set the code from the model record; the document's own code is put back.
    saved.All.ModelCode = doc.All.ModelCode;
    return saved;
}

QJsonObject SavedToJson(const TDocument &doc)
{
    QJsonObject root;
    root["format"] = kFormat;
    root["model"] = doc.All.ModelCode;
    root["band"] = doc.All.BandText;
    QJsonArray channels;
    // Only programmed channels are listed, in ascending number.
    for (int n = 1; n <= doc.Channels.Count(); ++n)
        if (const auto &c = doc.Channels.At(n)) channels.append(ChannelToJson(n, *c));
    root["channels"] = channels;

    TSettings settings = doc.Settings; // Visit walks mutable fields; export a copy
    QJsonObject s;
    ForEachSettingsObject(settings, [&s](const char *name, auto &object) {
        JsonWriter writer;
        object.Visit(writer);
        s[name] = writer.object;
    });
    root["settings"] = s;
    return root;
}

} // namespace

QJsonObject DocumentToJson(const TDocument &doc)
{
    return SavedToJson(AsSaved(doc));
}

std::optional<TDocument> DocumentFromJson(const QByteArray &json, QString &error,
                                          QStringList &warnings)
{
    // Warnings are cleared first and again on failure, so a caller never holds warnings of a
    // failed import.
    warnings.clear();
    // The size is checked before any parsing, so an oversized input is never parsed.
    if (json.size() > MaxDocumentJsonSize) {
        error = QStringLiteral("larger than %1 bytes; export never writes that much")
                    .arg(MaxDocumentJsonSize);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("not valid JSON at offset %1: %2")
                    .arg(parseError.offset)
                    .arg(parseError.errorString());
        return std::nullopt;
    }
    try {
        // Runs after the Qt parse succeeded, since the walk checks no syntax.
        DuplicateKeys(json).Check();
        // A top-level array becomes a null value, which Fields refuses with "document: null is not
        // an object".
        Fields root(parsed.isObject() ? QJsonValue(parsed.object()) : QJsonValue(), QString());
        const QString format =
            ToString(root.Take(QStringLiteral("format")), QStringLiteral("format"));
        if (format != kFormat)
            Fail(QStringLiteral("format"), Quoted(format) + QStringLiteral(" is not \"nqprg-1\""));

        const QString code = ToString(root.Take(QStringLiteral("model")), QStringLiteral("model"));
        const TMacType *model = MacList().FindByCode(code);
        if (!model)
            Fail(QStringLiteral("model"),
                 Quoted(code) + QStringLiteral(" is not a model code of the catalogue"));
        const QString band = ToString(root.Take(QStringLiteral("band")), QStringLiteral("band"));
        // A band unknown to the band list fails; a known band the model does not list only warns.
        if (!FrqList().Contains(band))
            Fail(QStringLiteral("band"),
                 Quoted(band) + QStringLiteral(" is not a band of the band list"));
        if (!model->Bands.contains(band))
            warnings << QStringLiteral("band: %1 is not a band of the %2")
                            .arg(Quoted(band), model->DisplayName);

        // A new document of the model supplies every default a missing key keeps.
        TDocument doc = NewDocument(*model, band);
        ReadChannels(root.Take(QStringLiteral("channels")), doc, warnings);
        ReadSettings(root.Take(QStringLiteral("settings")), doc, warnings);
        // Checked last, so an extra top-level key is reported only after every expected one was
        // read.
        root.RefuseOthers();
        return doc;
    } catch (const ImportFailure &failure) {
        error = failure.message;
        warnings.clear();
        return std::nullopt;
    }
}
