#pragma once

#include <QString>
#include <QStringList>

// A Windows-style INI file: [sections] and key=value lines, names compared without regard to
// case as Windows does. Values are taken verbatim (commas, quotes, "|" and backslashes
// included). Files are read as UTF-8, or as GB18030 when they are not valid UTF-8 (language
// files written on a Chinese Windows system), and written as UTF-8. Writing keeps every
// other line of the file as it was; a file that could not be read whole (too large, not a
// regular file, no permission) is never written back, so nothing in it is lost.
class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);

    bool Exists() const { return m_exists; }
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // The default also for a value that is not an integer.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool HasKey(const QString &section, const QString &key) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    // Writes the file through CheckedFile; false, with `why` when given, when it cannot be
    // or must not be written.
    bool UpdateFile(QString *why = nullptr) const;

    // Decodes the bytes of an INI file (UTF-8, else GB18030).
    static QString DecodeText(const QByteArray &bytes);

private:
    // Index of the key's line, or -1; `sectionEnd` receives where a new key would go.
    int Find(const QString &section, const QString &key, int *sectionEnd = nullptr) const;

    QString m_fileName;
    QStringList m_lines;
    bool m_exists = false;
    QString m_unreadable; // why an existing file was not read whole
};
