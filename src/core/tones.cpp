/*
 * Holds the CTCSS and DCS tables, builds the texts that list them, and converts a tone between its
 * text, its 16-bit stored word and TTone. A tone is none, CTCSS in tenths of a hertz, or a 9-bit
 * DCS code with an inverted flag. Word and FromWord round-trip each kind through separate word
 * ranges. Text and FromText round-trip through "88.5" and "D023N" forms.
 */
#include "tones.h"

#include <QRegularExpression>

// Each entry is a one-byte number, the tone in tenths of a hertz (670 is 67.0 Hz) and a
// two-character code.
const std::vector<TCtcssTone> &CtcssTable()
{
    static const std::vector<TCtcssTone> table = {
        {0x01, 670, "XZ"},  {0x02, 693, "WZ"},  {0x03, 719, "XA"},  {0x04, 744, "WA"},
        {0x05, 770, "XB"},  {0x06, 797, "WB"},  {0x07, 825, "YZ"},  {0x08, 854, "YA"},
        {0x09, 885, "YB"},  {0x0A, 915, "ZZ"},  {0x0B, 948, "ZA"},  {0x0C, 974, "ZB"},
        {0x0D, 1000, "1Z"}, {0x0E, 1035, "1A"}, {0x0F, 1072, "1B"}, {0x10, 1109, "2Z"},
        {0x11, 1148, "2A"}, {0x12, 1188, "2B"}, {0x13, 1230, "3Z"}, {0x14, 1273, "3A"},
        {0x15, 1318, "3B"}, {0x16, 1365, "4Z"}, {0x17, 1413, "4A"}, {0x18, 1462, "4B"},
        {0x19, 1514, "5Z"}, {0x1A, 1567, "5A"}, {0x1B, 1622, "5B"}, {0x1C, 1679, "6Z"},
        {0x1D, 1738, "6A"}, {0x1E, 1799, "6B"}, {0x1F, 1862, "7Z"}, {0x20, 1928, "7A"},
        {0x21, 2035, "M1"}, {0x22, 2065, "8Z"}, {0x23, 2107, "M2"}, {0x24, 2181, "M3"},
        {0x25, 2257, "M4"}, {0x26, 2291, "9Z"}, {0x27, 2336, "M5"}, {0x28, 2418, "M6"},
        {0x29, 2503, "M7"}, {0x2A, 2541, "0Z"},
    };
    return table;
}

const QStringList &DcsCodes()
{
    // Split on single spaces; the text has no leading or trailing blank, so no entry is empty.
    static const QStringList codes =
        QStringLiteral(
            "D023 D025 D026 D031 D032 D043 D047 D051 D054 D065 D071 D072 D073 D074 D114 D115 D116 "
            "D125 D131 D132 D134 D143 D152 D155 D156 D162 D165 D172 D174 D205 D223 D226 D243 D244 "
            "D245 D251 D261 D263 D265 D271 D306 D311 D315 D331 D343 D346 D351 D364 D365 D371 D411 "
            "D412 D413 D423 D431 D432 D445 D464 D465 D466 D503 D506 D516 D525 D532 D546 D565 D606 "
            "D612 D624 D627 D631 D632 D645 D654 D662 D664 D703 D712 D723 D731 D732 D734 D743 D754")
            .split(QLatin1Char(' '));
    return codes;
}

namespace
{

// 885 gives "88.5", 1000 gives "100.0".
QString TenthsText(int tenths)
{
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace

// CTCSS lines read number-tone-code with the number as two hex digits, all upper-cased. {0x0A,
// 915, "ZZ"} gives "0A-91.5-ZZ". Then come three empty entries, then DCS lines numbered from 1,
// such as "1-D023", then three more empty entries.
QStringList ToneCatalogue()
{
    QStringList items;
    for (const auto &t : CtcssTable())
        items << QStringLiteral("%1-%2-%3")
                     .arg(t.number, 2, 16, QLatin1Char('0'))
                     .arg(TenthsText(t.tenths), QLatin1String(t.code))
                     .toUpper();
    items << QString() << QString() << QString();
    for (int i = 0; i < DcsCodes().size(); ++i)
        items << QStringLiteral("%1-%2").arg(i + 1).arg(DcsCodes().at(i));
    items << QString() << QString() << QString();
    return items;
}

QStringList ToneList()
{
    // Tones the radio's drop-downs leave out; they can still be typed or picked.
    static const QList<int> missingCtcss = {2065, 2291, 2541};
    static const QStringList missingDcs = {QStringLiteral("D525"), QStringLiteral("D645")};

    // A fixed first entry, then the CTCSS texts, then every DCS code with "N" and afterwards every
    // one with "I", such as "D023N" ... "D023I".
    QStringList items{QStringLiteral("无")};
    for (const auto &t : CtcssTable())
        if (!missingCtcss.contains(t.tenths)) items << TenthsText(t.tenths);
    for (const char *suffix : {"N", "I"})
        for (const QString &code : DcsCodes())
            if (!missingDcs.contains(code)) items << code + QLatin1String(suffix);
    return items;
}

// Takes the value as given; the text and word readers check the 3000 ceiling themselves.
TTone TTone::Ctcss(int tenths)
{
    TTone t;
    t.m_kind = Kind::Ctcss;
    t.m_value = tenths;
    return t;
}

TTone TTone::Dcs(int code9, bool inverted)
{
    TTone t;
    t.m_kind = Kind::Dcs;
    // Masked to 9 bits, so the code stays within 0..511, three octal digits.
    t.m_value = code9 & 0x1FF;
    t.m_inverted = inverted;
    return t;
}

std::optional<TTone> TTone::FromText(const QString &text)
{
    // Empty text is a valid none tone, not a failure.
    if (text.isEmpty()) return TTone();
    static const QRegularExpression ctcss(QStringLiteral("^([0-9]{1,3})\\.([0-9])$"));
    static const QRegularExpression dcs(QStringLiteral("^D([0-7])([0-7])([0-7])([NI])$"));
    if (const auto m = ctcss.match(text); m.hasMatch()) {
        // Needs exactly one decimal: "88.5" gives 885, "88" fails, and anything above 300.0 is
        // refused. Tones absent from the table are accepted.
        const int tenths = m.captured(1).toInt() * 10 + m.captured(2).toInt();
        if (tenths > 3000) return std::nullopt;
        return Ctcss(tenths);
    }
    if (const auto m = dcs.match(text); m.hasMatch()) {
        // The three digits are octal: "D023N" gives 0·64 + 2·8 + 3 = 19.
        const int code =
            m.captured(1).toInt() * 64 + m.captured(2).toInt() * 8 + m.captured(3).toInt();
        return Dcs(code, m.captured(4) == QLatin1String("I"));
    }
    return std::nullopt;
}

TTone TTone::FromWord(quint16 w)
{
    // 0..3000 are CTCSS tenths. 3001..0x29FF are normal DCS and up to 0xA9FF inverted DCS, both
    // keeping the low 9 bits. D023N's word 0x2813 thus reads back as code 19. Above 0xA9FF, 0xFFFF
    // included, is none.
    if (w <= 3000) return Ctcss(w);
    if (w <= 0x29FF) return Dcs(w & 0x1FF, false);
    if (w <= 0xA9FF) return Dcs(w & 0x1FF, true);
    return TTone();
}

QString TTone::Text() const
{
    switch (m_kind) {
    case Kind::Ctcss:
        return TenthsText(m_value);
    case Kind::Dcs:
        // Splits the 9 bits into three octal digits: 19 gives "D023N".
        return QStringLiteral("D%1%2%3%4")
            .arg((m_value >> 6) & 7)
            .arg((m_value >> 3) & 7)
            .arg(m_value & 7)
            .arg(m_inverted ? QLatin1Char('I') : QLatin1Char('N'));
    case Kind::None:
        break;
    }
    return QString();
}

quint16 TTone::Word() const
{
    switch (m_kind) {
    case Kind::Ctcss:
        return quint16(m_value);
    case Kind::Dcs:
        // The offsets 0x2800 and 0xA800 place normal and inverted codes in FromWord's two DCS
        // ranges.
        return quint16((m_inverted ? 0xA800 : 0x2800) + m_value);
    case Kind::None:
        break;
    }
    // None is written as 0xFFFF, which FromWord reads back as none.
    return 0xFFFF;
}
