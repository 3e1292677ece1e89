#pragma once

#include "record.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class TALL;

enum class TTransferDirection { Read, Write };

// Where the copies go: NQ_BACKUP_DIR when set, else "backups" in the user's data folder.
QString RadioBackupDir();

// Keeps a copy of a radio image as a data file (header record for `all`'s model and band,
// then records 1..), named by time, model code and direction, in RadioBackupDir; only the
// newest 50 copies stay. The file name, or an empty text with `error` set.
QString KeepRadioBackup(const TALL &all, const QVector<TRecord> &image,
                        TTransferDirection direction, QString &error,
                        const QDateTime &when = QDateTime::currentDateTime());

constexpr int RadioBackupsKept = 50;
