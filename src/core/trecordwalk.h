#pragma once

#include "frequency.h"
#include "record.h"
#include "textrule.h"
#include "tones.h"

#include <QString>

#include <array>
#include <functional>

// One pass over one 16-byte record in one direction. A record layout is a function that names
// the bytes of each field once; walked with Encode it fills the record from the fields, walked
// with Decode it fills the fields from the record, so the two directions cannot drift apart.
// Encoding never changes a field, decoding never reads past the record. A third walk, Locate,
// touches neither: it notes which bytes each field takes, under the name the layout gives the
// fields (Names), so that an address can be told by the same layout that encodes it.
class TRecordWalk
{
public:
    enum class Direction { Encode, Decode, Locate };
    TRecordWalk(Direction direction, TRecord &record)
        : m_encoding(direction == Direction::Encode), m_locating(direction == Direction::Locate),
          m_r(record)
    {
    }

    bool Encoding() const { return m_encoding; }
    // Only a Locate walk keeps names: a name built for another walk is thrown away.
    bool Locating() const { return m_locating; }
    // The fields that follow, as the JSON exchange names them ("TOther.PF1").
    void Names(const QString &name) { m_name = name; }
    // After a Locate walk: the name of the field at `byte`; empty for a byte no field takes.
    QString NameAt(int byte) const { return m_names[std::size_t(byte)]; }
    // False when a field did not convert: a stored text while encoding, a frequency that
    // must be there while decoding.
    bool Ok() const { return m_ok; }

    // The byte holds value + offset.
    void Byte(int at, int &value, int offset = 0);
    // Decoding keeps a value above max as otherwise.
    void ByteUpTo(int at, int &value, int max, int otherwise);
    // 0 is the unset byte 0xFF; any other value is stored as value + offset.
    void UnsetByte(int at, int &value, int offset);
    // The byte holds value × factor + add.
    void Scaled(int at, int &value, int factor, int add);
    // The byte holds (value - base) / step + first.
    void Steps(int at, int &value, int base, int step, int first);
    // The byte holds codes[value]; a byte that is none of codes[1..count-1] reads as 0.
    void Code(int at, int &value, const char *codes, int count);
    // The little-endian word holds value + offset.
    void Word(int at, int &value, int offset = 0);
    // width bits at shift of the byte; decoding keeps a value above max as 0. Encoding
    // sets only these bits: a byte shared by bit fields starts from Const(at, 0).
    void Bits(int at, int shift, int width, int &value, int max = 255);
    // Packed BCD in 4 bytes; decoding fails on a nibble above 9.
    void Frequency(int at, TFreq &value);
    // The same, where 0xFF bytes (or any non-decimal nibble) read as no frequency.
    void Frequency(int at, std::optional<TFreq> &value);
    // The tone word, little-endian.
    void Tone(int at, TTone &value);
    // The byte as it is, both ways.
    void Flag(int at, quint8 &value);
    // Encoding writes 0 or 1; decoding keeps the byte.
    void Bool(int at, quint8 &value);
    // A byte only the encoder writes.
    void Const(int at, quint8 byte);
    // A text in `width` bytes, stored as the rule says (padding, trimming, unset when empty).
    void Text(int at, QString &value, int width, const TTextRule &rule);
    // width characters of value starting at from, 0xFF padded; decoding a part starting at 0
    // begins the text, a later part appends, so the parts must be decoded in order.
    void TextPart(int at, QString &value, int from, int width);
    // '0'/'1' characters, channel 1 in bit 0 of the first byte.
    void Map(int at, QString &map, int bytes);
    // Receive and transmit frequency of a test channel in 8 bytes; either text may be empty.
    void TestChannel(int at, QString &rx, QString &tx);
    // A group-list entry in 3 bytes: fleet number and ID, "0" for all.
    void GroupEntry(int at, QString &fleet, QString &id);
    // A field in `width` bytes at `at` that follow no common rule: both directions given side
    // by side; neither may touch other bytes.
    void Custom(int at, int width, const std::function<void(TRecord &)> &encode,
                const std::function<void(const TRecord &)> &decode);

    // '0'/'1' characters, channel 1 in bit 0 of the first byte: charCount characters of map
    // from firstChar into the bytes at `at`, and back.
    static void PackMap(const QString &map, int firstChar, int charCount, TRecord &r, int at);
    static QString UnpackMap(const TRecord &r, int at, int bytes);

private:
    quint8 &At(int at) { return m_r[std::size_t(at)]; }
    void Fail() { m_ok = false; }
    // While locating: the field in `width` bytes at `at` goes by the current name. True then,
    // and the caller does nothing else.
    bool Located(int at, int width);

    bool m_encoding;
    bool m_locating;
    bool m_ok = true;
    TRecord &m_r;
    QString m_name;
    std::array<QString, 16> m_names;
};
