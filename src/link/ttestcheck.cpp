/*
 * Formats and compares a radio test channel's frequency, held as four BCD bytes with the least
 * significant first.
 */
#include "ttestcheck.h"

#include "frequency.h"

#include <algorithm>

QString TTestCheck::FrequencyText(const QByteArray &bcd)
{
    QByteArray digits;
    // Walks from byte 3 down to byte 0, or from the last byte when there are fewer. The bytes 00
    // 50 60 04 give "04605000", which becomes "046.05000".
    for (int i = std::min<int>(bcd.size(), 4) - 1; i >= 0; --i)
        digits.append(bcd.mid(i, 1).toHex().toUpper());
    QString text = QString::fromLatin1(digits);
    if (text.size() > 3) text.insert(3, QLatin1Char('.'));
    return text;
}

bool TTestCheck::Matches(const QByteArray &bcd, const QString &programText)
{
    std::optional<TFreq> radio;
    if (bcd.size() >= 4) {
        TRecord r = EmptyRecord();
        std::copy_n(reinterpret_cast<const quint8 *>(bcd.constData()), 4, r.begin());
        radio = DecodeFrequency(r, 0);
    }
    const auto program = ParseFrequency(programText);
    if (radio && program) return *radio == *program;
    // When either side is not a number, the texts are compared as they stand.
    return FrequencyText(bcd) == programText;
}
