#include "clicommands.h"
#include "cliexit.h"
#include "nqversion.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <memory>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// A closed standard output would hand its number to the next file opened, which would then
// receive the output; /dev/null takes the place and the closed stream is remembered.
bool HoldClosedStdout()
{
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return false;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0 && null != STDOUT_FILENO) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    return true;
}

// The output of a command goes out at its end, checked like a file: a full disk or a closed
// stream is an error, not a success with nothing shown.
bool WriteStdout(const QByteArray &bytes, bool closed, QTextStream &err)
{
    if (bytes.isEmpty()) return true;
    QString why = QStringLiteral("it is closed");
    for (qint64 done = 0; !closed && done < bytes.size();) {
        const ssize_t n =
            ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = errno == ENOSPC ? QStringLiteral("the disk is full")
                                  : QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO));
            closed = true;
            break;
        }
        done += n;
    }
    // Some file systems report a failed write only when the file is closed.
    if (!closed && ::close(STDOUT_FILENO) != 0 && errno != EINTR) {
        why = errno == ENOSPC ? QStringLiteral("the disk is full")
                              : QString::fromLocal8Bit(std::strerror(errno));
        closed = true;
    }
    if (!closed) return true;
    err << "nqprg-cli: standard output cannot be written: " << why << "\n";
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything opens a file (the application opens an event descriptor).
    const bool stdoutClosed = HoldClosedStdout();
    // A report lays out text, which needs fonts and so a GUI application; without a display
    // it runs on the offscreen platform, chosen here unless the caller chose one.
    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application;
    if (report)
        application = std::make_unique<QGuiApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("nqprg-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NQ_VERSION));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QTextStream err(stderr);
    int code = RunCli(app.arguments().mid(1), out, err);
    // Lost output is trouble, also where the command's own code would have said more (diff's
    // "they differ").
    if (!WriteStdout(out.data(), stdoutClosed, err)) code = std::max(code, int(ExitBadInput));
    err.flush();
    return code;
}
