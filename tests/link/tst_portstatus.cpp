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
