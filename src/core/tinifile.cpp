/*
 * Reads a settings file into lines, answers key lookups against them and rewrites the whole file
 * on request. The constructor decodes and splits the file once. ReadString and WriteString both go
 * through Find, which scans the lines for the section and key. Writes change only the line list
 * until UpdateFile saves it. A file that existed but was not read whole keeps its reason in
 * m_unreadable, and UpdateFile then refuses to write it.
 */
#include "tinifile.h"

#include "checkedfile.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace
{

// A settings file is a few kilobytes; anything larger is not one.
constexpr qint64 kMaxIniSize = 4 << 20;

// The trimmed line must start with '[' and end with ']'; the name between is trimmed too, so " [
// Main ] " names "Main".
bool IsSection(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

} // namespace

// Tries strict UTF-8 first and strips a leading byte-order mark on success. Otherwise it uses
// GB18030 when the Qt build has that codec, else Latin-1, which accepts any byte.
QString TIniFile::DecodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    QStringDecoder gb("GB18030");
    return gb.isValid() ? QString(gb(bytes)) : QString::fromLatin1(bytes);
}

// A file that does not exist leaves no lines, m_exists false and m_unreadable empty, so writing
// creates it. One that ReadFile does not return keeps its reason in m_unreadable.
TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName)
{
    if (!QFileInfo::exists(fileName)) return;
    const auto bytes = CheckedFile::ReadFile(fileName, kMaxIniSize, m_unreadable);
    if (!bytes) return;
    m_exists = true;
    const QString text = DecodeText(*bytes);
    // Splitting on '\n' and chopping a trailing '\r' reads CRLF and LF files alike.
    m_lines = text.split(QLatin1Char('\n'));
    for (QString &line : m_lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Drops the empty piece after a final line break; otherwise each save would add a blank line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
}

// A key line needs an '=' after at least one character, and its trimmed left side is compared
// without case. A later section of the same name counts again. sectionEnd ends just past the last
// non-blank line of the last matching section. For "[A]", "x=1", "" it is 2, so a new key goes
// before the blank line.
int TIniFile::Find(const QString &section, const QString &key, int *sectionEnd) const
{
    bool inSection = false;
    if (sectionEnd) *sectionEnd = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (IsSection(m_lines.at(i), &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && sectionEnd) *sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        const QString &line = m_lines.at(i);
        if (!line.trimmed().isEmpty() && sectionEnd) *sectionEnd = i + 1;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool TIniFile::HasKey(const QString &section, const QString &key) const
{
    return Find(section, key) >= 0;
}

// The value is everything after the first '=', untrimmed: "Port = COM3" gives " COM3".
QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const int i = Find(section, key);
    if (i < 0) return def;
    const QString &line = m_lines.at(i);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

// The value is trimmed before conversion; a missing key reads as an empty text, fails toInt and
// returns def.
int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int v = ReadString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : def;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A value is one line; a line break would start a key of its own.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key + QLatin1Char('=') + v;
    int sectionEnd = -1;
    const int i = Find(section, key, &sectionEnd);
    // An existing key is replaced in place. A known section gets the key at its end. Otherwise a
    // new section header and the key are appended at the end of the file.
    if (i >= 0)
        m_lines[i] = line;
    else if (sectionEnd >= 0)
        m_lines.insert(sectionEnd, line);
    else
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

// Every line, the last included, ends in CRLF, and the text is written as UTF-8 without a
// byte-order mark.
bool TIniFile::UpdateFile(QString *why) const
{
    QString error = m_unreadable.isEmpty()
                        ? QString()
                        : QStringLiteral("it was not read whole (%1)").arg(m_unreadable);
    if (error.isEmpty()) {
        const QByteArray bytes =
            (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        if (CheckedFile::WriteFile(m_fileName, bytes, error)) return true;
    }
    if (why) *why = error;
    return false;
}
