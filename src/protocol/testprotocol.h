#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

// The online test and alignment protocol as both ends speak it: the link sends these
// commands and the virtual radio answers them. Each command, answer length and adjustment
// point is written here once.
namespace TestProtocol
{

constexpr char EntryWord[] = "QAMODE ";
constexpr int EntryWordLength = 7;

// One-byte commands.
constexpr quint8 Identify = 0x02; // answer: the 8-byte identification of the programming mode
constexpr quint8 Ack = 0x06;
constexpr quint8 ReadTuning = 0x05;
constexpr quint8 ReadPoint = 0x07; // answer: the values of the open item's points
constexpr quint8 Wide = 0x47;
constexpr quint8 Narrow = 0x46;
constexpr quint8 End = 0x45;

// Two-byte commands: the first byte, then an argument.
constexpr quint8 TestChannel = 0x10; // n = 1..16
constexpr quint8 Transmit = 0x08;    // with On or Off
constexpr quint8 Leave = 0x11;       // with LeaveArgument, first of the closing commands
constexpr quint8 LeaveArgument = 0x01;

// The byte after a point code (and after Transmit).
constexpr quint8 Select = 0x0D;   // select the point; transmitter on
constexpr quint8 Finish = 0x0E;   // leave the item; transmitter off
constexpr quint8 Measure = 0x0A;  // start the radio's measurement
constexpr quint8 SetValue = 0x20; // followed by the value: three bytes in all
constexpr quint8 On = Select;
constexpr quint8 Off = Finish;

constexpr int IdentifyAnswer = 8;
constexpr int TuningDataLength = 62;
constexpr int TestChannelCount = 16;
constexpr int TestChannelAnswer = 8; // receive frequency in bytes 0-3, transmit in 4-7

constexpr int ItemCount = 15;
constexpr int PageCount = 6; // test, low, lower middle, centre, upper middle, high

enum class ItemKind {
    Points,      // several points, one page each; page changes read the values back
    Single,      // one point on the test page
    Measurement, // one point; the radio measures and the value is fixed on OK
};

// One adjustment item: its point code and TuningData byte per page (0 and -1 where the item
// has no such page), the byte of its narrow-band value, what OK stores for a measurement
// item, whether OK ends the item on the radio, and whether the alignment window's PTT keys
// the transmitter (the squelch items key nothing, the measurement items start a measurement).
struct Item {
    const char *Text; // UTF-8
    quint8 Codes[PageCount];
    qint8 Bytes[PageCount];
    qint8 NarrowByte;
    ItemKind Kind;
    qint16 OkValue; // -1: OK stores nothing
    bool OkLeaves;
    bool PttKeys;
};

// Nothing for an index outside 0..ItemCount - 1.
const Item *AdjustItem(int item);
QString ItemText(int item);
// The pages the item shows, in order.
QVector<int> Pages(int item);
// The point code of (item, page), or nothing when the item has no such page.
std::optional<quint8> PointCode(int item, int page);
// The TuningData byte that stores the value of (item, page).
std::optional<int> TuningIndex(int item, int page);
// How many values a page change reads back (0x07): 6, 4, or 0 for an item with one page.
int ReadLength(int item);

struct PointRef {
    int Item;
    int Page;
};
// The item and page of a point code, or nothing for a byte that is no point code.
std::optional<PointRef> FindPoint(quint8 code);

// How many bytes the radio answers to a complete command (the variable answer of ReadPoint
// is not known here: -1).
int AnswerLength(const QByteArray &command);

} // namespace TestProtocol
