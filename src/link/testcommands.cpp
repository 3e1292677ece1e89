/*
 * Builds the byte strings of the test and alignment protocol from TestProtocol's constants and
 * item table. Fixed commands are assembled by a local helper. The item-based builders look the
 * item up first and return empty output when the item, page or value does not fit, so a caller can
 * check for emptiness before sending. The alignment builders return lists because one button may
 * need several commands, sent in order.
 */
#include "testcommands.h"

#include "testprotocol.h"

namespace TP = TestProtocol;

namespace TestCommands
{

namespace
{

QByteArray Bytes(std::initializer_list<quint8> bytes)
{
    QByteArray out;
    for (const quint8 b : bytes)
        out.append(char(b));
    return out;
}

} // namespace

QByteArray EntryWord()
{
    return QByteArray(TP::EntryWord, TP::EntryWordLength);
}

QByteArray Identify()
{
    return Bytes({TP::Identify});
}

QByteArray Ack()
{
    return Bytes({TP::Ack});
}

QByteArray ReadTuning()
{
    return Bytes({TP::ReadTuning});
}

QByteArray ReadPoint()
{
    return Bytes({TP::ReadPoint});
}

QByteArray TestChannel(int n)
{
    // Channels run from 1 to TestChannelCount; 0 or a larger number gives an empty array.
    if (n < 1 || n > TP::TestChannelCount) return {};
    return Bytes({TP::TestChannel, quint8(n)});
}

QByteArray Wide()
{
    return Bytes({TP::Wide});
}

QByteArray Narrow()
{
    return Bytes({TP::Narrow});
}

QByteArray Transmit(bool on)
{
    return Bytes({TP::Transmit, on ? TP::On : TP::Off});
}

QByteArray End()
{
    return Bytes({TP::End});
}

QList<QByteArray> Closing()
{
    return {Bytes({TP::Leave, TP::LeaveArgument}), End()};
}

QByteArray SelectPoint(quint8 code)
{
    return Bytes({code, TP::Select});
}

QByteArray SetPoint(quint8 code, quint8 value)
{
    return Bytes({code, TP::SetValue, value});
}

QByteArray LeaveItem(quint8 code)
{
    return Bytes({code, TP::Finish});
}

QByteArray StartMeasurement(quint8 code)
{
    return Bytes({code, TP::Measure});
}

QByteArray OpenItem(int item)
{
    const auto code = TP::PointCode(item, 0);
    return code ? SelectPoint(*code) : QByteArray();
}

QByteArray SelectPage(int item, int page)
{
    const auto code = TP::PointCode(item, page);
    // A valid page code is not enough: an item whose ReadLength is 0 yields nothing.
    if (!code || TP::ReadLength(item) == 0) return {};
    return SelectPoint(*code);
}

QByteArray SetValue(int item, int page, int value)
{
    const TP::Item *i = TP::AdjustItem(item);
    const auto code = TP::PointCode(item, page);
    // The check comes before the cast because 256 would wrap to 0 in quint8.
    if (!i || !code || i->Kind == TP::ItemKind::Measurement || value < 0 || value > 0xFF) return {};
    return SetPoint(*code, quint8(value));
}

QList<QByteArray> AlignmentPtt(int item, bool transmit)
{
    const TP::Item *i = TP::AdjustItem(item);
    if (!i) return {};
    // A measurement item starts its measurement on its first code whatever `transmit` is; other
    // items send Transmit only when PttKeys is set.
    if (i->Kind == TP::ItemKind::Measurement) return {StartMeasurement(i->Codes[0])};
    if (!i->PttKeys) return {};
    return {Transmit(transmit)};
}

QList<QByteArray> AlignmentOk(int item)
{
    const TP::Item *i = TP::AdjustItem(item);
    if (!i) return {};
    const quint8 code = i->Codes[0];
    QList<QByteArray> out;
    // A negative OkValue means OK sets no value; OkLeaves appends the leave command after it.
    if (i->OkValue >= 0) out << SetPoint(code, quint8(i->OkValue));
    if (i->OkLeaves) out << LeaveItem(code);
    return out;
}

QList<QByteArray> AlignmentCancel(int item, const QByteArray &tuningData)
{
    const TP::Item *i = TP::AdjustItem(item);
    if (!i || tuningData.size() < TP::TuningDataLength) return {};
    const bool several = i->Kind == TP::ItemKind::Points;
    QList<QByteArray> out;
    quint8 last = 0;
    for (const int page : TP::Pages(item)) {
        last = i->Codes[page];
        if (several) out << SelectPoint(last);
        // Each page restores the byte at offset Bytes[page] of tuningData. Only Points items
        // select each page's code first, and the last page's code ends the item after the loop.
        out << SetPoint(last, quint8(tuningData.at(i->Bytes[page])));
    }
    out << LeaveItem(last);
    return out;
}

} // namespace TestCommands
