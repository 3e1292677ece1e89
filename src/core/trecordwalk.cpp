/*
 * Carries out each field kind of a record walk. Every field method first lets Located note the
 * field's bytes under the current name during a Locate walk and return. Otherwise it writes the
 * bytes from the value when encoding, or sets the value from the bytes when decoding. Helpers in
 * the anonymous namespace convert single-byte texts, integers and test frequencies. A conversion
 * that cannot succeed calls Fail, which only clears the Ok flag, so the walk goes on through the
 * remaining fields. PackMap and UnpackMap are static so channel maps can be packed outside a walk
 * too.
 */
#include "trecordwalk.h"

#include "fieldutils.h"
#include "frequency.h"

#include <optional>

namespace
{

// Keeps the low 8 bits without any range check: 256 writes 0 and -1 writes 0xFF.
quint8 Low8(int v)
{
    return quint8(v & 0xFF);
}

// Record texts are single-byte characters; the file and the radio hold the byte values.
void PutText(TRecord &r, int at, const QString &text, int width, bool padWithBlanks)
{
    // Exactly width bytes are written: a longer text is cut, a shorter one padded with blanks or
    // 0xFF, and a character above 0xFF is stored as '?'.
    for (int i = 0; i < width; ++i) {
        if (i < text.size()) {
            const ushort u = text.at(i).unicode();
            r[std::size_t(at + i)] = u <= 0xFF ? quint8(u) : quint8('?');
        } else {
            r[std::size_t(at + i)] = padWithBlanks ? quint8(' ') : quint8(0xFF);
        }
    }
}

// Each byte becomes the character with the same code; with dropFF every 0xFF byte is skipped
// wherever it stands, not only at the end.
QString GetText(const TRecord &r, int at, int width, bool dropFF)
{
    QString text;
    for (int i = 0; i < width; ++i) {
        const quint8 b = r[std::size_t(at + i)];
        if (!(dropFF && b == 0xFF)) text.append(QChar(b));
    }
    return text;
}

// Surrounding blanks are ignored; an empty or non-numeric text gives no value.
std::optional<int> ToInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Writes nothing when the text does not parse as a frequency.
bool EncodeTestFrequency(TRecord &r, int at, const QString &text)
{
    const auto f = ParseFrequency(text);
    if (!f) return false;
    EncodeFrequency(r, at, *f);
    return true;
}

// A record without a decodable frequency gives the empty text.
QString DecodeTestFrequency(const TRecord &r, int at)
{
    const auto f = DecodeFrequency(r, at);
    return f ? FormatFrequency(*f) : QString();
}

} // namespace

// The bytes are cleared first, so every character other than '1', and every position past the end
// of map, ends as a 0 bit; charCount 10 clears 2 bytes and uses bits 0..1 of the second.
void TRecordWalk::PackMap(const QString &map, int firstChar, int charCount, TRecord &r, int at)
{
    for (int i = 0; i < (charCount + 7) / 8; ++i)
        r[std::size_t(at + i)] = 0;
    for (int i = 0; i < charCount; ++i) {
        const int k = firstChar + i;
        if (k < map.size() && map.at(k) == QLatin1Char('1'))
            r[std::size_t(at + i / 8)] |= quint8(1 << (i % 8));
    }
}

// Always returns bytes × 8 characters, one per bit, whatever the channel count.
QString TRecordWalk::UnpackMap(const TRecord &r, int at, int bytes)
{
    QString map;
    for (int i = 0; i < bytes * 8; ++i)
        map.append((r[std::size_t(at + i / 8)] >> (i % 8)) & 1 ? QLatin1Char('1')
                                                               : QLatin1Char('0'));
    return map;
}

// Marks bytes at..at+width-1 with the current name; a later field covering the same byte
// overwrites the name.
bool TRecordWalk::Located(int at, int width)
{
    if (!m_locating) return false;
    for (int i = at; i < at + width; ++i)
        m_names[std::size_t(i)] = m_name;
    return true;
}

// Decoding gives a value from -offset to 255 - offset; encoding a value outside that wraps through
// Low8.
void TRecordWalk::Byte(int at, int &value, int offset)
{
    if (Located(at, 1)) return;
    if (m_encoding)
        At(at) = Low8(value + offset);
    else
        value = At(at) - offset;
}

// Encoding does not check max, so a value above max written here decodes back as otherwise.
void TRecordWalk::ByteUpTo(int at, int &value, int max, int otherwise)
{
    if (Located(at, 1)) return;
    if (m_encoding)
        At(at) = Low8(value);
    else
        value = At(at) > max ? otherwise : At(at);
}

// With offset 1, value 3 writes 4 and reads back as 3, while a 0xFF byte reads as 0.
void TRecordWalk::UnsetByte(int at, int &value, int offset)
{
    if (Located(at, 1)) return;
    if (m_encoding)
        At(at) = value == 0 ? 0xFF : Low8(value + offset);
    else
        value = At(at) == 0xFF ? 0 : At(at) - offset;
}

// Decoding divides with truncation: factor 2, add 1 writes value 5 as 11 and reads (11 - 1) / 2 =
// 5.
void TRecordWalk::Scaled(int at, int &value, int factor, int add)
{
    if (Located(at, 1)) return;
    if (m_encoding)
        At(at) = Low8(value * factor + add);
    else
        value = (int(At(at)) - add) / factor;
}

// With base 500, step 50 and first 1, 2000 writes (2000 - 500) / 50 + 1 = 31 and reads back 2000;
// a value between steps, such as 2020, is rounded down to the step below.
void TRecordWalk::Steps(int at, int &value, int base, int step, int first)
{
    if (Located(at, 1)) return;
    if (m_encoding)
        At(at) = Low8((value - base) / step + first);
    else
        value = (int(At(at)) - first) * step + base;
}

void TRecordWalk::Code(int at, int &value, const char *codes, int count)
{
    if (Located(at, 1)) return;
    if (m_encoding) {
        // A value outside 0..count-1 writes 0.
        At(at) = quint8(value >= 0 && value < count ? codes[value] : 0);
        return;
    }
    // codes[0] is never matched, so any unknown byte reads as 0; if a byte appears twice in codes
    // the later index wins.
    value = 0;
    for (int i = 1; i < count; ++i)
        if (At(at) == quint8(codes[i])) value = i;
}

void TRecordWalk::Word(int at, int &value, int offset)
{
    if (Located(at, 2)) return;
    if (m_encoding)
        PutLe16(m_r, at, value + offset);
    else
        value = GetLe16(m_r, at) - offset;
}

// Shift 4 and width 2 give mask 3: encoding clears bits 4 and 5 and writes only the low two bits
// of value, leaving the other bits of the byte as they were.
void TRecordWalk::Bits(int at, int shift, int width, int &value, int max)
{
    if (Located(at, 1)) return;
    const int mask = (1 << width) - 1;
    if (m_encoding) {
        At(at) = quint8((At(at) & ~(mask << shift)) | ((value & mask) << shift));
        return;
    }
    const int v = (At(at) >> shift) & mask;
    value = v > max ? 0 : v;
}

// A failed decode leaves value unchanged and marks the walk failed.
void TRecordWalk::Frequency(int at, TFreq &value)
{
    if (Located(at, 4)) return;
    if (m_encoding) return EncodeFrequency(m_r, at, value);
    const auto f = DecodeFrequency(m_r, at);
    if (f)
        value = *f;
    else
        Fail();
}

// Encoding an empty value writes nothing, so these bytes keep what the record already held.
void TRecordWalk::Frequency(int at, std::optional<TFreq> &value)
{
    if (Located(at, 4)) return;
    if (m_encoding) {
        if (value) EncodeFrequency(m_r, at, *value);
    } else {
        value = DecodeFrequency(m_r, at);
    }
}

// The whole tone is held in one 16-bit word; TTone::FromWord decodes any word.
void TRecordWalk::Tone(int at, TTone &value)
{
    if (Located(at, 2)) return;
    if (m_encoding)
        PutLe16(m_r, at, value.Word());
    else
        value = TTone::FromWord(quint16(GetLe16(m_r, at)));
}

// Unlike Bool, any byte value is stored as it is when encoding.
void TRecordWalk::Flag(int at, quint8 &value)
{
    if (Located(at, 1)) return;
    if (m_encoding)
        At(at) = value;
    else
        value = At(at);
}

void TRecordWalk::Bool(int at, quint8 &value)
{
    if (Located(at, 1)) return;
    if (m_encoding)
        At(at) = value ? 1 : 0;
    else
        value = At(at);
}

// Decoding ignores the byte and does not check it.
void TRecordWalk::Const(int at, quint8 byte)
{
    if (Located(at, 1)) return;
    if (m_encoding) At(at) = byte;
}

// With emptyUnset, an empty value writes nothing and the bytes keep their previous contents;
// decoding applies dropsFF and then trimmed.
void TRecordWalk::Text(int at, QString &value, int width, const TTextRule &rule)
{
    if (Located(at, width)) return;
    if (m_encoding) {
        if (!(rule.emptyUnset && value.isEmpty())) PutText(m_r, at, value, width, rule.padBlanks);
        return;
    }
    const QString text = GetText(m_r, at, width, rule.dropsFF);
    value = rule.trimmed ? TrimLow(text) : text;
}

// Encoding pads with 0xFF and decoding drops 0xFF, so a part shorter than width reads back without
// padding.
void TRecordWalk::TextPart(int at, QString &value, int from, int width)
{
    if (Located(at, width)) return;
    if (m_encoding) {
        PutText(m_r, at, value.mid(from, width), width, false);
        return;
    }
    const QString part = GetText(m_r, at, width, true);
    value = from == 0 ? part : value + part;
}

// Encoding packs bytes × 8 characters starting at the first character of map.
void TRecordWalk::Map(int at, QString &map, int bytes)
{
    if (Located(at, bytes)) return;
    if (m_encoding)
        PackMap(map, 0, bytes * 8, m_r, at);
    else
        map = UnpackMap(m_r, at, bytes);
}

// Decoding takes both halves independently; an undecodable half reads as empty.
void TRecordWalk::TestChannel(int at, QString &rx, QString &tx)
{
    if (Located(at, 8)) return;
    if (!m_encoding) {
        rx = DecodeTestFrequency(m_r, at);
        tx = DecodeTestFrequency(m_r, at + 4);
        return;
    }
    // A test channel without a transmit frequency keeps 0xFF there, which reads back empty.
    if (rx.trimmed().isEmpty()) return;
    // A receive text that does not parse fails the walk and leaves the transmit half unwritten.
    if (!EncodeTestFrequency(m_r, at, rx)) return Fail();
    if (tx.trimmed().isEmpty()) return;
    if (!EncodeTestFrequency(m_r, at + 4, tx)) Fail();
}

// Decoding fleet byte 1 gives "100" and 250 gives "349"; ID word 1 gives "1000" and 4000 gives
// "4999". A 0 or out-of-range value reads as "0", and an all-0xFF value reads as empty.
void TRecordWalk::GroupEntry(int at, QString &fleet, QString &id)
{
    if (Located(at, 3)) return;
    if (!m_encoding) {
        const int f = At(at);
        fleet = f == 0xFF             ? QString()
                : (f == 0 || f > 250) ? QStringLiteral("0")
                                      : QString::number(f + 99);
        const int i = GetLe16(m_r, at + 1);
        id = i == 0xFFFF            ? QString()
             : (i == 0 || i > 4000) ? QStringLiteral("0")
                                    : QString::number(i + 999);
        return;
    }
    // An empty fleet writes nothing, leaving all three bytes as they were.
    if (fleet.isEmpty()) return;
    const auto f = ToInt(fleet);
    const auto i = ToInt(id);
    // A fleet with an empty or non-numeric ID fails without writing anything.
    if (!f || !i) return Fail();
    // The inverse of decoding: "100" stores 1 and "0" stores 0; values outside the range are not
    // checked and wrap.
    At(at) = Low8(*f == 0 ? 0 : *f - 99);
    PutLe16(m_r, at + 1, *i == 0 ? 0 : *i - 999);
}

// The given function receives the whole record; the only guard on width is the Locate walk's
// naming of at..at+width-1.
void TRecordWalk::Custom(int at, int width, const std::function<void(TRecord &)> &encode,
                         const std::function<void(const TRecord &)> &decode)
{
    if (Located(at, width)) return;
    if (m_encoding)
        encode(m_r);
    else
        decode(m_r);
}
