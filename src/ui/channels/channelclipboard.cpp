#include "channelclipboard.h"

#include "delimitedtext.h"
#include "fieldutils.h"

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

// The columns a first line of captions names, or nothing when it is a line of values.
std::optional<QVector<int>> HeaderColumns(const QStringList &line,
                                          const QVector<TChannelTexts> &languages)
{
    QVector<int> columns;
    for (const QString &cell : line) {
        const int column = CaptionColumn(cell, languages);
        if (column == 0) return std::nullopt;
        columns << column;
    }
    return columns;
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

TPasteResult PasteChannelText(const QString &text, const TChannelList &channels, int channel,
                              int column, const QVector<TChannelTexts> &languages,
                              const TFreqLimits &limits)
{
    TPasteResult result;
    QVector<QStringList> lines = SplitDelimited(text, QLatin1Char('\t')).Lines;
    QVector<int> columns;
    if (!lines.isEmpty()) {
        if (const auto header = HeaderColumns(lines.first(), languages)) {
            columns = *header;
            lines.removeFirst();
        }
    }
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
            cells.append({columns.isEmpty() ? column + j : columns.value(j, 0), line.at(j)});
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[at, cell] : cells) {
            if (at >= 1 && at <= ChannelColumnCount())
                paste.Cell(at, cell);
            else if (!cell.trimmed().isEmpty())
                paste.Refuse(at, cell, TPasteRefusal::NoColumn);
        }
        if (paste.Channel() != channels.At(n)) result.edits.append({n, paste.Channel()});
    }
    return result;
}
