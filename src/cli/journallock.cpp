/*
 * Takes an exclusive advisory flock on the fleet journal, so two runs cannot append to the same
 * journal at once. The journal is created with its header when missing, then opened read-only and
 * locked without waiting. The descriptor, and with it the lock, is kept until the destructor
 * closes it. When another process holds the lock, the error names that process from /proc/locks
 * where it can be found.
 */
#include "journallock.h"

#include "checkedfile.h"
#include "fleetids.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

// Linux lists every lock with its holder's process id in /proc/locks:
// "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234567 0 EOF".
QString Holder(int fd)
{
    struct stat st {
    };
    if (::fstat(fd, &st) != 0) return QString();
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return QString();
    // The file's device and inode are written as in /proc/locks: major and minor as two hex digits
    // each, then the inode in decimal. Device 8:1 with inode 1234567 gives "08:01:1234567".
    const QString id = QStringLiteral("%1:%2:%3")
                           .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                           .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                           .arg(st.st_ino);
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        // After simplifying, field 1 is the lock kind, field 4 the holder's pid and field 5 the
        // file id. Shorter lines and other lock kinds are skipped.
        if (f.size() < 6 || f.at(1) != QLatin1String("FLOCK") || f.at(5) != id) continue;
        const QString pid = f.at(4);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QString command;
        if (cmdline.open(QIODevice::ReadOnly))
            command =
                QString::fromLocal8Bit(cmdline.read(400)).replace(QChar(0), QChar(' ')).trimmed();
        return command.isEmpty() ? QStringLiteral("process %1").arg(pid)
                                 : QStringLiteral("process %1 (%2)").arg(pid, command);
    }
    // An empty result makes the caller fall back to a generic "another run holds it".
    return QString();
}

} // namespace

TJournalLock::~TJournalLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool TJournalLock::Take(const QString &journal, QString &error)
{
    // Only a missing journal is created, so an existing journal keeps its contents and its header.
    if (!QFileInfo::exists(journal) &&
        !CheckedFile::AppendLine(journal, FleetJournalHeader(), error))
        return false;
    m_fd = ::open(QFile::encodeName(journal).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other run
    // to end.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return true;
    const QString holder = errno == EWOULDBLOCK ? Holder(m_fd) : QString();
    error = errno != EWOULDBLOCK ? QString::fromLocal8Bit(std::strerror(errno))
            : holder.isEmpty()   ? QStringLiteral("another run holds it")
                                 : QStringLiteral("%1 holds it for its run").arg(holder);
    ::close(m_fd);
    // Resetting the descriptor keeps the destructor from closing it a second time.
    m_fd = -1;
    return false;
}
