/*
 * Frames and answers the radio's test-mode commands that depend only on the band width, the
 * transmitter, the open adjustment point and the tuning data. The radio frames bytes with
 * IsCommandStart and CommandLength, then passes each complete command to Answer. Answer handles
 * the fixed commands itself and hands point codes to PointAnswer. Save and Load turn the three
 * persisted fields into JSON and back, and reject unknown point codes.
 */
#include "tradiotestmode.h"

#include "testprotocol.h"

namespace TP = TestProtocol;

namespace
{

const QString kNarrow = QStringLiteral("narrow");
const QString kTransmit = QStringLiteral("transmit");
const QString kPoint = QStringLiteral("point");

// These commands are complete with their first byte; every other command start takes at least one
// argument byte.
bool IsOneByteCommand(quint8 byte)
{
    switch (byte) {
    case TP::Identify:
    case TP::Ack:
    case TP::ReadTuning:
    case TP::ReadPoint:
    case TP::Wide:
    case TP::Narrow:
    case TP::End:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TRadioTestMode::IsCommandStart(quint8 byte)
{
    return IsOneByteCommand(byte) || byte == TP::TestChannel || byte == TP::Transmit ||
           byte == TP::Leave || TP::FindPoint(byte).has_value();
}

int TRadioTestMode::CommandLength(const QByteArray &pending)
{
    if (pending.isEmpty()) return 0;
    if (IsOneByteCommand(quint8(pending.at(0)))) return 1;
    // A point code takes a value only after SetValue.
    if (pending.size() >= 2 && TP::FindPoint(quint8(pending.at(0))) &&
        quint8(pending.at(1)) == TP::SetValue)
        return 3;
    // Other starts take one argument byte. With only one byte pending, a point code also gives 2,
    // so the caller waits for the second byte before the length can grow to 3.
    return 2;
}

QByteArray TRadioTestMode::Answer(const QByteArray &command, QByteArray &tuningData,
                                  const QByteArray &testChannel)
{
    const quint8 first = quint8(command.at(0));
    const quint8 argument = command.size() > 1 ? quint8(command.at(1)) : 0;
    switch (first) {
    case TP::ReadTuning:
        // Short tuning data is padded with 0xFF to TuningDataLength, and longer data is cut to it.
        return tuningData.leftJustified(TP::TuningDataLength, char(0xFF), true);
    case TP::ReadPoint:
        return PointValues(tuningData);
    case TP::Wide:
    case TP::Narrow:
        Narrow = first == TP::Narrow;
        return {};
    case TP::TestChannel:
        return testChannel;
    case TP::Transmit:
        // Any other argument leaves the transmitter as it was.
        if (argument == TP::On || argument == TP::Off) Transmitting = argument == TP::On;
        return {};
    case TP::Leave:
        // Test mode ends only with the exact leave argument; anything else is ignored.
        if (argument == TP::LeaveArgument) Leave();
        return {};
    }
    // Every other first byte is treated as a point code with its action as the second byte. Codes
    // that FindPoint does not know get no answer.
    return PointAnswer(first, argument, command, tuningData);
}

QByteArray TRadioTestMode::PointAnswer(quint8 code, quint8 action, const QByteArray &command,
                                       QByteArray &tuningData)
{
    const auto point = TP::FindPoint(code);
    if (!point) return {};
    switch (action) {
    case TP::Select:
        Point = code;
        return QByteArray(1, char(TP::Ack));
    case TP::SetValue: {
        // The new value is the third command byte. An index beyond the tuning data leaves the data
        // unchanged.
        const int at = *TP::TuningIndex(point->Item, point->Page);
        if (at < tuningData.size()) tuningData[at] = command.at(2);
        return {};
    }
    case TP::Finish:
        Point = 0;
        return {};
    default: // Measure: the reading shows on the technician's instruments, not here
        return {};
    }
}

QByteArray TRadioTestMode::PointValues(const QByteArray &tuningData) const
{
    const auto point = TP::FindPoint(Point);
    if (!point) return {};
    QByteArray values;
    // There is one byte per page of the open point's item, in the order Pages gives. 0xFF stands
    // for a page the tuning data does not reach.
    for (int page : TP::Pages(point->Item)) {
        const int at = *TP::TuningIndex(point->Item, page);
        values.append(at < tuningData.size() ? tuningData.at(at) : char(0xFF));
    }
    return values;
}

void TRadioTestMode::Leave()
{
    // LeftKeyed latches: once set, later Leave calls keep it set.
    LeftKeyed = LeftKeyed || Transmitting;
    Transmitting = false;
    Point = 0;
}

QJsonObject TRadioTestMode::Save() const
{
    QJsonObject o;
    o.insert(kNarrow, Narrow);
    o.insert(kTransmit, Transmitting);
    o.insert(kPoint, int(Point));
    return o;
}

std::optional<TRadioTestMode> TRadioTestMode::Load(const QJsonObject &o)
{
    const QJsonValue narrow = o.value(kNarrow), transmit = o.value(kTransmit),
                     point = o.value(kPoint);
    // All three fields must be present with the right JSON types; a missing one fails instead of
    // defaulting.
    if (!narrow.isBool() || !transmit.isBool() || !point.isDouble()) return std::nullopt;
    const int code = point.toInt(-1);
    // 0 means no point is open. Any other value must be a byte that FindPoint knows. toInt gives
    // -1 for a fractional number, so that fails here too.
    if (code != 0 && (code < 0 || code > 0xFF || !TP::FindPoint(quint8(code)))) return std::nullopt;
    TRadioTestMode t;
    t.Narrow = narrow.toBool();
    t.Transmitting = transmit.toBool();
    t.Point = quint8(code);
    return t;
}
