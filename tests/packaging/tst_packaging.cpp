// What the build installs: the desktop entry and the AppStream data pass their validators
// (skipped where those developer tools are missing), an installed copy finds its data, the
// manual pages and completions hold every option the programs' --help shows, and the data
// file type tells the program's files from other .dat files.
#include "clidocs.h"
#include "datafile.h"
#include "nqversion.h"
#include "tdocument.h"
#include "tmaclist.h"

#include <QtTest>

namespace
{

const QString kDesktop = QStringLiteral(NQ_SOURCE_DIR "/packaging/org.nqprg.nqprg.desktop");
const QString kMetainfo = QStringLiteral(NQ_BIN_DIR "/packaging/org.nqprg.nqprg.metainfo.xml");
const QString kGenerated = QStringLiteral(NQ_BIN_DIR "/packaging/");

// Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
// contains() or startsWith() check rather than as an error of its own.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// code stays -1 when the process did not start, timed out or crashed, so no failure can pass for
// exit code 0; out holds standard output and standard error merged.
struct Run {
    int code = -1;
    QByteArray out;
};

Run Start(const QString &program, const QStringList &args,
          const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // waitForFinished also returns false when the program never started, so both that and a run
    // longer than three minutes give the default Run.
    if (!p.waitForFinished(180000)) return {};
    // A crash maps to -1, because exitCode() after a crash is not a code the program chose.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

// The long options a --help lists ("  -p, --port PORT  ..." and the like).
QStringList HelpOptions(const QByteArray &help)
{
    QStringList names;
    // Leading whitespace, an optional short form such as "-p, ", then the captured long name: "
    // -p, --port PORT  Serial port" gives "port". A line that starts at column 0, such as a usage
    // line, never matches.
    const QRegularExpression option(QStringLiteral("^\\s+(?:-\\w, )?--([\\w-]+)"));
    for (const QString &line : QString::fromUtf8(help).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = option.match(line);
        if (m.hasMatch()) names << m.captured(1);
    }
    return names;
}

// The text of a manual page from ".SS name" to the next heading.
QString ManSection(const QString &page, const QString &name)
{
    // The newlines on both sides demand the whole heading line, so the command "report" does not
    // match a heading ".SS reports".
    const int from = page.indexOf(QStringLiteral("\n.SS ") + name + QLatin1Char('\n'));
    if (from < 0) return QString();
    // Searching from from + 1 skips the section's own leading newline. The next .SS or .SH ends
    // the section, and without one the section runs to the end of the page.
    const int to = page.indexOf(QRegularExpression(QStringLiteral("\n\\.S[SH] ")), from + 1);
    return page.mid(from, to < 0 ? -1 : to - from);
}

// The branch of a shell's case statement for one command.
QString CaseBranch(const QString &script, const QString &name)
{
    // The label must sit at eight spaces of indent and be followed by ")" and a newline, which is
    // how a branch label is laid out in the scripts read here.
    const int from = script.indexOf(QStringLiteral("\n        ") + name + QStringLiteral(")\n"));
    if (from < 0) return QString();
    // The branch ends at the first ";;" that is followed by another line at the same indent, so
    // the options of the next command are not counted.
    return script.mid(from, script.indexOf(QStringLiteral(";;\n        "), from) - from);
}

} // namespace

class TstPackaging : public QObject
{
    Q_OBJECT
private slots:
    void validators_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        // Each row names an external validator and the arguments it needs; validators() skips a
        // row when its tool is not found on PATH.
        QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{kDesktop};
        QTest::newRow("AppStream")
            << "appstreamcli" << QStringList{"validate", "--no-net", "--pedantic", kMetainfo};
    }

    void validators()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, args);
        // Bounded at one minute, so a hung validator fails the row instead of stalling the run.
        QVERIFY(p.waitForFinished(60000));
        const QByteArray said = p.readAll();
        // A non-zero exit fails the row, with the tool's whole output as the message.
        QVERIFY2(p.exitCode() == 0, said.constData());
        // Both tools pass files with hints and warnings; ours have none.
        QVERIFY2(!said.contains("warning") && !said.contains("hint") && !said.contains("W:") &&
                     !said.contains("I:") && !said.contains("P:"),
                 said.constData());
    }

    // The metadata names this build's version and the desktop entry it describes; the entry
    // starts the installed program and names the icon the build installs.
    void namesAgree()
    {
        const QByteArray meta = Read(kMetainfo);
        // NQ_VERSION is joined to the literal at compile time, so the metadata must carry the
        // version this test was built with.
        QVERIFY(meta.contains("<release version=\"" NQ_VERSION "\""));
        QVERIFY(meta.contains("<launchable type=\"desktop-id\">org.nqprg.nqprg.desktop<"));
        const QByteArray entry = Read(kDesktop);
        // %f is the desktop entry field code for one file path, so opening a data file from a file
        // manager starts the program on it.
        QVERIFY(entry.contains("\nExec=nqprg %f\n"));
        // The type the entry claims must be the one the shared-mime-info file declares, checked on
        // the next line, or the two would not associate.
        QVERIFY(entry.contains("\nMimeType=application/x-nqprg-data;\n"));
        QVERIFY(Read(QStringLiteral(NQ_SOURCE_DIR "/packaging/nqprg.xml"))
                    .contains("<mime-type type=\"application/x-nqprg-data\">"));
        QVERIFY(entry.contains("\nIcon=nqprg\n"));
        // Every size folder must hold nqprg.png at exactly that size. A missing or unreadable file
        // loads as a null image and fails the comparison, and so does a 32-pixel image placed
        // under 48x48.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(QStringLiteral(NQ_SOURCE_DIR "/resources/icons/hicolor/%1x%1/apps/"
                                                           "nqprg.png")
                                  .arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    // Every option of every command's --help is in the manual page (with its help text) and
    // in both completions; so is every command.
    void cliDocumentsFollowTheHelp_data()
    {
        QTest::addColumn<QString>("command");
        // One row per command that CliCommands() lists, named by the command itself.
        for (const TCliCommand &c : CliCommands())
            QTest::newRow(c.Name) << QString::fromLatin1(c.Name);
    }

    void cliDocumentsFollowTheHelp()
    {
        QFETCH(QString, command);
        // Runs the built command line program, not an installed one, as "<command> --help".
        const Run help = Start(QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli"),
                               {command, QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        const QStringList options = HelpOptions(help.out);
        // Requiring "help" also proves that HelpOptions parsed the output at all; an empty list
        // would make the loop below pass with nothing checked.
        QVERIFY(options.contains(QStringLiteral("help")));
        const QString man =
            ManSection(QString::fromUtf8(Read(kGenerated + "nqprg-cli.1")), command);
        const QString bash =
            CaseBranch(QString::fromUtf8(Read(kGenerated + "nqprg-cli.bash")), command);
        const QString zsh = CaseBranch(QString::fromUtf8(Read(kGenerated + "_nqprg-cli")), command);
        // An empty text means the command has no section in the page or no branch in a script; the
        // message names the command.
        QVERIFY2(!man.isEmpty() && !bash.isEmpty() && !zsh.isEmpty(), qPrintable(command));
        for (const QString &o : options) {
            const QString dashed = QStringLiteral("--") + o;
            // The page prints options in bold and escapes every hyphen, so "dry-run" is looked for
            // as \fB\-\-dry\-run.
            QVERIFY2(man.contains(QStringLiteral("\\fB\\-\\-") +
                                  QString(o).replace(QLatin1Char('-'), QStringLiteral("\\-"))),
                     qPrintable(command + QLatin1Char(' ') + dashed));
            // The completion scripts hold the plain form, such as --dry-run.
            QVERIFY2(bash.contains(dashed), qPrintable(command + QLatin1Char(' ') + dashed));
            QVERIFY2(zsh.contains(dashed), qPrintable(command + QLatin1Char(' ') + dashed));
        }
        // The help text of each option, as the page shows it.
        for (const QString &line : QString::fromUtf8(help.out).split(QLatin1Char('\n'))) {
            // Two spaces and a dash start an option line. The lazy .*? stops at the first run of
            // two or more spaces, and what follows is the help text: "  -p, --port PORT  Serial
            // port to use" gives "Serial port to use". The text must appear in the section with
            // its hyphens escaped.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^  -.*?  +(\\S.*)$")).match(line);
            if (m.hasMatch())
                QVERIFY2(
                    man.contains(
                        QString(m.captured(1)).replace(QLatin1Char('-'), QStringLiteral("\\-"))),
                    qPrintable(line));
        }
    }

    // The window and the simulator parse their own few options; their pages name each.
    void programPagesFollowTheHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("page");
        QTest::newRow("nqprg") << NQ_BIN_DIR "/src/app/nqprg"
                               << "nqprg.1";
        QTest::newRow("nqprg-radio-sim") << NQ_BIN_DIR "/src/sim/nqprg-radio-sim"
                                         << "nqprg-radio-sim.1";
    }

    void programPagesFollowTheHelp()
    {
        QFETCH(QString, program);
        QFETCH(QString, page);
        // These programs take --help with no command before it.
        const Run help = Start(program, {QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        const QStringList options = HelpOptions(help.out);
        // At least two options, so output that lists only --help, or that HelpOptions cannot
        // parse, fails.
        QVERIFY(options.size() >= 2);
        // The whole page is searched, and no bold mark is required, so a mention anywhere in the
        // page counts.
        const QString man = QString::fromUtf8(Read(kGenerated + page));
        for (const QString &o : options)
            QVERIFY2(man.contains(QStringLiteral("\\-\\-") +
                                  QString(o).replace(QLatin1Char('-'), QStringLiteral("\\-"))),
                     qPrintable(o));
    }

    // Installed under a prefix of its own, the command line finds the language file the
    // package puts in share/nqprg, and nothing in the user's or the system's folders helps.
    void installedCopyFindsItsData()
    {
        // The staging tree is removed when root goes out of scope at the end of the test.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // cmake --install puts DESTDIR in front of the prefix, so the files land under root/usr
        // while their installed paths still say /usr.
        env.insert(QStringLiteral("DESTDIR"), root.path());
        const Run install = Start(QStringLiteral(NQ_CMAKE),
                                  {QStringLiteral("--install"), QStringLiteral(NQ_BIN_DIR),
                                   QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                  env);
        // On failure the install log is the message.
        QVERIFY2(install.code == 0, install.out.constData());
        const QString usr = root.filePath(QStringLiteral("usr"));
        for (const char *file :
             {"/bin/nqprg", "/bin/nqprg-cli", "/bin/nqprg-radio-sim", "/share/nqprg/English.Ini",
              "/share/man/man1/nqprg.1.gz", "/share/man/man1/nqprg-cli.1.gz",
              "/share/man/man1/nqprg-radio-sim.1.gz", "/share/doc/nqprg/copyright",
              "/share/doc/nqprg/changelog.Debian.gz", "/share/mime/packages/nqprg.xml",
              "/share/bash-completion/completions/nqprg-cli",
              "/share/zsh/vendor-completions/_nqprg-cli", "/lib/udev/rules.d/60-nqprg-cable.rules"})
            QVERIFY2(QFileInfo::exists(usr + QLatin1String(file)), file);
        for (const char *file : {"/share/man/man1/nqprg-cli.1", "/share/doc/nqprg/LICENSE"})
            QVERIFY2(!QFileInfo::exists(usr + QLatin1String(file)), file);
        QVERIFY(Read(usr + "/lib/udev/rules.d/60-nqprg-cable.rules").contains("TAG+=\"uaccess\""));
        QVERIFY(Read(usr + "/share/doc/nqprg/copyright")
                    .startsWith("Format: https://www.debian.org/doc/packaging-manuals/"
                                "copyright-format/1.0/\n"));

        QTemporaryDir home;
        // A fresh environment without DESTDIR. HOME and the XDG folders point into an empty
        // temporary folder, and XDG_DATA_DIRS names a folder that does not exist, so neither the
        // user's nor the system's data folders can supply English.Ini.
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), home.filePath(QStringLiteral("none")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        const QString cli = usr + QStringLiteral("/bin/nqprg-cli");
        const QString data = home.filePath(QStringLiteral("c.dat"));
        const QString pdf = home.filePath(QStringLiteral("c.pdf"));
        // Makes a data file to report on. The model is passed as the string "4680".
        QCOMPARE(Start(cli, {"new", "--model", "4680", "--out", data}, env).code, 0);
        // Asking for English makes the report need English.Ini from the installed share/nqprg.
        const Run report = Start(cli, {"report", data, "--out", pdf, "--lang", "English"}, env);
        QVERIFY2(report.code == 0, report.out.constData());
        // Checks only the PDF header; the report's language is checked below.
        QVERIFY(Read(pdf).startsWith("%PDF"));
        // Skipping here comes after the install and the report have already passed; only the text
        // check is left out.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed: the report's language is not checked");
        const Run text = Start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // The expected English title must come out of the PDF's text; on failure the extracted
        // text is the message.
        QVERIFY2(text.out.contains("NQ Radio Programming Software"), text.out.constData());
    }

    // The database made from the package's type: every catalogued model's file is a data
    // file, other .dat files are not.
    void dataFileType_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ours");
        // One row per model in MacList(), encoded with a fixed time so the rows come out the same
        // on each run.
        for (int i = 0; i < MacList().Count(); ++i) {
            const TMacType &model = *MacList().Item(i);
            TDocument doc = NewDocument(model, model.DefaultBand);
            QTest::newRow(qPrintable(model.DisplayName))
                << *EncodeDataFile(doc, QDateTime(QDate(2024, 5, 6), QTime(13, 45))) << true;
        }
        // Two foreign .dat samples: a short text file and a block of 0xff bytes; neither may be
        // taken for a data file.
        QTest::newRow("text") << QByteArray("P4680 sample points\n1 2 3\n") << false;
        QTest::newRow("binary") << QByteArray(832, '\xff') << false;
    }

    void dataFileType()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ours);
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        // Without the tool no database can be built, so every row is skipped.
        if (tool.isEmpty()) QSKIP("update-mime-database (shared-mime-info) is not installed");
        // The temporary folder and the flag are static, so the database is built once by the first
        // row and shared by every later row; the folder lives until the process exits.
        static QTemporaryDir data;
        static bool made = false;
        if (!made) {
            // update-mime-database reads the XML files in mime/packages and writes its compiled
            // files into the mime folder named on its command line.
            const QString packages = data.filePath(QStringLiteral("mime/packages"));
            QVERIFY(QDir().mkpath(packages));
            QVERIFY(QFile::copy(QStringLiteral(NQ_SOURCE_DIR "/packaging/nqprg.xml"),
                                packages + QStringLiteral("/nqprg.xml")));
            QCOMPARE(Start(tool, {data.filePath(QStringLiteral("mime"))}).code, 0);
            // Read before the first QMimeDatabase of this process.
            qputenv("XDG_DATA_DIRS", data.path().toUtf8());
            // Pointing the user data folder into the temporary tree keeps the user's own MIME
            // definitions out of the result.
            qputenv("XDG_DATA_HOME", data.filePath(QStringLiteral("home")).toUtf8());
            made = true;
        }
        QTemporaryDir dir;
        // Every sample is named some.dat, so the name alone cannot separate them and only the
        // contents can.
        const QString file = dir.filePath(QStringLiteral("some.dat"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        // mimeTypeForFile looks at both the name and the contents by default.
        const QString type = QMimeDatabase().mimeTypeForFile(file).name();
        QCOMPARE(type == QLatin1String("application/x-nqprg-data"), ours);
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TstPackaging)
#include "tst_packaging.moc"
