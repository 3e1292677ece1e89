#pragma once

#include <QByteArray>
#include <QString>

#include "frequency.h"

// Moves a frequency (MHz) down onto the channel raster: 5 kHz when its 100 Hz and 10 Hz
// digits are zero, 6.25 kHz otherwise. A frequency already on the raster is returned as is.
double SnapFrequency(double mhz);
// The same on an exact frequency.
TFreq SnapFreq(TFreq f);

// Makes a typed tone canonical: a CTCSS value clamped to 30.0..290.0 with one decimal, a
// well-formed DCS code unchanged, anything else "D777N". The none word is the caller's.
QString NormaliseTone(const QString &typed);

// Exactly n characters, one per byte, bytes 0 included.
QString BytesToText(const QByteArray &bytes, int n);

// Leading and trailing characters at or below the blank removed.
QString TrimLow(const QString &text);

QString DecToBinText(qint64 n);
QString BinTextToDec(const QString &bits);
QString ReverseText(const QString &text);
QString IfThenText(bool condition, const QString &a, const QString &b);

// The keys an edit lets through (Backspace and Enter are the edit's own business).
enum class TKeySet {
    Digits,  // 0-9
    Dtmf,    // 0-9, A-D, a-d: what a DTMF string can hold ("*" and "#" are not typed)
    Message, // space, 0-9, A-Z, a-z: what the radio's display shows
};
bool AcceptsKey(TKeySet set, QChar key);
bool AcceptsText(TKeySet set, const QString &text);
// What an edit with this key set shows for a stored text: a text of its keys in upper case
// where the edit shows upper case; any other text as it is.
QString ShownKeyText(TKeySet set, bool upperCase, const QString &text);
