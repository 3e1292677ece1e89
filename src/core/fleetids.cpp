/*
 * Turns an IDs CSV into one checked memory image per row, and reads a write journal to tell which
 * rows are taken. Each row's values are written into the document's exported JSON settings and
 * imported back, so a row passes exactly the checks a JSON import applies before MemoryMap::Encode
 * builds its image. The journal side writes lines in the kJournalColumns layout through
 * FleetJournalLine, and RowsTaken reads them back through JournalRecords, which rejoins quoted
 * fields that span lines.
 */
#include "fleetids.h"

#include "delimitedtext.h"
#include "documentjson.h"
#include "memorymap.h"
#include "tdocument.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <iterator>

QStringList SplitCsvLine(const QString &line)
{
    // When the split yields no line, the result is one empty field rather than an empty list.
    return SplitDelimited(line, QLatin1Char(',')).Lines.value(0, QStringList{QString()});
}

namespace
{

// The order fixes kEvent, kRow and kHash below, and the count (11) is what WholeRecord requires of
// a record.
const char *const kJournalColumns[] = {"time",  "port",  "model",       "band", "serial", "version",
                                       "event", "cause", "duration_ms", "row",  "sha256"};

QStringList Lines(const QByteArray &bytes)
{
    QStringList lines;
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Blank lines are skipped, so row numbers in LoadFleetIds count non-blank lines, not lines
        // of the file.
        if (!line.trimmed().isEmpty()) lines << line;
    }
    return lines;
}

// The row's values in the document's JSON, read back as an import reads them.
std::optional<QVector<TRecord>> RowImage(const QJsonObject &base, const QStringList &names,
                                         const QStringList &values, QString &error)
{
    QJsonObject json = base;
    QJsonObject settings = json.value(QStringLiteral("settings")).toObject();
    for (int i = 0; i < names.size(); ++i) {
        const QString group = names.at(i).section(QLatin1Char('.'), 0, 0);
        const QString field = names.at(i).section(QLatin1Char('.'), 1);
        QJsonObject object = settings.value(group).toObject();
        const QJsonValue old = object.value(field);
        // Only fields the export already writes can be set, and a name split at its first dot must
        // leave no further dot, so "A.B.C" is refused.
        if (!settings.contains(group) || !object.contains(field) || field.contains('.')) {
            error = QStringLiteral("%1 is not a setting of the JSON form").arg(names.at(i));
            return std::nullopt;
        }
        if (old.isArray() || old.isObject()) {
            error = QStringLiteral("%1 is a list, not one value").arg(names.at(i));
            return std::nullopt;
        }
        // A value becomes a JSON number only where the exported value is a number and the text
        // parses as an integer: old 5 with "12" gives 12, "12.5" stays a string for
        // DocumentFromJson to judge.
        bool number = false;
        const int n = values.at(i).toInt(&number);
        object.insert(field, old.isDouble() && number ? QJsonValue(n) : QJsonValue(values.at(i)));
        // QJsonObject values are copies, so each changed group must be inserted back, and the
        // settings object likewise below.
        settings.insert(group, object);
    }
    json.insert(QStringLiteral("settings"), settings);
    QStringList warnings;
    // The round trip through bytes applies the import's own checks; its warnings are discarded and
    // its error becomes the caller's.
    auto doc = DocumentFromJson(QJsonDocument(json).toJson(), error, warnings);
    if (!doc) return std::nullopt;
    const auto image = MemoryMap::Encode(*doc);
    if (!image) error = QStringLiteral("a value does not convert");
    return image;
}

} // namespace

std::optional<QVector<TFleetRow>> LoadFleetIds(const QByteArray &csv, const TDocument &doc,
                                               QString &error)
{
    const QStringList lines = Lines(csv);
    if (lines.size() < 2) {
        error = QStringLiteral("it needs a header line and at least one row");
        return std::nullopt;
    }
    QStringList names = SplitCsvLine(lines.first());
    for (QString &name : names)
        name = name.trimmed();
    // The base is built once; every row starts from it afresh, so no row's values carry into the
    // next.
    const QJsonObject base = DocumentToJson(doc);
    QVector<TFleetRow> rows;
    for (int r = 1; r < lines.size(); ++r) {
        TFleetRow row;
        row.Number = r;
        row.Values = SplitCsvLine(lines.at(r));
        // The first bad row stops the load, and no rows are returned; three names with two values
        // gives "row 1 has 2 values for 3 fields".
        if (row.Values.size() != names.size()) {
            error = QStringLiteral("row %1 has %2 values for %3 fields")
                        .arg(r)
                        .arg(row.Values.size())
                        .arg(names.size());
            return std::nullopt;
        }
        QString why;
        const auto image = RowImage(base, names, row.Values, why);
        if (!image) {
            error = QStringLiteral("row %1: %2").arg(r).arg(why);
            return std::nullopt;
        }
        row.Image = *image;
        rows << row;
    }
    return rows;
}

namespace
{

constexpr int kEvent = 6, kRow = 9, kHash = 10, kHashLength = 64;

// The image's hash ends every record: a record cut short has fewer columns or a short hash.
bool WholeRecord(const QStringList &f)
{
    bool ok = false;
    f.value(kRow).toInt(&ok);
    return f.size() == int(std::size(kJournalColumns)) && ok && f.at(kHash).size() == kHashLength;
}

// The journal's records as CSV: a quoted field (a serial number, a cause) may hold line
// breaks. A record a crash cut inside its quotes is dropped at the next line that is a whole
// record by itself, so that it never swallows the records after it.
QVector<QStringList> JournalRecords(const QByteArray &journal)
{
    QVector<QStringList> records;
    QString open;
    bool inQuotes = false;
    for (QString line : QString::fromUtf8(journal).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (inQuotes) {
            const QStringList alone = SplitCsvLine(line);
            // While inside open quotes, a line that is a whole record by itself with balanced
            // quotes is kept on its own and the open text is thrown away.
            if (WholeRecord(alone) && line.count(QLatin1Char('"')) % 2 == 0) {
                records << alone;
                inQuotes = false;
                open.clear();
                continue;
            }
            open += QLatin1Char('\n') + line;
        } else {
            open = line;
        }
        // An escaped quote adds two to the count, so only an unclosed field leaves the parity odd;
        // text still open at the end of input is never added.
        inQuotes = open.count(QLatin1Char('"')) % 2 != 0;
        if (inQuotes) continue;
        if (!open.trimmed().isEmpty())
            records << SplitDelimited(open, QLatin1Char(',')).Lines.value(0);
        open.clear();
    }
    return records;
}

bool Writes(const QString &event)
{
    return event == QLatin1String("writing") || event == QLatin1String("written") ||
           event == QLatin1String("verified");
}

} // namespace

std::optional<QVector<TRecord>> FleetRowImage(const TDocument &doc, const QStringList &names,
                                              const QStringList &values, QString &error)
{
    if (names.size() != values.size()) {
        error = QStringLiteral("%1 values for %2 fields").arg(values.size()).arg(names.size());
        return std::nullopt;
    }
    return RowImage(DocumentToJson(doc), names, values, error);
}

TRowsTaken RowsTaken(const QByteArray &journal)
{
    // later records overwrite earlier ones in `last`, while `written` keeps any row ever written.
    // Example: row 4 reserved then failed is free, row 5 reserved then writing is Used, and row 6
    // only reserved is Pending. The header is skipped because its "row" column is not an integer.
    QHash<int, QString> last;
    QSet<int> written;
    for (const QStringList &f : JournalRecords(journal)) {
        if (!WholeRecord(f)) continue;
        const int row = f.at(kRow).toInt();
        last.insert(row, f.at(kEvent));
        if (Writes(f.at(kEvent))) written << row;
    }
    TRowsTaken taken;
    taken.Used = written;
    // A radio that was written keeps its row whatever came after; a failure before any write
    // frees it.
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        if (!written.contains(it.key()) && it.value() == QLatin1String("reserved"))
            taken.Pending << it.key();
    return taken;
}

QByteArray FleetJournalHeader()
{
    QStringList names;
    for (const char *name : kJournalColumns)
        names << QLatin1String(name);
    return FleetJournalLine(names);
}

QByteArray FleetJournalLine(const QStringList &fields)
{
    QStringList quoted;
    // A field holding a comma, quote or line break is wrapped in quotes with inner quotes doubled,
    // so say "hi" becomes "say ""hi""".
    for (QString f : fields) {
        if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) ||
            f.contains(QLatin1Char('\n')))
            f = QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                QLatin1Char('"');
        quoted << f;
    }
    return quoted.join(QLatin1Char(',')).toUtf8() + '\n';
}
