// The desktop entry and the AppStream data pass their validators, and every file they name
// is installed; skipped where the validators are not installed (they are developer tools).
#include "nqversion.h"

#include <QtTest>

namespace
{

const QString kDesktop = QStringLiteral(NQ_SOURCE_DIR "/packaging/org.nqprg.nqprg.desktop");
const QString kMetainfo = QStringLiteral(NQ_BIN_DIR "/packaging/org.nqprg.nqprg.metainfo.xml");

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
        QVERIFY(p.waitForFinished(60000));
        const QByteArray said = p.readAll();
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
        QVERIFY(meta.contains("<release version=\"" NQ_VERSION "\""));
        QVERIFY(meta.contains("<launchable type=\"desktop-id\">org.nqprg.nqprg.desktop<"));
        const QByteArray entry = Read(kDesktop);
        QVERIFY(entry.contains("\nExec=nqprg\n"));
        QVERIFY(entry.contains("\nIcon=nqprg\n"));
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(QStringLiteral(NQ_SOURCE_DIR "/resources/icons/hicolor/%1x%1/apps/"
                                                           "nqprg.png")
                                  .arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }
};

QTEST_GUILESS_MAIN(TstPackaging)
#include "tst_packaging.moc"
