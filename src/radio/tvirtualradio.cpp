/*
 * Emulates a radio's side of the programming and test protocols, one byte at a time. Receive
 * frames incoming bytes into commands using ExpectedLength, and Execute and Answer act on them
 * against Memory and the test-mode state. Between commands, a sliding window watches for the
 * wake-up or test-mode word, which Accept turns into a new session. Per-session counts of
 * commands, read blocks and written records drive the configured faults. FactoryNew builds a fresh
 * radio from a model's defaults, and SaveState and LoadState round-trip it as JSON.
 */
#include "tvirtualradio.h"

#include "checkedfile.h"
#include "memorymap.h"
#include "protocol.h"
#include "tdocument.h"
#include "testprotocol.h"
#include "tfrqlist.h"
#include "tmaclist.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iterator>

namespace
{

// Written into every saved state and required when loading one.
const char kStateFormat[] = "nqprg-radio-1";

// The sixteen test channels lie in settings records 24 to 31, two to a record.
constexpr int kFirstTestChannelRecord = 24;

// Squelch, power, balance, deviation and sensitivity values of a radio that left the
// factory aligned; 0xFF where the radio keeps nothing.
const quint8 kFactoryTuning[TVirtualRadio::TuningDataLength] = {
    0x58, 0x5A, 0x5C, 0x5E, 0x60,       // squelch open A B D F, G
    0x48, 0x4A, 0x4C, 0x4E, 0x50,       // squelch close A B D F, G
    0xC8, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, // RF high power A..F
    0x50, 0x4C, 0x4E, 0x50, 0x52, 0x54, // RF low power A..F
    0xFF,                               //
    0x80, 0x7E, 0x80, 0x82, 0x80,       // QT balance A B D F, G
    0x80, 0x7F, 0x81, 0x83, 0x80,       // DQT balance A B D F, G
    0x6C, 0x6A, 0x6C, 0x6E, 0x36,       // QT fine deviation A B D F, G
    0x70, 0x6E, 0x70, 0x72, 0x38,       // DQT fine deviation A B D F, G
    0x9A, 0x4D,                         // DTMF fine deviation A, G
    0x90, 0x8C, 0x90, 0x94,             // sensitivity A B D F
    0xFF, 0xFF, 0x88, 0xFF, 0x44,       // MSK deviation A, G
    0x9E, 0xFF,                         // battery warning level
    0x20, 0xA0, 0x64,                   // VOX1, VOX10, RSSI
    0xFF, 0xFF, 0xFF,                   //
};

// First bytes that programming mode frames as commands; any other byte between commands is
// skipped.
bool IsProgrammingCommandStart(quint8 byte)
{
    static const quint8 starts[] = {Protocol::Identify, Protocol::Ack, Protocol::Read,
                                    Protocol::Write,    quint8('N'),   Protocol::Version,
                                    Protocol::End};
    return std::find(std::begin(starts), std::end(starts), byte) != std::end(starts);
}

TFreq OnRaster(TFreq f)
{
    // Rounds down to a multiple of 2500; for example, 14651234 becomes 14650000.
    return f - f % 2500; // 25 kHz
}

// Four channels spread over the band, each showing a different kind of setting.
void AddFactoryChannels(TDocument &doc)
{
    double low = 0, high = 0;
    ParseBandText(doc.All.BandText, low, high);
    const TFreq base = MhzToFreq(low);
    const TFreq span = MhzToFreq(high) - base;
    // Channel k lies k fifths of the way up the band, so channels 1 to 4 sit inside the band
    // edges. For example, a 400 to 480 MHz band puts channel 1 near 416 MHz.
    auto at = [&](int k) { return OnRaster(base + span / 5 * TFreq(k)); };

    doc.Channels.Set(1, TChannel::WithDefaults(at(1)));

    TChannel ctcss = TChannel::WithDefaults(at(2));
    ctcss.RxTone = ctcss.TxTone = TTone::Ctcss(885);
    doc.Channels.Set(2, ctcss);

    TChannel dcs = TChannel::WithDefaults(at(3));
    dcs.RxTone = dcs.TxTone = TTone::Dcs(023, false);
    dcs.Bandwidth = 0;
    dcs.TxPower = 0;
    doc.Channels.Set(3, dcs);

    TChannel repeater = TChannel::WithDefaults(at(4));
    // The repeater transmits a tenth of the span below its receive frequency. That is seven tenths
    // up the band, still inside it.
    repeater.TxFrequency = OnRaster(at(4) - span / 10);
    repeater.ScanAdd = 0;
    doc.Channels.Set(4, repeater);
}

QByteArray Padded(const QByteArray &bytes, int length)
{
    QByteArray out = bytes.left(length);
    // The bytes are cut to `length` first, then filled with 0xFF. For example, 7 bytes padded to
    // 10 gain three 0xFF bytes.
    out.append(QByteArray(length - out.size(), char(0xFF)));
    return out;
}

QByteArray FromHex(const QJsonValue &v, bool &ok)
{
    const QString text = v.toString();
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    // `ok` only collects failure. It turns false when the value is not a string or when fromHex
    // skipped characters, which shows as a size that is not half the text length; odd-length text
    // fails the same way.
    ok = ok && v.isString() && bytes.size() * 2 == text.size();
    return bytes;
}

} // namespace

TVirtualRadio TVirtualRadio::FactoryNew(const TMacType &model, int bandIndex)
{
    TVirtualRadio r;
    r.ModelCode = model.Code;
    r.BandIndex = bandIndex >= 0 ? bandIndex : FrqList().BandToIndex(model.DefaultBand);
    QString band = FrqList().IndexToBand(r.BandIndex);
    if (!model.Bands.contains(band)) band = model.DefaultBand;

    TDocument doc = NewDocument(model, band);
    AddFactoryChannels(doc);
    const auto image = MemoryMap::Encode(doc);
    for (const TRecord &rec : *image)
        r.Memory.append(reinterpret_cast<const char *>(rec.data()), int(rec.size()));

    // With a four-character code such as ABCD, this gives NQABCD0000000001: the number 1
    // right-aligned in ten zero-filled digits.
    r.SerialNumber =
        QStringLiteral("NQ%1%2").arg(model.Code).arg(1, 10, 10, QLatin1Char('0')).toLatin1();
    r.VersionText = QByteArrayLiteral("VER1.03");
    r.TuningData = QByteArray(reinterpret_cast<const char *>(kFactoryTuning), TuningDataLength);
    return r;
}

void TVirtualRadio::Reconnect()
{
    // Clears the hang-up, returns to idle and drops any half-received command and entry-word
    // window. Session counters, the log and the stall flag are kept.
    m_hungUp = false;
    m_mode = Mode::Idle;
    m_pending.clear();
    m_window.clear();
}

bool TVirtualRadio::FaultsActive() const
{
    // Faults apply to every session when Sessions is 0, and otherwise only to the first Sessions
    // sessions. For example, with Sessions 2 the third entry runs without faults.
    return Faults.Any() && (Faults.Sessions == 0 || m_sessions <= Faults.Sessions);
}

QByteArray TVirtualRadio::Receive(quint8 byte, qint64 at)
{
    if (m_hungUp) return {};
    const bool betweenCommands = m_pending.isEmpty();
    // An idle radio, or one stalled by an active fault, frames no commands, but it still watches
    // for entry words below.
    const bool parsing = m_mode != Mode::Idle && !(m_stalled && FaultsActive());
    const bool starts = m_mode == Mode::Test ? TRadioTestMode::IsCommandStart(byte)
                                             : IsProgrammingCommandStart(byte);
    QByteArray answer;
    // Between commands only a valid start byte begins a command, so noise is skipped. Once a
    // command has begun, every byte joins it.
    if (parsing && (!betweenCommands || starts)) {
        m_pending.append(char(byte));
        // The length is checked again after each byte, because a write's length is known only from
        // its header and a point command's only from its second byte.
        if (m_pending.size() >= ExpectedLength()) {
            const QByteArray command = m_pending;
            m_pending.clear();
            answer = Execute(command);
            Log(at, command, answer);
        }
    }
    // The wake-up and test-mode words are looked for only between commands, so that data
    // bytes spelling them cannot restart the radio. A radio in either mode takes them too:
    // the "E" inside both words has just ended that mode.
    if (!betweenCommands) {
        m_window.clear();
    } else if (!m_hungUp) {
        m_window.append(char(byte));
        // Only the last WakeUpLength bytes are kept, so the word is found whatever noise came
        // before it.
        m_window = m_window.right(Protocol::WakeUpLength);
        // An entry word's acknowledge follows any answer to the command that the same byte
        // completed.
        answer.append(EntryWordAnswer(at));
    }
    return answer;
}

QByteArray TVirtualRadio::EntryWordAnswer(qint64 at)
{
    // Copied because a match clears the window before the word is logged.
    const QByteArray word = m_window;
    QByteArray ack;
    if (word == QByteArray(Protocol::WakeUp))
        ack = WakeUp();
    else if (word == QByteArray(TestProtocol::EntryWord))
        ack = EnterTestMode();
    else
        return {};
    // Cleared so that the bytes of this word cannot combine with later bytes into another match.
    m_window.clear();
    Log(at, word, ack);
    return ack;
}

int TVirtualRadio::ExpectedLength() const
{
    if (m_pending.isEmpty()) return 0;
    if (m_mode == Mode::Test) return TRadioTestMode::CommandLength(m_pending);
    switch (quint8(m_pending.at(0))) {
    case Protocol::Read:
        // A read is the command byte, two address bytes and one length byte.
        return 4;
    case Protocol::Write:
        // Until the header is in, only the header length is expected. After that, the fourth byte
        // adds the data length; for example, a length byte of 16 gives WriteHeader + 16.
        return m_pending.size() < Protocol::WriteHeader
                   ? Protocol::WriteHeader
                   : Protocol::WriteHeader + quint8(m_pending.at(3));
    case 'N':
        return 3;
    default:
        return 1;
    }
}

QByteArray TVirtualRadio::WakeUp()
{
    return Accept(Mode::Programming);
}

QByteArray TVirtualRadio::EnterTestMode()
{
    return Accept(Mode::Test);
}

QByteArray TVirtualRadio::Accept(Mode mode)
{
    // Each entry starts a new session and resets the per-session counters. m_commands starts at 1
    // because the entry word itself counts as a command.
    ++m_sessions;
    m_commands = 1;
    m_blocks = 0;
    m_records = 0;
    m_stalled = false;
    m_pending.clear();
    const bool faults = FaultsActive();
    // A silent radio gives no acknowledge and keeps its old mode, although this session is already
    // counted.
    if (faults && Faults.Silent) return {};
    // Moving from test mode to programming mode drops the transmitter and closes the open point
    // first.
    if (m_mode == Mode::Test && mode != Mode::Test) Test.Leave();
    m_mode = mode;
    // With HangUpAfter 0, the radio drops the line on the entry word without answering. With 1, it
    // answers the entry word and then hangs up.
    if (faults && Faults.HangUpAfter >= 0 && m_commands > Faults.HangUpAfter) {
        m_hungUp = true;
        return {};
    }
    QByteArray ack;
    // The stray byte goes before the acknowledge, so a program must skip it to find the Ack.
    if (faults && Faults.StrayByte) ack.append(char(0x00));
    ack.append(char(Protocol::Ack));
    if (faults && Faults.HangUpAfter >= 0 && m_commands >= Faults.HangUpAfter) m_hungUp = true;
    return ack;
}

QByteArray TVirtualRadio::Execute(const QByteArray &command)
{
    // Counted before answering, so HangUpAfter N hangs up right after answering the command that
    // brings the session's count to N, entry word included.
    ++m_commands;
    const QByteArray answer = Answer(command);
    if (FaultsActive() && Faults.HangUpAfter >= 0 && m_commands >= Faults.HangUpAfter)
        m_hungUp = true;
    return answer;
}

QByteArray TVirtualRadio::AckAnswer() const
{
    // The Ack is refused only when exactly NakAfterBlock blocks have been read; for example,
    // NakAfterBlock 3 refuses the Ack that follows the third block.
    const bool nak = FaultsActive() && m_blocks == Faults.NakAfterBlock;
    return QByteArray(1, char(nak ? Protocol::Nak : Protocol::Ack));
}

QByteArray TVirtualRadio::TestAnswer(const QByteArray &command)
{
    const quint8 first = quint8(command.at(0));
    switch (first) {
    case TestProtocol::Identify:
        return IdentityAnswer();
    case TestProtocol::Ack:
        return AckAnswer();
    case TestProtocol::End:
        m_mode = Mode::Idle;
        Test.Leave();
        return {};
    case TestProtocol::ReadTuning:
    case TestProtocol::ReadPoint:
    case TestProtocol::TestChannel:
        // The test mode's reads count as blocks for the stall and NAK faults.
        if (FaultsActive() && Faults.StallAfterBlock >= 0 && m_blocks >= Faults.StallAfterBlock) {
            // A stalled radio answers nothing and frames no further commands until the next entry
            // word clears m_stalled.
            m_stalled = true;
            return {};
        }
        ++m_blocks;
        break;
    }
    // Only the test-channel command needs memory read for it; its argument byte is the channel
    // number.
    const QByteArray channel =
        first == TestProtocol::TestChannel ? TestChannel(quint8(command.at(1))) : QByteArray();
    return Test.Answer(command, TuningData, channel);
}

QByteArray TVirtualRadio::TestChannel(int n) const
{
    const QByteArray none(TestProtocol::TestChannelAnswer, char(0xFF));
    const TMacType *model = MacList().FindByCode(ModelCode);
    if (!model || n < 1 || n > TestProtocol::TestChannelCount) return none;
    // Two eight-byte channels share a sixteen-byte record. Channel n is in settings record 24 +
    // (n-1)/2 at offset 8 * ((n-1) % 2); for example, channel 5 is the first half of record 26.
    const int record = MemoryMap::SettingsRecord(*model, kFirstTestChannelRecord + (n - 1) / 2);
    const QByteArray bytes = Memory.mid(record * 16 + (n - 1) % 2 * TestProtocol::TestChannelAnswer,
                                        TestProtocol::TestChannelAnswer);
    // A record that lies outside Memory gives a short slice, and therefore the all-0xFF answer.
    return bytes.size() == none.size() ? bytes : none;
}

QByteArray TVirtualRadio::Answer(const QByteArray &command)
{
    if (m_mode == Mode::Test) return TestAnswer(command);
    switch (quint8(command.at(0))) {
    case Protocol::Identify:
        return IdentityAnswer();
    case Protocol::Ack:
        return AckAnswer();
    case Protocol::Read:
        return ReadAnswer(command);
    case Protocol::Write:
        return WriteAnswer(command);
    case 'N':
        // Only the exact three-byte serial-number request gets an answer.
        if (command != QByteArray(Protocol::SerialNumber)) return {};
        // The serial number, padded with 0xFF, sits at SerialNumberAt inside an answer of
        // SerialNumberAnswer bytes that is otherwise 0xFF.
        return QByteArray(Protocol::SerialNumberAt, char(0xFF)) +
               Padded(SerialNumber, Protocol::SerialNumberLength) +
               QByteArray(Protocol::SerialNumberAnswer - Protocol::SerialNumberAt -
                              Protocol::SerialNumberLength,
                          char(0xFF));
    case Protocol::Version:
        return Padded(VersionText, Protocol::VersionAnswer);
    case Protocol::End:
        m_mode = Mode::Idle;
        return {};
    }
    return {};
}

QByteArray TVirtualRadio::IdentityAnswer() const
{
    const QString code =
        FaultsActive() && !Faults.ModelCode.isEmpty() ? Faults.ModelCode : ModelCode;
    QByteArray a(Protocol::IdentifyAnswer, char(0x00));
    // Bytes 1 to 4 hold the code, cut or space-padded to four, and byte 5 holds the band index;
    // the rest stays zero.
    const QByteArray c = code.toLatin1().leftJustified(4, ' ', true);
    a.replace(1, 4, c);
    a[5] = char(BandIndex);
    return a;
}

QByteArray TVirtualRadio::ReadAnswer(const QByteArray &command)
{
    // With StallAfterBlock 2, two reads are answered and the third is not.
    if (FaultsActive() && Faults.StallAfterBlock >= 0 && m_blocks >= Faults.StallAfterBlock) {
        m_stalled = true;
        return {};
    }
    ++m_blocks;
    // The address is big-endian in bytes 1 and 2; for example, 0x01 0x20 reads from address 288.
    const int address = (quint8(command.at(1)) << 8) | quint8(command.at(2));
    const int length = quint8(command.at(3));
    // The answer echoes the four command bytes before the data. Bytes beyond Memory read as 0xFF.
    QByteArray answer = command;
    for (int i = 0; i < length; ++i)
        answer.append(address + i < Memory.size() ? Memory.at(address + i) : char(0xFF));
    return answer;
}

QByteArray TVirtualRadio::WriteAnswer(const QByteArray &command)
{
    // StallAfterRecord N lets N writes through and stalls on the next one.
    if (FaultsActive() && Faults.StallAfterRecord >= 0 && m_records >= Faults.StallAfterRecord) {
        m_stalled = true;
        return {};
    }
    ++m_records;
    const int address = (quint8(command.at(1)) << 8) | quint8(command.at(2));
    const QByteArray data = command.mid(Protocol::WriteHeader);
    for (int i = 0; i < data.size(); ++i)
        if (address + i < Memory.size()) Memory[address + i] = data.at(i);
    return QByteArray(1, char(Protocol::Ack));
}

void TVirtualRadio::Log(qint64 at, const QByteArray &command, const QByteArray &answer)
{
    m_log.append({at, command, answer});
}

QByteArray TVirtualRadio::SaveState() const
{
    QJsonArray records;
    // Each record becomes one uppercase hex string of 32 characters; a short final record gives a
    // shorter string.
    for (int at = 0; at < Memory.size(); at += 16)
        records.append(QString::fromLatin1(Memory.mid(at, 16).toHex().toUpper()));
    QJsonObject o;
    o.insert(QStringLiteral("format"), QLatin1String(kStateFormat));
    o.insert(QStringLiteral("model"), ModelCode);
    o.insert(QStringLiteral("band"), BandIndex);
    o.insert(QStringLiteral("serial"), QString::fromLatin1(SerialNumber.toHex().toUpper()));
    o.insert(QStringLiteral("version"), QString::fromLatin1(VersionText.toHex().toUpper()));
    o.insert(QStringLiteral("tuning"), QString::fromLatin1(TuningData.toHex().toUpper()));
    o.insert(QStringLiteral("test"), Test.Save());
    o.insert(QStringLiteral("memory"), records);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<TVirtualRadio> TVirtualRadio::LoadState(const QByteArray &json, QString &error)
{
    // Unparsable JSON gives an empty object, which then fails the format check.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    if (o.value(QStringLiteral("format")).toString() != QLatin1String(kStateFormat)) {
        error = QStringLiteral("not a virtual radio state");
        return std::nullopt;
    }
    const TMacType *model = MacList().FindByCode(o.value(QStringLiteral("model")).toString());
    if (!model) {
        error = QStringLiteral("the state holds a model this program does not know");
        return std::nullopt;
    }
    TVirtualRadio r;
    r.ModelCode = model->Code;
    r.BandIndex = o.value(QStringLiteral("band")).toInt(-1);
    // From here on, `ok` collects every check, so any damage ends in the one error below.
    bool ok = r.BandIndex >= 0 && r.BandIndex <= 0xFF;
    r.SerialNumber = FromHex(o.value(QStringLiteral("serial")), ok);
    r.VersionText = FromHex(o.value(QStringLiteral("version")), ok);
    r.TuningData = FromHex(o.value(QStringLiteral("tuning")), ok);
    // Records are simply joined together; their count and sizes are checked only through the total
    // length below.
    for (const QJsonValue &v : o.value(QStringLiteral("memory")).toArray())
        r.Memory.append(FromHex(v, ok));
    // States saved before the radio knew the test mode have none; it starts fresh then.
    const QJsonValue test = o.value(QStringLiteral("test"));
    if (!test.isUndefined()) {
        const auto t = TRadioTestMode::Load(test.toObject());
        // A test entry that is present must be an object that Load accepts; absent, the radio
        // keeps a default test mode.
        ok = ok && test.isObject() && t;
        if (t) r.Test = *t;
    }
    ok = ok && r.SerialNumber.size() == Protocol::SerialNumberLength &&
         r.VersionText.size() <= Protocol::VersionAnswer &&
         r.TuningData.size() == TuningDataLength &&
         r.Memory.size() == MemoryMap::RecordCount(*model) * 16;
    if (!ok) {
        error = QStringLiteral("the state is damaged or incomplete");
        return std::nullopt;
    }
    return r;
}

bool TVirtualRadio::SaveStateFile(const QString &fileName, QString &error)
{
    QString why;
    if (CheckedFile::WriteFile(fileName, SaveState(), why)) {
        StateSaveError.clear();
        return true;
    }
    error = StateSaveError = why;
    return false;
}

std::optional<TVirtualRadio> TVirtualRadio::LoadStateFile(const QString &fileName, QString &error)
{
    const auto json = CheckedFile::ReadFile(fileName, 1 << 20, error);
    if (!json) return std::nullopt;
    return LoadState(*json, error);
}
