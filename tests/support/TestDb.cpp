/*
 * Gives each test program a database on the backend named by VELMORA_TEST_BACKEND, and remembers
 * that database's connection target for later calls. freshDb must run before currentSpec or
 * currentDbArgument, because both read the target it last stored. On SQLite each call makes a new
 * file in a temporary folder kept for the whole process. On PostgreSQL the program's own database
 * is created once, and its public schema is wiped on every call.
 */
#include "support/TestDb.h"

#include "core/database/Migrations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

namespace velmora::test {

namespace {

// The folder lives as long as the process, so it holds every SQLite file and the scratch home
// until the program ends.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

ConnectionTarget& lastSpec()
{
    static ConnectionTarget spec;
    return spec;
}

// The name comes from the test executable, lowercased with hyphens turned into underscores, e.g.
// "Test-Reports" gives "velmora_test_reports". This way different test programs use different
// databases.
QString pgDatabaseName()
{
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    exe.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("velmora_%1").arg(exe);
}

// Only the first call sets VELMORA_HOME; homeForThisTest can still replace it later.
void useScratchHome()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString home = scratch().path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("VELMORA_HOME", home.toUtf8());
}

} // namespace

void homeForThisTest(const QString& folder)
{
    const QString dir = folder + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction());
    QDir().mkpath(dir);
    qputenv("VELMORA_HOME", dir.toUtf8());
    // The password file lives in the same per-test folder, so a password one test saves is not
    // seen by the next.
    qputenv("PGPASSFILE", (dir + QStringLiteral("/pgpass")).toUtf8());
}

QString backendName()
{
    const QString b = qEnvironmentVariable("VELMORA_TEST_BACKEND", QStringLiteral("sqlite"));
    // Any value other than "pg" counts as SQLite, including an unset or misspelled variable.
    return b == QLatin1String("pg") ? b : QStringLiteral("sqlite");
}

bool isPostgres()
{
    return backendName() == QLatin1String("pg");
}

void skipIfUnavailable()
{
    if (isPostgres() && qEnvironmentVariable("VELMORA_TEST_PG").isEmpty()) {
        std::puts("SKIP: VELMORA_TEST_PG is not set; PostgreSQL run skipped");
        std::exit(77);
    }
}

std::unique_ptr<Db> freshDb(bool withContent)
{
    useScratchHome();
    ConnectionTarget spec;
    if (isPostgres()) {
        ConnectionTarget admin = ConnectionTarget::parse(qEnvironmentVariable("VELMORA_TEST_PG"));
        const QString name = pgDatabaseName();
        {
            Db server(admin);
            // Because created is static, the database is dropped and recreated only on the first
            // call in the process. WITH (FORCE) ends any sessions still connected to it.
            static bool created = false;
            if (!created) {
                server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
                server.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                                .arg(name));
                created = true;
            }
        }
        spec = admin;
        spec.database = name;
        Db reset(spec);
        // Every call resets the content by dropping and recreating the public schema rather than
        // the whole database.
        reset.exec(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE"));
        reset.exec(QStringLiteral("CREATE SCHEMA public"));
    } else {
        spec.backend = Backend::Sqlite;
        // A random UUID as the file name gives each call a new, empty SQLite file.
        spec.file = scratch().path() + QStringLiteral("/%1.db").arg(
                        QUuid::createUuid().toString(QUuid::Id128));
    }
    lastSpec() = spec;
    auto db = std::make_unique<Db>(spec, Db::OpenMode::CreateIfMissing);
    if (withContent)
        initializeDatabase(*db, InitialDictionary::Empty);
    return db;
}

ConnectionTarget currentSpec()
{
    return lastSpec();
}

QString currentDbArgument()
{
    const ConnectionTarget& s = lastSpec();
    if (s.backend == Backend::Sqlite)
        return s.file;
    QString url = QStringLiteral("postgresql://");
    if (!s.user.isEmpty())
        url += s.user + QLatin1Char('@');
    return url + QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database);
}

} // namespace velmora::test
