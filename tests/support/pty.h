#pragma once

#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// A pseudo-terminal for the length of a test: a serial port the test owns.
class TestPty
{
public:
    TestPty()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_path = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~TestPty()
    {
        if (m_master >= 0) ::close(m_master);
    }
    TestPty(const TestPty &) = delete;
    TestPty &operator=(const TestPty &) = delete;

    QString Path() const { return m_path; }
    // The other end, where the test plays the device.
    int Master() const { return m_master; }

private:
    int m_master = -1;
    QString m_path;
};
