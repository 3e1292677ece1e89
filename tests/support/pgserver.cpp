/*
 * Runs a private PostgreSQL cluster for tests. Start finds the server programs, picks a port,
 * writes the password files, gives the folder to nobody when running as root, runs initdb and then
 * starts the server through Restart. Every program goes through Run, whose merged output becomes
 * the reason on failure, and NewDatabase creates numbered databases over a short-lived connection.
 */
#include "pgserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// Debian keeps the server programs out of PATH, one folder per major version.
QString ServerBin()
{
    // Version folders are sorted by number, highest first, so 16 is tried before 9, which plain
    // string order would reverse.
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versions) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
        if (QFile::exists(bin + QStringLiteral("/pg_ctl"))) return bin;
    }
    // PATH is the fallback when no version folder holds pg_ctl; an empty result makes Start fail.
    const QString ctl = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
    return ctl.isEmpty() ? QString() : QFileInfo(ctl).absolutePath();
}

int FreePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    // Binding to port 0 makes the kernel pick an unused loopback port, read back with getsockname;
    // any failure leaves 0, which Start treats as an error.
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0) ::close(s);
    return port;
}

} // namespace

// A fresh random UUID in its plain hex form (Id128), so each server has its own password.
TPgServer::TPgServer() : m_password(QUuid::createUuid().toString(QUuid::Id128)) {}

TPgServer::~TPgServer()
{
    QString why;
    if (m_running) Stop(true, why);
}

// As root the server's programs run as nobody (PostgreSQL refuses root).
bool TPgServer::Run(const QString &program, const QStringList &args, QString &why)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(m_dir.path());
    if (::geteuid() == 0)
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                            m_bin + QLatin1Char('/') + program} +
                    args);
    else
        p.start(m_bin + QLatin1Char('/') + program, args);
    // A program that does not finish within 120 s, crashes or exits nonzero fails, with its
    // combined stdout and stderr as the reason.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = QStringLiteral("%1 failed: %2")
                  .arg(program, QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

bool TPgServer::Start(QString &why)
{
    m_bin = ServerBin();
    if (m_bin.isEmpty()) {
        why = QStringLiteral("PostgreSQL's server programs are not installed");
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        why = QStringLiteral("Qt's PostgreSQL driver is not installed");
        return false;
    }
    m_port = FreePort();
    const QString dir = m_dir.path();
    QFile pw(dir + QStringLiteral("/pw"));
    // initdb reads the password from this file; a missing folder, no port or an unwritten file all
    // give the same reason.
    if (!m_dir.isValid() || m_port == 0 || !pw.open(QIODevice::WriteOnly) ||
        pw.write(m_password.toLatin1() + '\n') <= 0) {
        why = QStringLiteral("no folder or port for the server");
        return false;
    }
    pw.close();
    QDir().mkpath(dir + QStringLiteral("/sock"));
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody) {
            why = QStringLiteral("there is no user nobody to run the server as");
            return false;
        }
        // As root the server runs as nobody and must write in the folder, the password file and
        // the socket folder, so all three are handed over.
        for (const QString &path :
             {dir, dir + QStringLiteral("/pw"), dir + QStringLiteral("/sock")})
            if (::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
                why = QStringLiteral("%1 cannot be given to nobody").arg(path);
                return false;
            }
    }
    // The cluster is made for the one fixed user with its password and SCRAM authentication;
    // --no-sync skips flushing to disk.
    if (!Run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), dir + QStringLiteral("/data"), QStringLiteral("-U"), User(),
              QStringLiteral("--pwfile=") + dir + QStringLiteral("/pw"),
              QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--no-sync")},
             why))
        return false;
    const QString pass = dir + QStringLiteral("/pgpass");
    QFile file(pass);
    if (!file.open(QIODevice::WriteOnly) || file.write(QStringLiteral("127.0.0.1:%1:*:%2:%3\n")
                                                           .arg(m_port)
                                                           .arg(User(), m_password)
                                                           .toLatin1()) <= 0) {
        why = QStringLiteral("the pgpass file cannot be written");
        return false;
    }
    file.close();
    // libpq ignores a pgpass file that group or others may read.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("PGPASSFILE", QFile::encodeName(pass));
    return Restart(why);
}

bool TPgServer::Restart(QString &why)
{
    const QString dir = m_dir.path();
    // -w waits until the server accepts connections; -o hands the server its socket folder, port,
    // loopback-only listening and fsync off.
    m_running = Run(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), dir + QStringLiteral("/data"), QStringLiteral("-l"),
                     dir + QStringLiteral("/sock/log"), QStringLiteral("-w"), QStringLiteral("-o"),
                     QStringLiteral("-k %1/sock -p %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                         .arg(dir)
                         .arg(m_port),
                     QStringLiteral("start")},
                    why);
    return m_running;
}

bool TPgServer::Stop(bool immediate, QString &why)
{
    // Cleared before pg_ctl runs, so even a failed stop keeps the destructor from stopping again.
    m_running = false;
    return Run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_dir.path() + QStringLiteral("/data"), QStringLiteral("-w"),
                QStringLiteral("-m"),
                immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
                QStringLiteral("stop")},
               why);
}

QString TPgServer::NewDatabase(QString &why)
{
    // Names count up per server, shop1, shop2 and on; the counter advances even when creation
    // fails.
    const QString name = QStringLiteral("shop%1").arg(++m_databases);
    {
        // The inner block ends this handle before removeDatabase, which expects no copy of the
        // connection to be in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pgserver"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setUserName(User());
        db.setDatabaseName(QStringLiteral("postgres"));
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("CREATE DATABASE ") + name)) {
            why = db.isOpen() ? q.lastError().text() : db.lastError().text();
            db.close();
            QSqlDatabase::removeDatabase(QStringLiteral("pgserver"));
            return QString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pgserver"));
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(User()).arg(m_port).arg(name);
}
