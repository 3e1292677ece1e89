/*
 * Exercises the reading and writing of the program's own ini file: SysInfo values with their
 * defaults and limits, desktop state such as recent files, window and fleet choices, the language
 * list and texts, and where an installed program keeps these files. Every test works in one
 * temporary folder held by the test object, with P building a path inside it and Write putting
 * exact bytes there before a load. Saves are checked by reading the written file back through
 * TIniFile or the matching load, so each load and save is tested as a round trip.
 */
#include "tappsettings.h"
#include "tinifile.h"
#include "tlanguage.h"
#include "tsysinfo.h"

#include <QStringEncoder>
#include <QtTest>

namespace
{

// QVERIFY inside a void helper returns from the helper alone; the failure is recorded, but the
// calling test goes on without the file.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TstSysInfo : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // All tests share one folder for the whole run, so a name reused by data rows, such as s.ini,
    // is overwritten by each row.
    QString P(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void missingFileGivesDefaults()
    {
        TAppSettings settings;
        LoadSysInfo(settings, P("none.ini"));
        QCOMPARE(settings.ComPort, QStringLiteral("Com1"));
        QCOMPARE(settings.HelpBase, QStringLiteral("NQ"));
        QCOMPARE(settings.LanguageIndex, 0);
        QCOMPARE(settings.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(settings.PicID, 1);

        // PicID is saved one lower than it is held: the default 1 is written as 0, and the loads
        // below add one back.
        QVERIFY(SaveSysInfo(settings, P("written.ini")));
        const TIniFile ini(P("written.ini"));
        QCOMPARE(ini.ReadString("SysInfo", "Com", ""), QStringLiteral("Com1"));
        QCOMPARE(ini.ReadString("SysInfo", "DefaultLanguage", ""), QStringLiteral("0"));
        QCOMPARE(ini.ReadString("SysInfo", "PicID", ""), QStringLiteral("0"));
    }

    void values_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<int>("picId");
        QTest::newRow("english") << QByteArray("[SysInfo]\nDefaultLanguage=1\nPicID=2\n") << 1
                                 << "English" << 3;
        QTest::newRow("beyond the list")
            << QByteArray("[SysInfo]\nDefaultLanguage=2\n") << 2 << "" << 1;
        // Section and key names match without regard to case; a negative index is kept as it is,
        // with no language name to go with it.
        QTest::newRow("negative") << QByteArray("[sysinfo]\ndefaultlanguage=-1\nPicID=-2\n") << -1
                                  << "" << -1;
        // Text that is not an integer leaves the defaults: index 0, Chinese and picture 1.
        QTest::newRow("not integers")
            << QByteArray("[SysInfo]\nDefaultLanguage=x\nPicID=one\n") << 0 << "Chinese" << 1;
        // A Language key replaces the two-name built-in list, here with three names, so index 2
        // names C; the lines end in CR LF.
        QTest::newRow("own list") << QByteArray(
                                         "[SysInfo]\r\nLanguage=A|B|C\r\nDefaultLanguage=2\r\n")
                                  << 2 << "C" << 1;
        // Values at the ends of the integers take no time and overflow nothing.
        QTest::newRow("largest language index")
            << QByteArray("[SysInfo]\nDefaultLanguage=2147483647\n") << 2147483647 << "" << 1;
        // Adding one to the stored PicID stops at the largest int rather than wrapping, so
        // 2147483647 reads back unchanged while -2147483648 reads as -2147483647.
        QTest::newRow("largest picture")
            << QByteArray("[SysInfo]\nPicID=2147483647\n") << 0 << "Chinese" << 2147483647;
        QTest::newRow("smallest values")
            << QByteArray("[SysInfo]\nDefaultLanguage=-2147483648\nPicID=-2147483648\n")
            << int(-2147483648LL) << "" << -2147483647;
        // Values past the int range are treated like unreadable text and give the defaults.
        QTest::newRow("beyond the integers")
            << QByteArray("[SysInfo]\nDefaultLanguage=99999999999\nPicID=-99999999999\n") << 0
            << "Chinese" << 1;
        // The explicit length keeps the leading NUL byte, where a C-string constructor would stop
        // before it.
        QTest::newRow("garbage") << QByteArray("\x00\xff[[=\n=\n[SysInfo\nPicID", 20) << 0
                                 << "Chinese" << 1;
    }
    void values()
    {
        QFETCH(QByteArray, ini);
        Write(P("s.ini"), ini);
        TAppSettings settings;
        LoadSysInfo(settings, P("s.ini"));
        QTEST(settings.LanguageIndex, "languageIndex");
        QTEST(settings.LanguageName, "languageName");
        QTEST(settings.PicID, "picId");
    }

    void saveKeepsOtherLines()
    {
        // A comment line, CR LF endings, another section and values with commas, backslashes and
        // quotes must all survive a save that changes only SysInfo keys.
        Write(P("keep.ini"), "; "
                             "note\r\n[SysInfo]\r\nHelp=NQ\r\nCom=COM7\r\nChinese=中文,简体|"
                             "英文\r\n[Other]\r\nX=a,b\\c\"d\"\r\n");
        TAppSettings settings;
        LoadSysInfo(settings, P("keep.ini"));
        QCOMPARE(settings.ComPort, QStringLiteral("COM7"));
        settings.ComPort = QStringLiteral("ttyUSB0");
        settings.PicID = 4;
        QVERIFY(SaveSysInfo(settings, P("keep.ini")));
        const TIniFile ini(P("keep.ini"));
        QCOMPARE(ini.ReadString("SysInfo", "Com", ""), QStringLiteral("ttyUSB0"));
        QCOMPARE(ini.ReadString("SysInfo", "PicID", ""), QStringLiteral("3"));
        QCOMPARE(ini.ReadString("SysInfo", "Chinese", ""), QStringLiteral("中文,简体|英文"));
        QCOMPARE(ini.ReadString("Other", "X", ""), QStringLiteral("a,b\\c\"d\""));
        QStringList display, files;
        // Language file names come from the key named after the current language, Chinese after
        // this load; the value is split on the bar only, so the comma stays inside the first
        // display name.
        LoadLanguageList(settings, P("keep.ini"), display, files);
        QCOMPARE(files, QStringList({"Chinese", "English"}));
        QCOMPARE(display, QStringList({"中文,简体", "英文"}));

        // No display names for English in the file: English itself is not shown in Chinese.
        settings.LanguageName = QStringLiteral("English");
        display.clear();
        files.clear();
        LoadLanguageList(settings, P("keep.ini"), display, files);
        // With English current and no English key, the display names fall back to built-in ones
        // rather than the Chinese key's.
        QCOMPARE(display, QStringList({"中文", "English"}));
    }

    void recentFilesAndWindowKeptBetweenRuns()
    {
        Write(P("desk.ini"), "[SysInfo]\nCom=COM7\n");
        TDesktopInfo desktop;
        // Nine files are added, then f5 again: the list keeps eight, newest first, with f5 moved
        // to the front and not repeated, so f1 drops off the end.
        for (int i = 1; i <= 9; ++i)
            desktop.AddRecent(P("f%1.dat").arg(i));
        desktop.AddRecent(P("f5.dat")); // again: to the top, once
        desktop.Window = QRect(-8, 20, 900, 600);
        desktop.Maximized = true;
        desktop.ShopUrl = QStringLiteral("postgresql://bench@db:5432/radios");
        TAppSettings settings;
        LoadSysInfo(settings, P("desk.ini"));
        QVERIFY(SaveSysInfo(settings, desktop, P("desk.ini")));

        TDesktopInfo read = LoadDesktopInfo(P("desk.ini"));
        const QStringList newestFirst = {P("f5.dat"), P("f9.dat"), P("f8.dat"), P("f7.dat"),
                                         P("f6.dat"), P("f4.dat"), P("f3.dat"), P("f2.dat")};
        QCOMPARE(read.RecentFiles, newestFirst);
        QCOMPARE(read.Window, QRect(-8, 20, 900, 600));
        QVERIFY(read.Maximized);
        QCOMPARE(read.ShopUrl, desktop.ShopUrl);
        QCOMPARE(TIniFile(P("desk.ini")).ReadString("SysInfo", "Com", ""), QStringLiteral("COM7"));

        // A shorter list leaves nothing of the longer one behind.
        read.RecentFiles = newestFirst.mid(0, 2);
        // Two entries are saved over eight and only two load back, so the save clears the keys the
        // longer list left.
        QVERIFY(SaveSysInfo(settings, read, P("desk.ini")));
        QCOMPARE(LoadDesktopInfo(P("desk.ini")).RecentFiles, newestFirst.mid(0, 2));
    }

    // The fleet window's choices go to a section of their own and come back as they were;
    // a window never used writes none and opens with its defaults.
    void fleetChoicesKeptBetweenRuns()
    {
        TAppSettings settings;
        TDesktopInfo desktop;
        QVERIFY(SaveSysInfo(settings, desktop, P("fleet.ini")));
        // Fleet choices never kept write no FleetWrite keys, and loading such a file gives Kept
        // false.
        QVERIFY(!TIniFile(P("fleet.ini")).HasKey("FleetWrite", "Ports"));
        QVERIFY(!LoadDesktopInfo(P("fleet.ini")).Fleet.Kept);

        TFleetChoices &c = desktop.Fleet;
        c.Kept = true;
        c.Ports = QStringList{"/dev/serial/by-id/usb-Prolific-if00-port0", "VIRTUAL-U480:3"};
        c.AddedPorts = QStringList{"/dev/pts/4"};
        c.FromFile = true;
        c.DataFile = P("shop, 2.dat");
        c.IdsFile = P("ids.csv");
        c.Journal = P("journal.csv");
        c.Verify = false;
        QVERIFY(SaveSysInfo(settings, desktop, P("fleet.ini")));
        const TFleetChoices read = LoadDesktopInfo(P("fleet.ini")).Fleet;
        QVERIFY(read.Kept);
        QCOMPARE(read.Ports, c.Ports);
        QCOMPARE(read.AddedPorts, c.AddedPorts);
        QVERIFY(read.FromFile && !read.Verify);
        QCOMPARE(read.DataFile, c.DataFile);
        QCOMPARE(read.IdsFile, c.IdsFile);
        QCOMPARE(read.Journal, c.Journal);

        // Nothing ticked is a choice too.
        desktop.Fleet.Ports.clear();
        // Kept with an empty port list still loads as kept, so an empty choice is told apart from
        // a window never used.
        QVERIFY(SaveSysInfo(settings, desktop, P("fleet.ini")));
        QVERIFY(LoadDesktopInfo(P("fleet.ini")).Fleet.Kept);
        QVERIFY(LoadDesktopInfo(P("fleet.ini")).Fleet.Ports.isEmpty());
    }

    void windowThatCannotBeUsed_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("not a number") << QByteArray("1,2,x,4");
        QTest::newRow("no width") << QByteArray("1,2,0,400");
        QTest::newRow("three numbers") << QByteArray("1,2,3");
        QTest::newRow("empty") << QByteArray("");
    }
    void windowThatCannotBeUsed()
    {
        QFETCH(QByteArray, window);
        Write(P("w.ini"), "[SysInfo]\nWindow=" + window + "\n");
        // A Window value needs four integers and a nonzero width; anything else loads as an empty
        // rectangle.
        QVERIFY(LoadDesktopInfo(P("w.ini")).Window.isEmpty());
    }

    // A file not read whole (too large, not a file) is never written back: what lies beyond
    // the part read, a user's own section included, would be lost.
    void fileNotReadWholeIsLeftAlone_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("larger than a settings file") << false;
        QTest::newRow("a directory") << true;
    }
    void fileNotReadWholeIsLeftAlone()
    {
        QFETCH(bool, directory);
        const QString path = P(directory ? "folder.ini" : "big.ini");
        QByteArray big;
        if (directory) {
            QVERIFY(QDir(m_dir.path()).mkpath("folder.ini"));
        } else {
            big = "[SysInfo]\r\nCom=COM2\r\n[Padding]\r\n";
            // Lines of about 110 bytes are added until the file passes 4 MiB (4 << 20 = 4194304
            // bytes), then a user section is put beyond that point.
            while (big.size() <= (4 << 20))
                big += "Key" + QByteArray::number(big.size()) + "=" + QByteArray(100, 'x') + "\r\n";
            big += "[Mine]\r\nKeep=me\r\n";
            Write(path, big);
        }
        TAppSettings settings;
        LoadSysInfo(settings, path);
        // The oversized file or the folder yields the default Com1, not the COM2 written at its
        // top.
        QCOMPARE(settings.ComPort, QStringLiteral("Com1"));
        settings.ComPort = QStringLiteral("COM9");
        QString why;
        // The save refuses, gives its reason through the out string and leaves the path as it was:
        // still a folder, or the same bytes.
        QVERIFY(!SaveSysInfo(settings, path, &why));
        QVERIFY2(why.contains("not read whole"), qPrintable(why));
        QCOMPARE(QFileInfo(path).isDir(), directory);
        if (!directory) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll() == big);
        }
    }

    void languageTexts()
    {
        // A file from a Chinese Windows system, in GB18030, lacking most keys.
        QStringEncoder gb("GB18030");
        // Encoded as GB18030, so the loader must read that encoding back to get the title.
        const QByteArray text = gb(QStringLiteral(
            "[Language]\r\nAppName=测试程序\r\nReadOk=Read complete!\r\nConfirmation=\r\n"));
        Write(P("Lang.Ini"), text);
        TLanguage lang;
        lang.ReadOk = QStringLiteral("stale");
        QString title;
        // Keys present replace the current texts, an empty value included; absent keys take
        // TLanguage defaults, so ModError matches a fresh object.
        LoadLanguageTexts(lang, title, P("Lang.Ini"));
        QCOMPARE(title, QStringLiteral("测试程序"));
        QCOMPARE(lang.ReadOk, QStringLiteral("Read complete!"));
        QCOMPARE(lang.Confirmation, QString()); // present and empty
        QCOMPARE(lang.ModError, TLanguage().ModError);

        // A missing file resets every text and the title to their defaults, so the earlier ReadOk
        // text is not kept.
        LoadLanguageTexts(lang, title, P("missing.Ini"));
        QCOMPARE(title, DefaultAppTitle());
        QCOMPARE(lang.ReadOk, TLanguage().ReadOk);
    }

    // An installed program (its folder not writable) keeps its settings in
    // ~/.config/nqprg, taking over what an older version kept in ~/.config/NQ-PRG, and finds
    // its language files in share/nqprg of its own prefix or in the XDG data folders.
    void installedProgramPaths()
    {
        QTemporaryDir root;
        const auto at = [&](const char *name) { return root.filePath(QLatin1String(name)); };
        // The XDG variables point into a private root before any path call, so the lookups below
        // resolve only inside it.
        qputenv("XDG_CONFIG_HOME", at("config").toUtf8());
        qputenv("XDG_DATA_HOME", at("data").toUtf8());
        qputenv("XDG_DATA_DIRS", at("system").toUtf8());
        const QString bin = at("opt/radio/bin"); // never made, so not writable
        QVERIFY(QDir().mkpath(at("opt/radio/share/nqprg")) && QDir().mkpath(at("system/NQ-PRG")));
        Write(at("opt/radio/share/nqprg/English.Ini"), "[Language]\n");
        Write(at("system/NQ-PRG/Deutsch.Ini"), "[Language]\n");
        // English is found under share/nqprg beside the program's bin folder, Deutsch under NQ-PRG
        // in the XDG data folders, and a name found nowhere falls back to the program folder
        // itself.
        QCOMPARE(TAppPaths::LanguageFile(bin, "English"), at("opt/radio/share/nqprg/English.Ini"));
        QCOMPARE(TAppPaths::LanguageFile(bin, "Deutsch"), at("system/NQ-PRG/Deutsch.Ini"));
        QCOMPARE(TAppPaths::LanguageFile(bin, "Other"), bin + "/Other.Ini");

        QVERIFY(QDir().mkpath(at("config/NQ-PRG")));
        Write(at("config/NQ-PRG/SysInfo.Ini"), "[SysInfo]\nCom=TTYUSB3\n");
        // The path given is in the new nqprg folder, and loading it yields the Com value written
        // only in the older NQ-PRG folder, so the older file's content reaches the new place.
        QCOMPARE(TAppPaths::SysInfoFile(bin), at("config/nqprg/SysInfo.Ini"));
        TAppSettings settings;
        LoadSysInfo(settings, TAppPaths::SysInfoFile(bin));
        QCOMPARE(settings.ComPort, QStringLiteral("TTYUSB3"));
        // A folder that can be written keeps it beside the program.
        QCOMPARE(TAppPaths::SysInfoFile(m_dir.path()), P("SysInfo.Ini"));
        // Unset so the variables set here do not remain for other tests in the same process.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            qunsetenv(name);
    }
};

QTEST_GUILESS_MAIN(TstSysInfo)
#include "tst_sysinfo.moc"
