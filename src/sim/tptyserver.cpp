#include "tptyserver.h"

#include "tradioline.h"
#include "tvirtualradio.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace
{

// The longest the loop sleeps without looking at the stop flag.
constexpr qint64 kIdleNs = 50'000'000;

bool WriteAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            ::usleep(1000);
            continue;
        }
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

} // namespace

TPtyServer::TPtyServer(TVirtualRadio &radio, bool paced, const QString &stateFile)
    : m_radio(radio), m_paced(paced), m_stateFile(stateFile)
{
}

TPtyServer::~TPtyServer()
{
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
}

QString TPtyServer::Open(QString &error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }
    const char *name = ::ptsname(m_master);
    if (!name) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }
    const QString path = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }
    // Raw from the start: no echo, no line editing, no CR/LF translation of binary data.
    termios t{};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    t.c_cflag |= CSTOPB;
    ::tcsetattr(m_slave, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    return path;
}

bool TPtyServer::SaveState()
{
    if (m_stateFile.isEmpty()) return true;
    QString error;
    if (m_radio.SaveStateFile(m_stateFile, error)) return true;
    std::fprintf(stderr, "nqprg-radio-sim: cannot save %s: %s\n", qPrintable(m_stateFile),
                 qPrintable(error));
    return false;
}

bool TPtyServer::Serve(const volatile std::sig_atomic_t &stop)
{
    TRadioLine line(m_radio, m_paced);
    // The memory is kept each time the radio leaves programming or test mode, so a simulator
    // that is killed loses no finished session.
    const auto busy = [this] { return m_radio.InProgrammingMode() || m_radio.InTestMode(); };
    bool programming = busy();
    bool transmitting = m_radio.Test.Transmitting;
    char buffer[512];
    while (!stop) {
        const qint64 now = TRadioLine::Now();
        const qint64 next = line.NextEvent();
        const qint64 waitNs = next < 0 ? kIdleNs : std::clamp<qint64>(next - now, 0, kIdleNs);
        pollfd p{m_master, POLLIN, 0};
        const timespec timeout{time_t(waitNs / 1'000'000'000), long(waitNs % 1'000'000'000)};
        const int ready = ::ppoll(&p, 1, &timeout, nullptr);
        if (ready > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) line.Send(QByteArray(buffer, int(n)), TRadioLine::Now());
        }
        const QByteArray answer = line.Take(TRadioLine::Now());
        if (!answer.isEmpty() && !WriteAll(m_master, answer)) break;
        if (programming && !busy()) SaveState();
        if (m_verbose && !programming && m_radio.InProgrammingMode())
            std::fprintf(stderr, "nqprg-radio-sim: woken\n");
        programming = busy();
        // The bench has no RF meter: say when the transmitter keys and drops, and loudly
        // when test mode ended with it keyed.
        if (m_radio.Test.Transmitting != transmitting) {
            transmitting = m_radio.Test.Transmitting;
            std::fprintf(stderr, "nqprg-radio-sim: transmitter %s\n", transmitting ? "on" : "off");
        }
        if (m_radio.Test.LeftKeyed) {
            m_radio.Test.LeftKeyed = false;
            std::fprintf(stderr, "nqprg-radio-sim: test mode left with the transmitter on\n");
        }
        if (line.HungUp()) {
            std::fprintf(stderr, "nqprg-radio-sim: the radio hangs up\n");
            break;
        }
    }
    // A program that broke off without its end command leaves a real radio waiting.
    if (m_radio.InProgrammingMode())
        std::fprintf(stderr, "nqprg-radio-sim: stopped with the radio in programming mode\n");
    if (m_radio.InTestMode())
        std::fprintf(stderr, "nqprg-radio-sim: stopped with the radio in test mode\n");
    return SaveState();
}
