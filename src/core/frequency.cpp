/*
 * Converts frequencies between exact integer counts of 10 Hz, MHz text, doubles and four
 * packed-BCD bytes of a record. ParseFrequency splits the text with SplitDecimal and passes the
 * digit strings to Combine, which bounds and rounds them. ParseExactFrequency checks a stricter
 * pattern first and then takes the same path. EncodeFrequency and DecodeFrequency walk the same
 * four bytes in opposite directions.
 */
#include "frequency.h"

#include <QRegularExpression>

#include <cmath>

QString FormatFrequency(TFreq f)
{
    // The quotient is whole MHz and the remainder is the five decimals, zero-padded: 46005000
    // gives "460" and "05000".
    return QStringLiteral("%1.%2").arg(f / 100000).arg(f % 100000, 5, 10, QLatin1Char('0'));
}

namespace
{

// Splits "ddd.ffff" into integer and fraction digits; nothing for anything else.
bool SplitDecimal(const QString &text, QString &whole, QString &fraction)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]*)(?:\\.([0-9]*))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return false;
    whole = m.captured(1);
    fraction = m.captured(2);
    // A lone "." matches the pattern with both captures empty, and this check refuses it.
    return !(whole.isEmpty() && fraction.isEmpty());
}

std::optional<TFreq> Combine(const QString &whole, QString fraction)
{
    // Leading zeros of the whole part do not count against the eight digits.
    qint64 mhz = 0;
    for (const QChar c : whole) {
        mhz = mhz * 10 + c.digitValue();
        // Stopping as soon as the running value reaches 1000 keeps a long digit string from
        // overflowing, while "0460" still reads as 460.
        if (mhz >= 1000) return std::nullopt;
    }
    // The sixth decimal rounds half up: "460.000625" keeps "00062", sees the 5 and adds 1, giving
    // 46000063.
    bool roundUp = fraction.size() > 5 && fraction.at(5).digitValue() >= 5;
    fraction = fraction.left(5).leftJustified(5, QLatin1Char('0'));
    qint64 value = mhz * 100000 + fraction.toLongLong() + (roundUp ? 1 : 0);
    // Rounding can carry past eight digits: "999.999995" becomes 99999999 + 1 and is refused here.
    if (value > MaxFreq) return std::nullopt;
    return TFreq(value);
}

} // namespace

std::optional<TFreq> ParseFrequency(const QString &text)
{
    QString whole, fraction;
    if (!SplitDecimal(text, whole, fraction)) return std::nullopt;
    return Combine(whole, fraction);
}

std::optional<TFreq> ParseExactFrequency(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+(\\.[0-9]{1,5})?$"));
    // The pattern is matched on the untrimmed text, so blanks and a sixth decimal are refused
    // before the lenient parse runs.
    if (!re.match(text).hasMatch()) return std::nullopt;
    return ParseFrequency(text);
}

TFreq MhzToFreq(double mhz)
{
    const double v = std::llround(mhz * 100000.0);
    // Zero and negative inputs give 0.
    if (!(v > 0)) return 0;
    return v > MaxFreq ? MaxFreq : TFreq(v);
}

void EncodeFrequency(TRecord &r, int at, TFreq f)
{
    // Four bytes hold only eight digits, so any higher digits are dropped before packing.
    f %= 100000000u;
    for (int i = 0; i < 4; ++i) {
        const int pair = int(f % 100);
        f /= 100;
        // The tens digit goes in the high nibble: pair 46 becomes 0x46.
        r[std::size_t(at + i)] = quint8(((pair / 10) << 4) | (pair % 10));
    }
}

std::optional<TFreq> DecodeFrequency(const TRecord &r, int at)
{
    TFreq value = 0;
    // The walk starts at the last byte because it holds the most significant pair.
    for (int i = 3; i >= 0; --i) {
        const quint8 b = r[std::size_t(at + i)];
        const int hi = b >> 4, lo = b & 0x0F;
        if (hi > 9 || lo > 9) return std::nullopt;
        value = value * 100 + TFreq(hi * 10 + lo);
    }
    return value;
}
