#pragma once

#include <QString>
#include <QTemporaryDir>

// A throw-away PostgreSQL server for a test: its own cluster in a temporary folder, reachable
// on 127.0.0.1 at a free port, password authentication for one user whose password is in a
// pgpass file named by PGPASSFILE (set for this process and its children). As root the
// server runs as "nobody", which owns the folder. Stopped and removed with the object.
class TPgServer
{
public:
    TPgServer();
    ~TPgServer();
    TPgServer(const TPgServer &) = delete;
    TPgServer &operator=(const TPgServer &) = delete;

    // Makes the cluster and starts it; false with the reason (no PostgreSQL installed...).
    bool Start(QString &why);
    // Immediate: the server dies the way a crashed one does, connections cut.
    bool Stop(bool immediate, QString &why);
    bool Restart(QString &why);
    // A new empty database, and its shop URI (no password in it).
    QString NewDatabase(QString &why);
    QString User() const { return QStringLiteral("nqshop"); }
    QString Password() const { return m_password; }
    int Port() const { return m_port; }

private:
    bool Run(const QString &program, const QStringList &args, QString &why);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_password;
    int m_port = 0;
    int m_databases = 0;
    bool m_running = false;
};
