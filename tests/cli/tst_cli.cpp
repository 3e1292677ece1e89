// nqprg-cli as a user runs it: exit codes, what reaches stdout, and the files it leaves.
#include <QtTest>

namespace
{

struct Run {
    int code;
    QByteArray out;
    QString err;
};

Run Cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(NQ_BIN_DIR "/src/cli/nqprg-cli"), args);
    if (!p.waitForFinished(60000)) qFatal("nqprg-cli did not finish");
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QString kRich = QStringLiteral(NQ_TEST_DATA "/rich.json");

} // namespace

class TstCli : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString P(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void newExportImportRoundTrip()
    {
        Run r = Cli({"new", "--model", "1740", "--band", "136 - 150MHz", "--out", P("v.dat")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.isEmpty());
        const QByteArray original = Read(P("v.dat"));
        QCOMPARE(original.size(), 832);
        QCOMPARE(original.mid(1, 4), QByteArray("1740"));

        r = Cli({"export", P("v.dat")});
        QCOMPARE(r.code, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(json.value("band").toString(), QStringLiteral("136 - 150MHz"));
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
        QCOMPARE(again.mid(14), original.mid(14));
    }

    void richFileRoundTrip()
    {
        QCOMPARE(Cli({"import", kRich, "--out", P("rich.dat")}).code, 0);
        QCOMPARE(Cli({"export", P("rich.dat"), "--out", P("rich.json")}).code, 0);
        QCOMPARE(QJsonDocument::fromJson(Read(P("rich.json"))),
                 QJsonDocument::fromJson(Read(kRich)));
        QCOMPARE(Cli({"import", P("rich.json"), "--out", P("rich2.dat")}).code, 0);
        QCOMPARE(Read(P("rich2.dat")).mid(14), Read(P("rich.dat")).mid(14));
    }

    void newDefaultsToTheModelsBand()
    {
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("u.dat")}).code, 0);
        const Run r = Cli({"export", P("u.dat")});
        QCOMPARE(QJsonDocument::fromJson(r.out).object().value("band").toString(),
                 QStringLiteral("450 - 490MHz"));
    }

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
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        args.replaceInStrings(QStringLiteral("OUT"), P("never.dat"));
        const Run r = Cli(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(P("never.dat")));
    }

    void badInputLeavesOutputAlone()
    {
        QCOMPARE(Cli({"new", "--model", "4680", "--out", P("keep.dat")}).code, 0);
        const QByteArray kept = Read(P("keep.dat"));

        QJsonObject json = QJsonDocument::fromJson(Read(kRich)).object();
        QJsonArray channels = json.value("channels").toArray();
        QJsonObject first = channels.at(0).toObject();
        first["RxFrequency"] = "abc";
        channels[0] = first;
        json["channels"] = channels;
        Write(P("bad.json"), QJsonDocument(json).toJson());
        Run r = Cli({"import", P("bad.json"), "--out", P("keep.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral(
                     "bad.json: channels[0].RxFrequency: \"abc\" is not a frequency")),
                 qPrintable(r.err));
        QCOMPARE(Read(P("keep.dat")), kept);

        Write(P("broken.json"), "{\"format\": ");
        r = Cli({"import", P("broken.json"), "--out", P("keep.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("not valid JSON")));
        QCOMPARE(Read(P("keep.dat")), kept);

        QByteArray foreign = kept;
        foreign.replace(1, 4, "9999");
        Write(P("foreign.dat"), foreign);
        r = Cli({"export", P("foreign.dat"), "--out", P("foreign.json")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QStringLiteral("not a data file of a catalogued model")));
        QVERIFY(!QFile::exists(P("foreign.json")));

        Write(P("short.dat"), kept.left(500));
        r = Cli({"export", P("short.dat")});
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains(QStringLiteral("damaged or incomplete")));
    }

    void warningsStillSucceed()
    {
        QJsonObject json = QJsonDocument::fromJson(Read(kRich)).object();
        QJsonObject settings = json.value("settings").toObject();
        QJsonObject opfea = settings.value("TOpFea").toObject();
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
        QCOMPARE(quint8(Read(P("warn.dat")).at(16 * (16 + 3))), quint8(0));
    }
};

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
