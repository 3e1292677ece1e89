#include "radiobackup.h"

#include "datafile.h"
#include "tall.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{

const char kSuffix[] = ".dat";

void Prune(QDir &dir)
{
    // The names begin with the time, so name order is age order.
    QStringList names = dir.entryList({QStringLiteral("*-read.dat"), QStringLiteral("*-write.dat")},
                                      QDir::Files, QDir::Name);
    while (names.size() > RadioBackupsKept)
        dir.remove(names.takeFirst());
}

} // namespace

QString RadioBackupDir()
{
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
    const QString name = when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QLatin1Char('-') +
                         all.ModelCode +
                         (direction == TTransferDirection::Read ? QStringLiteral("-read")
                                                                : QStringLiteral("-write")) +
                         QLatin1String(kSuffix);
    QByteArray bytes;
    const TRecord header = EncodeHeader(all, when);
    bytes.append(reinterpret_cast<const char *>(header.data()), int(header.size()));
    for (int k = 1; k < image.size(); ++k)
        bytes.append(reinterpret_cast<const char *>(image.at(k).data()), 16);

    QSaveFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return QString();
    }
    Prune(dir);
    return dir.filePath(name);
}
