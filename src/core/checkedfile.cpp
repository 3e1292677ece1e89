#include "checkedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char kTempMark[] = ".nqtmp-";

QString Reason(int e)
{
    switch (e) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case ENOENT:
        return QStringLiteral("no such file");
    case ENOTDIR:
        return QStringLiteral("a part of the path is not a directory");
    case EISDIR:
        return QStringLiteral("it is a directory");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    default:
        return QString::fromLocal8Bit(std::strerror(e));
    }
}

QString TypeProblem(mode_t mode)
{
    if (S_ISDIR(mode)) return Reason(EISDIR);
    return QStringLiteral("it is not a regular file (a device, a FIFO or a socket)");
}

// The kernel's rule for links in shared folders (protected_symlinks), kept whatever the
// system's setting: in a folder anyone may write to and that keeps others' files (sticky,
// as /tmp), only a link of the user's own or of the folder's owner is followed. Anyone else
// may have put it there to make this program write through it into a file of the user's.
bool MayFollow(const struct stat &link, const struct stat &folder)
{
    if (link.st_uid == ::geteuid()) return true;
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return link.st_uid == folder.st_uid;
}

QString Untrusted(const QByteArray &folder)
{
    return QStringLiteral("it leads through a symbolic link that another user put in the shared "
                          "folder %1; it is not followed (it could point at any file of yours)")
        .arg(QFile::decodeName(folder.isEmpty() ? QByteArray("/") : folder));
}

// The path with every symbolic link on it resolved, as realpath() does, each link checked
// by MayFollow. From the first missing part on the path comes back as it was given: a
// missing file is then made, a missing folder reported by whoever opens it.
std::optional<QByteArray> Resolve(const QByteArray &path, QString &error)
{
    QByteArray done;
    if (!path.startsWith('/')) {
        char *cwd = ::getcwd(nullptr, 0);
        if (!cwd) {
            error = Reason(errno);
            return std::nullopt;
        }
        done = cwd;
        std::free(cwd);
        if (done == "/") done.clear();
    }
    QList<QByteArray> rest = path.split('/');
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeFirst();
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            done.truncate(std::max<qsizetype>(0, done.lastIndexOf('/')));
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat st {
        };
        if (::lstat(next.constData(), &st) != 0) {
            if (errno != ENOENT) {
                error = Reason(errno);
                return std::nullopt;
            }
            rest.prepend(part);
            return done + '/' + rest.join('/');
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        struct stat folder {
        };
        if (::stat(done.isEmpty() ? "/" : done.constData(), &folder) != 0) {
            error = Reason(errno);
            return std::nullopt;
        }
        if (!MayFollow(st, folder)) {
            error = Untrusted(done);
            return std::nullopt;
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(next.constData(), target.data(), size_t(target.size()));
        if (++links > 40 || n < 0 || n >= target.size()) {
            error = Reason(n < 0 ? errno : ELOOP);
            return std::nullopt;
        }
        target.truncate(n);
        if (target.startsWith('/')) done.clear();
        rest = target.split('/') + rest;
    }
    return done.isEmpty() ? QByteArray("/") : done;
}

// The file that is really written: a symbolic link is followed so that it stays a link.
std::optional<QByteArray> Target(const QByteArray &path, struct stat &st, bool &exists,
                                 QString &error)
{
    exists = false;
    const bool present = ::lstat(path.constData(), &st) == 0;
    if (!present && errno != ENOENT) {
        error = Reason(errno);
        return std::nullopt;
    }
    const bool link = present && S_ISLNK(st.st_mode);
    const auto target = Resolve(path, error);
    if (!target) return std::nullopt;
    if (::stat(target->constData(), &st) != 0) {
        if (errno != ENOENT)
            error = Reason(errno);
        else if (link)
            error = QStringLiteral("it is a symbolic link to a missing file");
        else
            return target;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = TypeProblem(st.st_mode);
        return std::nullopt;
    }
    // A file the user made read-only stays as it is, though its folder would allow a rename.
    if (::access(target->constData(), W_OK) != 0) {
        error = Reason(errno);
        return std::nullopt;
    }
    exists = true;
    return target;
}

// A save killed between writing its temporary and the rename leaves the temporary behind.
// Its name carries the process id; one whose process is gone is ours to remove, one of a
// save still running (another instance saving the same file) is left alone.
void RemoveStale(const QString &target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + QLatin1String(kTempMark);
    const QDir dir = info.dir();
    const auto names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(prefix)) continue;
        const QString rest = name.mid(prefix.size());
        const int dash = rest.indexOf(QLatin1Char('-'));
        bool ok = false;
        const qint64 pid = rest.left(dash).toLongLong(&ok);
        if (dash < 0 || !ok || pid <= 0 || pid > 0x7FFFFFFF || pid == ::getpid()) continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) QFile::remove(dir.filePath(name));
    }
}

QByteArray TempName(const QByteArray &target)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + kTempMark + QByteArray::number(::getpid()) + '-';
    for (int i = 0; i < 6; ++i)
        name += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)];
    return name;
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Makes the rename itself durable. The file is in place by then, so a failure here is not
// reported as a failed save.
void SyncDirectory(const QByteArray &target)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The log's descriptor for appending, or -1 with the reason. The last part is opened without
// following a link: Resolve has checked every link there was, and one put there since is
// not the user's to follow.
int OpenLog(const QString &fileName, int flags, QString &error)
{
    if (fileName.isEmpty()) {
        error = QStringLiteral("no file name was given");
        return -1;
    }
    const auto path = Resolve(QFile::encodeName(fileName), error);
    if (!path) return -1;
    const int fd = ::open(path->constData(), flags | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    if (errno == ENOENT)
        error = flags & O_CREAT ? QStringLiteral("the folder does not exist") : Reason(ENOENT);
    else if (errno == ELOOP)
        error = QStringLiteral("it is a symbolic link that was put there a moment ago");
    else
        error = Reason(errno);
    return -1;
}

} // namespace

namespace CheckedFile
{

QString TemporaryPrefix(const QString &fileName)
{
    return fileName + QLatin1String(kTempMark);
}

bool WriteFile(const QString &fileName, const QByteArray &bytes, QString &error)
{
    if (fileName.isEmpty()) {
        error = QStringLiteral("no file name was given");
        return false;
    }
    struct stat st {
    };
    bool exists = false;
    const auto target = Target(QFile::encodeName(fileName), st, exists, error);
    if (!target) return false;
    RemoveStale(QFile::decodeName(*target));

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempName(*target);
        // A new file gets the usual permissions (0666 less the umask); a replaced one keeps its
        // own.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    exists ? S_IRUSR | S_IWUSR : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = errno == ENOENT ? QStringLiteral("the folder does not exist") : Reason(errno);
        return false;
    }
    bool ok = (!exists || ::fchmod(fd, st.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
              ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temp.constData(), target->constData()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        error = Reason(saved);
        return false;
    }
    SyncDirectory(*target);
    return true;
}

bool CanAppend(const QString &fileName, QString &error)
{
    // Non-blocking, so that a FIFO is refused rather than waited on.
    const int fd = OpenLog(fileName, O_RDWR | O_NONBLOCK | O_NOCTTY, error);
    if (fd < 0) return false;
    struct stat st {
    };
    const bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        error = Reason(errno);
    else if (!S_ISREG(st.st_mode))
        error = TypeProblem(st.st_mode);
    ::close(fd);
    return ok && S_ISREG(st.st_mode);
}

bool AppendLine(const QString &fileName, const QByteArray &line, QString &error)
{
    const int fd = OpenLog(fileName, O_RDWR | O_CREAT, error);
    if (fd < 0) return false;
    struct stat st {
    };
    bool ok = ::fstat(fd, &st) == 0;
    int saved = errno;
    if (ok && !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = TypeProblem(st.st_mode);
        return false;
    }
    // A line cut by a crash stays where it is and ends here, so that it never runs into
    // the next good line.
    QByteArray bytes = line;
    char last = '\n';
    if (ok && st.st_size > 0) ok = ::pread(fd, &last, 1, st.st_size - 1) == 1;
    if (last != '\n') bytes.prepend('\n');
    if (!bytes.endsWith('\n')) bytes.append('\n');
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) error = Reason(saved);
    return ok;
}

std::optional<QByteArray> ReadFile(const QString &fileName, qint64 maxSize, QString &error)
{
    if (fileName.isEmpty()) {
        error = QStringLiteral("no file name was given");
        return std::nullopt;
    }
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason(errno);
        return std::nullopt;
    }
    struct stat st {
    };
    QByteArray bytes;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = Reason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = TypeProblem(st.st_mode);
        ok = false;
    }
    // The size is read again as the bytes come: a file may grow while it is read.
    const auto tooLarge = [&] {
        error = QStringLiteral("it is larger than %1 bytes").arg(maxSize);
        ok = false;
    };
    if (ok && st.st_size > maxSize) tooLarge();
    while (ok) {
        char chunk[65536];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (bytes.size() + n > maxSize) {
            tooLarge();
        } else {
            bytes.append(chunk, int(n));
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

} // namespace CheckedFile
