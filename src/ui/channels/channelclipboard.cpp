#include "channelclipboard.h"

#include "delimitedtext.h"
#include "fieldutils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace
{

bool SameText(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The column a caption names in any language, or 0.
int CaptionColumn(const QString &cell, const QVector<TChannelTexts> &languages)
{
    for (const TChannelTexts &texts : languages)
        for (int column = 1; column <= ChannelColumnCount(); ++column)
            if (SameText(cell, texts.Caption(column))) return column;
    return 0;
}

// A cell under a caption that names no column: skipped, the caption told once.
constexpr int SkippedColumn = -1;

// The columns a first line of captions names (SkippedColumn under a caption the table does
// not have), or nothing when it is a line of values. Values are numbers, tones and list
// texts, and a list text can read as a caption ("可选信令"), so a line counts as captions
// when more than half of its filled cells are captions.
std::optional<QVector<int>> HeaderColumns(const QStringList &line,
                                          const QVector<TChannelTexts> &languages)
{
    QVector<int> columns;
    int filled = 0;
    int named = 0;
    for (const QString &cell : line) {
        const int column = CaptionColumn(cell, languages);
        columns << (column == 0 ? SkippedColumn : column);
        if (!cell.trimmed().isEmpty()) ++filled;
        if (column != 0) ++named;
    }
    if (named == 0 || 2 * named <= filled) return std::nullopt;
    return columns;
}

// Where the cells of lines without captions start. The number cells are not values, so
// rows picked by their number take the cells from the first column of values on, unless
// the lines carry a number cell of their own (they are as wide as the table).
int FirstColumn(const QVector<QStringList> &lines, int column)
{
    if (column != 1) return column;
    const bool withNumbers = std::any_of(lines.cbegin(), lines.cend(), [](const QStringList &l) {
        return l.size() >= ChannelColumnCount();
    });
    return withNumbers ? 1 : 2;
}

// The fields a whole-row copy carries besides its text.
void TakeFieldsWithoutColumn(TChannel &c, const TChannel &from)
{
    const std::vector<TChannelField> &fields = ChannelFields();
    for (std::size_t i = std::size_t(ChannelColumnCount()); i < fields.size(); ++i)
        c.*fields[i].member = from.*fields[i].member;
}

std::optional<int> ListIndex(const QString &cell, int column,
                             const QVector<TChannelTexts> &languages)
{
    const TChannelField &field = ChannelColumn(column);
    for (const TChannelTexts &texts : languages)
        for (int i = 0; i < field.listCount; ++i)
            if (SameText(cell, texts.ItemText(column - 1, i))) return i;
    return std::nullopt;
}

class LinePaste
{
public:
    LinePaste(int channel, const std::optional<TChannel> &c,
              const QVector<TChannelTexts> &languages, const TFreqLimits &limits,
              TPasteResult &result)
        : m_channel(channel), m_c(c), m_languages(languages), m_limits(limits), m_result(result)
    {
    }

    const std::optional<TChannel> &Channel() const { return m_c; }

    void Cell(int column, const QString &text)
    {
        const TChannelField &field = ChannelColumn(column);
        switch (field.kind) {
        case TChannelFieldKind::Number:
            return;
        case TChannelFieldKind::RxFrequency:
        case TChannelFieldKind::TxFrequency:
            return Frequency(column, text);
        case TChannelFieldKind::RxTone:
        case TChannelFieldKind::TxTone:
            return Tone(column, text);
        case TChannelFieldKind::List:
            return List(column, text);
        }
    }

    void Refuse(int column, const QString &text, TPasteRefusal::Reason reason)
    {
        m_result.refused.append({m_channel, column, text, reason});
    }

private:
    void Frequency(int column, const QString &text)
    {
        const bool tx = ChannelColumn(column).kind == TChannelFieldKind::TxFrequency;
        const TFreqEntry entry = EnterFrequency(text, m_limits);
        if (entry.outcome == TFreqEntry::NotANumber)
            return Refuse(column, text, TPasteRefusal::NotAValue);
        if (entry.clamped) return Refuse(column, text, TPasteRefusal::BeyondLimits);
        if (tx && !m_c) {
            if (entry.outcome == TFreqEntry::Value)
                Refuse(column, text, TPasteRefusal::NotProgrammed);
            return;
        }
        if (entry.outOfRange) m_result.outOfBand.append({m_channel, column});
        m_c = ApplyFrequency(m_c, column, entry);
    }

    void Tone(int column, const QString &text)
    {
        if (!Programmed(column, text)) return;
        const QString typed = text.trimmed().toUpper();
        QStringList noneTexts;
        for (const TChannelTexts &texts : m_languages)
            noneTexts << texts.noneText;
        const bool none =
            typed.isEmpty() || std::any_of(noneTexts.cbegin(), noneTexts.cend(),
                                           [&](const QString &t) { return SameText(t, typed); });
        if (none) {
            m_c = ApplyTone(*m_c, column, TTone());
            return;
        }
        // Typing turns what it cannot read into the nearest tone it can (a number clamped,
        // a malformed code D777N); a typist sees that at once, a paste of many cells would
        // not, so such a text is refused instead.
        bool number = false;
        const double hz = typed.toDouble(&number);
        const QString canonical = NormaliseTone(typed);
        const bool asTyped = number ? hz >= 30.0 && hz <= 290.0 : canonical == typed;
        const TTone tone = EnterTone(typed, noneTexts);
        if (!asTyped || tone.isNone()) return Refuse(column, text, TPasteRefusal::NotAValue);
        m_c = ApplyTone(*m_c, column, tone);
    }

    void List(int column, const QString &text)
    {
        if (!Programmed(column, text)) return;
        const std::optional<int> index = ListIndex(text, column, m_languages);
        if (!index) return Refuse(column, text, TPasteRefusal::NotAValue);
        (*m_c).*(ChannelColumn(column).member) = *index;
    }

    // The other cells of a channel that is not programmed are empty; a value there has
    // nowhere to go.
    bool Programmed(int column, const QString &text)
    {
        if (m_c) return true;
        if (!text.trimmed().isEmpty()) Refuse(column, text, TPasteRefusal::NotProgrammed);
        return false;
    }

    int m_channel;
    std::optional<TChannel> m_c;
    const QVector<TChannelTexts> &m_languages;
    const TFreqLimits &m_limits;
    TPasteResult &m_result;
};

} // namespace

QString ChannelBlockText(const TChannelList &channels, const TChannelTexts &texts, int firstChannel,
                         int lastChannel, int firstColumn, int lastColumn)
{
    QStringList lines;
    QStringList captions;
    for (int column = firstColumn; column <= lastColumn; ++column)
        captions << texts.Caption(column);
    lines << captions.join(QLatin1Char('\t'));
    for (int n = firstChannel; n <= lastChannel; ++n) {
        const std::optional<TChannel> &c = channels.At(n);
        QStringList cells;
        for (int column = firstColumn; column <= lastColumn; ++column)
            cells << (column == 1 ? QString::number(n)
                      : c         ? texts.CellText(n, *c, column)
                                  : QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray ChannelRowsData(const TChannelList &channels, int firstChannel, int lastChannel)
{
    QJsonArray rows;
    for (int n = firstChannel; n <= lastChannel; ++n) {
        const std::optional<TChannel> &c = channels.At(n);
        if (!c) {
            rows.append(QJsonValue::Null);
            continue;
        }
        QJsonObject o;
        for (const TChannelField &f : ChannelFields()) {
            const QString name = QLatin1String(f.name);
            switch (f.kind) {
            case TChannelFieldKind::Number:
                break;
            case TChannelFieldKind::RxFrequency:
                o[name] = qint64(c->RxFrequency);
                break;
            case TChannelFieldKind::TxFrequency:
                o[name] = c->TxFrequency ? QJsonValue(qint64(*c->TxFrequency)) : QJsonValue();
                break;
            case TChannelFieldKind::RxTone:
            case TChannelFieldKind::TxTone: {
                const TTone &t = f.kind == TChannelFieldKind::RxTone ? c->RxTone : c->TxTone;
                o[name] = t.isNone() ? QString() : t.Text();
                break;
            }
            case TChannelFieldKind::List:
                o[name] = (*c).*f.member;
                break;
            }
        }
        rows.append(o);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

namespace
{

std::optional<TFreq> ReadFreq(const QJsonValue &v)
{
    const qint64 f = v.toInteger(-1);
    if (!v.isDouble() || f <= 0 || f > qint64(MaxFreq)) return std::nullopt;
    return TFreq(f);
}

std::optional<TTone> ReadTone(const QJsonValue &v)
{
    if (!v.isString()) return std::nullopt;
    if (v.toString().isEmpty()) return TTone();
    return TTone::FromText(v.toString());
}

std::optional<TChannel> ReadRow(const QJsonObject &o)
{
    TChannel c;
    for (const TChannelField &f : ChannelFields()) {
        const QJsonValue v = o.value(QLatin1String(f.name));
        switch (f.kind) {
        case TChannelFieldKind::Number:
            break;
        case TChannelFieldKind::RxFrequency: {
            const std::optional<TFreq> rx = ReadFreq(v);
            if (!rx) return std::nullopt;
            c.RxFrequency = *rx;
            break;
        }
        case TChannelFieldKind::TxFrequency:
            c.TxFrequency = ReadFreq(v);
            if (!c.TxFrequency && !v.isNull()) return std::nullopt;
            break;
        case TChannelFieldKind::RxTone:
        case TChannelFieldKind::TxTone: {
            const std::optional<TTone> t = ReadTone(v);
            if (!t) return std::nullopt;
            (f.kind == TChannelFieldKind::RxTone ? c.RxTone : c.TxTone) = *t;
            break;
        }
        case TChannelFieldKind::List: {
            const int i = v.toInt(-1);
            if (!v.isDouble() || i < 0 || i >= f.holdCount) return std::nullopt;
            c.*f.member = i;
            break;
        }
        }
    }
    return c;
}

} // namespace

QVector<std::optional<TChannel>> ChannelRowsFromData(const QByteArray &data)
{
    // A copy of the whole table is a few kilobytes.
    if (data.size() > (1 << 20)) return {};
    const QJsonDocument json = QJsonDocument::fromJson(data);
    QVector<std::optional<TChannel>> rows;
    for (const QJsonValue &v : json.array()) {
        if (v.isNull()) {
            rows.append(std::nullopt);
            continue;
        }
        const std::optional<TChannel> c = v.isObject() ? ReadRow(v.toObject()) : std::nullopt;
        if (!c) return {};
        rows.append(c);
    }
    return rows;
}

TPasteResult PasteChannelText(const QString &text, const TChannelList &channels, int channel,
                              int column, const QVector<TChannelTexts> &languages,
                              const TFreqLimits &limits,
                              const QVector<std::optional<TChannel>> &rows)
{
    TPasteResult result;
    QVector<QStringList> lines = SplitDelimited(text, QLatin1Char('\t')).Lines;
    QVector<int> columns;
    // A caption line alone would paste nothing; a lone line is values.
    if (lines.size() > 1) {
        if (const auto header = HeaderColumns(lines.first(), languages)) {
            columns = *header;
            for (int j = 0; j < columns.size(); ++j)
                if (columns.at(j) == SkippedColumn && !lines.first().at(j).trimmed().isEmpty())
                    result.skippedCaptions << lines.first().at(j).trimmed();
            lines.removeFirst();
        }
    }
    const int first = FirstColumn(lines, column);
    // The fields without a column are taken only from rows that match the text line by line.
    const bool carry = rows.size() == lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList &line = lines.at(i);
        const int n = channel + i;
        if (n > channels.Count()) {
            result.refused.append({n, 0, line.join(QLatin1Char('\t')), TPasteRefusal::NoChannel});
            continue;
        }
        LinePaste paste(n, channels.At(n), languages, limits, result);
        // The cells in column order: a receive frequency programs the channel that the
        // cells right of it then fill.
        QVector<QPair<int, QString>> cells;
        for (int j = 0; j < line.size(); ++j)
            cells.append({columns.isEmpty() ? first + j : columns.value(j, 0), line.at(j)});
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[at, cell] : cells) {
            if (at >= 1 && at <= ChannelColumnCount())
                paste.Cell(at, cell);
            else if (at != SkippedColumn && !cell.trimmed().isEmpty())
                paste.Refuse(at, cell, TPasteRefusal::NoColumn);
        }
        std::optional<TChannel> c = paste.Channel();
        if (c && carry && rows.at(i)) TakeFieldsWithoutColumn(*c, *rows.at(i));
        if (!c && channels.At(n)) result.cleared << n;
        if (c != channels.At(n)) result.edits.append({n, c});
    }
    return result;
}
