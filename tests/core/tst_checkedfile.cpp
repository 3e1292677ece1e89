// The checked writer and reader: what they refuse, what they keep, and what they clean up.
#include "checkedfile.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Reads the whole file. An open failure gives a marker text rather than empty bytes, so a
// comparison with expected content fails instead of passing by accident.
QByteArray Content(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed open or a short write marks the running test failed through QVERIFY and QCOMPARE; the
// caller carries on.
void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// stat follows links, so for a link this is the mode of what it points at. A failed stat gives 0,
// which S_ISFIFO and the 0777 mask both read as no match.
mode_t Mode(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Each value is a shape the target path takes before the call under test. NoFolder creates nothing
// and instead points the path into a folder that does not exist.
enum class Kind { None, File, LinkToFile, DanglingLink, Directory, Fifo, LinkToFifo, NoFolder };

// Makes `name` in `dir` what `kind` says; the path to write.
QString Make(const QDir &dir, Kind kind)
{
    // The path under test is always named "target". Link kinds point it at "other", so a listing
    // then has two entries.
    const QString path = dir.filePath(QStringLiteral("target"));
    const QString other = dir.filePath(QStringLiteral("other"));
    switch (kind) {
    case Kind::None:
        break;
    case Kind::File:
        // The unusual 0640 mode lets the write test check that replacing the file keeps the old
        // permissions.
        Put(path, "old");
        ::chmod(QFile::encodeName(path).constData(), 0640);
        break;
    case Kind::LinkToFile:
        Put(other, "old");
        QFile::link(other, path);
        break;
    case Kind::DanglingLink:
        // "gone" is never created, so the link dangles.
        QFile::link(dir.filePath(QStringLiteral("gone")), path);
        break;
    case Kind::Directory:
        dir.mkdir(QStringLiteral("target"));
        break;
    case Kind::Fifo:
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        break;
    case Kind::LinkToFifo:
        ::mkfifo(QFile::encodeName(other).constData(), 0600);
        QFile::link(other, path);
        break;
    case Kind::NoFolder:
        // Neither "missing" nor the target is created, so the folder stays empty.
        return dir.filePath(QStringLiteral("missing/target"));
    }
    return path;
}

// Hidden and system entries are listed too, so a left-over dot-named temporary or a FIFO changes
// the listing.
QStringList Listing(const QDir &dir)
{
    return dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDir::Name);
}

} // namespace

// Needed so that Kind can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TstCheckedFile : public QObject
{
    Q_OBJECT
private slots:
    void write_data()
    {
        QTest::addColumn<Kind>("kind");
        // A non-empty error is matched as a substring of the reason WriteFile gives, not as the
        // whole text.
        QTest::addColumn<QString>("error"); // empty: written
        QTest::newRow("new file") << Kind::None << "";
        QTest::newRow("existing file") << Kind::File << "";
        QTest::newRow("link to a file") << Kind::LinkToFile << "";
        // A dangling link is refused rather than followed to create the missing file.
        QTest::newRow("dangling link") << Kind::DanglingLink << "symbolic link to a missing file";
        QTest::newRow("directory") << Kind::Directory << "it is a directory";
        QTest::newRow("fifo") << Kind::Fifo << "it is not a regular file";
        QTest::newRow("link to a fifo") << Kind::LinkToFifo << "it is not a regular file";
        QTest::newRow("missing folder") << Kind::NoFolder << "the folder does not exist";
    }
    void write()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, error);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        // The listing and the link state are taken before the write, so a refusal can be checked
        // to change neither.
        const QString path = Make(dir, kind);
        const QStringList before = Listing(dir);
        const QFileInfo was(path);

        QString why;
        const bool written = CheckedFile::WriteFile(path, "new", why);
        QCOMPARE(written, error.isEmpty());
        if (!written) {
            QVERIFY2(why.contains(error), qPrintable(why));
            // An unchanged listing shows both that the target was not replaced and that no
            // temporary file was left beside it.
            QCOMPARE(Listing(dir), before); // nothing replaced, no temporary left
            QCOMPARE(QFileInfo(path).isSymLink(), was.isSymLink());
            // Mode follows the link, so for LinkToFifo this checks that the FIFO behind the link
            // is still a FIFO.
            if (kind == Kind::Fifo || kind == Kind::LinkToFifo) QVERIFY(S_ISFIFO(Mode(path)));
            return;
        }
        QCOMPARE(Content(path), QByteArray("new"));
        // Writing through a link to a file updates the file it points at and leaves the link in
        // place.
        QCOMPARE(QFileInfo(path).isSymLink(), kind == Kind::LinkToFile);
        if (kind == Kind::File) QCOMPARE(Mode(path) & 0777, mode_t(0640)); // kept
        // One entry after a write, or two for the link and its target, shows that the temporary
        // was renamed away.
        QCOMPARE(Listing(dir).size(), kind == Kind::LinkToFile ? 2 : 1);
    }

    // A save killed before its rename leaves its temporary; the next save of the same file
    // removes it, and nothing else.
    void staleTemporaries()
    {
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        const QString target = dir.filePath(QStringLiteral("x.dat"));
        // TemporaryPrefix returns a full path; only the file name part is compared.
        const QString prefix = QFileInfo(CheckedFile::TemporaryPrefix(target)).fileName();
        QCOMPARE(prefix, QStringLiteral("x.dat.nqtmp-"));
        // Each kept name differs from a removable temporary in exactly one way: a live process id,
        // a suffix that is not "id-tag", another file's prefix, or a different prefix.
        const QStringList kept{
            prefix + QStringLiteral("1-abcdef"), // process 1 is alive: a save in progress
            prefix + QStringLiteral("notes"),    // not our pattern
            QStringLiteral("y.dat.nqtmp-2147483647-abcdef"), // another file's
            QStringLiteral("x.dat.AbC123"),                  // not our pattern either
        };
        // 2147483647 is the largest 32-bit value, used as a process id that no running process
        // has.
        const QString stale = prefix + QStringLiteral("2147483647-abcdef"); // no such process
        // All five files get the same content, so only their names decide which one is removed.
        for (const QString &name : kept + QStringList{stale})
            Put(dir.filePath(name), "half");

        QString why;
        // The stale temporary is removed during a successful save of x.dat; the kept names must
        // all survive it.
        QVERIFY2(CheckedFile::WriteFile(target, "whole", why), qPrintable(why));
        QVERIFY(!QFile::exists(dir.filePath(stale)));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
        QCOMPARE(Content(target), QByteArray("whole"));
    }

    void read_data()
    {
        QTest::addColumn<Kind>("kind");
        // Make writes "old", which is 3 bytes, so a limit of 3 reads it and a limit of 2 is
        // refused with a reason naming 2.
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("error"); // empty: read
        QTest::newRow("file") << Kind::File << qint64(3) << "";
        QTest::newRow("link to a file") << Kind::LinkToFile << qint64(3) << "";
        QTest::newRow("over the limit") << Kind::File << qint64(2) << "larger than 2 bytes";
        // Kind::None creates nothing, so the path does not exist.
        QTest::newRow("missing") << Kind::None << qint64(10) << "no such file";
        QTest::newRow("directory") << Kind::Directory << qint64(10) << "it is a directory";
        // Would wait for a writer for ever if it were opened as a file.
        QTest::newRow("fifo") << Kind::Fifo << qint64(10) << "it is not a regular file";
        QTest::newRow("link to a fifo")
            << Kind::LinkToFifo << qint64(10) << "it is not a regular file";
    }
    void read()
    {
        QFETCH(Kind, kind);
        QFETCH(qint64, limit);
        QFETCH(QString, error);
        QTemporaryDir tmp;
        const QString path = Make(QDir(tmp.path()), kind);
        QString why;
        // The result converts to false on refusal, and only then is why checked against the
        // expected text.
        const auto bytes = CheckedFile::ReadFile(path, limit, why);
        QCOMPARE(bool(bytes), error.isEmpty());
        if (bytes)
            QCOMPARE(*bytes, QByteArray("old"));
        else
            QVERIFY2(why.contains(error), qPrintable(why));
    }

    void appendLine_data()
    {
        // An empty "before" means no log file exists before the append.
        QTest::addColumn<QByteArray>("before"); // empty: no file
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new log") << QByteArray() << QByteArray("a,1\n") << QByteArray("a,1\n");
        QTest::newRow("after a line")
            << QByteArray("a,1\n") << QByteArray("b,2\n") << QByteArray("a,1\nb,2\n");
        // A line given without its end gets one added.
        QTest::newRow("line end added")
            << QByteArray("a,1\n") << QByteArray("b,2") << QByteArray("a,1\nb,2\n");
        // A file whose last line was cut short gets that line ended first, so the new line starts
        // on its own line.
        QTest::newRow("cut line kept and ended")
            << QByteArray("a,1\nb,") << QByteArray("c,3\n") << QByteArray("a,1\nb,\nc,3\n");
    }
    void appendLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, line);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("log.csv"));
        if (!before.isEmpty()) Put(path, before);
        QString why;
        QVERIFY2(CheckedFile::AppendLine(path, line, why), qPrintable(why));
        // QTEST compares the file's content with the "after" column of the current row.
        QTEST(Content(path), "after");
    }

    void appendLineRefusesWhatIsNoFile_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("error");
        // The same kinds WriteFile refuses, with the same reasons, are checked for AppendLine.
        QTest::newRow("directory") << Kind::Directory << "it is a directory";
        QTest::newRow("fifo") << Kind::Fifo << "it is not a regular file";
        QTest::newRow("missing folder") << Kind::NoFolder << "the folder does not exist";
    }
    void appendLineRefusesWhatIsNoFile()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, error);
        QTemporaryDir tmp;
        const QString path = Make(QDir(tmp.path()), kind);
        QString why;
        QVERIFY(!CheckedFile::AppendLine(path, "x\n", why));
        QVERIFY2(why.contains(error), qPrintable(why));
    }

    // A link in a shared folder (sticky and writable by all, as /tmp) is followed only when
    // it is the user's own or the folder owner's: anyone else's may point at a file of the
    // user's. Planting another user's link needs root; the test process is the victim.
    void linksInSharedFolders_data()
    {
        // With linkOwner 2, both the folder and the link are given the same other owner, so the
        // link belongs to the folder's owner.
        QTest::addColumn<int>("linkOwner"); // 0: the user, 1: another user, 2: the folder's owner
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("folderLink"); // the link stands for a folder on the way
        QTest::addColumn<bool>("followed");
        // Only a sticky shared folder with a link owned by neither the user nor the folder owner
        // is refused, whether the link names the file or a folder on its path.
        QTest::newRow("another user's link, shared folder") << 1 << 01777 << false << false;
        QTest::newRow("another user's folder link, shared folder") << 1 << 01777 << true << false;
        QTest::newRow("own link, shared folder") << 0 << 01777 << false << true;
        QTest::newRow("the folder owner's link") << 2 << 01777 << false << true;
        QTest::newRow("another user's link, folder not sticky") << 1 << 0777 << false << true;
    }
    void linksInSharedFolders()
    {
        QFETCH(int, linkOwner);
        QFETCH(int, folderMode);
        QFETCH(bool, folderLink);
        QFETCH(bool, followed);
        // lchown and chown to another user need root; rows with the user's own link run for
        // anyone.
        if (linkOwner != 0 && ::geteuid() != 0)
            QSKIP("a link of another user can only be planted by root: not checked here");
        // 65534 is the uid given to the folder, the link or both whenever they must belong to
        // another user.
        const uid_t nobody = 65534;
        QTemporaryDir shared, home;
        const QString precious = home.filePath(QStringLiteral("precious.txt"));
        const QByteArray kept("precious\n");
        const QByteArray sharedPath = QFile::encodeName(shared.path());
        // 01777 makes the folder sticky and writable by all; 0777 leaves it writable by all but
        // not sticky.
        QVERIFY(::chmod(sharedPath.constData(), mode_t(folderMode)) == 0);
        if (linkOwner == 2) QVERIFY(::chown(sharedPath.constData(), nobody, nobody) == 0);
        const QString link = shared.filePath(QStringLiteral("shop"));
        // For a folder link the link points at the home folder and the path goes through it to
        // precious.txt.
        const QString path = folderLink ? link + QStringLiteral("/precious.txt") : link;
        QVERIFY(QFile::link(folderLink ? home.path() : precious, link));
        // lchown changes the owner of the link itself, not of the file it points at.
        if (linkOwner != 0)
            QVERIFY(::lchown(QFile::encodeName(link).constData(), nobody, nobody) == 0);

        // Checks one call: the file changes only when the link is followed, the link is never
        // replaced by a file, and no temporary is left in the home folder.
        const auto check = [&](bool done, const QString &why, const QByteArray &changed) {
            QCOMPARE(done, followed);
            QCOMPARE(Content(precious), followed ? changed : kept);
            QVERIFY(QFileInfo(link).isSymLink());
            QCOMPARE(Listing(QDir(home.path())), QStringList{"precious.txt"});
            if (!followed)
                QVERIFY2(why.contains(QLatin1String("symbolic link that another user put in "
                                                    "the shared folder ")),
                         qPrintable(why));
        };
        QString why;
        // The file is reset before each call, so each check sees only that call's effect.
        Put(precious, kept);
        check(CheckedFile::WriteFile(path, "new", why), why, "new");
        // A failed QCOMPARE inside the lambda returns only from the lambda, so the test stops here
        // itself.
        if (QTest::currentTestFailed()) return;
        Put(precious, kept);
        // CanAppend changes nothing, so even a followed link leaves the kept content.
        check(CheckedFile::CanAppend(path, why), why, kept);
        if (QTest::currentTestFailed()) return;
        // With no reset after CanAppend, the append adds to the kept content, and the line end is
        // added because "line" has none.
        check(CheckedFile::AppendLine(path, "line", why), why, kept + "line\n");
    }

    void canAppend_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("error"); // empty: it can
        QTest::newRow("file") << Kind::File << "";
        QTest::newRow("link to a file") << Kind::LinkToFile << "";
        QTest::newRow("missing") << Kind::None << "no such file";
        QTest::newRow("directory") << Kind::Directory << "it is a directory";
        QTest::newRow("fifo") << Kind::Fifo << "it is not a regular file";
    }
    void canAppend()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, error);
        QTemporaryDir tmp;
        const QString path = Make(QDir(tmp.path()), kind);
        const QStringList before = Listing(QDir(tmp.path()));
        QString why;
        QCOMPARE(CheckedFile::CanAppend(path, why), error.isEmpty());
        // For rows that should succeed the error is empty, and contains is true for an empty text,
        // so only refusals constrain the reason.
        QVERIFY2(why.contains(error), qPrintable(why));
        // CanAppend creates nothing, even when the file is missing.
        QCOMPARE(Listing(QDir(tmp.path())), before);
        if (kind == Kind::File) QCOMPARE(Content(path), QByteArray("old"));
    }

    // Files that say they are empty but are not (as /proc files do) stop at the limit too.
    void growingFileStopsAtTheLimit()
    {
        QString why;
        // /dev/zero never ends; only its refusal is checked here, not the reason.
        QVERIFY(!CheckedFile::ReadFile(QStringLiteral("/dev/zero"), 10, why));
        // /proc/self/status reports a size of 0 but holds more than 16 bytes, so the read must
        // stop at the limit and name it.
        const auto status = CheckedFile::ReadFile(QStringLiteral("/proc/self/status"), 16, why);
        QVERIFY(!status);
        QVERIFY2(why.contains(QLatin1String("larger than 16 bytes")), qPrintable(why));
    }
};

// Runs the test class with a QCoreApplication only, since no widgets are used.
QTEST_GUILESS_MAIN(TstCheckedFile)
#include "tst_checkedfile.moc"
