/*
 * Keeps a data-file copy of each radio read or write in a backup folder, then trims the folder to
 * the newest RadioBackupsKept backups. Each name starts with a timestamp, followed by the model
 * code and the direction, so name order is also age order. IsBackupName accepts only such names
 * with a catalogue code, so pruning leaves the user's other files alone.
 */
#include "radiobackup.h"

#include "checkedfile.h"
#include "datafile.h"
#include "tall.h"
#include "tmaclist.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{

const char kSuffix[] = ".dat";

// Exactly the names KeepRadioBackup gives: the folder may hold the user's own files too.
bool IsBackupName(const QString &name)
{
    // The pattern is built once, on first use, from the catalogue codes. Each code is escaped so
    // that its characters match literally.
    static const QRegularExpression pattern = [] {
        QStringList codes;
        for (int i = 0; i < MacList().Count(); ++i)
            codes << QRegularExpression::escape(MacList().Item(i)->Code);
        return QRegularExpression(
            QStringLiteral("^[0-9]{8}-[0-9]{6}-[0-9]{3}-(%1)-(read|write)\\.dat$")
                .arg(codes.join(QLatin1Char('|'))));
    }();
    return pattern.match(name).hasMatch();
}

void Prune(QDir &dir)
{
    // The names begin with the time, so name order is age order.
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        if (IsBackupName(name)) names << name;
    // takeFirst drops the oldest name: with N kept and N+2 present, the two oldest files are
    // removed.
    while (names.size() > RadioBackupsKept)
        dir.remove(names.takeFirst());
}

} // namespace

QString RadioBackupDir()
{
    // A non-empty NQ_BACKUP_DIR takes the place of the standard data location.
    const QString env = qEnvironmentVariable("NQ_BACKUP_DIR");
    if (!env.isEmpty()) return env;
    // One folder for the program and the command line, whatever each calls itself.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("nqprg/backups"));
}

QString KeepRadioBackup(const TALL &all, const QVector<TRecord> &image,
                        TTransferDirection direction, QString &error, const QDateTime &when)
{
    QDir dir(RadioBackupDir());
    if (!dir.mkpath(QStringLiteral("."))) {
        error = QStringLiteral("cannot create %1").arg(dir.path());
        return QString();
    }
    // The milliseconds keep apart two backups made in the same second, and the name matches the
    // IsBackupName pattern exactly.
    const QString name = when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QLatin1Char('-') +
                         all.ModelCode +
                         (direction == TTransferDirection::Read ? QStringLiteral("-read")
                                                                : QStringLiteral("-write")) +
                         QLatin1String(kSuffix);
    QByteArray bytes;
    const TRecord header = EncodeHeader(all, when);
    bytes.append(reinterpret_cast<const char *>(header.data()), int(header.size()));
    // Record 0 of the image is replaced by a header built for this model and time, and records
    // from 1 on are copied 16 bytes each.
    for (int k = 1; k < image.size(); ++k)
        bytes.append(reinterpret_cast<const char *>(image.at(k).data()), 16);

    if (!CheckedFile::WriteFile(dir.filePath(name), bytes, error)) return QString();
    // Pruning runs after the write, so the new file counts toward the limit; being the newest, it
    // is kept.
    Prune(dir);
    return dir.filePath(name);
}
