#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one way this program reads and writes its files.
//
// WriteFile replaces a file only by a completely written copy: the bytes go to a temporary
// file beside the target, every write, the flush to the disk and the close are checked, and
// only then is the copy renamed over the target. On any failure (a full disk included) the
// previous file stays byte for byte as it was. Only regular files are written, or the regular
// file a symbolic link points to (the link stays); a device, a FIFO, a folder or a file the
// user may not write is refused. A replaced file keeps its permissions.
// A symbolic link on the way is followed only where the kernel's protected_symlinks would
// follow it, whatever the system's setting: in a folder anyone may write to and that keeps
// others' files (sticky, as /tmp), only the user's own links and those of the folder's owner.
// Temporaries that a killed save of the same file left behind are removed on the next save.
//
// ReadFile reads a regular file whole, up to a limit, and never waits on a FIFO or a device.
//
// AppendLine adds one line at the end of a log (created when missing) and syncs it to the
// disk before it returns, for a log that must hold every step taken; a regular file only. A
// last line left without its end by a crash is ended first, never cut away. Links on the way
// are checked as for WriteFile, and the log itself is opened without following a link.
// CanAppend tells, without writing, whether AppendLine could add to an existing log.
//
// `error` receives a short reason for the user ("no such file", "the disk is full").
namespace CheckedFile
{

bool WriteFile(const QString &fileName, const QByteArray &bytes, QString &error);

bool AppendLine(const QString &fileName, const QByteArray &line, QString &error);

bool CanAppend(const QString &fileName, QString &error);

std::optional<QByteArray> ReadFile(const QString &fileName, qint64 maxSize, QString &error);

// The name pattern of the temporaries, for tests and for whoever cleans a folder by hand:
// "<file name>.nqtmp-<process id>-<random>".
QString TemporaryPrefix(const QString &fileName);

} // namespace CheckedFile
