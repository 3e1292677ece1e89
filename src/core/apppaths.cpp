/*
 * Finds the settings file and the files that come with the program. The folder beside the program
 * comes first, then the prefix's share folder and the standard data and configuration locations.
 * SysInfoFile may create the configuration folder and copy an older settings file into it;
 * DataFile and LanguageFile only test whether files exist.
 */
#include "apppaths.h"

#include "checkedfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TAppPaths::FolderName()
{
    return QStringLiteral("nqprg");
}

QString TAppPaths::SysInfoFile(const QString &programPath)
{
    const QString name = QStringLiteral("SysInfo.Ini");
    const QString beside = QDir(programPath).filePath(name);
    const QFileInfo folder(programPath);
    // An existing file beside the program is used only if it can be written. Without one, the
    // folder itself must be writable for the file to be created there.
    if (QFileInfo::exists(beside) ? QFileInfo(beside).isWritable() : folder.isWritable())
        return beside;
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const QString file = config.filePath(FolderName() + QLatin1Char('/') + name);
    // The folder is made before the checks so that the copy below, or a later save, has a place to
    // go.
    QDir().mkpath(QFileInfo(file).path());
    if (QFileInfo::exists(file)) return file;
    // Versions before kept it under the window's own name (read up to the INI reader's limit).
    const QString older = config.filePath(QStringLiteral("NQ-PRG/") + name);
    if (!QFileInfo::exists(older)) return file;
    QString why;
    // The old file is read with a cap of 4 MiB (4 << 20 bytes).
    const auto bytes = CheckedFile::ReadFile(older, 4 << 20, why);
    // Where the copy cannot be made, the old file goes on serving.
    return bytes && CheckedFile::WriteFile(file, *bytes, why) ? file : older;
}

QStringList TAppPaths::DataFolders(const QString &programPath)
{
    // The share folder is found relative to the program's own folder: a program in /usr/bin
    // searches /usr/share/nqprg.
    QStringList folders{QDir::cleanPath(programPath + QStringLiteral("/../share/") + FolderName())};
    for (const QString &dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        folders << QDir(dir).filePath(FolderName()) << QDir(dir).filePath(QStringLiteral("NQ-PRG"));
    }
    // removeDuplicates keeps each first occurrence, so the search order above is preserved.
    folders.removeDuplicates();
    return folders;
}

QString TAppPaths::DataFile(const QString &programPath, const QString &name)
{
    const QString beside = QDir(programPath).filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    for (const QString &dir : DataFolders(programPath)) {
        const QString candidate = QDir(dir).filePath(name);
        if (QFileInfo::exists(candidate)) return candidate;
    }
    // When no folder has the file, callers still get a definite path to open or report.
    return beside;
}

QString TAppPaths::LanguageFile(const QString &programPath, const QString &languageName)
{
    return DataFile(programPath, languageName + QStringLiteral(".Ini"));
}
