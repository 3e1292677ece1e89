/*
 * Editing rules for the settings dialogs. Each function takes typed text or a mode and returns
 * what to show, store or allow, without touching a widget. DigitsValue is the shared digit parser
 * behind the priority-channel check, its stored value and the group-list cell edit. The
 * priority-channel check reads the map that ProgrammedChannelMap builds.
 */
#include "settingsrules.h"

#include "frequency.h"
#include "tchannellist.h"

#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <limits>

TPttIdRule PttIdRule(int mode)
{
    static const TPttIdRule rules[] = {
        {true, false, false, true}, // 发射开始
        {false, true, true, false}, // 发射结束
        {true, true, false, false}, // 两者
    };
    // A mode outside 0..2 gets the rule for "both", so -1 from a list with nothing selected opens
    // both code edits.
    return mode >= 0 && mode < 3 ? rules[mode] : rules[2];
}

QString ProgrammedChannelMap(const TChannelList &channels)
{
    QString map;
    // Channels are numbered from 1, so character n-1 of the map stands for channel n.
    for (int n = 1; n <= channels.Count(); ++n)
        map += channels.IsProgrammed(n) ? QLatin1Char('1') : QLatin1Char('0');
    return map;
}

namespace
{

// The number in a digits-only text, or nothing when it does not fit an int.
std::optional<int> DigitsValue(const QString &text)
{
    if (text.isEmpty() || !AcceptsText(TKeySet::Digits, text)) return std::nullopt;
    qint64 n = 0;
    for (const QChar c : text) {
        // The check runs after every digit, so n is at most INT_MAX before the next step and
        // n*10+9 cannot overflow a qint64.
        n = n * 10 + c.digitValue();
        if (n > INT_MAX) return std::nullopt;
    }
    return int(n);
}

} // namespace

bool PriorChannelAccepted(const QString &text, const QString &programmedMap, int channelCount,
                          int maxChannel)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    const std::optional<int> n = DigitsValue(t);
    if (!n || *n > maxChannel) return false;
    // A number above the channel count is judged by the last channel: with 100 channels and
    // maxChannel 999, typing 250 checks channel 100.
    const int c = qMin(*n, channelCount);
    // A typed 0, or 000, means no priority channel and is accepted.
    if (c < 1) return true;
    // A channel past the end of the map is refused, as is one marked '0'.
    return c <= programmedMap.size() && programmedMap.at(c - 1) != QLatin1Char('0');
}

int PriorChannelValue(const QString &text)
{
    return DigitsValue(text.trimmed()).value_or(0);
}

QString DtmfMemoryText(const QString &typed)
{
    return typed.left(16).toUpper();
}

std::optional<TMskCellEdit> MskCellEdit(const QString &typed, TMskColumn column,
                                        const QString &allText)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return TMskCellEdit{true, QString()};
    // Leaving a cell that shows the `All` text unchanged keeps it.
    if (t == allText) return TMskCellEdit{false, allText};
    if (!AcceptsText(TKeySet::Digits, t)) return std::nullopt;
    const int low = column == TMskColumn::Fleet ? 100 : 1000;
    const int high = column == TMskColumn::Fleet ? 349 : 4999;
    // A number too long for an int is as far above the range as a number can be.
    const int n = DigitsValue(t).value_or(high);
    // 0 means "all". In the Fleet column, "50" is raised to 100 and "400" is lowered to 349.
    if (n == 0) return TMskCellEdit{false, allText};
    return TMskCellEdit{false, QString::number(qBound(low, n, high))};
}

std::optional<TTestFrequencyEdit> TestFrequencyEdit(const QString &typed, double modelLow,
                                                    double modelHigh, double bandLow,
                                                    double bandHigh)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return TTestFrequencyEdit{};
    // Accepts digits with an optional point and fraction, or a leading point, such as "145",
    // "145." or ".5". A sign or an exponent is refused.
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    // Digits that overflow a double are beyond every limit.
    if (!ok) v = std::numeric_limits<double>::max();

    TTestFrequencyEdit edit;
    // With a model range of 136-174 and a band of 144-148: 180 becomes 148 with ErrRange only, 100
    // becomes 144 with ErrRange only, and 140 stays 140 with OutRange only.
    if (v > modelHigh) {
        v = bandHigh;
        edit.messageKeys << QStringLiteral("ErrRange");
    } else if (v < modelLow) {
        v = bandLow;
        edit.messageKeys << QStringLiteral("ErrRange");
    }
    if (v > bandHigh || v < bandLow) edit.messageKeys << QStringLiteral("OutRange");
    edit.text = FormatFrequency(MhzToFreq(v));
    return edit;
}
