#pragma once

#include "tradiofaults.h"
#include "tradiotestmode.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

class TMacType;

// One command the radio took off the line, with what it answered and when the command's
// last byte arrived (steady-clock nanoseconds).
struct TWireEvent {
    qint64 At = 0;
    QByteArray Command;
    QByteArray Answer;
};

// A radio as seen from its programming socket: the memory image, the identity it reports,
// and the radio's side of the programming and the test protocol. Bytes go in one at a time
// and the answers come back at once; TRadioLine puts them on a line at the real rate.
// Not thread-safe: one line talks to it at a time.
class TVirtualRadio
{
public:
    static constexpr int TuningDataLength = 62;

    // Default settings for the model, four channels inside the band, the model's test
    // frequencies, plausible tuning values. A band index that is not one of the model's
    // bands is reported as it is; the channels then lie in the model's default band.
    static TVirtualRadio FactoryNew(const TMacType &model, int bandIndex = -1);

    QString ModelCode;
    int BandIndex = 0;
    QByteArray SerialNumber; // 16 bytes
    QByteArray VersionText;  // up to 10 bytes
    QByteArray TuningData;   // 62 bytes, for the test mode
    QByteArray Memory;       // the whole image, record k at 16 * k
    TRadioTestMode Test;     // band width, transmitter and open point of the test mode
    TRadioFaults Faults;

    // Takes one byte off the line that arrived at `at` and gives what the radio sends back.
    QByteArray Receive(quint8 byte, qint64 at);

    // The radio dropped the line (a fault); nothing more goes either way until Reconnect.
    bool HungUp() const { return m_hungUp; }
    void Reconnect();
    bool InProgrammingMode() const { return m_mode == Mode::Programming; }
    bool InTestMode() const { return m_mode == Mode::Test; }

    // Test channel n (1..16) as the test mode reports it: receive and transmit frequency,
    // four BCD bytes each, from the test-frequency records of the memory; 0xFF bytes for a
    // channel the memory does not hold.
    QByteArray TestChannel(int n) const;

    // Every command taken, in order.
    const QVector<TWireEvent> &Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }

    // JSON that keeps everything but the faults and the log.
    QByteArray SaveState() const;
    static std::optional<TVirtualRadio> LoadState(const QByteArray &json, QString &error);
    // Writes through CheckedFile: a failed save leaves the previous state file as it was.
    // StateSaveError keeps the reason until a later save succeeds, so whoever ran the
    // session can tell the user that the radio's memory was not kept.
    bool SaveStateFile(const QString &fileName, QString &error);
    QString StateSaveError;
    static std::optional<TVirtualRadio> LoadStateFile(const QString &fileName, QString &error);

private:
    // The programming and the test mode are each entered by their own word.
    enum class Mode { Idle, Programming, Test };

    int ExpectedLength() const;
    QByteArray Execute(const QByteArray &command);
    QByteArray Answer(const QByteArray &command);
    QByteArray ReadAnswer(const QByteArray &command);
    QByteArray WriteAnswer(const QByteArray &command);
    QByteArray IdentityAnswer() const;
    QByteArray WakeUp();
    QByteArray EnterTestMode();
    QByteArray Accept(Mode mode);
    QByteArray EntryWordAnswer(qint64 at);
    QByteArray TestAnswer(const QByteArray &command);
    QByteArray AckAnswer() const;
    bool FaultsActive() const;
    void Log(qint64 at, const QByteArray &command, const QByteArray &answer);

    Mode m_mode = Mode::Idle;
    QByteArray m_pending; // the command being received
    QByteArray m_window;  // the last bytes seen between commands, for the wake-up word
    QVector<TWireEvent> m_log;
    int m_sessions = 0;
    int m_commands = 0;
    int m_blocks = 0;
    int m_records = 0;
    bool m_stalled = false;
    bool m_hungUp = false;
};
