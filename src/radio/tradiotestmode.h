#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// What a radio in its test (tuning) mode keeps besides its memory and tuning data: the
// band width it was switched to, whether its transmitter is keyed, and the adjustment point
// it has open. The answers that depend on nothing but this and the tuning data are here;
// the identification, the acknowledge and the end belong to the radio as a whole.
class TRadioTestMode
{
public:
    bool Narrow = false;
    bool Transmitting = false;
    quint8 Point = 0; // the open adjustment point, 0 for none
    // Test mode ended at least once while the transmitter was keyed. Whatever this radio
    // does then, a real one may go on transmitting: a program must release it first. Not
    // part of the saved state.
    bool LeftKeyed = false;

    // Whether `byte` can start a test-mode command; anything else between commands is noise.
    static bool IsCommandStart(quint8 byte);
    // How long the command begun in `pending` is.
    static int CommandLength(const QByteArray &pending);

    // Acts on a complete command and gives the answer. `testChannel` holds the eight bytes of
    // the test channel a 0x10 command asks for (fetched by the radio from its memory).
    QByteArray Answer(const QByteArray &command, QByteArray &tuningData,
                      const QByteArray &testChannel);

    // Test mode ends: the transmitter drops and no item stays open.
    void Leave();

    QJsonObject Save() const;
    // Nothing when `o` is not a test-mode state.
    static std::optional<TRadioTestMode> Load(const QJsonObject &o);

private:
    QByteArray PointAnswer(quint8 code, quint8 action, const QByteArray &command,
                           QByteArray &tuningData);
    QByteArray PointValues(const QByteArray &tuningData) const;
};
