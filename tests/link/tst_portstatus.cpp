// What the port list says about a port without opening it: who holds it, and the stable name.
#include "portstatus.h"
#include "pty.h"
#include "tserialtransport.h"

#include <QSerialPort>
#include <QtTest>

#include <unistd.h>

namespace
{

QString Self()
{
    return QStringLiteral("(process %1)").arg(::getpid());
}

// The number of a process that has ended.
qint64 DeadPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

// Where the serial port keeps the lock of `device`: the first of its lock folders that this
// user may read and write.
QString SerialPortLock(const QString &device)
{
    QString name = device.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char *dir : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                            "/tmp", "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
        const QFileInfo info{QLatin1String(dir)};
        if (info.isDir() && info.isReadable() && info.isWritable())
            return info.filePath() + QStringLiteral("/LCK..") + name;
    }
    return QDir::temp().filePath(QStringLiteral("LCK..") + name);
}

} // namespace

class TstPortStatus : public QObject
{
    Q_OBJECT
private slots:
    void lockFileNamesTheHolder_data()
    {
        QTest::addColumn<QString>("lockName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("held");

        const QByteArray self = QByteArray::number(::getpid());
        QTest::newRow("Qt's form, by path below /dev")
            << "pts_%1" << self + "\ntst_portstatus\nhost\n"
            << true;
        QTest::newRow("UUCP form, by device name") << "%1" << self.rightJustified(10) + "\n"
                                                   << true;
        QTest::newRow("left behind by an ended process")
            << "pts_%1" << QByteArray::number(DeadPid()) + "\n"
            << false;
        QTest::newRow("not a process number") << "pts_%1" << QByteArray("garbage\n") << false;
        QTest::newRow("another device's lock") << "pts_%1x" << self + "\n" << false;
    }

    void lockFileNamesTheHolder()
    {
        QFETCH(QString, lockName);
        QFETCH(QByteArray, content);
        QFETCH(bool, held);
        TestPty pty;
        QVERIFY(!pty.Path().isEmpty());
        QTemporaryDir locks;
        QFile lock(locks.filePath(QStringLiteral("LCK..") +
                                  lockName.arg(QFileInfo(pty.Path()).fileName())));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        lock.close();

        const TPortStatus s = PortStatus(pty.Path(), {locks.path()});
        QVERIFY(s.Exists);
        QCOMPARE(s.Busy, held);
        QCOMPARE(s.Holder.endsWith(Self()), held);
    }

    // A program that keeps the device open without a lock file is found by its open files.
    void openFilesNameTheHolder()
    {
        TestPty pty;
        QTemporaryDir noLocks;
        QProcess holder;
        holder.setStandardInputFile(pty.Path());
        holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(holder.waitForStarted());
        const QString expected = QStringLiteral("sleep (process %1)").arg(holder.processId());
        QTRY_COMPARE(PortHolder(pty.Path(), {noLocks.path()}), expected);
        holder.kill();
        holder.waitForFinished();
        QTRY_COMPARE(PortHolder(pty.Path(), {noLocks.path()}), QString());
    }

    // The serial port reports a port another program holds as a permission problem; the
    // transport tells the truth, and the status names the holder.
    void aHeldPortIsBusyNotForbidden()
    {
        TestPty pty;
        QSerialPort other;
        other.setPortName(pty.Path());
        QVERIFY2(other.open(QIODevice::ReadWrite), qPrintable(other.errorString()));

        const TPortStatus s = PortStatus(pty.Path());
        QVERIFY(s.Busy);
        QVERIFY(!s.NoPermission);
        QVERIFY2(s.Holder.endsWith(Self()), qPrintable(s.Holder));

        TSerialTransport transport(pty.Path());
        QVERIFY(!transport.Open());
        QCOMPARE(transport.OpenError(), TPortError::Busy);

        other.close();
        QVERIFY(!PortStatus(pty.Path()).Busy);
        QVERIFY(transport.Open());
    }

    // The serial port's own check takes a lock of another program's form, or one older than
    // 30 s, for stale and removes it, though its process lives. Only the lock of an ended
    // process may go.
    void aLiveLockIsNeverTaken_data()
    {
        QTest::addColumn<QByteArray>("content"); // %1: the holder's process number
        QTest::addColumn<bool>("alive");
        QTest::addColumn<int>("age"); // seconds
        const QByteArray uucp = "%1\n";
        // Qt's form, written by the holder (here a sleep) itself.
        const QByteArray qt = "%1\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        QTest::newRow("UUCP form, live") << uucp << true << 0;
        QTest::newRow("UUCP form, live, an hour old") << uucp << true << 3600;
        QTest::newRow("Qt's form, live, a minute old") << qt << true << 60;
        QTest::newRow("UUCP form, ended") << uucp << false << 0;
        QTest::newRow("Qt's form, ended") << qt << false << 60;
    }
    void aLiveLockIsNeverTaken()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, alive);
        QFETCH(int, age);
        TestPty pty;
        const QString path = SerialPortLock(pty.Path());
        QVERIFY2(!QFile::exists(path), qPrintable(path));
        QProcess holder;
        if (alive) {
            holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(holder.waitForStarted());
        }
        const qint64 pid = alive ? holder.processId() : DeadPid();
        const bool uucp = !content.contains("sleep");
        const QByteArray lock = QString::fromUtf8(content).arg(pid, uucp ? 10 : 0).toUtf8();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lock);
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                  QFileDevice::FileModificationTime));
        }
        TSerialTransport transport(pty.Path());
        const bool opened = transport.Open();
        QFile f(path);
        const QByteArray after = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        transport.Close();
        QFile::remove(path);
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(opened, !alive);
        if (alive) {
            QCOMPARE(transport.OpenError(), TPortError::Busy);
            QCOMPARE(after, lock);
        } else {
            // Taken over: the lock is the serial port's own now.
            QVERIFY2(after.startsWith(QByteArray::number(::getpid()) + "\n"), after.constData());
        }
    }

    void aMissingPortIsNotFound()
    {
        const QString path = QStringLiteral("/dev/nqprg-no-such-port");
        QVERIFY(!PortStatus(path).Exists);
        TSerialTransport transport(path);
        QVERIFY(!transport.Open());
        QCOMPARE(transport.OpenError(), TPortError::NotFound);
    }

    void stableNameIsTheLinkToTheDevice()
    {
        TestPty pty, other;
        QTemporaryDir byId;
        const QString link = byId.filePath(QStringLiteral("usb-1a86_USB_Serial-if00-port0"));
        QVERIFY(QFile::link(pty.Path(), link));
        QCOMPARE(StableName(pty.Path(), byId.path()), link);
        QCOMPARE(StableName(other.Path(), byId.path()), QString());
        QCOMPARE(StableName(pty.Path(), byId.filePath(QStringLiteral("missing"))), QString());
    }
};

QTEST_GUILESS_MAIN(TstPortStatus)
#include "tst_portstatus.moc"
