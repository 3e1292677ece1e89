/*
 * Reads and writes channel tables as CSV in two layouts: the program's own columns, named by
 * ChannelFields, and a common layout keyed by Location and Frequency. ImportChannelsCsv decodes
 * the bytes, cuts records with RecordReader and picks the layout from the header. OwnReader
 * refuses the whole file at the first bad cell. CommonReader gathers every row first, drops a bad
 * row with a warning, and then places the rest. Refusals are thrown as Refused and caught once at
 * the top, leaving no document; warnings build up in the result in file order. Export builds
 * either layout from a TDocument.
 */
#include "channelcsv.h"

#include "channelfields.h"
#include "documentjson.h"
#include "fieldutils.h"
#include "frequency.h"
#include "tmactype.h"
#include "tones.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

// ---------------------------------------------------------------- reading records

struct Refused {
    TCsvNote note;
};

// Throws rather than returns, so reading can abandon the import at any depth. The single catch in
// ImportChannelsCsv turns the note into the result's Refusal.
[[noreturn]] void Refuse(TCsvCode code, int row = 0, const QString &column = QString(),
                         const QStringList &args = {})
{
    throw Refused{TCsvNote{code, row, column, args}};
}

// The bytes as text: UTF-16 only with its byte order mark; UTF-8 otherwise, or Latin-1 for
// bytes that are no UTF-8 (only names and comments hold such characters, and they are not
// taken).
QString DecodeText(const QByteArray &bytes)
{
    const auto starts = [&bytes](const char *mark) { return bytes.startsWith(mark); };
    QString text;
    // UTF-16 is taken only with its mark: FF FE is little-endian and FE FF big-endian. The two
    // mark bytes are dropped before decoding.
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        QStringDecoder decoder(starts("\xFF\xFE") ? QStringConverter::Utf16LE
                                                  : QStringConverter::Utf16BE);
        text = decoder(bytes.mid(2));
    } else {
        // A NUL byte outside UTF-16 is refused as not text, before any decoding.
        if (bytes.contains('\0')) Refuse(TCsvCode::NotText);
        QStringDecoder decoder(QStringConverter::Utf8);
        // A UTF-8 mark is skipped. If the decoder reports an error, the whole original bytes are
        // read as Latin-1 instead, which cannot fail.
        text = decoder(starts("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        if (decoder.hasError()) text = QString::fromLatin1(bytes);
    }
    // A NUL character can still come out of UTF-16 and is refused the same way.
    if (text.contains(QChar(0))) Refuse(TCsvCode::NotText);
    return text;
}

// One line of cells, with the cells that went on after their closing quote.
struct Record {
    int row = 0;
    QStringList cells;
    // Indices into cells of those that had text after their closing quote.
    QVector<int> badQuotes;
    bool Bad(int cell) const { return badQuotes.contains(cell); }
};

// Cuts the text into records one at a time, so that a refusal comes as soon as its line is
// read. Cells as spreadsheets write them: a cell that starts with a quote runs to its closing
// quote and may hold commas, line breaks and doubled quotes. Rows are counted as a
// spreadsheet shows them, blank and comment lines included.
class RecordReader
{
public:
    explicit RecordReader(const QString &text) : m_text(text) {}

    // Returns the next record that has a non-blank cell, or false at the end of the text. A line
    // is skipped when its first character is '#' or a line break. Its row number is counted
    // whether or not the line is skipped.
    bool Next(Record &record)
    {
        while (m_at < m_text.size()) {
            ++m_row;
            const QChar first = m_text.at(m_at);
            if (first == QLatin1Char('#') || first == QLatin1Char('\n') ||
                first == QLatin1Char('\r')) {
                SkipLine();
                continue;
            }
            record.row = m_row;
            record.cells.clear();
            record.badQuotes.clear();
            ReadCells(record);
            // A spreadsheet saves the empty rows under a table as lines of commas.
            const bool empty = std::all_of(record.cells.cbegin(), record.cells.cend(),
                                           [](const QString &c) { return c.trimmed().isEmpty(); });
            if (!empty) return true;
        }
        return false;
    }

private:
    bool AtLineEnd() const
    {
        const QChar c = m_text.at(m_at);
        return c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }
    void EndLine()
    {
        // CRLF is taken as one line end; a lone CR or a lone LF also ends a line.
        if (m_text.at(m_at) == QLatin1Char('\r') && m_at + 1 < m_text.size() &&
            m_text.at(m_at + 1) == QLatin1Char('\n'))
            ++m_at;
        ++m_at;
    }
    void SkipLine()
    {
        while (m_at < m_text.size() && !AtLineEnd())
            ++m_at;
        if (m_at < m_text.size()) EndLine();
    }
    void ReadCells(Record &record)
    {
        // An unclosed quote is reported at the row where the record began, not where the text ran
        // out.
        const int firstRow = m_row;
        for (;;) {
            QString cell;
            if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('"')) {
                for (++m_at;; ++m_at) {
                    if (m_at >= m_text.size()) Refuse(TCsvCode::UnclosedQuote, firstRow);
                    const QChar c = m_text.at(m_at);
                    if (c == QLatin1Char('"')) {
                        // A doubled quote inside a quoted cell yields one quote: the first is
                        // skipped and the second appended below.
                        if (m_at + 1 < m_text.size() && m_text.at(m_at + 1) == QLatin1Char('"'))
                            ++m_at;
                        else
                            break;
                    } else if (c == QLatin1Char('\n')) {
                        // Line breaks inside a quoted cell advance the row count, so later records
                        // keep the numbers a spreadsheet shows.
                        ++m_row;
                    }
                    cell += c;
                }
                ++m_at;
                const int from = m_at;
                while (m_at < m_text.size() && !AtLineEnd() && m_text.at(m_at) != QLatin1Char(','))
                    ++m_at;
                const QStringView rest = QStringView(m_text).mid(from, m_at - from);
                // Text after the closing quote and before the next comma stays in the cell but
                // marks it. "12"3 gives the cell 123 with its index in badQuotes. Trailing spaces
                // alone are kept without marking.
                if (!rest.trimmed().isEmpty()) record.badQuotes << int(record.cells.size());
                cell += rest;
            } else {
                const int from = m_at;
                while (m_at < m_text.size() && !AtLineEnd() && m_text.at(m_at) != QLatin1Char(','))
                    ++m_at;
                cell = m_text.mid(from, m_at - from);
            }
            record.cells << cell;
            // At the end of the text the record ends without a line break, its last cell still
            // added.
            if (m_at >= m_text.size()) return;
            if (AtLineEnd()) {
                EndLine();
                return;
            }
            ++m_at; // the comma
        }
    }

    const QString &m_text;
    int m_at = 0;
    int m_row = 0;
};

// ---------------------------------------------------------------- our own columns

class OwnReader
{
public:
    // Every header cell must name a channel field, at most once, and every field must have a
    // column; otherwise the import is refused. Names are matched as written, without trimming. The
    // NotAField note gives a 1-based column number.
    OwnReader(const Record &header, TDocument &doc, QVector<TCsvNote> &warnings)
        : m_doc(doc), m_warnings(warnings)
    {
        for (int i = 0; i < header.cells.size(); ++i) {
            const QString &name = header.cells.at(i);
            const TChannelField *field = FindChannelField(name.toUtf8().constData());
            if (!field) Refuse(TCsvCode::NotAField, header.row, QString::number(i + 1), {name});
            if (m_fields.contains(field)) Refuse(TCsvCode::ColumnTwice, header.row, name);
            m_fields << field;
        }
        for (const TChannelField &f : ChannelFields())
            if (!m_fields.contains(&f))
                Refuse(TCsvCode::ColumnMissing, header.row, QLatin1String(f.name));
    }

    void Read(const Record &r)
    {
        // Every data row must have exactly as many cells as the header.
        if (r.cells.size() != m_fields.size())
            Refuse(TCsvCode::CellCount, r.row, QString(),
                   {QString::number(r.cells.size()), QString::number(m_fields.size())});
        TChannel c;
        int number = 0;
        for (int i = 0; i < m_fields.size(); ++i) {
            const TChannelField &f = *m_fields.at(i);
            const QString column = QLatin1String(f.name);
            const QString &text = r.cells.at(i);
            // A quote problem in any column refuses the whole file here; the common layout only
            // drops the row.
            if (r.Bad(i)) Refuse(TCsvCode::QuoteText, r.row, column, {text});
            switch (f.kind) {
            case TChannelFieldKind::Number:
                number = Integer(r.row, column, text);
                // Channel numbers run from 1 to the base document's channel count.
                if (number < 1 || number > m_doc.Channels.Count())
                    Refuse(TCsvCode::NotChannel, r.row, column,
                           {QString::number(number), QString::number(m_doc.Channels.Count())});
                break;
            case TChannelFieldKind::RxFrequency:
                c.RxFrequency = Frequency(r.row, column, text);
                break;
            case TChannelFieldKind::TxFrequency:
                // An empty transmit cell means receive only: no transmit frequency.
                if (text.isEmpty())
                    c.TxFrequency.reset();
                else
                    c.TxFrequency = Frequency(r.row, column, text);
                break;
            case TChannelFieldKind::RxTone:
            case TChannelFieldKind::TxTone: {
                const auto tone = TTone::FromText(text);
                if (!tone) Refuse(TCsvCode::NotTone, r.row, column, {text});
                (f.kind == TChannelFieldKind::RxTone ? c.RxTone : c.TxTone) = *tone;
                break;
            }
            case TChannelFieldKind::List: {
                const int value = Integer(r.row, column, text);
                // Values from 0 up to holdCount - 1 are taken, but those from listCount up only
                // warn. With listCount 3 and holdCount 4, the value 3 warns and 4 refuses. Both
                // notes give listCount - 1 as the highest.
                if (value < 0 || value >= f.holdCount)
                    Refuse(TCsvCode::NotListItem, r.row, column,
                           {QString::number(value), QString::number(f.listCount - 1)});
                if (value >= f.listCount)
                    m_warnings << TCsvNote{
                        TCsvCode::BeyondList,
                        r.row,
                        column,
                        {QString::number(value), QString::number(f.listCount - 1)}};
                // Stores the value through the field's pointer to a TChannel member.
                c.*f.member = value;
                break;
            }
            }
        }
        // The table was reset before reading, so a number is already programmed only if an earlier
        // row of this file set it.
        if (m_doc.Channels.IsProgrammed(number))
            Refuse(TCsvCode::ChannelTwice, r.row, QLatin1String(ChannelColumn(1).name),
                   {QString::number(number)});
        m_doc.Channels.Set(number, c);
    }

private:
    static int Integer(int row, const QString &column, const QString &text)
    {
        bool ok = false;
        // Spaces around the digits are accepted.
        const int n = text.trimmed().toInt(&ok);
        if (!ok) Refuse(TCsvCode::NotInteger, row, column, {text});
        return n;
    }
    TFreq Frequency(int row, const QString &column, const QString &text)
    {
        // Only an unreadable frequency refuses. A value outside the model's range or off the
        // raster is kept as given, with a warning for each.
        const auto f = ParseExactFrequency(text);
        if (!f) Refuse(TCsvCode::NotFrequency, row, column, {text});
        const TALL &all = m_doc.All;
        const double mhz = FreqToMhz(*f);
        if (mhz < all.ModelLow || mhz > all.ModelHigh)
            m_warnings << TCsvNote{TCsvCode::OutsideModel,
                                   row,
                                   column,
                                   {FormatFrequency(*f), QString::number(all.ModelLow),
                                    QString::number(all.ModelHigh)}};
        if (SnapFreq(*f) != *f)
            m_warnings << TCsvNote{TCsvCode::OffRaster,
                                   row,
                                   column,
                                   {FormatFrequency(*f), FormatFrequency(SnapFreq(*f))}};
        return *f;
    }

    TDocument &m_doc;
    QVector<TCsvNote> &m_warnings;
    QVector<const TChannelField *> m_fields; // the field of each column
};

// ---------------------------------------------------------------- the common layout

// The columns this program reads, and the others it knows.
enum Col {
    cLocation,
    cFrequency,
    cDuplex,
    cOffset,
    cTone,
    cRToneFreq,
    cCToneFreq,
    cDtcsCode,
    cDtcsPolarity,
    cRxDtcsCode,
    cCrossMode,
    cMode,
    cSkip,
    cPower,
    kRead
};
// Must list the names in Col order: the header lookup and every note use Col as the index.
const char *const kReadNames[kRead] = {
    "Location", "Frequency",    "Duplex",     "Offset",    "Tone", "rToneFreq", "cToneFreq",
    "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode", "Skip",      "Power"};

// The whole layout, in its order, for export.
const char *const kCommonHeader[] = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// A row of the common layout: the cells this program reads, found by the header once.
struct CommonRow {
    int row = 0;
    // The trimmed cell for each Col, empty where the header lacks that column or the row is short.
    std::array<QString, kRead> cells;
    std::array<bool, kRead> badQuote{};
};

// Where a row is left out: the warning that says why.
struct LeftOut {
    // Thrown by Out and caught per row in Finish, so one bad cell drops only its row.
    TCsvNote note;
};

struct Candidate {
    int row;
    QString location;
    TChannel channel;
};

class CommonReader
{
public:
    // Header names are trimmed and matched exactly. The first column with a name is the one read,
    // and later repeats warn. Other non-empty names are remembered so they can be reported if any
    // row fills them.
    CommonReader(const Record &header, const TDocument &base, QVector<TCsvNote> &warnings)
        : m_base(base), m_warnings(warnings), m_headerSize(int(header.cells.size()))
    {
        m_index.fill(-1);
        for (int i = 0; i < header.cells.size(); ++i) {
            const QString name = header.cells.at(i).trimmed();
            int col = -1;
            for (int c = 0; c < kRead; ++c)
                if (name == QLatin1String(kReadNames[c])) col = c;
            if (col >= 0 && m_index[std::size_t(col)] < 0) {
                m_index[std::size_t(col)] = i;
            } else if (col >= 0) {
                m_warnings << TCsvNote{TCsvCode::ColumnRepeated, header.row, name, {}};
            } else if (!name.isEmpty()) {
                m_unread.push_back({i, name, false});
            }
        }
        m_headerRow = header.row;
        // Where the header's warnings end. NoteUnread inserts its note there, among the header's
        // warnings, although it is known only after every row is read.
        m_headerNotes = m_warnings.size();
    }

    bool Has(Col c) const { return m_index[std::size_t(c)] >= 0; }

    void Add(const Record &r)
    {
        const int count = int(r.cells.size());
        // A short or long row only warns; cells missing from a short row read as empty.
        if (count != m_headerSize)
            m_warnings << TCsvNote{count < m_headerSize ? TCsvCode::ShortRow : TCsvCode::LongRow,
                                   r.row,
                                   QString(),
                                   {QString::number(count), QString::number(m_headerSize)}};
        // A column left unread is worth a word only when the file has something in it.
        for (Unread &u : m_unread) {
            // m_unread is in column order, so once one index is past the row's end, all later ones
            // are too.
            if (u.index >= count) break;
            u.filled = u.filled || !r.cells.at(u.index).trimmed().isEmpty();
        }
        CommonRow row;
        row.row = r.row;
        for (int c = 0; c < kRead; ++c) {
            const int i = m_index[std::size_t(c)];
            if (i < 0 || i >= count) continue;
            row.cells[std::size_t(c)] = r.cells.at(i).trimmed();
            row.badQuote[std::size_t(c)] = r.Bad(i);
        }
        m_rows.push_back(row);
    }

    TCsvImport Finish(const TCsvImportOptions &options)
    {
        // A header with no data rows refuses the file.
        if (m_rows.empty()) Refuse(TCsvCode::NoDataRows);
        NoteUnread();
        // Power levels are found over all rows before any row converts, since each row's low or
        // high depends on the whole file.
        PowerLevels();
        std::vector<Candidate> taken;
        for (const CommonRow &row : m_rows) {
            QVector<TCsvNote> notes;
            try {
                // A row's own notes join the warnings only if the row is taken. A dropped row adds
                // only the note saying why it was left out.
                taken.push_back(Convert(row, notes));
                m_warnings << notes;
            } catch (const LeftOut &out) {
                m_warnings << out.note;
            }
        }
        if (taken.empty())
            Refuse(TCsvCode::NoRowTaken, 0, QString(), {QString::number(m_rows.size())});

        TCsvImport result;
        TDocument doc = m_base;
        // The table is reset to the base's channel count, so only this file's rows are programmed.
        doc.Channels.Reset(m_base.Channels.Count());
        const int room = doc.Channels.Count();
        // Placing by Location needs every taken row's Location to be a distinct channel number in
        // range. Otherwise, or with ByOrder, rows fill channels 1, 2, 3 in file order. With room
        // for 16 and 20 rows taken, the last four rows are left out and named in the warning.
        if (!options.ByOrder && Has(cLocation) && ByLocation(taken, room)) {
            for (const Candidate &c : taken)
                doc.Channels.Set(c.location.toInt(), c.channel);
        } else {
            QStringList beyond;
            for (std::size_t i = 0; i < taken.size(); ++i) {
                if (int(i) < room)
                    doc.Channels.Set(int(i) + 1, taken[i].channel);
                else
                    beyond << QString::number(taken[i].row);
            }
            // At most 20 row numbers are named, then a count: 25 left out shows 20 numbers and
            // "... (+5)".
            constexpr int kShown = 20;
            if (beyond.size() > kShown)
                beyond = beyond.mid(0, kShown)
                         << QStringLiteral("... (+%1)").arg(beyond.size() - kShown);
            if (!beyond.isEmpty())
                m_warnings << TCsvNote{
                    TCsvCode::BeyondChannels,
                    0,
                    QString(),
                    {ModelName(), QString::number(room), beyond.join(QStringLiteral(", "))}};
        }
        result.Document = doc;
        return result;
    }

private:
    QString ModelName() const
    {
        return m_base.All.CurrentModel ? m_base.All.CurrentModel->DisplayName
                                       : m_base.All.ModelName;
    }

    // Every Location a channel number, each once; otherwise a warning naming the first
    // that is not.
    bool ByLocation(const std::vector<Candidate> &taken, int room)
    {
        QSet<int> used;
        for (const Candidate &c : taken) {
            bool ok = false;
            const int n = c.location.toInt(&ok);
            // The first Location that is not a number, out of range, or a repeat switches the
            // whole file to file order, with one warning naming it.
            if (!ok || n < 1 || n > room || used.contains(n)) {
                m_warnings << TCsvNote{TCsvCode::ByOrder,
                                       0,
                                       QString(),
                                       {QString::number(room), QString::number(c.row), c.location}};
                return false;
            }
            used.insert(n);
        }
        return true;
    }

    void NoteUnread()
    {
        QStringList names;
        for (const Unread &u : m_unread)
            if (u.filled) names << u.name;
        // A name shared by several unread columns is reported once.
        names.removeDuplicates();
        // A header of thousands of columns gets a line, not a page.
        constexpr int kShown = 12;
        // At most 12 names are listed, then a count of the rest.
        if (names.size() > kShown)
            names = names.mid(0, kShown) << QStringLiteral("... (+%1)").arg(names.size() - kShown);
        if (!names.isEmpty())
            m_warnings.insert(m_headerNotes, TCsvNote{TCsvCode::NoPlaceColumns,
                                                      m_headerRow,
                                                      QString(),
                                                      {names.join(QStringLiteral(", "))}});
    }

    // The file's lowest and highest power, for the midpoint that splits low from high.
    void PowerLevels()
    {
        // Unreadable power cells are skipped here; Convert warns about them row by row.
        for (const CommonRow &row : m_rows)
            if (const auto w = Watts(row.cells[cPower])) {
                m_lowest = std::min(m_lowest, *w);
                m_highest = std::max(m_highest, *w);
            }
    }
    static std::optional<double> Watts(QString text)
    {
        // One trailing W, either case, is dropped: "5W" and "5" both give 5. !(w >= 0) also
        // rejects NaN.
        if (text.endsWith(QLatin1Char('W'), Qt::CaseInsensitive)) text.chop(1);
        bool ok = false;
        const double w = text.trimmed().toDouble(&ok);
        if (!ok || !(w >= 0)) return std::nullopt;
        return w;
    }

    [[noreturn]] static void Out(const CommonRow &row, Col col, TCsvCode code,
                                 const QStringList &args = {})
    {
        throw LeftOut{TCsvNote{code, row.row, QLatin1String(kReadNames[col]), args}};
    }
    static QString Cell(const CommonRow &row, Col col)
    {
        // A cell with text after its closing quote drops the row rather than guessing its value.
        if (row.badQuote[std::size_t(col)])
            Out(row, col, TCsvCode::LeftOutQuote, {row.cells[std::size_t(col)]});
        return row.cells[std::size_t(col)];
    }

    // A frequency cell (Frequency, or Offset in split), checked against what the model holds.
    TFreq ReadFrequency(const CommonRow &row, Col col, bool transmit)
    {
        const QString text = Cell(row, col);
        if (text.isEmpty()) Out(row, col, TCsvCode::NoFrequency);
        bool ok = false;
        const double mhz = text.toDouble(&ok);
        if (!ok || !std::isfinite(mhz) || mhz < 0)
            Out(row, col, TCsvCode::LeftOutNotFrequency, {text});
        // Beyond 8 digits it is out of reach whatever its value; no need to count it.
        const auto f = ParseFrequency(text);
        const qint64 units = f               ? qint64(*f)
                             : mhz < 10000.0 ? std::llround(mhz * 100000.0)
                                             : qint64(MaxFreq) + 1;
        return Checked(row, col, units, text, transmit);
    }
    TFreq Checked(const CommonRow &row, Col col, qint64 f, const QString &text, bool transmit)
    {
        const TALL &all = m_base.All;
        const double mhz = f / 100000.0;
        // The range is checked on the value as given, and a value beyond the model drops the row.
        // An off-raster value is then snapped with a Rounded note, and the snapped value gets only
        // a warning when it lies outside the current band.
        if (f < 0 || f > qint64(MaxFreq) || mhz < all.ModelLow || mhz > all.ModelHigh)
            Out(row, col, transmit ? TCsvCode::TxBeyondModel : TCsvCode::BeyondModel,
                {QString::number(mhz, 'f', 5), ModelName(), QString::number(all.ModelLow),
                 QString::number(all.ModelHigh)});
        const TFreq snapped = SnapFreq(TFreq(f));
        if (snapped != TFreq(f))
            m_notes->append(TCsvNote{TCsvCode::Rounded,
                                     row.row,
                                     QLatin1String(kReadNames[col]),
                                     {text, FormatFrequency(snapped)}});
        const double taken = FreqToMhz(snapped);
        if (taken < all.BandLow || taken > all.BandHigh)
            m_notes->append(TCsvNote{TCsvCode::OutsideBand,
                                     row.row,
                                     QLatin1String(kReadNames[col]),
                                     {FormatFrequency(snapped), all.BandText}});
        return snapped;
    }

    TTone Ctcss(const CommonRow &row, Col col)
    {
        const QString text = Cell(row, col);
        bool ok = false;
        const double hz = text.toDouble(&ok);
        // "88.5" gives 885 tenths. Text that cannot be read, a negative value, or one missing from
        // CtcssTable drops the row. "88.52" rounds to 885 and adds a Rounded note.
        const qint64 tenths = ok && hz >= 0 && hz < 10000.0 ? std::llround(hz * 10) : -1;
        bool known = false;
        for (const TCtcssTone &t : CtcssTable())
            known = known || t.tenths == tenths;
        if (!known) Out(row, col, TCsvCode::LeftOutTone, {text});
        const TTone tone = TTone::Ctcss(int(tenths));
        if (std::fabs(hz * 10 - double(tenths)) > 1e-6)
            m_notes->append(TCsvNote{
                TCsvCode::Rounded, row.row, QLatin1String(kReadNames[col]), {text, tone.Text()}});
        return tone;
    }
    static TTone Dcs(const CommonRow &row, Col col, QChar polarity)
    {
        const QString text = Cell(row, col);
        // One to three octal digits, zero-padded to the list's form ("23" looks up "D023"), then
        // read in base 8.
        bool digits = !text.isEmpty() && text.size() <= 3;
        for (const QChar c : text)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('7');
        const QString code = QStringLiteral("D") + text.rightJustified(3, QLatin1Char('0'));
        if (!digits || !DcsCodes().contains(code)) Out(row, col, TCsvCode::LeftOutDcs, {text});
        return TTone::Dcs(text.toInt(nullptr, 8), polarity == QLatin1Char('R'));
    }
    // Both letters, transmit then receive.
    static QString Polarity(const CommonRow &row)
    {
        const QString p = Cell(row, cDtcsPolarity);
        // An empty polarity means normal on both sides.
        if (p.isEmpty()) return QStringLiteral("NN");
        const auto letter = [](QChar c) { return c == QLatin1Char('N') || c == QLatin1Char('R'); };
        if (p.size() != 2 || !letter(p.at(0)) || !letter(p.at(1)))
            Out(row, cDtcsPolarity, TCsvCode::LeftOutPolarity, {p});
        return p;
    }

    void Tones(const CommonRow &row, TChannel &c)
    {
        const QString mode = Cell(row, cTone);
        if (mode.isEmpty()) return;
        if (mode == QLatin1String("Tone")) {
            c.TxTone = Ctcss(row, cRToneFreq);
        } else if (mode == QLatin1String("TSQL")) {
            // Lists without a cToneFreq column give the tone in rToneFreq.
            const Col col =
                Has(cCToneFreq) && !row.cells[cCToneFreq].isEmpty() ? cCToneFreq : cRToneFreq;
            c.TxTone = c.RxTone = Ctcss(row, col);
        } else if (mode == QLatin1String("DTCS")) {
            const QString p = Polarity(row);
            c.TxTone = Dcs(row, cDtcsCode, p.at(0));
            c.RxTone = Dcs(row, cDtcsCode, p.at(1));
        } else if (mode == QLatin1String("Cross")) {
            QString cross = Cell(row, cCrossMode);
            if (cross.isEmpty()) cross = QStringLiteral("Tone->Tone");
            const int arrow = cross.indexOf(QLatin1String("->"));
            const QString tx = cross.left(arrow), rx = cross.mid(arrow + 2);
            const auto part = [](const QString &s) {
                return s.isEmpty() || s == QLatin1String("Tone") || s == QLatin1String("DTCS");
            };
            // Each side may be empty, Tone or DTCS, but not both empty; anything else, or no
            // arrow, drops the row.
            if (arrow < 0 || !part(tx) || !part(rx) || (tx.isEmpty() && rx.isEmpty()))
                Out(row, cCrossMode, TCsvCode::LeftOutCrossMode, {cross});
            // Polarity is read only when a DTCS side exists, so a malformed polarity cell cannot
            // drop a row that does not use it.
            const QString p = tx == QLatin1String("DTCS") || rx == QLatin1String("DTCS")
                                  ? Polarity(row)
                                  : QStringLiteral("NN");
            if (tx == QLatin1String("Tone")) c.TxTone = Ctcss(row, cRToneFreq);
            if (tx == QLatin1String("DTCS")) c.TxTone = Dcs(row, cDtcsCode, p.at(0));
            // In Cross the receive CTCSS comes from cToneFreq, while the transmit CTCSS comes from
            // rToneFreq.
            if (rx == QLatin1String("Tone")) c.RxTone = Ctcss(row, cCToneFreq);
            if (rx == QLatin1String("DTCS")) {
                // Receive DCS takes RxDtcsCode when that column exists and is filled, DtcsCode
                // otherwise.
                const Col col =
                    Has(cRxDtcsCode) && !row.cells[cRxDtcsCode].isEmpty() ? cRxDtcsCode : cDtcsCode;
                c.RxTone = Dcs(row, col, p.at(1));
            }
        } else {
            // TSQL-R and DTCS-R open on every signal but the tone, which no channel here does.
            Out(row, cTone, TCsvCode::LeftOutToneMode, {mode});
        }
    }

    Candidate Convert(const CommonRow &row, QVector<TCsvNote> &notes)
    {
        m_notes = &notes;
        TChannel c;
        // Frequency is read first, so a row with a bad frequency is dropped before any other
        // column is looked at.
        c.RxFrequency = ReadFrequency(row, cFrequency, false);

        const QString duplex = Cell(row, cDuplex);
        if (duplex.isEmpty()) {
            c.TxFrequency = c.RxFrequency;
        } else if (duplex == QLatin1String("+") || duplex == QLatin1String("-")) {
            const QString text = Cell(row, cOffset);
            const auto offset = ParseFrequency(text);
            if (!offset) Out(row, cOffset, TCsvCode::LeftOutNotFrequency, {text});
            const qint64 rx = c.RxFrequency;
            // The offset is applied to the receive frequency: 145.000 MHz with "-" and 0.6 gives
            // 14500000 - 60000 = 14440000, that is 144.400 MHz.
            const qint64 tx = duplex == QLatin1String("+") ? rx + *offset : rx - *offset;
            c.TxFrequency =
                Checked(row, cOffset, tx, FormatFrequency(TFreq(std::max<qint64>(tx, 0))), true);
        } else if (duplex == QLatin1String("split")) {
            // In split the Offset column holds the transmit frequency itself.
            c.TxFrequency = ReadFrequency(row, cOffset, true);
        } else if (duplex == QLatin1String("off")) {
            c.TxFrequency.reset();
        } else {
            Out(row, cDuplex, TCsvCode::LeftOutDuplex, {duplex});
        }

        Tones(row, c);

        const QString mode = Cell(row, cMode);
        // NFM sets narrow bandwidth (0); empty or FM leaves the default; any other mode drops the
        // row.
        if (mode == QLatin1String("NFM"))
            c.Bandwidth = 0;
        else if (!mode.isEmpty() && mode != QLatin1String("FM"))
            Out(row, cMode, TCsvCode::LeftOutMode, {mode});

        const QString skip = Cell(row, cSkip);
        const auto note = [&](TCsvCode code, Col col, const QStringList &args) {
            notes << TCsvNote{code, row.row, QLatin1String(kReadNames[col]), args};
        };
        // S clears ScanAdd; P and any other value only warn and leave the default.
        if (skip == QLatin1String("S"))
            c.ScanAdd = 0;
        else if (skip == QLatin1String("P"))
            note(TCsvCode::PriorityScan, cSkip, {});
        else if (!skip.isEmpty())
            note(TCsvCode::SkipUnread, cSkip, {skip});

        const QString power = Cell(row, cPower);
        if (!power.isEmpty()) {
            const auto w = Watts(power);
            if (!w)
                note(TCsvCode::PowerUnread, cPower, {power});
            else if (m_highest > m_lowest)
                c.TxPower = *w < (m_lowest + m_highest) / 2 ? 0 : 1;
            else
                c.TxPower = *w < CommonLowBelowWatts ? 0 : 1;
        }
        // Location is kept as text; ByLocation reads it only once every row is in.
        return Candidate{row.row, row.cells[cLocation], c};
    }

    const TDocument &m_base;
    QVector<TCsvNote> &m_warnings;
    QVector<TCsvNote> *m_notes = nullptr; // the warnings of the row being converted
    int m_headerSize;
    std::array<int, kRead> m_index; // the header's column of each one read, or -1
    std::vector<CommonRow> m_rows;
    struct Unread {
        int index; // the header's column
        QString name;
        bool filled; // some row has a value there
    };
    std::vector<Unread> m_unread; // in column order
    int m_headerRow = 1;
    int m_headerNotes = 0; // where the header's own warnings end
    // Start values so the first power read replaces both. m_highest > m_lowest stays false while
    // fewer than two levels are found.
    double m_lowest = 1e300, m_highest = -1;
};

// ---------------------------------------------------------------- writing

QString Quote(const QString &cell)
{
    // A cell holding a comma, quote or line break is quoted with its quotes doubled: a"b becomes
    // "a""b".
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray OwnCsv(const TDocument &doc)
{
    QStringList lines;
    QStringList header;
    for (const TChannelField &f : ChannelFields())
        header << QLatin1String(f.name);
    lines << header.join(QLatin1Char(','));
    // Cells come from DocumentToJson's channel objects, so their text matches the JSON export;
    // values that are not strings are written as integers.
    for (const QJsonValue &v : DocumentToJson(doc).value(QStringLiteral("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        QStringList cells;
        for (const QString &name : header) {
            const QJsonValue cell = o.value(name);
            cells << Quote(cell.isString() ? cell.toString() : QString::number(cell.toInt()));
        }
        lines << cells.join(QLatin1Char(','));
    }
    // LF line ends, with one after the last line.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// MHz with six decimals, as the common layout writes every frequency.
QString Mhz6(qint64 f)
{
    // f is in 10 Hz units: 14652000 gives 146 and (52000 × 10) padded to six digits, so
    // "146.520000".
    return QStringLiteral("%1.%2").arg(f / 100000).arg((f % 100000) * 10, 6, 10, QLatin1Char('0'));
}

QString DcsDigits(const TTone &t)
{
    return t.Text().mid(1, 3);
}

QChar PolarityLetter(const TTone &t)
{
    return t.Text().endsWith(QLatin1Char('I')) ? QLatin1Char('R') : QLatin1Char('N');
}

// Our receive and transmit tones in the common layout's tone columns.
void ToneCells(const TChannel &c, QHash<QString, QString> &cells)
{
    using K = TTone::Kind;
    const TTone &rx = c.RxTone, &tx = c.TxTone;
    // Fixed values fill the unused tone columns so every row has every cell; the channel's own
    // tones overwrite them below.
    cells["rToneFreq"] = cells["cToneFreq"] = QStringLiteral("88.5");
    cells["DtcsCode"] = cells["RxDtcsCode"] = QStringLiteral("023");
    cells["DtcsPolarity"] = QStringLiteral("NN");
    cells["CrossMode"] = QStringLiteral("Tone->Tone");
    if (tx.kind() == K::Ctcss) cells["rToneFreq"] = tx.Text();
    if (rx.kind() == K::Ctcss) cells["cToneFreq"] = rx.Text();
    if (tx.kind() == K::Dcs) cells["DtcsCode"] = DcsDigits(tx);
    if (rx.kind() == K::Dcs) cells["RxDtcsCode"] = DcsDigits(rx);
    if (tx.kind() == K::Dcs || rx.kind() == K::Dcs)
        cells["DtcsPolarity"] =
            QString(tx.kind() == K::Dcs ? PolarityLetter(tx) : QLatin1Char('N')) +
            (rx.kind() == K::Dcs ? PolarityLetter(rx) : QLatin1Char('N'));

    QString mode;
    // None on both sides leaves Tone empty. Transmit CTCSS alone is Tone, equal CTCSS on both
    // sides TSQL, and DCS with one code on both sides DTCS. Anything else is Cross, with a
    // CrossMode such as Tone->DTCS.
    if (tx.isNone() && rx.isNone()) {
        mode = QString();
    } else if (tx.kind() == K::Ctcss && rx.isNone()) {
        mode = QStringLiteral("Tone");
    } else if (tx.kind() == K::Ctcss && tx == rx) {
        mode = QStringLiteral("TSQL");
    } else if (tx.kind() == K::Dcs && rx.kind() == K::Dcs && DcsDigits(tx) == DcsDigits(rx)) {
        mode = QStringLiteral("DTCS");
        cells["DtcsCode"] = cells["RxDtcsCode"] = DcsDigits(tx);
    } else {
        const auto name = [](const TTone &t) {
            return t.isNone()             ? QString()
                   : t.kind() == K::Ctcss ? QStringLiteral("Tone")
                                          : QStringLiteral("DTCS");
        };
        mode = QStringLiteral("Cross");
        cells["CrossMode"] = name(tx) + QStringLiteral("->") + name(rx);
    }
    // TSQL's tone is put in both rToneFreq and cToneFreq, so a reader taking it from either column
    // finds it.
    if (mode == QLatin1String("TSQL")) cells["rToneFreq"] = tx.Text();
    cells["Tone"] = mode;
}

QByteArray CommonCsv(const TDocument &doc)
{
    QStringList header;
    for (const char *name : kCommonHeader)
        header << QLatin1String(name);
    QStringList lines{header.join(QLatin1Char(','))};
    // Repeater shifts in use are a few MHz on the 5 kHz raster; anything else is written as
    // the transmit frequency itself, which every reader takes as it is.
    constexpr qint64 kLargestShift = 1000000, kShiftStep = 500;
    for (int n = 1; n <= doc.Channels.Count(); ++n) {
        const auto &channel = doc.Channels.At(n);
        // Empty channels get no line, and Location keeps each channel's own number, so gaps
        // remain.
        if (!channel) continue;
        const TChannel &c = *channel;
        QHash<QString, QString> cells;
        cells["Location"] = QString::number(n);
        cells["Frequency"] = Mhz6(c.RxFrequency);
        cells["Offset"] = Mhz6(0);
        // Equal receive and transmit leave Duplex empty, with Offset 0.
        if (!c.TxFrequency) {
            cells["Duplex"] = QStringLiteral("off");
        } else if (*c.TxFrequency != c.RxFrequency) {
            const qint64 shift = qint64(*c.TxFrequency) - qint64(c.RxFrequency);
            if (std::llabs(shift) <= kLargestShift && shift % kShiftStep == 0) {
                cells["Duplex"] = shift > 0 ? QStringLiteral("+") : QStringLiteral("-");
                cells["Offset"] = Mhz6(std::llabs(shift));
            } else {
                cells["Duplex"] = QStringLiteral("split");
                cells["Offset"] = Mhz6(*c.TxFrequency);
            }
        }
        ToneCells(c, cells);
        cells["Mode"] = c.Bandwidth == 0 ? QStringLiteral("NFM") : QStringLiteral("FM");
        // TStep is 5.00 when every frequency of the channel lies on 5 kHz (500 units), 6.25
        // otherwise.
        const bool fiveKhz =
            c.RxFrequency % 500 == 0 && (!c.TxFrequency || *c.TxFrequency % 500 == 0);
        cells["TStep"] = fiveKhz ? QStringLiteral("5.00") : QStringLiteral("6.25");
        cells["Skip"] = c.ScanAdd == 0 ? QStringLiteral("S") : QString();
        // Power is written as one fixed wattage for low and another for high, with one decimal and
        // a W.
        cells["Power"] =
            QString::number(c.TxPower == 0 ? CommonLowWatts : CommonHighWatts, 'f', 1) +
            QLatin1Char('W');
        QStringList line;
        for (const QString &column : header)
            line << Quote(cells.value(column));
        lines << line.join(QLatin1Char(','));
    }
    // CRLF line ends, with one after the last line.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

QByteArray ChannelsToCsv(const TDocument &doc, TCsvColumns columns)
{
    return columns == TCsvColumns::Common ? CommonCsv(doc) : OwnCsv(doc);
}

TCsvImport ImportChannelsCsv(const QByteArray &csv, const TDocument &base,
                             const TCsvImportOptions &options)
{
    TCsvImport result;
    try {
        // The size is checked before any decoding.
        if (csv.size() > MaxChannelCsvSize)
            Refuse(TCsvCode::TooLarge, 0, QString(), {QString::number(MaxChannelCsvSize)});
        const QString text = DecodeText(csv);
        RecordReader reader(text);
        Record header;
        if (!reader.Next(header)) Refuse(TCsvCode::NoHeader);
        bool location = false, frequency = false;
        for (const QString &name : header.cells) {
            location = location || name.trimmed() == QLatin1String("Location");
            frequency = frequency || name.trimmed() == QLatin1String("Frequency");
        }
        // The common layout needs both Location and Frequency among the trimmed header names. Any
        // other header goes to the own layout, whose reader refuses a column that is not a field.
        const bool common = location && frequency;
        Record r;
        if (common) {
            CommonReader rows(header, base, result.Warnings);
            while (reader.Next(r))
                rows.Add(r);
            // Only the document is copied; the warnings already went into result.Warnings through
            // the reader's reference.
            const TCsvImport taken = rows.Finish(options);
            result.Document = taken.Document;
            return result;
        }
        TDocument doc = base;
        doc.Channels.Reset(base.Channels.Count());
        OwnReader rows(header, doc, result.Warnings);
        bool any = false;
        while (reader.Next(r)) {
            rows.Read(r);
            any = true;
        }
        if (!any) Refuse(TCsvCode::NoDataRows);
        result.Document = doc;
    } catch (const Refused &refused) {
        result.Refusal = refused.note;
        // A refusal clears any document, even one already set.
        result.Document.reset();
    }
    return result;
}

std::optional<TDocument> ChannelsFromCsv(const QByteArray &csv, const TDocument &base,
                                         QString &error, QStringList &warnings)
{
    // Default options are used. The warnings are replaced, while error is set only on a refusal
    // and left as it was otherwise.
    const TCsvImport result = ImportChannelsCsv(csv, base);
    warnings.clear();
    for (const TCsvNote &note : result.Warnings)
        warnings << CsvNoteInEnglish(note);
    if (result.Refusal) error = CsvNoteInEnglish(*result.Refusal);
    return result.Document;
}
