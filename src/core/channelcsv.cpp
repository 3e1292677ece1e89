#include "channelcsv.h"

#include "channelfields.h"
#include "delimitedtext.h"
#include "documentjson.h"
#include "frequency.h"
#include "tmactype.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace
{

QString Quote(const QString &cell)
{
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

struct CsvFailure {
    QString message;
};

// Records of cells (see SplitDelimited); a byte order mark is skipped; blank lines are no
// records.
std::vector<QStringList> ParseCsv(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const TDelimitedText split = SplitDelimited(text, QLatin1Char(','));
    std::vector<QStringList> records;
    for (const QStringList &line : split.Lines) {
        if (split.UnclosedQuote && &line == &split.Lines.last())
            throw CsvFailure{
                QStringLiteral("row %1: a quoted cell is never closed").arg(records.size() + 1)};
        if (line.size() > 1 || !line.first().isEmpty()) records.push_back(line);
    }
    return records;
}

int Column(const QStringList &header, const char *name)
{
    return header.indexOf(QLatin1String(name));
}

// The JSON import's path of a channel ("channels[2].RxFrequency: ...") becomes the row and
// column of the CSV it came from.
QString ToRow(const QString &message, const std::vector<int> &rows)
{
    static const QRegularExpression path(QStringLiteral("^channels\\[(\\d+)\\](?:\\.(\\w+))?"));
    const auto m = path.match(message);
    if (!m.hasMatch()) return message;
    const int i = m.captured(1).toInt();
    const int row = i < int(rows.size()) ? rows[std::size_t(i)] : i + 2;
    QString where = QStringLiteral("row %1").arg(row);
    if (!m.captured(2).isEmpty()) where += QStringLiteral(", column ") + m.captured(2);
    return where + message.mid(m.capturedLength());
}

// A cell of an integer field goes into the JSON as a number when it reads as one, else as
// the text, which the JSON import then refuses in its own words.
QJsonValue Cell(const TChannelField &field, const QString &text)
{
    const bool integer = field.kind == TChannelFieldKind::Number || field.IsList();
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (integer && ok) return n;
    return text;
}

QJsonArray OwnColumns(const std::vector<QStringList> &records, std::vector<int> &rows)
{
    const QStringList &header = records.front();
    for (int i = 0; i < header.size(); ++i) {
        if (!FindChannelField(header.at(i).toUtf8().constData()))
            throw CsvFailure{QStringLiteral("row 1, column %1: \"%2\" is not a channel field")
                                 .arg(i + 1)
                                 .arg(header.at(i))};
        if (header.indexOf(header.at(i)) != i)
            throw CsvFailure{QStringLiteral("row 1, column %1: is given twice").arg(header.at(i))};
    }
    for (const TChannelField &f : ChannelFields())
        if (!header.contains(QLatin1String(f.name)))
            throw CsvFailure{
                QStringLiteral("row 1, column %1: missing").arg(QLatin1String(f.name))};
    QJsonArray channels;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const QStringList &cells = records[r];
        if (cells.size() != header.size())
            throw CsvFailure{QStringLiteral("row %1: %2 cells where the header has %3")
                                 .arg(r + 1)
                                 .arg(cells.size())
                                 .arg(header.size())};
        QJsonObject o;
        for (int i = 0; i < header.size(); ++i)
            o[header.at(i)] =
                Cell(*FindChannelField(header.at(i).toUtf8().constData()), cells.at(i));
        channels.append(o);
        rows.push_back(int(r) + 1);
    }
    return channels;
}

const char *const kCommonColumns[] = {"Location", "Name",         "Frequency", "Duplex",
                                      "Offset",   "Tone",         "rToneFreq", "cToneFreq",
                                      "DtcsCode", "DtcsPolarity", "Mode"};

class CommonRow
{
public:
    CommonRow(const QStringList &header, const QStringList &cells, int row)
        : m_header(header), m_cells(cells), m_row(row)
    {
    }
    QString Value(const char *column) const
    {
        const int i = Column(m_header, column);
        return i < 0 ? QString() : m_cells.value(i).trimmed();
    }
    [[noreturn]] void Refuse(const char *column, const QString &what) const
    {
        throw CsvFailure{QStringLiteral("row %1, column %2: \"%3\" %4")
                             .arg(m_row)
                             .arg(QLatin1String(column), Value(column), what)};
    }
    TFreq Frequency(const char *column) const
    {
        const auto f = ParseFrequency(Value(column));
        if (!f) Refuse(column, QStringLiteral("is not a frequency"));
        return *f;
    }
    QString Where() const
    {
        const QString location = Value("Location");
        return location.isEmpty() ? QStringLiteral("row %1").arg(m_row)
                                  : QStringLiteral("row %1 (Location %2)").arg(m_row).arg(location);
    }

private:
    const QStringList &m_header;
    const QStringList &m_cells;
    int m_row;
};

// The tone of a tone column: "88.5" as the radio writes it.
QString ToneText(const CommonRow &row, const char *column)
{
    bool ok = false;
    const double hz = row.Value(column).toDouble(&ok);
    if (!ok) row.Refuse(column, QStringLiteral("is not a tone frequency"));
    return QString::number(hz, 'f', 1);
}

const TChannel kNewChannel;
// The items of the Bandwidth list.
constexpr int kNarrow = 0, kWide = 1;

// One channel as the JSON import reads it, or nothing when the row has no place here.
std::optional<QJsonObject> CommonChannel(const CommonRow &row, const TDocument &base,
                                         QStringList &warnings)
{
    const TFreq rx = row.Frequency("Frequency");
    const double mhz = FreqToMhz(rx);
    if (mhz < base.All.BandLow || mhz > base.All.BandHigh) {
        warnings << QStringLiteral("%1: left out, %2 MHz is outside the band %3")
                        .arg(row.Where(), FormatFrequency(rx), base.All.BandText);
        return std::nullopt;
    }
    const QString mode = row.Value("Mode");
    if (!mode.isEmpty() && mode != QLatin1String("FM") && mode != QLatin1String("NFM")) {
        warnings << QStringLiteral("%1: left out, mode %2 has no place here (FM or NFM)")
                        .arg(row.Where(), mode);
        return std::nullopt;
    }

    QString tx = FormatFrequency(rx);
    const QString duplex = row.Value("Duplex");
    if (duplex == QLatin1String("+") || duplex == QLatin1String("-")) {
        const qint64 offset = row.Frequency("Offset");
        const qint64 f = duplex == QLatin1String("+") ? qint64(rx) + offset : qint64(rx) - offset;
        if (f < 0 || f > qint64(MaxFreq))
            row.Refuse("Offset", QStringLiteral("puts the transmit frequency out of reach"));
        tx = FormatFrequency(TFreq(f));
    } else if (duplex == QLatin1String("split")) {
        tx = FormatFrequency(row.Frequency("Offset"));
    } else if (duplex == QLatin1String("off")) {
        tx.clear();
    } else if (!duplex.isEmpty()) {
        row.Refuse("Duplex", QStringLiteral("is not \"\", \"+\", \"-\", \"split\" or \"off\""));
    }

    QString rxTone, txTone;
    const QString tone = row.Value("Tone");
    if (tone == QLatin1String("Tone")) {
        txTone = ToneText(row, "rToneFreq");
    } else if (tone == QLatin1String("TSQL")) {
        rxTone = txTone = ToneText(row, "cToneFreq");
    } else if (tone == QLatin1String("DTCS")) {
        bool ok = false;
        const int code = row.Value("DtcsCode").toInt(&ok);
        if (!ok) row.Refuse("DtcsCode", QStringLiteral("is not a DTCS code"));
        QString polarity = row.Value("DtcsPolarity");
        if (polarity.isEmpty()) polarity = QStringLiteral("NN");
        if (polarity.size() != 2 || !QStringLiteral("NR").contains(polarity.at(0)) ||
            !QStringLiteral("NR").contains(polarity.at(1)))
            row.Refuse("DtcsPolarity", QStringLiteral("is not NN, NR, RN or RR"));
        const auto text = [code](QChar p) {
            return QStringLiteral("D%1%2")
                .arg(code, 3, 10, QLatin1Char('0'))
                .arg(p == QLatin1Char('N') ? QLatin1Char('N') : QLatin1Char('I'));
        };
        txTone = text(polarity.at(0));
        rxTone = text(polarity.at(1));
    } else if (!tone.isEmpty()) {
        warnings << QStringLiteral("%1: tone mode %2 has no place here; the channel has no tones")
                        .arg(row.Where(), tone);
    }
    const QString name = row.Value("Name");
    if (!name.isEmpty())
        warnings << QStringLiteral("%1: the name \"%2\" has no place here").arg(row.Where(), name);

    QJsonObject c;
    for (const TChannelField &f : ChannelFields()) {
        const QString key = QLatin1String(f.name);
        switch (f.kind) {
        case TChannelFieldKind::Number:
            break;
        case TChannelFieldKind::RxFrequency:
            c[key] = FormatFrequency(rx);
            break;
        case TChannelFieldKind::TxFrequency:
            c[key] = tx;
            break;
        case TChannelFieldKind::RxTone:
            c[key] = rxTone;
            break;
        case TChannelFieldKind::TxTone:
            c[key] = txTone;
            break;
        case TChannelFieldKind::List:
            c[key] = kNewChannel.*f.member; // what a channel typed in starts with
            break;
        }
    }
    c[QStringLiteral("Bandwidth")] = mode == QLatin1String("NFM") ? kNarrow : kWide;
    return c;
}

QJsonArray CommonColumns(const std::vector<QStringList> &records, const TDocument &base,
                         std::vector<int> &rows, QStringList &warnings)
{
    const QStringList &header = records.front();
    QStringList ignored;
    for (const QString &column : header) {
        bool known = false;
        for (const char *c : kCommonColumns)
            known = known || column == QLatin1String(c);
        if (!known && !column.isEmpty()) ignored << column;
    }
    if (!ignored.isEmpty())
        warnings << QStringLiteral("columns with no place here: %1")
                        .arg(ignored.join(QStringLiteral(", ")));

    QJsonArray channels;
    QStringList leftOut;
    const int room = base.Channels.Count();
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CommonRow row(header, records[r], int(r) + 1);
        if (channels.size() == room) {
            leftOut << row.Where();
            continue;
        }
        if (auto c = CommonChannel(row, base, warnings)) {
            (*c)[QLatin1String(ChannelColumn(1).name)] = channels.size() + 1;
            channels.append(*c);
            rows.push_back(int(r) + 1);
        }
    }
    if (!leftOut.isEmpty())
        warnings << QStringLiteral("left out, the %1 holds %2 channels: %3")
                        .arg(base.All.CurrentModel ? base.All.CurrentModel->DisplayName
                                                   : QStringLiteral("model"))
                        .arg(room)
                        .arg(leftOut.join(QStringLiteral(", ")));
    return channels;
}

} // namespace

QByteArray ChannelsToCsv(const TDocument &doc)
{
    QStringList lines;
    QStringList header;
    for (const TChannelField &f : ChannelFields())
        header << QLatin1String(f.name);
    lines << header.join(QLatin1Char(','));
    for (const QJsonValue &v : DocumentToJson(doc).value(QStringLiteral("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        QStringList cells;
        for (const QString &name : header) {
            const QJsonValue cell = o.value(name);
            cells << Quote(cell.isString() ? cell.toString() : QString::number(cell.toInt()));
        }
        lines << cells.join(QLatin1Char(','));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

std::optional<TDocument> ChannelsFromCsv(const QByteArray &csv, const TDocument &base,
                                         QString &error, QStringList &warnings)
{
    warnings.clear();
    if (csv.size() > MaxChannelCsvSize) {
        error = QStringLiteral("larger than %1 bytes").arg(MaxChannelCsvSize);
        return std::nullopt;
    }
    std::vector<int> rows;
    QStringList mapped;
    QJsonArray channels;
    try {
        const std::vector<QStringList> records = ParseCsv(csv);
        if (records.empty()) throw CsvFailure{QStringLiteral("holds no header line")};
        const QStringList &header = records.front();
        if (Column(header, "Location") >= 0 && Column(header, "Frequency") >= 0)
            channels = CommonColumns(records, base, rows, mapped);
        else
            channels = OwnColumns(records, rows);
    } catch (const CsvFailure &failure) {
        error = failure.message;
        return std::nullopt;
    }
    QJsonObject json = DocumentToJson(base);
    json[QStringLiteral("channels")] = channels;
    QStringList jsonWarnings;
    auto doc =
        DocumentFromJson(QJsonDocument(json).toJson(QJsonDocument::Compact), error, jsonWarnings);
    if (!doc) {
        error = ToRow(error, rows);
        return std::nullopt;
    }
    warnings = mapped;
    // The base's own settings were taken as they are; only the channels are this import's.
    for (const QString &w : jsonWarnings)
        if (w.startsWith(QLatin1String("channels["))) warnings << ToRow(w, rows);
    return doc;
}
