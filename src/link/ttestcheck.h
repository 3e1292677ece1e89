#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// How the start-up check of the test mode ended: it compares the radio's sixteen test
// channels with the program's test frequencies (TTestFre).
enum class TTestVerdict {
    AllMatch,     // every channel matched
    Unprogrammed, // the radio's channel `Channel` is not programmed: the check stops there
    Mismatch,     // channel `Channel` differs; "E" has been sent
    Ended,        // the radio refused an acknowledge: the check stopped, test mode goes on
};

struct TTestCheck {
    TTestVerdict Verdict = TTestVerdict::Ended;
    int Channel = 0; // where the check stopped (16 when all matched), 0 before the channels
    QString RadioRx; // the radio's frequencies at Channel ("460.05000", "FFF.FFFFF")
    QString RadioTx;

    // Four BCD bytes, least significant first, as text: the hexadecimal digits of bytes 3 to
    // 0 with a point after the third; 0xFF gives "FF".
    static QString FrequencyText(const QByteArray &bcd);
    // Whether the radio's four bytes hold the frequency `programText` stands for. The two
    // compare as numbers in 10 Hz units, so "98.50000" matches the radio's "098.50000"; a
    // text that is no frequency (empty) matches nothing the radio can hold as a number.
    static bool Matches(const QByteArray &bcd, const QString &programText);
};

Q_DECLARE_METATYPE(TTestCheck)
