/*
 * Simulates the serial cable between a program and a TVirtualRadio. Send stamps each outgoing byte
 * with the moment it finishes arriving. Take hands every byte that is due to the radio, queues the
 * radio's answer bytes with their own arrival times, and returns the answer bytes due by the given
 * time. Each direction keeps its own next-idle time, so bytes queue behind one another.
 */
#include "tradioline.h"

#include "protocol.h"
#include "tvirtualradio.h"

#include <algorithm>
#include <chrono>

TRadioLine::TRadioLine(TVirtualRadio &radio, bool paced)
    : m_radio(radio), m_byteTime(paced ? Protocol::ByteTimeNs : 0)
{
}

qint64 TRadioLine::Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TRadioLine::Send(const QByteArray &bytes, qint64 now)
{
    for (const char b : bytes) {
        // A byte starts at `now` or when the line frees, whichever is later, and arrives one byte
        // time on. For example, three bytes sent at 0 arrive at 1, 2 and 3 byte times.
        m_toRadioFree = std::max(now, m_toRadioFree) + m_byteTime;
        m_toRadio.emplace_back(m_toRadioFree, quint8(b));
    }
}

QByteArray TRadioLine::Take(qint64 now)
{
    while (!m_toRadio.empty() && m_toRadio.front().first <= now) {
        const auto [arrived, byte] = m_toRadio.front();
        m_toRadio.pop_front();
        for (const char b : m_radio.Receive(byte, arrived)) {
            // Answer bytes cannot leave before the command byte that caused them has arrived.
            m_fromRadioFree = std::max(arrived, m_fromRadioFree) + m_byteTime;
            m_fromRadio.emplace_back(m_fromRadioFree, quint8(b));
        }
    }
    // Bytes still on their way to a radio that has hung up never get there.
    if (m_radio.HungUp()) m_toRadio.clear();
    QByteArray out;
    while (!m_fromRadio.empty() && m_fromRadio.front().first <= now) {
        out.append(char(m_fromRadio.front().second));
        m_fromRadio.pop_front();
    }
    return out;
}

qint64 TRadioLine::NextEvent() const
{
    qint64 next = -1;
    if (!m_toRadio.empty()) next = m_toRadio.front().first;
    // The earlier head of the two queues wins, and -1 marks an empty queue.
    if (!m_fromRadio.empty() && (next < 0 || m_fromRadio.front().first < next))
        next = m_fromRadio.front().first;
    return next;
}

bool TRadioLine::HungUp() const
{
    return m_radio.HungUp() && m_fromRadio.empty();
}

void TRadioLine::DiscardReceived(qint64 now)
{
    Take(now);
}
