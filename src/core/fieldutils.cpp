/*
 * Snaps frequencies onto the channel raster, makes tone text canonical, and converts, trims and
 * filters text for the edits. SnapFrequency and SnapFreq share OffRaster, and ShownKeyText builds
 * on AcceptsText and AcceptsKey; none of the helpers keeps state.
 */
#include "fieldutils.h"

#include <algorithm>
#include <cmath>

namespace
{

// The 100 Hz and 10 Hz digits are the last two of the 10 Hz count.
qint64 OffRaster(qint64 a)
{
    // Example: 145.003 MHz is a = 14500300; a % 100 is 0, so the step is 500 and the remainder 300
    // moves it down to 145.000. For 145.00625 MHz, a % 100 is 25, the step is 625 and the
    // remainder is 0.
    const qint64 step = (a % 100 == 0) ? 500 : 625;
    return a % step;
}

} // namespace

QString TrimLow(const QString &text)
{
    int from = 0, to = text.size();
    // Unlike QString::trimmed, this also strips NUL and other control characters, but keeps spaces
    // above U+0020.
    while (from < to && text.at(from).unicode() <= ' ')
        ++from;
    while (to > from && text.at(to - 1).unicode() <= ' ')
        --to;
    return text.mid(from, to - from);
}

double SnapFrequency(double mhz)
{
    const qint64 a = std::llround(mhz * 100000.0);
    const qint64 r = OffRaster(a);
    // On the raster, the caller's value comes back unrounded, not the rounded 10 Hz count.
    if (r == 0) return mhz;
    return double(a - r) / 100000.0;
}

TFreq SnapFreq(TFreq f)
{
    return TFreq(f - OffRaster(f));
}

QString NormaliseTone(const QString &typed)
{
    if (typed.isEmpty()) return QString();
    if (typed.at(0).isDigit()) {
        bool ok = false;
        double v = typed.toDouble(&ok);
        // A leading digit with a bad tail, such as "12x", gives 290.0 rather than the DCS
        // fallback; "67" gives "67.0" and "300" gives "290.0".
        if (!ok) return QStringLiteral("290.0");
        v = qBound(30.0, v, 290.0);
        return QString::number(v, 'f', 1);
    }
    auto octal = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('7'); };
    // The suffix may be N, I, n or i and keeps its case, while the leading D must be upper case.
    if (typed.size() == 5 && typed.at(0) == QLatin1Char('D') &&
        QStringLiteral("NIni").contains(typed.at(4)) && octal(typed.at(1)) && octal(typed.at(2)) &&
        octal(typed.at(3)))
        return typed;
    return QStringLiteral("D777N");
}

QString BytesToText(const QByteArray &bytes, int n)
{
    QString text;
    text.reserve(n);
    for (int i = 0; i < n; ++i)
        text.append(QChar(i < bytes.size() ? quint8(bytes.at(i)) : 0));
    return text;
}

QString DecToBinText(qint64 n)
{
    QString digits;
    while (n >= 2) {
        // Digits are produced lowest first and prepended: 6 gives "0", then "10", and the final 1
        // makes "110"; 0 and 1 come out as one digit.
        digits.prepend(QChar('0' + int(n % 2)));
        n /= 2;
    }
    digits.prepend(QString::number(n));
    return digits;
}

QString BinTextToDec(const QString &bits)
{
    qint64 value = 0;
    for (const QChar c : bits.toUpper())
        value = value * 2 + (c.unicode() - '0');
    return QString::number(value);
}

QString ReverseText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (auto it = text.crbegin(); it != text.crend(); ++it)
        out.append(*it);
    return out;
}

QString IfThenText(bool condition, const QString &a, const QString &b)
{
    return condition ? a : b;
}

bool AcceptsKey(TKeySet set, QChar key)
{
    const char16_t c = key.unicode();
    const bool digit = c >= u'0' && c <= u'9';
    switch (set) {
    case TKeySet::Digits:
        return digit;
    case TKeySet::Dtmf:
        return digit || (c >= u'A' && c <= u'D') || (c >= u'a' && c <= u'd');
    case TKeySet::Message:
        return digit || c == u' ' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    }
    return false;
}

bool AcceptsText(TKeySet set, const QString &text)
{
    return std::all_of(text.begin(), text.end(), [set](QChar c) { return AcceptsKey(set, c); });
}

QString ShownKeyText(TKeySet set, bool upperCase, const QString &text)
{
    return upperCase && AcceptsText(set, text) ? text.toUpper() : text;
}
