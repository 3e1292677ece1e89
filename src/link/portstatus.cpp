#include "portstatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool Alive(qint64 pid)
{
    if (pid <= 0) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The program's name as it was started; the kernel's short name when that is hidden.
QString ProcessName(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray argv0 = cmdline.readAll().split('\0').value(0);
        if (!argv0.isEmpty()) return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly)) return QString::fromLocal8Bit(comm.readAll().trimmed());
    return QString();
}

QString Describe(qint64 pid)
{
    const QString name = ProcessName(pid);
    return name.isEmpty() ? QStringLiteral("process %1").arg(pid)
                          : QStringLiteral("%1 (process %2)").arg(name).arg(pid);
}

// The names a lock file of the device may have: "LCK..ttyUSB0" by the device's name, and
// "LCK..pts_5" by its path below /dev (how Qt's serial port names the lock of /dev/pts/5).
QStringList LockNames(const QString &devicePath)
{
    QStringList names{QStringLiteral("LCK..") + QFileInfo(devicePath).fileName()};
    if (devicePath.startsWith(QLatin1String("/dev/"))) {
        QString below = devicePath.mid(5);
        below.replace(QLatin1Char('/'), QLatin1Char('_'));
        names << QStringLiteral("LCK..") + below;
    }
    names.removeDuplicates();
    return names;
}

// Lock files hold the process number as text on their first line (the ten-column UUCP
// form and Qt's own form alike). `st` gets the file's identity.
qint64 LockOwner(const QString &lockFile, struct stat *st = nullptr)
{
    const int fd = ::open(QFile::encodeName(lockFile).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[64];
    const ssize_t n = ::read(fd, text, sizeof text);
    struct stat own {
    };
    const bool known = ::fstat(fd, st ? st : &own) == 0 && n > 0;
    ::close(fd);
    if (!known) return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, int(n)).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok ? pid : 0;
}

// The canonical device, by which lock files are named.
QString Canonical(const QString &devicePath)
{
    const QString canonical = QFileInfo(devicePath).canonicalFilePath();
    return canonical.isEmpty() ? devicePath : canonical;
}

// Only the owner's processes (or root's view) show their open files; that is enough for
// this user's own programs.
qint64 OpenBy(const QString &devicePath)
{
    const QDir proc(QStringLiteral("/proc"));
    const qint64 self = ::getpid();
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || pid == self) continue;
        const QDir fds(proc.filePath(entry + QStringLiteral("/fd")));
        for (const QString &fd :
             fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == devicePath) return pid;
        }
    }
    return 0;
}

} // namespace

QStringList DefaultLockDirs()
{
    QStringList dirs{QStringLiteral("/var/lock"),
                     QStringLiteral("/run/lock"),
                     QStringLiteral("/etc/locks"),
                     QStringLiteral("/var/spool/locks"),
                     QStringLiteral("/var/spool/uucp"),
                     QStringLiteral("/tmp"),
                     QStringLiteral("/var/tmp"),
                     QStringLiteral("/var/lock/lockdev"),
                     QDir::tempPath()};
    dirs.removeDuplicates();
    return dirs;
}

qint64 ClearDeadLocks(const QString &devicePath, const QStringList &lockDirs)
{
    const QString device = Canonical(devicePath);
    qint64 holder = 0;
    for (const QString &dir : lockDirs) {
        for (const QString &name : LockNames(device)) {
            const QString lock = QDir(dir).filePath(name);
            struct stat read {
            }, now{};
            const qint64 pid = LockOwner(lock, &read);
            if (pid <= 0) continue;
            if (Alive(pid)) {
                if (!holder) holder = pid;
                continue;
            }
            // Only the file that was read: a lock taken meanwhile by a new holder stays.
            const QByteArray path = QFile::encodeName(lock);
            if (::lstat(path.constData(), &now) == 0 && now.st_ino == read.st_ino &&
                now.st_dev == read.st_dev)
                ::unlink(path.constData());
        }
    }
    return holder;
}

QString DevicePath(const QString &port)
{
    return port.startsWith(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port;
}

QString PortHolder(const QString &devicePath, const QStringList &lockDirs)
{
    const QString device = Canonical(devicePath);
    for (const QString &dir : lockDirs) {
        for (const QString &name : LockNames(device)) {
            const qint64 pid = LockOwner(QDir(dir).filePath(name));
            if (Alive(pid)) return Describe(pid);
        }
    }
    const qint64 pid = OpenBy(device);
    return pid > 0 ? Describe(pid) : QString();
}

TPortStatus PortStatus(const QString &devicePath, const QStringList &lockDirs)
{
    TPortStatus s;
    const QByteArray path = QFile::encodeName(devicePath);
    s.Exists = ::access(path.constData(), F_OK) == 0;
    if (!s.Exists) return s;
    s.NoPermission = ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
    s.Holder = PortHolder(devicePath, lockDirs);
    s.Busy = !s.Holder.isEmpty();
    return s;
}

QString StableName(const QString &devicePath, const QString &byIdDir)
{
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    if (device.isEmpty()) return QString();
    const QDir dir(byIdDir);
    for (const QString &link :
         dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = dir.filePath(link);
        if (QFileInfo(path).canonicalFilePath() == device) return path;
    }
    return QString();
}
