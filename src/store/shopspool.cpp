/*
 * Keeps events that could not reach a shop record in a JSON-lines file per record on this machine,
 * and hands them back later. Add appends one line per event, with its configuration image in
 * base64 and the record's shown URL. Read parses the whole file. Replay passes each entry in file
 * order to a callback, then rewrites the file with only the entries from the first refusal on.
 * Add, Read and Replay hold an exclusive flock on a side file while they read or write, so
 * stations on this machine use a spool one at a time.
 */
#include "shopspool.h"

#include "checkedfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

// The largest spool ReadFile asks CheckedFile to read: 1 << 30 bytes, that is 1 GiB.
constexpr qint64 kMaxSpool = qint64(1) << 30;

QString Folder()
{
    // An unset or relative XDG_DATA_HOME gives way to ~/.local/share, so the spool's place never
    // depends on the working directory.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/nqprg/spool");
}

// Stations on this machine add to and empty a spool one at a time.
class TSpoolLock
{
public:
    explicit TSpoolLock(const QString &spool)
    {
        const QString name = spool + QStringLiteral(".lock");
        QString why;
        // An empty lock file is made if absent, so that the read-only open below can find it.
        if (!QFileInfo::exists(name)) CheckedFile::WriteFile(name, QByteArray(), why);
        m_fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        // flock waits until any other holder closes its descriptor. The lock lasts for this
        // object's life and ends when the destructor closes the file.
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~TSpoolLock()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Copying is not allowed, since a copy would close the same descriptor twice.
    TSpoolLock(const TSpoolLock &) = delete;
    TSpoolLock &operator=(const TSpoolLock &) = delete;

private:
    int m_fd = -1;
};

std::optional<QVector<ShopSpool::TEntry>> ReadFile(const QString &file, QString &error)
{
    QVector<ShopSpool::TEntry> entries;
    // No file means nothing is spooled: an empty list is returned, not an error.
    if (!QFileInfo::exists(file)) return entries;
    const auto bytes = CheckedFile::ReadFile(file, kMaxSpool, error);
    // nullopt is returned only when the file exists but could not be read, with error as
    // CheckedFile left it.
    if (!bytes) return std::nullopt;
    for (const QByteArray &line : bytes->split('\n')) {
        // A line a crash cut short was never acknowledged to anyone; it does not parse.
        const QJsonObject json = QJsonDocument::fromJson(line).object();
        // A blank line, such as the one after the final newline, also parses to an empty object
        // and is skipped.
        if (json.isEmpty()) continue;
        entries.append(
            {TShopEvent::FromJson(json),
             QByteArray::fromBase64(json.value(QStringLiteral("image")).toString().toLatin1())});
    }
    return entries;
}

} // namespace

namespace ShopSpool
{

QString FileFor(const TShopUrl &url)
{
    // The file name is the first 16 hex digits of the SHA-1 of the shown URL. Each record thus
    // gets its own spool, and the same URL always finds it again.
    const QByteArray id =
        QCryptographicHash::hash(url.Shown.toUtf8(), QCryptographicHash::Sha1).toHex();
    return Folder() + QLatin1Char('/') + QString::fromLatin1(id.left(16)) +
           QStringLiteral(".jsonl");
}

bool Add(const TShopUrl &url, const TShopEvent &event, const QByteArray &image, QString &error)
{
    const QString file = FileFor(url);
    // The folder must exist before the lock, because the lock file lives in it.
    if (!QDir().mkpath(Folder())) {
        error = QStringLiteral("the folder %1 cannot be made").arg(Folder());
        return false;
    }
    // The lock is taken before appending, so a Replay rewriting the file at the same time cannot
    // drop this line.
    TSpoolLock lock(file);
    QJsonObject json = event.ToJson();
    json.insert(QStringLiteral("image"), QString::fromLatin1(image.toBase64()));
    // The shop URL is written into each line, but ReadFile does not read it back.
    json.insert(QStringLiteral("shop"), url.Shown);
    return CheckedFile::AppendLine(file, QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n',
                                   error);
}

std::optional<QVector<TEntry>> Read(const TShopUrl &url, QString &error)
{
    const QString file = FileFor(url);
    TSpoolLock lock(file);
    return ReadFile(file, error);
}

bool Replay(const TShopUrl &url, const TRecordEvent &record, QString &error, int *replayed)
{
    const QString file = FileFor(url);
    // replayed is zeroed before any early return, so the caller always gets a count.
    if (replayed) *replayed = 0;
    // Without a spool file there is nothing to replay. The check comes before the lock, so no lock
    // file is made for it.
    if (!QFileInfo::exists(file)) return true;
    TSpoolLock lock(file);
    const auto entries = ReadFile(file, error);
    if (!entries) return false;
    int done = 0;
    bool ok = true;
    // Entries go in file order and stop at the first one the record refuses. For example, with 5
    // entries and the third refused, done is 2 and ok is false.
    for (; done < entries->size(); ++done)
        if (!(ok = record(entries->at(done).Event, entries->at(done).Image, error))) break;
    if (replayed) *replayed = done;
    // When nothing went in, the file is left untouched. The result is the first entry's outcome,
    // or true for an empty spool.
    if (done == 0) return ok;
    // The events are in the record now (a second replay would count each once anyway).
    QByteArray rest;
    // Only the entries from the first refused one on are written back, re-encoded from their
    // parsed form. When all went in, rest is empty and the file is emptied.
    for (int i = done; i < entries->size(); ++i) {
        QJsonObject json = entries->at(i).Event.ToJson();
        json.insert(QStringLiteral("image"), QString::fromLatin1(entries->at(i).Image.toBase64()));
        json.insert(QStringLiteral("shop"), url.Shown);
        rest += QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
    }
    QString why;
    // If the rewrite fails after a refusal, the refused entry's error and false are kept. Only
    // after full success is a failed rewrite itself reported as the error.
    if (!CheckedFile::WriteFile(file, rest, why) && ok) {
        error = QStringLiteral("the spool %1 cannot be written: %2").arg(file, why);
        return false;
    }
    return ok;
}

} // namespace ShopSpool
