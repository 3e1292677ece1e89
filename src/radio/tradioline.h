#pragma once

#include <QByteArray>

#include <deque>
#include <utility>

class TVirtualRadio;

// The cable between a program and a virtual radio. Paced, every byte takes its line time
// in each direction (11 bits at 9600 baud): the radio sees a command only when its last
// byte has arrived, and its answer leaves one byte time after another. Unpaced, everything
// happens at once. Times are steady-clock nanoseconds supplied by the caller, so the same
// line serves a test's fake clock, an in-process transport and the pseudo-terminal server.
class TRadioLine
{
public:
    TRadioLine(TVirtualRadio &radio, bool paced);

    // The steady clock the line's times are read from.
    static qint64 Now();

    // Bytes the program puts on the line at `now`.
    void Send(const QByteArray &bytes, qint64 now);
    // Lets the radio act on every byte that has arrived by `now` and returns the bytes of
    // its answers that have arrived at the program's end by then.
    QByteArray Take(qint64 now);
    // When something next happens on the line, or -1 when nothing is under way.
    qint64 NextEvent() const;
    // When the last byte sent will have reached the radio.
    qint64 SentBy() const { return m_toRadioFree; }
    // The radio dropped the line and every byte it sent before has been taken.
    bool HungUp() const;
    // The program's receive buffer is emptied: what has arrived by `now` is dropped.
    void DiscardReceived(qint64 now);

private:
    TVirtualRadio &m_radio;
    qint64 m_byteTime;
    qint64 m_toRadioFree = 0;   // when the line towards the radio is next idle
    qint64 m_fromRadioFree = 0; // when the line towards the program is next idle
    std::deque<std::pair<qint64, quint8>> m_toRadio;
    std::deque<std::pair<qint64, quint8>> m_fromRadio;
};
