/*
 * Holds the alignment item table and answers lookups on it. Every lookup by index goes through
 * AdjustItem, which rejects an index out of range. HasPage, used for each page lookup, treats a
 * point code of 0 as a page the item lacks. FindPoint maps a code back to its item and page.
 * AnswerLength tells the length of the answer a command gets.
 */
#include "testprotocol.h"

namespace TestProtocol
{

namespace
{

using K = ItemKind;

// Pages: test, low, lower middle, centre, upper middle, high. The DTMF item's test page
// stores byte 43, its narrow value byte 44, as the tuning layout and the printout have it.
// Columns: text, point codes, TuningData bytes, narrow byte, kind, OK value, OK leaves the
// item, PTT keys the transmitter.
// clang-format off
const Item kItems[ItemCount] = {
    {"RF高功率", {0x12, 0x30, 0x33, 0x31, 0x34, 0x32}, {10, 11, 12, 13, 14, 15}, -1,
     K::Points, -1, true, true},
    {"RF低功率", {0x14, 0x60, 0x63, 0x61, 0x64, 0x62}, {16, 17, 18, 19, 20, 21}, -1,
     K::Points, -1, true, true},
    {"DQT平衡", {0x18, 0x65, 0, 0x66, 0, 0x67}, {28, 29, -1, 30, -1, 31}, 32,
     K::Points, -1, true, true},
    {"QT平衡", {0x17, 0x24, 0, 0x25, 0, 0x26}, {23, 24, -1, 25, -1, 26}, 27,
     K::Points, -1, true, true},
    {"QT细偏差", {0x19, 0x6A, 0, 0x6B, 0, 0x6C}, {33, 34, -1, 35, -1, 36}, 37,
     K::Points, -1, true, true},
    {"DQT细偏差", {0x1A, 0x6F, 0, 0x70, 0, 0x71}, {38, 39, -1, 40, -1, 41}, 42,
     K::Points, -1, true, true},
    {"DTMF细偏差", {0x1D}, {43, -1, -1, -1, -1, -1}, 44, K::Single, -1, true, true},
    {"灵敏度", {0x1F, 0x35, 0, 0x36, 0, 0x37}, {45, 46, -1, 47, -1, 48}, -1,
     K::Points, -1, true, true},
    {"静噪关闭", {0x0D, 0x75, 0, 0x76, 0, 0x77}, {5, 6, -1, 7, -1, 8}, 9, K::Points, -1, true, false},
    {"静噪开启", {0x0C, 0x72, 0, 0x73, 0, 0x74}, {0, 1, -1, 2, -1, 3}, 4, K::Points, -1, true, false},
    {"MSK频偏差", {0x1B}, {51, -1, -1, -1, -1, -1}, 53, K::Single, -1, true, true},
    {"电池告警电平", {0x1C}, {54, -1, -1, -1, -1, -1}, -1, K::Measurement, 0x8E, false, false},
    {"VOX1", {0x21}, {56, -1, -1, -1, -1, -1}, -1, K::Measurement, 0x15, true, false},
    {"VOX10", {0x23}, {57, -1, -1, -1, -1, -1}, -1, K::Measurement, 0x55, true, false},
    {"RSSI", {0x22}, {58, -1, -1, -1, -1, -1}, -1, K::Measurement, 0x32, true, false},
};
// clang-format on

bool HasPage(const Item &item, int page)
{
    // Zero fills the unused pages. For example, the codes {0x18, 0x65, 0, 0x66, 0, 0x67} give
    // pages 0, 1, 3 and 5.
    return page >= 0 && page < PageCount && item.Codes[page] != 0;
}

} // namespace

const Item *AdjustItem(int item)
{
    return item >= 0 && item < ItemCount ? &kItems[item] : nullptr;
}

QString ItemText(int item)
{
    const Item *i = AdjustItem(item);
    return i ? QString::fromUtf8(i->Text) : QString();
}

QVector<int> Pages(int item)
{
    QVector<int> pages;
    if (const Item *i = AdjustItem(item))
        for (int p = 0; p < PageCount; ++p)
            if (HasPage(*i, p)) pages << p;
    return pages;
}

std::optional<quint8> PointCode(int item, int page)
{
    const Item *i = AdjustItem(item);
    if (!i || !HasPage(*i, page)) return std::nullopt;
    return i->Codes[page];
}

std::optional<int> TuningIndex(int item, int page)
{
    const Item *i = AdjustItem(item);
    if (!i || !HasPage(*i, page)) return std::nullopt;
    // In this table, each page with a nonzero code has a byte index of 0 or more, so -1 is never
    // returned.
    return i->Bytes[page];
}

int ReadLength(int item)
{
    const Item *i = AdjustItem(item);
    // Only Points items read values back, one per page: 6 for the first two items, 4 for the items
    // with pages 0, 1, 3 and 5, and 0 for Single and Measurement items.
    return i && i->Kind == ItemKind::Points ? int(Pages(item).size()) : 0;
}

std::optional<PointRef> FindPoint(quint8 code)
{
    // 0 is the filler of absent pages, so it must not match one of them.
    if (code == 0) return std::nullopt;
    // The search goes in table order and returns the first item and page whose code matches.
    for (int k = 0; k < ItemCount; ++k)
        for (int p = 0; p < PageCount; ++p)
            if (kItems[k].Codes[p] == code) return PointRef{k, p};
    return std::nullopt;
}

int AnswerLength(const QByteArray &command)
{
    // The 7-byte entry word is checked before the length tests below. Its answer is one byte.
    if (command == QByteArray(EntryWord, EntryWordLength)) return 1;
    if (command.isEmpty()) return 0;
    const quint8 first = quint8(command.at(0));
    if (command.size() == 1) {
        switch (first) {
        case Identify:
            return IdentifyAnswer;
        case Ack:
            return 1;
        case ReadTuning:
            return TuningDataLength;
        case ReadPoint:
            // ReadPoint's answer length depends on the item that is open, so -1 is returned.
            return -1;
        default:
            // Other one-byte commands, such as Wide, Narrow and End, get no answer.
            return 0;
        }
    }
    // TestChannel gets an 8-byte answer whatever its argument.
    if (command.size() == 2 && first == TestChannel) return TestChannelAnswer;
    // Only a point code followed by Select gets a one-byte answer. Transmit, Finish, Measure and
    // three-byte SetValue commands get 0.
    if (command.size() == 2 && quint8(command.at(1)) == Select && FindPoint(first)) return 1;
    return 0;
}

} // namespace TestProtocol
