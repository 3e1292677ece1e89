#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TCtcssTone {
    int number;       // 1..42, shown as two hexadecimal digits
    int tenths;       // frequency in tenths of Hz
    const char *code; // two-character tone code
};

// The 42 CTCSS tones and the 85 DCS codes, in catalogue order.
const std::vector<TCtcssTone> &CtcssTable();
const QStringList &DcsCodes(); // "D023" .. "D754"

// The 133 items of the picker's catalogue: 45 CTCSS slots ("01-67.0-XZ", three empty),
// 88 DCS slots ("1-D023", three empty).
QStringList ToneCatalogue();

// The items of every tone drop-down: "无", 39 CTCSS, 83 DCS normal, 83 DCS inverted.
QStringList ToneList();

// A channel's decode or encode tone as a value. Its canonical text is "" (no tone),
// "67.0" (CTCSS, 0.0..300.0) or "D023N"/"D023I" (DCS).
class TTone
{
public:
    enum class Kind { None, Ctcss, Dcs };

    TTone() = default;
    static TTone Ctcss(int tenths);
    static TTone Dcs(int code9, bool inverted);

    // The canonical texts only (a lower-case polarity or an unrounded value is refused).
    static std::optional<TTone> FromText(const QString &text);
    // The record's 16-bit word, as the radio and old files hold it: anything decodes.
    static TTone FromWord(quint16 w);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::None; }
    QString Text() const;
    quint16 Word() const;

    bool operator==(const TTone &o) const
    {
        return m_kind == o.m_kind && m_value == o.m_value && m_inverted == o.m_inverted;
    }
    bool operator!=(const TTone &o) const { return !(*this == o); }

private:
    Kind m_kind = Kind::None;
    int m_value = 0; // tenths of Hz, or the 9-bit DCS code
    bool m_inverted = false;
};
