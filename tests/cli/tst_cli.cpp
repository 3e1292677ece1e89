// nqprg-cli as a user runs it: exit codes, what reaches stdout, and the files it leaves.
#include "nqversion.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

// The exit code, the raw bytes of standard output and standard error decoded as UTF-8.
struct Run {
    int code;
    QByteArray out;
    QString err;
};

// The built program's path is fixed at compile time from NQ_BIN_DIR.
const QString kCli = QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli");

Run Finish(QProcess &p)
{
    // After 60 s the whole test run is aborted instead of hanging.
    if (!p.waitForFinished(60000)) qFatal("nqprg-cli did not finish");
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// `in` goes to the standard input.
Run Cli(const QStringList &args, const QByteArray &in = QByteArray())
{
    QProcess p;
    p.start(kCli, args);
    // The write channel is closed, so a command reading standard input sees end of file; an empty
    // `in` gives it an empty input.
    p.write(in);
    p.closeWriteChannel();
    return Finish(p);
}

// Standard output on a full device, or closed before the program starts.
Run CliWithStdout(const QStringList &args, bool closed)
{
    QProcess p;
    if (closed) {
        // The shell execs the program with standard output closed (">&-"); kCli is "$0" and the
        // arguments arrive as "$@", so none of them need quoting.
        p.start(QStringLiteral("/bin/sh"),
                QStringList{"-c", "exec \"$0\" \"$@\" >&-", kCli} + args);
    } else {
        // Each write to /dev/full fails as if the disk were full.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(kCli, args);
    }
    return Finish(p);
}

bool IsFifo(const QString &path)
{
    struct stat st {
    };
    // lstat does not follow a symbolic link; a missing path gives false.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, so the comparison that follows fails instead of the
    // test crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed open is recorded and ends the helper, not the calling test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The source of most fixtures: a data file with channels and settings filled in.
const QString kRich = QStringLiteral(NQ_TEST_DATA "/rich.json");

} // namespace

class TstCli : public QObject
{
    Q_OBJECT
private:
    // One folder for the whole test case; its files outlive single tests, which DiffFixtures and
    // the FIFO rows rely on.
    QTemporaryDir m_dir;
    QString P(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // A: the rich file. B: one channel field, one setting and one list entry changed.
    // C: channel 16 removed. Made once, for whichever diff test runs first.
    void DiffFixtures()
    {
        // b.dat is made last, so its presence means all three fixtures exist.
        if (QFile::exists(P("b.dat"))) return;
        QCOMPARE(Cli({"import", kRich, "--out", P("a.dat")}).code, 0);
        QJsonObject json = QJsonDocument::fromJson(Read(kRich)).object();
        QJsonArray channels = json.value("channels").toArray();
        // The last channel of the rich file is dropped for C; the diff test expects it to be
        // channel 16.
        channels.removeLast();
        QJsonObject c = json;
        c["channels"] = channels;
        Write(P("c.json"), QJsonDocument(c).toJson());
        QCOMPARE(Cli({"import", P("c.json"), "--out", P("c.dat")}).code, 0);

        // Index 2 of the channel array is channel 5, checked right after.
        QJsonObject five = channels.at(2).toObject();
        QCOMPARE(five.value("Channel").toInt(), 5);
        five["TxPower"] = 0;
        // The channel array is read again from the untouched JSON, so B keeps channel 16 and
        // differs from A only in channel 5.
        channels = json.value("channels").toArray();
        channels[2] = five;
        json["channels"] = channels;
        QJsonObject settings = json.value("settings").toObject();
        QJsonObject other = settings.value("TOther").toObject();
        other["PF2"] = 3;
        settings["TOther"] = other;
        QJsonObject fleet = settings.value("TFleet").toObject();
        QJsonArray ids = fleet.value("ListID").toArray();
        // The diff test expects "4999" here in A.
        ids[2] = "1234";
        fleet["ListID"] = ids;
        settings["TFleet"] = fleet;
        json["settings"] = settings;
        Write(P("b.json"), QJsonDocument(json).toJson());
        QCOMPARE(Cli({"import", P("b.json"), "--out", P("b.dat")}).code, 0);
    }

private slots:
    // Runs once before all tests; each child process inherits the environment set here.
    void initTestCase()
    {
        // The radio commands keep copies of every image; these must not land in the
        // user's data folder.
        qputenv("NQ_BACKUP_DIR", P("backups").toLocal8Bit());
        // Unset, so every run gets fresh virtual radios unless a test sets a folder.
        qunsetenv("NQ_VIRTUAL_STATE_DIR");
        // The line rate is the end-to-end test's business; here it would only take time.
        qputenv("NQ_VIRTUAL_PACED", "0");
    }

    void newExportImportRoundTrip()
    {
        // A VHF model with a band given by name; "new" writes nothing to standard output.
        Run r = Cli({"new", "--model", "1740", "--band", "136 - 150MHz", "--out", P("v.dat")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.isEmpty());
        const QByteArray original = Read(P("v.dat"));
        // A data file is 832 bytes, with the model code at bytes 1 to 4.
        QCOMPARE(original.size(), 832);
        QCOMPARE(original.mid(1, 4), QByteArray("1740"));

        r = Cli({"export", P("v.dat")});
        QCOMPARE(r.code, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(json.value("band").toString(), QStringLiteral("136 - 150MHz"));
        // A default from the model's defaults, read through export.
        QCOMPARE(json.value("settings")
                     .toObject()
                     .value("TTestFre")
                     .toObject()
                     .value("RxFrequency")
                     .toArray()
                     .at(0)
                     .toString(),
                 QStringLiteral("155.05000"));
        Write(P("v.json"), r.out);

        r = Cli({"import", P("v.json"), "--out", P("v2.dat")});
        QCOMPARE(r.code, 0);
        const QByteArray again = Read(P("v2.dat"));
        // Byte for byte, apart from the date of saving in the header.
        QCOMPARE(again.left(8), original.left(8));
        // Only bytes 8 to 13 are left out of the comparison.
        QCOMPARE(again.mid(14), original.mid(14));
    }

    void richFileRoundTrip()
    {
        QCOMPARE(Cli({"import", kRich, "--out", P("rich.dat")}).code, 0);
        QCOMPARE(Cli({"export", P("rich.dat"), "--out", P("rich.json")}).code, 0);
        // Parsed documents are compared, so spacing and key order in the text do not matter.
        QCOMPARE(QJsonDocument::fromJson(Read(P("rich.json"))),
                 QJsonDocument::fromJson(Read(kRich)));
        QCOMPARE(Cli({"import", P("rich.json"), "--out", P("rich2.dat")}).code, 0);
        // The header up to byte 13 is skipped, as in the other round trips.
        QCOMPARE(Read(P("rich2.dat")).mid(14), Read(P("rich.dat")).mid(14));
    }

    void newDefaultsToTheModelsBand()
    {
        // With no --band, the model's default band is taken: 450 - 490MHz for the 4680.
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("u.dat")}).code, 0);
        const Run r = Cli({"export", P("u.dat")});
        QCOMPARE(QJsonDocument::fromJson(r.out).object().value("band").toString(),
                 QStringLiteral("450 - 490MHz"));
    }

    // Each row holds arguments, the exit code expected (1 for a wrong command line, 2 for a file
    // that cannot be read or written, 3 for a port that does not exist) and a piece of standard
    // error.
    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList() << 1 << "usage:";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 1 << "unknown command";
        QTest::newRow("unknown option")
            << QStringList{"export", "x.dat", "--verbose", "1"} << 1 << "unknown option --verbose";
        QTest::newRow("missing value") << QStringList{"new", "--model"} << 1 << "needs a value";
        QTest::newRow("missing out")
            << QStringList{"new", "--model", "4680"} << 1 << "--out is required";
        QTest::newRow("unknown model")
            << QStringList{"new", "--model", "9999", "--out", "OUT"} << 1 << "unknown model code";
        QTest::newRow("band of another model")
            << QStringList{"new", "--model", "4680", "--band", "136 - 174MHz", "--out", "OUT"} << 1
            << "is not a band of the NQ-U480";
        QTest::newRow("two inputs")
            << QStringList{"export", "a.dat", "b.dat"} << 1 << "exactly one";
        QTest::newRow("unreadable") << QStringList{"export", "/nonexistent/a.dat", "--out", "OUT"}
                                    << 2 << "/nonexistent/a.dat: cannot be read";
        QTest::newRow("json missing")
            << QStringList{"import", "/nonexistent/a.json", "--out", "OUT"} << 2
            << "cannot be read";
        QTest::newRow("read without port")
            << QStringList{"read", "--out", "OUT"} << 1 << "--port is required";
        QTest::newRow("switch twice")
            << QStringList{"write", "--port", "VIRTUAL-U480", "--in", "OUT", "--force", "--force"}
            << 1 << "--force is given twice";
        QTest::newRow("info with an argument")
            << QStringList{"info", "--port", "VIRTUAL-U480", "extra"} << 1 << "takes no argument";
        QTest::newRow("no such port")
            << QStringList{"read", "--port", "/nonexistent/ttyX", "--out", "OUT"} << 3
            << "/nonexistent/ttyX: there is no such port";
        QTest::newRow("verify both ways")
            << QStringList{"write", "--port",   "VIRTUAL-U480", "--in",
                           "OUT",   "--verify", "--no-verify"}
            << 1 << "contradict";
        QTest::newRow("poll too quick")
            << QStringList{"fleet",        "--in",    "OUT",    "--port",
                           "VIRTUAL-U480", "--watch", "--poll", "50"}
            << 1 << "--poll takes 100 to 60000 (ms)";
        QTest::newRow("poll without watch")
            << QStringList{"fleet", "--in", "OUT", "--port", "VIRTUAL-U480", "--poll", "500"} << 1
            << "--poll needs --watch";
        QTest::newRow("verify pause not a number")
            << QStringList{"write", "--port", "VIRTUAL-U480", "--in", "OUT", "--verify-pause", "x"}
            << 1 << "--verify-pause takes";
        QTest::newRow("verify pause without the read-back")
            << QStringList{"write", "--port",      "VIRTUAL-U480",   "--in",
                           "OUT",   "--no-verify", "--verify-pause", "500"}
            << 1 << "needs the read-back";
        QTest::newRow("missing input says why")
            << QStringList{"export", "/nonexistent/a.dat", "--out", "OUT"} << 2
            << "/nonexistent/a.dat: cannot be read: no such file";
        // The test-data folder itself is given as the input file.
        QTest::newRow("directory as input") << QStringList{"import", NQ_TEST_DATA, "--out", "OUT"}
                                            << 2 << "cannot be read: it is a directory";
        QTest::newRow("directory as output") << QStringList{"new", "--model", "4680", "--out", "/"}
                                             << 2 << "/: cannot be written: it is a directory";
        QTest::newRow("empty port name")
            << QStringList{"info", "--port", ""} << 1 << "option --port needs a port name";
        QTest::newRow("write from a missing file")
            << QStringList{"write", "--port", "VIRTUAL-U480", "--in", "/nonexistent/a.dat"} << 2
            << "/nonexistent/a.dat: cannot be read";
        QTest::newRow("fleet without a port")
            << QStringList{"fleet", "--in", "OUT"} << 1 << "--port is required";
        QTest::newRow("fleet port twice")
            << QStringList{"fleet",          "--in",   "OUT",           "--port",
                           "VIRTUAL-U480:1", "--port", "VIRTUAL-U480:1"}
            << 1 << "port VIRTUAL-U480:1 is given twice";
        QTest::newRow("fleet IDs without a journal")
            << QStringList{"fleet", "--in", "OUT", "--port", "VIRTUAL-U480:1", "--ids", "OUT"} << 1
            << "--ids needs --journal";
        QTest::newRow("read summary on standard output")
            << QStringList{"read", "-p", "VIRTUAL-U480", "-o", "-", "--json"} << 1
            << "--json needs --out FILE";
        QTest::newRow("trace that cannot be written")
            << QStringList{"info", "-p", "VIRTUAL-U480", "--trace", "/"} << 2
            << "/: the trace cannot be written: it is a directory";
        QTest::newRow("short option twice")
            << QStringList{"info", "-p", "VIRTUAL-U480", "--port", "VIRTUAL-U480"} << 1
            << "--port is given twice";
        QTest::newRow("report of a missing file")
            << QStringList{"report", "/nonexistent/a.dat", "--out", "OUT"} << 2
            << "/nonexistent/a.dat: cannot be read: no such file";
        QTest::newRow("report of a file that is no data file")
            << QStringList{"report", NQ_TEST_DATA "/rich.json", "--out", "OUT"} << 2
            << "rich.json: is not a data file of a catalogued model";
        QTest::newRow("fleet from a missing file")
            << QStringList{"fleet",          "--in",   "/nonexistent/a.dat", "--port",
                           "VIRTUAL-U480:1", "--port", "VIRTUAL-U480:2"}
            << 2 << "/nonexistent/a.dat: cannot be read";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        // "OUT" becomes a path in the temporary folder, so the last check can see that nothing was
        // written.
        args.replaceInStrings(QStringLiteral("OUT"), P("never.dat"));
        const Run r = Cli(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No error prints anything to standard output.
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(P("never.dat")));
    }

    void diffExitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // diff exits 0 for equal files, 1 for files that differ and 2 when it cannot compare; an
        // unknown option is 2 here, not 1.
        QTest::newRow("equal") << QStringList{"a.dat", "a.dat"} << 0 << QString();
        QTest::newRow("differ") << QStringList{"a.dat", "b.dat"} << 1 << QString();
        QTest::newRow("missing file")
            << QStringList{"a.dat", "none.dat"} << 2 << "none.dat: cannot be read";
        QTest::newRow("not a data file")
            << QStringList{"a.dat", "b.json"} << 2 << "b.json: is not a data file";
        QTest::newRow("one file") << QStringList{"a.dat"} << 2 << "give two data files";
        QTest::newRow("unknown option")
            << QStringList{"a.dat", "b.dat", "--brief"} << 2 << "unknown option --brief";
    }

    void diffExitCodes()
    {
        DiffFixtures();
        // Without the fixtures every row would fail for the same reason.
        if (QTest::currentTestFailed()) return;
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        // File names are resolved into the temporary folder; options stay as they are.
        for (QString &a : args)
            if (a.endsWith(".dat") || a.endsWith(".json")) a = m_dir.filePath(a);
        const Run r = Cli(QStringList{"diff"} + args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Only "they differ" may print anything.
        if (code != 1) QVERIFY(r.out.isEmpty());
    }

    void diffNamesExactlyTheChangedFields()
    {
        DiffFixtures();
        if (QTest::currentTestFailed()) return;
        Run r = Cli({"diff", P("a.dat"), P("b.dat")});
        QCOMPARE(r.code, 1);
        // Channel lines come first, then settings lines, TFleet before TOther here; each line
        // reads "field: A -> B".
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("channel 5 TxPower: 1 -> 0\n"
                                                          "TFleet.ListID[2]: \"4999\" -> \"1234\"\n"
                                                          "TOther.PF2: 11 -> 3\n"));

        r = Cli({"diff", P("a.dat"), P("b.dat"), "--json"});
        QCOMPARE(r.code, 1);
        const QJsonArray list = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(list.size(), 3);
        // Each JSON entry has channel or group, field, a and b.
        QCOMPARE(list.at(0).toObject(),
                 QJsonObject({{"channel", 5}, {"field", "TxPower"}, {"a", 1}, {"b", 0}}));
        QCOMPARE(list.at(2).toObject(),
                 QJsonObject({{"group", "TOther"}, {"field", "PF2"}, {"a", 11}, {"b", 3}}));

        // A channel programmed on one side only differs in each of its fields.
        r = Cli({"diff", P("a.dat"), P("c.dat"), "--json"});
        QCOMPARE(r.code, 1);
        const QJsonArray removed = QJsonDocument::fromJson(r.out).array();
        QStringList fields;
        for (const QJsonValue &v : removed) {
            // Each entry comes from channel 16, and b is null because C has no such channel.
            QCOMPARE(v.toObject().value("channel").toInt(), 16);
            QVERIFY(v.toObject().value("b").isNull());
            fields << v.toObject().value("field").toString();
        }
        QVERIFY2(fields.contains("RxFrequency") && fields.contains("Emergency"),
                 qPrintable(fields.join(' ')));
    }

    void csvRoundTrip()
    {
        // The base file that the CSV is imported over.
        QCOMPARE(Cli({"import", kRich, "--out", P("csv-base.dat")}).code, 0);
        Run r = Cli({"export", P("csv-base.dat"), "--format", "csv", "--out", P("rich.csv")});
        QCOMPARE(r.code, 0);
        r = Cli({"import", P("rich.csv"), "--base", P("csv-base.dat"), "--out", P("again.dat")});
        QCOMPARE(r.code, 0);
        // Our own CSV layout round-trips without a single warning.
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // Again the header bytes up to 13 are not compared.
        QCOMPARE(Read(P("again.dat")).mid(14), Read(P("csv-base.dat")).mid(14));
    }

    // By hand in the common tools' column set: a repeater 5 MHz down, a DTCS channel with the
    // receive code inverted, a narrow one, one outside the band between them.
    void commonToolsCsv()
    {
        Run r = Cli({"import", NQ_TEST_DATA "/common-tools.csv", "--model", "4680", "--out",
                     P("common.dat")});
        QCOMPARE(r.code, 0);
        // Rows count the header as row 1, so row 6 is the fifth data row.
        QVERIFY2(r.err.contains("row 6, column Frequency: left out: 146.52000 MHz is outside "
                                "every band of the NQ-U480"),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains("row 1: columns with no place here: Name, TStep, Comment\n"),
                 qPrintable(r.err));
        // A Location 0 makes the import give up on Locations.
        QVERIFY2(r.err.contains("the Locations do not fit channels 1..16 (row 2: \"0\")"),
                 qPrintable(r.err));
        r = Cli({"export", P("common.dat"), "--format", "csv"});
        QCOMPARE(r.code, 0);
        // The header line is dropped; the trailing "" is what follows the last newline. Five
        // channels come out numbered 1 to 5, the one out of band missing.
        QCOMPARE(QString::fromUtf8(r.out).split('\n').mid(1),
                 QStringList({"1,462.55000,462.55000,,88.5,1,1,1,0,0,0,0,0,0,0,0,0",
                              "2,465.00000,460.00000,100.0,100.0,1,1,1,0,0,0,0,0,0,0,0,0",
                              "3,460.12500,460.12500,D754I,D754N,1,1,1,0,0,0,0,0,0,0,0,0",
                              "4,461.02500,461.02500,,,1,0,1,0,0,0,0,0,0,0,0,0",
                              "5,470.50000,471.00000,,,1,1,1,0,0,0,0,0,0,0,0,0", ""}));
    }

    void commonToolsCsvBeyondTheChannels()
    {
        QByteArray csv = "Location,Name,Frequency,Duplex,Offset,Tone,Mode\n";
        // Eighteen rows at 460.100 to 460.117 MHz, on rows 2 to 19 counting the header.
        for (int i = 0; i < 18; ++i)
            csv += QByteArray::number(i + 1) + ",,460." + QByteArray::number(100 + i) + ",,,,FM\n";
        Write(P("many.csv"), csv);
        const Run r = Cli({"import", P("many.csv"), "--model", "4680", "--out", P("many.dat")});
        QCOMPARE(r.code, 0);
        // Rows 18 and 19 hold the 17th and 18th channels, one more than the 4680 has.
        QVERIFY2(r.err.contains("left out, the NQ-U480 holds 16 channels: rows 18, 19\n"),
                 qPrintable(r.err));
        const QJsonArray channels = QJsonDocument::fromJson(Cli({"export", P("many.dat")}).out)
                                        .object()
                                        .value("channels")
                                        .toArray();
        QCOMPARE(channels.size(), 16);
        // The 16th row taken is 460.100 + 0.015 = 460.115 MHz.
        QCOMPARE(channels.last().toObject().value("RxFrequency").toString(), "460.11500");
    }

    void csvRefusals_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Our own layout: 17 columns and one valid channel.
        const QByteArray own = "Channel,RxFrequency,TxFrequency,RxTone,TxTone,TxPower,Bandwidth,"
                               "ScanAdd,OptionalSignalling,PttId,BusyLockout,SpUnmute,"
                               "AutoDialMemory,BeatShift,Compander,ScramblerCode,Emergency\n"
                               "1,460.05000,460.05000,88.5,D023N,1,1,1,0,0,0,0,0,0,0,0,0\n";
        // The common tools' layout with one valid row.
        const QByteArray common = "Location,Name,Frequency,Duplex,Offset,Tone,Mode\n"
                                  "1,,460.05,,,,FM\n";
        const QStringList model{"--model", "4680"};
        QTest::newRow("frequency")
            << own + "2,abc,,,,1,1,1,0,0,0,0,0,0,0,0,0\n"
            << model << 2 << "row 3, column RxFrequency: \"abc\" is not a frequency";
        QTest::newRow("list item")
            << own + "2,460.1,,,,1,7,1,0,0,0,0,0,0,0,0,0\n"
            << model << 2 << "row 3, column Bandwidth: 7 is not an item of its list";
        QTest::newRow("not a number")
            << own + "2,460.1,,,,high,1,1,0,0,0,0,0,0,0,0,0\n"
            << model << 2 << "row 3, column TxPower: \"high\" is not an integer";
        QTest::newRow("channel twice")
            << own + "1,460.1,,,,1,1,1,0,0,0,0,0,0,0,0,0\n"
            << model << 2 << "row 3, column Channel: channel 1 is given twice";
        // A file without the TxFrequency column fails on the header row.
        QTest::newRow("missing column") << QByteArray("Channel,RxFrequency\n1,460.1\n") << model
                                        << 2 << "row 1, column TxFrequency: missing";
        QTest::newRow("short row") << own + "2,460.1\n"
                                   << model << 2 << "row 3: 2 cells where the header has 17";
        // A row of the common layout is left out, not the file; with no row left it is.
        const QByteArray commonHeader = common.left(common.indexOf('\n') + 1);
        QTest::newRow("duplex") << commonHeader + "2,,460.1,x,,,FM\n"
                                << model << 2 << "row 2, column Duplex: left out: \"x\" is not";
        QTest::newRow("common frequency")
            << commonHeader + "2,,4x,,,,FM\n"
            << model << 2 << "row 2, column Frequency: left out: \"4x\" is not a frequency";
        QTest::newRow("no row taken")
            << commonHeader + "2,,1294.5,,,,FM\n"
            << model << 2 << "refused.csv: none of its 1 rows could be taken; nothing was changed";
        QTest::newRow("header only") << commonHeader << model << 2 << "holds no channel rows";
        QTest::newRow("UTF-16 without its mark")
            << QByteArray("L\0o\0c\0", 6) << model << 2 << "UTF-16 without a byte order mark";

        // The quote opened in row 3 runs to the end of the file.
        QTest::newRow("open quote") << common + "2,\"open,460.1\n"
                                    << model << 2 << "row 3: a quoted cell is never closed";
        // Neither --base nor --model: a usage error, code 1.
        QTest::newRow("no base") << own << QStringList() << 1
                                 << "a CSV import needs --base FILE.dat or --model CODE";
        // "x.dat" need not exist: the two options are refused together first.
        QTest::newRow("base and model") << own << (model + QStringList{"--base", "x.dat"}) << 1
                                        << "give --base or --model, not both";
    }

    // Nothing is written on a refusal.
    void csvRefusals()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        Write(P("refused.csv"), csv);
        const Run r = Cli(QStringList{"import", P("refused.csv"), "--out", P("never.dat")} + args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Nothing may be written on a refusal, whatever the exit code.
        QVERIFY(!QFile::exists(P("never.dat")));
    }

    // Our file, exported in the common layout and imported into a blank file of the model,
    // is the same file again: every pairing of tones, both powers, scan on and off, every
    // kind of transmit frequency, gaps between the channels.
    void commonLayoutRoundTrip_data()
    {
        QTest::addColumn<QStringList>("channels");
        // Channel,RxFrequency,TxFrequency,RxTone,TxTone,TxPower,Bandwidth,ScanAdd
        QTest::newRow("plain, Tone, TSQL, DTCS") << QStringList{
            "1,460.00000,460.00000,,,1,1,1",           "2,460.02500,465.02500,,67.0,0,1,0",
            "4,465.05000,460.05000,88.5,88.5,1,0,1",   "5,460.07500,460.07500,D023N,D023N,0,0,0",
            "6,460.10000,460.10000,D754I,D754N,1,1,1", "9,460.12500,,D131N,D131I,1,1,0",
            "16,460.15000,470.15625,D245I,D245I,0,1,1"};
        QTest::newRow("cross") << QStringList{
            "2,460.17500,460.17500,71.9,250.3,1,1,1",  "3,460.20000,460.20000,D051I,77.0,0,1,0",
            "5,460.22500,460.22500,94.8,D311I,1,0,1",  "7,460.25000,460.25000,97.4,,1,1,1",
            "8,460.27500,460.27500,D265N,,0,1,0",      "10,460.30000,460.30000,,D411N,1,1,1",
            "15,460.00625,489.99375,D712N,D023I,0,0,1"};
    }
    void commonLayoutRoundTrip()
    {
        QFETCH(QStringList, channels);
        // A blank 4680 file as the base of our own CSV.
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("ours-base.dat")}).code, 0);
        QByteArray own = "Channel,RxFrequency,TxFrequency,RxTone,TxTone,TxPower,Bandwidth,ScanAdd,"
                         "OptionalSignalling,PttId,BusyLockout,SpUnmute,AutoDialMemory,BeatShift,"
                         "Compander,ScramblerCode,Emergency\n";
        for (const QString &c : channels)
            own += c.toUtf8() + ",0,0,0,0,0,0,0,0,0\n";
        Write(P("ours.csv"), own);
        Run r =
            Cli({"import", P("ours.csv"), "--base", P("ours-base.dat"), "--out", P("ours.dat")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = Cli({"export", P("ours.dat"), "--format", "csv", "--columns", "common", "--out",
                 P("common.csv")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = Cli({"import", P("common.csv"), "--model", "4680", "--out", P("back.dat")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = Cli({"diff", P("ours.dat"), P("back.dat")});
        // Exit 0 with no output means every field came back as it was.
        QVERIFY2(r.code == 0, r.out.constData());
        QCOMPARE(r.out, QByteArray());
    }

    // The data file is never replaced by its own export; an import that takes no row leaves
    // the file it would replace as it was.
    void exchangeNeverDestroysItsInput()
    {
        QCOMPARE(Cli({"import", kRich, "--out", P("keep-me.dat")}).code, 0);
        const QByteArray kept = Read(P("keep-me.dat"));
        Run r = Cli({"export", P("keep-me.dat"), "--format", "csv", "--out", P("keep-me.dat")});
        // Exporting onto its own input is refused as a usage error, code 1, before anything is
        // written.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("--out names the data file itself"), qPrintable(r.err));
        Write(P("far.csv"), "Location,Frequency\n1,146.52\n");
        // --out names the base file; 146.52 MHz is out of band, so no row is taken.
        r = Cli({"import", P("far.csv"), "--base", P("keep-me.dat"), "--out", P("keep-me.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("row 2, column Frequency: left out: 146.52000 MHz"),
                 qPrintable(r.err));
        // The file is byte for byte what it was.
        QCOMPARE(Read(P("keep-me.dat")), kept);
    }

    // Locations 3 and 16 are channels 3 and 16, or 1 and 2 in file order.
    void commonLayoutLocations_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("by Location") << QStringList() << QStringList{"3", "16"};
        QTest::newRow("--by-order") << QStringList{"--by-order"} << QStringList{"1", "2"};
    }
    void commonLayoutLocations()
    {
        QFETCH(QStringList, extra);
        QFETCH(QStringList, numbers);
        // Two rows at Locations 3 and 16.
        Write(P("located.csv"), "Location,Frequency\n3,460.5\n16,461.5\n");
        const Run r = Cli(
            QStringList{"import", P("located.csv"), "--model", "4680", "--out", P("located.dat")} +
            extra);
        QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(r.err));
        const QStringList lines =
            QString::fromUtf8(Cli({"export", P("located.dat"), "--format", "csv"}).out).split('\n');
        // The header, two channels and the empty string after the last newline.
        QCOMPARE(lines.size(), 4);
        // section(',', 0, 1) keeps the channel number and the receive frequency.
        QCOMPARE(lines.at(1).section(',', 0, 1), numbers.at(0) + ",460.50000");
        QCOMPARE(lines.at(2).section(',', 0, 1), numbers.at(1) + ",461.50000");
    }

    void badInputLeavesOutputAlone()
    {
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("keep.dat")}).code, 0);
        const QByteArray kept = Read(P("keep.dat"));

        QJsonObject json = QJsonDocument::fromJson(Read(kRich)).object();
        QJsonArray channels = json.value("channels").toArray();
        QJsonObject first = channels.at(0).toObject();
        // The first channel's receive frequency is made invalid.
        first["RxFrequency"] = "abc";
        channels[0] = first;
        json["channels"] = channels;
        Write(P("bad.json"), QJsonDocument(json).toJson());
        Run r = Cli({"import", P("bad.json"), "--out", P("keep.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral(
                     "bad.json: channels[0].RxFrequency: \"abc\" is not a frequency")),
                 qPrintable(r.err));
        // The failed import leaves the existing output as it was.
        QCOMPARE(Read(P("keep.dat")), kept);

        // Cut-off JSON.
        Write(P("broken.json"), "{\"format\": ");
        r = Cli({"import", P("broken.json"), "--out", P("keep.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("not valid JSON")));
        QCOMPARE(Read(P("keep.dat")), kept);

        QByteArray foreign = kept;
        // Bytes 1 to 4 hold the model code; "9999" is no catalogued model.
        foreign.replace(1, 4, "9999");
        Write(P("foreign.dat"), foreign);
        r = Cli({"export", P("foreign.dat"), "--out", P("foreign.json")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("not a data file of a catalogued model")));
        QVERIFY(!QFile::exists(P("foreign.json")));

        // 500 of the 832 bytes.
        Write(P("short.dat"), kept.left(500));
        r = Cli({"export", P("short.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains(QStringLiteral("damaged or incomplete")));
    }

    // A FIFO never ends and a device is not a file: both are refused, at once, and stay
    // what they are.
    void notRegularFiles_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // "FIFO" is replaced by the real path in the message too.
        const QString read = QStringLiteral("FIFO: cannot be read: it is not a regular file");
        const QString write = QStringLiteral("FIFO: cannot be written: it is not a regular file");
        QTest::newRow("export from") << QStringList{"export", "FIFO"} << read;
        QTest::newRow("import from") << QStringList{"import", "FIFO", "--out", "OUT"} << read;
        QTest::newRow("write --in")
            << QStringList{"write", "--port", "VIRTUAL-U480", "--in", "FIFO"} << read;
        QTest::newRow("new --out")
            << QStringList{"new", "--model", "4680", "--out", "FIFO"} << write;
        QTest::newRow("export --out") << QStringList{"export", "DAT", "--out", "FIFO"} << write;
        QTest::newRow("read --out")
            << QStringList{"read", "--port", "VIRTUAL-U480", "--out", "FIFO"} << write;
    }
    void notRegularFiles()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString fifo = P("fifo");
        // The FIFO is made once, with mode 0600, and reused by the following rows.
        if (!IsFifo(fifo)) QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("fifo-src.dat")}).code, 0);
        args.replaceInStrings(QStringLiteral("FIFO"), fifo);
        args.replaceInStrings(QStringLiteral("OUT"), P("never.dat"));
        // "DAT" is a valid data file, so only the FIFO can cause the refusal.
        args.replaceInStrings(QStringLiteral("DAT"), P("fifo-src.dat"));
        message.replace(QStringLiteral("FIFO"), fifo);
        const Run r = Cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The FIFO is still a FIFO afterwards: it was neither read to the end nor replaced.
        QVERIFY(IsFifo(fifo));
        QVERIFY(!QFile::exists(P("never.dat")));
    }

    // As root, a device node given as output was once replaced by a regular file.
    void deviceNodeAsOutput()
    {
        const QString device = P("full-device");
        // Making a character device needs root; elsewhere the test is skipped.
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("cannot make a device node here (that needs root)");
        const Run r = Cli({"new", "--model", "4680", "--out", device});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("cannot be written: it is not a regular file"), qPrintable(r.err));
        struct stat st {
        };
        QCOMPARE(::lstat(QFile::encodeName(device).constData(), &st), 0);
        // The node is still a character device afterwards, not a regular file.
        QVERIFY(S_ISCHR(st.st_mode));
    }

    // Output that cannot be written is an error, whether the disk is full or the stream
    // closed.
    void standardOutputFailures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("closed");
        // A help or ports listing counts as output as much as data does.
        QTest::newRow("help, full") << QStringList{"help"} << false;
        QTest::newRow("ports, full") << QStringList{"ports"} << false;
        QTest::newRow("export, full") << QStringList{"export", "DAT"} << false;
        QTest::newRow("info, full") << QStringList{"info", "--port", "VIRTUAL-V174"} << false;
        QTest::newRow("help, closed") << QStringList{"help"} << true;
        QTest::newRow("export, closed") << QStringList{"export", "DAT"} << true;
        // Its 1 means "they differ", which the lost output cannot show.
        QTest::newRow("diff, full") << QStringList{"diff", "DAT", "VHF"} << false;
        QTest::newRow("diff, closed") << QStringList{"diff", "DAT", "VHF"} << true;
    }
    void standardOutputFailures()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, closed);
        // Two data files of different models, so diff exits 1 and has output to lose.
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("stdout.dat")}).code, 0);
        QCOMPARE(Cli({"new", "--model", "1740", "--out", P("stdout-vhf.dat")}).code, 0);
        args.replaceInStrings(QStringLiteral("DAT"), P("stdout.dat"));
        args.replaceInStrings(QStringLiteral("VHF"), P("stdout-vhf.dat"));
        const Run r = CliWithStdout(args, closed);
        // Each lost output is exit code 2.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(closed ? "standard output cannot be written: it is closed"
                                       : "standard output cannot be written: the disk is full"),
                 qPrintable(r.err));
    }

    // A fleet whose journal cannot take its lines touches no radio: a radio written without
    // its record would be lost to the next run. Root may write any file, so the read-only
    // journal is tried by the user nobody there.
    void fleetChecksItsJournalFirst_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("error");
        QTest::newRow("a folder") << true << "it is a directory";
        QTest::newRow("read-only") << false << "permission denied";
    }
    void fleetChecksItsJournalFirst()
    {
        QFETCH(bool, folder);
        QFETCH(QString, error);
        // A folder of its own, so the permission changes touch nothing else.
        QTemporaryDir dir;
        const QString journal = dir.filePath("journal.csv");
        const QString radios = dir.filePath("radios");
        QCOMPARE(Cli({"new", "--model", "4680", "--out", dir.filePath("fleet.dat")}).code, 0);
        QVERIFY(QDir().mkpath(radios));
        if (folder) {
            QVERIFY(QDir().mkpath(journal));
        } else {
            Write(journal, "time,port\n");
            // Read-only for the owner and for others.
            QVERIFY(QFile::setPermissions(journal, QFile::ReadOwner | QFile::ReadOther));
        }
        const QStringList args{"fleet",       "--in",  dir.filePath("fleet.dat"),
                               "--journal",   journal, "--port",
                               "VIRTUAL-U480"};
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With a state folder, a radio that had been opened would leave its state file in
        // `radios`.
        env.insert("NQ_VIRTUAL_STATE_DIR", radios);
        p.setProcessEnvironment(env);
        // Root ignores file permissions, so the read-only row runs as user 65534 (nobody) through
        // setpriv.
        if (!folder && ::geteuid() == 0) {
            for (const QString &path : {dir.path(), radios})
                QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x7777)));
            p.start("setpriv",
                    QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", kCli} +
                        args);
        } else {
            p.start(kCli, args);
        }
        const Run r = Finish(p);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(journal + ": cannot be written: " + error), qPrintable(r.err));
        // No port appears in the errors: the fleet stopped before reaching a radio.
        QVERIFY2(!r.err.contains("VIRTUAL-U480"), qPrintable(r.err));
        // No state file was written, so no radio was opened.
        QCOMPARE(QDir(radios).entryList(QDir::Files), QStringList());
        // The read-only journal keeps its single header line.
        if (!folder) QCOMPARE(Read(journal), QByteArray("time,port\n"));
    }

    void oversizedJsonIsRefused()
    {
        QByteArray json = Read(kRich);
        // 9 << 20 = 9,437,184 spaces added after the valid JSON.
        json.append(QByteArray(9 << 20, ' '));
        Write(P("huge.json"), json);
        const Run r = Cli({"import", P("huge.json"), "--out", P("never.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("huge.json: cannot be read: it is larger than"), qPrintable(r.err));
        QVERIFY(!QFile::exists(P("never.dat")));
    }

    // A virtual radio's memory that cannot be kept is an error; a state that cannot be
    // loaded is kept aside and named, and the run goes on with a factory-new radio.
    void virtualRadioStateProblems()
    {
        QCOMPARE(Cli({"import", kRich, "--out", P("state.dat")}).code, 0);
        Write(P("plain-file"), "not a folder");
        // A folder below a plain file cannot be made, so the radio's memory cannot be saved.
        QVERIFY(qputenv("NQ_VIRTUAL_STATE_DIR", P("plain-file/radios").toLocal8Bit()));
        Run r = Cli({"write", "--port", "VIRTUAL-U480", "--in", P("state.dat")});
        // The write itself succeeds, but a memory that is not kept makes it exit 2.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("VIRTUAL-U480: the virtual radio's memory was not kept in"),
                 qPrintable(r.err));

        QVERIFY(QDir(m_dir.path()).mkpath("damaged"));
        const QString state = P("damaged/VIRTUAL-V174.json");
        // Content that cannot be loaded as a state.
        Write(state, "garbage");
        QVERIFY(qputenv("NQ_VIRTUAL_STATE_DIR", P("damaged").toLocal8Bit()));
        r = Cli({"info", "--port", "VIRTUAL-V174"});
        // Unset at once, so later runs get fresh radios.
        qunsetenv("NQ_VIRTUAL_STATE_DIR");
        QCOMPARE(r.code, 0);
        // A warning only; the run still exits 0.
        QVERIFY2(r.err.contains("warning: VIRTUAL-V174: the state in " + state) &&
                     r.err.contains("kept as " + state + ".corrupt"),
                 qPrintable(r.err));
        QCOMPARE(Read(state + ".corrupt"), QByteArray("garbage"));
        // The new radio's state was saved when the transport closed.
        QVERIFY(Read(state).startsWith("{"));
    }

    void warningsStillSucceed()
    {
        QJsonObject json = QJsonDocument::fromJson(Read(kRich)).object();
        QJsonObject settings = json.value("settings").toObject();
        QJsonObject opfea = settings.value("TOpFea").toObject();
        // Tot is out of its range 1..40, which is only a warning.
        opfea["Tot"] = 0;
        settings["TOpFea"] = opfea;
        json["settings"] = settings;
        Write(P("warn.json"), QJsonDocument(json).toJson());
        const Run r = Cli({"import", P("warn.json"), "--out", P("warn.dat")});
        QCOMPARE(r.code, 0);
        QVERIFY2(
            r.err.contains(QStringLiteral("warning: ") + P("warn.json") +
                           QStringLiteral(": settings.TOpFea.Tot: 0 is outside its range 1..40")),
            qPrintable(r.err));
        // Offset 16 × 19 = 304 holds the 0 as imported.
        QCOMPARE(quint8(Read(P("warn.dat")).at(16 * (16 + 3))), quint8(0));
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("starts");
        // The version text is joined at compile time.
        QTest::newRow("version") << QStringList{"--version"} << "nqprg-cli " NQ_VERSION "\n";
        QTest::newRow("tool help") << QStringList{"--help"} << "usage: nqprg-cli <command>";
        QTest::newRow("command help")
            << QStringList{"read", "--help"} << "usage: nqprg-cli read --port PORT --out FILE.dat";
        QTest::newRow("short, after options")
            << QStringList{"write", "--port", "X", "-h"} << "usage: nqprg-cli write --port PORT";
        // "help COMMAND" gives the same text as "COMMAND --help".
        QTest::newRow("help COMMAND")
            << QStringList{"help", "export"} << "usage: nqprg-cli export FILE.dat";
    }

    void helpAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, starts);
        const Run r = Cli(args);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(starts.toUtf8()), r.out.constData());
        QVERIFY(r.err.isEmpty());
    }

    // --name=value is --name value; "-" is standard input or output wherever a file is.
    void optionFormsAndStandardStreams()
    {
        Run r = Cli({"new", "--model=4680", "--out", "-"});
        QCOMPARE(r.code, 0);
        const QByteArray dat = r.out;
        QCOMPARE(dat.size(), 832);
        QCOMPARE(Cli({"new", "--model", "4680", "--out=" + P("new.dat")}).code, 0);
        // The first 16 bytes are left out of the comparison.
        QCOMPARE(dat.mid(16), Read(P("new.dat")).mid(16));

        // "-" as input reads the data file given on standard input.
        r = Cli({"export", "-", "--out=-"}, dat);
        QCOMPARE(r.code, 0);
        const QByteArray json = r.out;
        QCOMPARE(QJsonDocument::fromJson(json).object().value("model").toString(),
                 QStringLiteral("4680"));
        r = Cli({"import", "-", "--out", "-"}, json);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.mid(16), dat.mid(16));

        // Read from a fresh virtual radio straight to standard output.
        r = Cli({"read", "--port=VIRTUAL-U480", "--out=-"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.size(), 832);
        // Write from standard input, then read back.
        r = Cli({"write", "--port", "VIRTUAL-U480", "--in", "-", "--verify"}, dat);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains("verified"), qPrintable(r.err));

        // A damaged file on standard input is bad input, and nothing reaches the output.
        r = Cli({"export", "-"}, dat.left(100));
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
    }

    void portsEndWithTheVirtualPorts()
    {
        const Run r = Cli({"ports"});
        QCOMPARE(r.code, 0);
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QVERIFY(lines.size() >= 2);
        // The last two lines are the virtual ports, in this order, after any serial ports.
        QCOMPARE(lines.mid(lines.size() - 2), (QList<QByteArray>{"VIRTUAL-U480", "VIRTUAL-V174"}));
    }

    // The report is drawn with Qt's GUI library alone: the command line needs no widget or
    // print library installed.
    void reportLinksNoWindowLibrary()
    {
        // Without ldd there is no way to list the libraries.
        if (QStandardPaths::findExecutable(QStringLiteral("ldd")).isEmpty())
            QSKIP("ldd is not installed");
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {kCli});
        QVERIFY(ldd.waitForFinished(60000));
        const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
        QVERIFY2(libraries.contains(QLatin1String("libQt6Gui")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QLatin1String("libQt6Widgets")), qPrintable(libraries));
        QVERIFY2(!libraries.contains(QLatin1String("libQt6PrintSupport")), qPrintable(libraries));
    }

    void reportOfADataFile()
    {
        QCOMPARE(Cli({"import", kRich, "--out", P("report.dat")}).code, 0);
        Run r = Cli({"report", P("report.dat"), "--out", P("report.pdf")});
        QCOMPARE(r.code, 0);
        QVERIFY(Read(P("report.pdf")).startsWith("%PDF-"));

        // A language without a file beside the program is a file error, and no PDF is left behind.
        r = Cli({"report", P("report.dat"), "--out", P("klingon.pdf"), "--lang", "Klingon"});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("Klingon: has no language file beside the program"),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(P("klingon.pdf")));

        // A folder that does not exist cannot take the report.
        r = Cli({"report", P("report.dat"), "--out", P("missing/report.pdf")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("missing/report.pdf: cannot be written (nothing was changed)"),
                 qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void infoOfAVirtualRadio()
    {
        const Run r = Cli({"info", "--port", "VIRTUAL-V174"});
        QCOMPARE(r.code, 0);
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        // Four lines: model, band, serial and version.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QByteArray("Model: NQ-V174"));
        QCOMPARE(lines.at(1), QByteArray("Band: 150 - 174MHz"));
        // "Serial: " is 8 characters and the serial 16.
        QVERIFY(lines.at(2).startsWith("Serial: ") && lines.at(2).size() == 8 + 16);
        QVERIFY(lines.at(3).startsWith("Version: ") && lines.at(3).size() > 9);
    }

    void readSavesTheRadioAndKeepsACopy()
    {
        const Run r = Cli({"read", "--port", "VIRTUAL-U480", "--out", P("read.dat")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.isEmpty());
        // The backup's path is printed on standard error; the rest of that line is taken.
        const int at = r.err.indexOf(P("backups"));
        QVERIFY2(at >= 0, qPrintable(r.err));
        const QString backup = r.err.mid(at).section(QLatin1Char('\n'), 0, 0);
        // The backup's name ends in the model code and the command.
        QVERIFY2(backup.endsWith(QLatin1String("-4680-read.dat")), qPrintable(backup));
        QVERIFY(QFile::exists(backup));

        const QJsonObject json =
            QJsonDocument::fromJson(Cli({"export", P("read.dat")}).out).object();
        QCOMPARE(json.value("model").toString(), QStringLiteral("4680"));
        QCOMPARE(json.value("band").toString(), QStringLiteral("450 - 490MHz"));
        // A fresh virtual radio holds 4 channels.
        QCOMPARE(json.value("channels").toArray().size(), 4);
    }

    // A state folder keeps the virtual radio between runs, so what one run writes the next
    // one reads.
    void writeVerifyAndReadBack()
    {
        // Set in this process, so both child processes use the same state folder.
        QVERIFY(qputenv("NQ_VIRTUAL_STATE_DIR", P("radios").toLocal8Bit()));
        QCOMPARE(Cli({"import", kRich, "--out", P("rich.dat")}).code, 0);
        Run r = Cli({"write", "--port", "VIRTUAL-U480", "--in", P("rich.dat"), "--verify"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains("verified"), qPrintable(r.err));
        QVERIFY(r.err.contains("-4680-write.dat"));
        QVERIFY(QFile::exists(P("radios/VIRTUAL-U480.json")));

        r = Cli({"read", "--port", "VIRTUAL-U480", "--out", P("back.dat")});
        qunsetenv("NQ_VIRTUAL_STATE_DIR");
        QCOMPARE(r.code, 0);
        const QJsonObject sent =
            QJsonDocument::fromJson(Cli({"export", P("rich.dat")}).out).object();
        const QJsonObject back =
            QJsonDocument::fromJson(Cli({"export", P("back.dat")}).out).object();
        // The channels and the TOther group must come back as they were sent.
        QCOMPARE(back.value("channels"), sent.value("channels"));
        QCOMPARE(back.value("settings").toObject().value("TOther"),
                 sent.value("settings").toObject().value("TOther"));
    }

    void anotherModelIsRefusedUnlessForced()
    {
        QCOMPARE(Cli({"new", "--model", "1740", "--out", P("vhf.dat")}).code, 0);
        // Backups counted before the refused write.
        const int backups = QDir(P("backups")).entryList(QDir::Files).size();
        Run r = Cli({"write", "--port", "VIRTUAL-U480", "--in", P("vhf.dat")});
        // Another model is refused with exit 4, before any backup is made.
        QCOMPARE(r.code, 4);
        QVERIFY2(r.err.contains("NQ-U480") && r.err.contains("--force"), qPrintable(r.err));
        QCOMPARE(QDir(P("backups")).entryList(QDir::Files).size(), backups);

        r = Cli({"write", "--port", "VIRTUAL-U480", "--in", P("vhf.dat"), "--force"});
        QCOMPARE(r.code, 0);
        // A forced write leaves exactly one more backup.
        QCOMPARE(QDir(P("backups")).entryList(QDir::Files).size(), backups + 1);
        // The write reads the radio back unless told not to.
        QVERIFY2(r.err.contains("verified"), qPrintable(r.err));
        r = Cli(
            {"write", "--port", "VIRTUAL-U480", "--in", P("vhf.dat"), "--force", "--no-verify"});
        QCOMPARE(r.code, 0);
        QVERIFY2(!r.err.contains("verified"), qPrintable(r.err));
    }

    // What scripts read: the radio commands' summaries, the port list and the fleet's events
    // (one object a line), each valid JSON with the keys the manual page names.
    void jsonForScripts()
    {
        QJsonParseError error;
        Run r = Cli({"info", "-p", "VIRTUAL-V174", "--json"});
        QCOMPARE(r.code, 0);
        const QJsonObject info = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(info.value("port").toString(), QStringLiteral("VIRTUAL-V174"));
        QCOMPARE(info.value("model").toString(), QStringLiteral("NQ-V174"));
        QCOMPARE(info.value("modelCode").toString(), QStringLiteral("1740"));
        QCOMPARE(info.value("band").toString(), QStringLiteral("150 - 174MHz"));
        // The serial is 16 characters, as in the plain info.
        QCOMPARE(info.value("serial").toString().size(), 16);
        QVERIFY(!info.value("version").toString().isEmpty());

        r = Cli({"ports", "--json"});
        QCOMPARE(r.code, 0);
        const QJsonArray ports = QJsonDocument::fromJson(r.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(ports.size() >= 2);
        for (const QJsonValue &p : ports)
            QVERIFY(p.toObject().contains("name") && p.toObject().contains("permission"));
        // The V174 is last, and the one before it is flagged virtual.
        QCOMPARE(ports.at(ports.size() - 1).toObject().value("name").toString(),
                 QStringLiteral("VIRTUAL-V174"));
        QVERIFY(ports.at(ports.size() - 2).toObject().value("virtual").toBool());

        QCOMPARE(Cli({"import", kRich, "-o", P("j.dat")}).code, 0);
        r = Cli({"write", "-p", "VIRTUAL-U480", "-i", P("j.dat"), "--json"});
        QCOMPARE(r.code, 0);
        const QJsonObject write = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(write.value("verified").toBool(), true);
        QCOMPARE(write.value("modelCode").toString(), QStringLiteral("4680"));
        QCOMPARE(write.value("file").toString(), P("j.dat"));
        QVERIFY(QFile::exists(write.value("backup").toString()));

        r = Cli({"read", "-p", "VIRTUAL-U480", "-o", P("jr.dat"), "--json"});
        QCOMPARE(r.code, 0);
        const QJsonObject read = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(read.value("file").toString(), P("jr.dat"));
        QCOMPARE(read.value("band").toString(), QStringLiteral("450 - 490MHz"));
        QCOMPARE(read.value("channels").toInt(), 4); // a fresh virtual radio's own channels

        r = Cli(
            {"fleet", "-i", P("j.dat"), "-p", "VIRTUAL-U480:1", "-p", "VIRTUAL-U480:2", "--json"});
        QCOMPARE(r.code, 0);
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QHash<QString, QString> last;
        for (const QByteArray &line : lines) {
            const QJsonObject event = QJsonDocument::fromJson(line, &error).object();
            QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
            // Events repeat per port, so only the last state of each is kept.
            if (event.value("event") == QLatin1String("port"))
                last.insert(event.value("port").toString(), event.value("state").toString());
        }
        QCOMPARE(last.value("VIRTUAL-U480:1"), QStringLiteral("done"));
        QCOMPARE(last.value("VIRTUAL-U480:2"), QStringLiteral("done"));
        // The summary is the last line.
        const QJsonObject summary = QJsonDocument::fromJson(lines.last()).object();
        QCOMPARE(summary.value("event").toString(), QStringLiteral("summary"));
        QCOMPARE(summary.value("written").toInt(), 2);
        QCOMPARE(summary.value("exit").toInt(), 0);
    }
};

// Runs with a QCoreApplication; these tests need no GUI.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
