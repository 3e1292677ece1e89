#pragma once

#include "pgserver.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The shop record's engines as rows of a test table: SQLite always, PostgreSQL on a private
// server when one can be started. NQ_REQUIRE_POSTGRES=1 (CI) turns a server that does not
// start into a failure instead of a skip.
class TShopEngines
{
public:
    static void AddColumn() { QTest::addColumn<QString>("engine"); }
    static void AddRows(const char *name)
    {
        QTest::newRow(qPrintable(QStringLiteral("sqlite: %1").arg(QLatin1String(name))))
            << QStringLiteral("sqlite");
        QTest::newRow(qPrintable(QStringLiteral("postgresql: %1").arg(QLatin1String(name))))
            << QStringLiteral("postgresql");
    }

    // A fresh, empty record of the engine; an empty string after QSKIP/QFAIL.
    QString NewUrl(const QString &engine)
    {
        if (engine == QLatin1String("sqlite"))
            return QStringLiteral("sqlite:%1/shop%2.sqlite").arg(m_dir.path()).arg(++m_files);
        QString why;
        if (!m_pg) {
            m_pg = std::make_unique<TPgServer>();
            if (!m_pg->Start(why)) m_pgProblem = why;
        }
        if (!m_pgProblem.isEmpty()) return QString();
        const QString url = m_pg->NewDatabase(why);
        if (url.isEmpty()) m_pgProblem = why;
        return url;
    }
    QString PgProblem() const { return m_pgProblem; }
    TPgServer *Pg() { return m_pg.get(); }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    std::unique_ptr<TPgServer> m_pg;
    QString m_pgProblem;
};

#define SHOP_URL(engines, engine, url)                                                             \
    const QString url = (engines).NewUrl(engine);                                                  \
    if (url.isEmpty()) {                                                                           \
        if (qEnvironmentVariableIntValue("NQ_REQUIRE_POSTGRES"))                                   \
            QFAIL(qPrintable(QStringLiteral("PostgreSQL: ") + (engines).PgProblem()));             \
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + (engines).PgProblem()));       \
    }
