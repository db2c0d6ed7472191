// The connection file, the data-source list, the password file and the
// first start on the embedded default database.
#include "core/Error.h"
#include "core/data/ConnectionFile.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/DataSources.h"
#include "core/data/Paths.h"
#include "core/data/PgPassFile.h"
#include "core/data/ServerProblems.h"
#include "core/database/DatabaseOpener.h"
#include "core/database/Migrations.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// A QVERIFY failure returns from this helper only. The calling test carries on and fails at its
// own later checks.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // Returns empty when the file cannot be opened, so a missing file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// home is one temporary folder for the whole run, and init gives each test function its own
// subfolder inside it.
class TestConnection : public QObject {
    Q_OBJECT
    QTemporaryDir home;
private slots:
    // Runs before every test function, and before every data row of a data-driven one. It points
    // VELMORA_HOME and PGPASSFILE at the test's folder, so one test's files never meet another's.
    // Rows of the same function share the folder, and each row rewrites the file it reads.
    void init()
    {
        QVERIFY(home.isValid());
        const QString dir = home.path() + QStringLiteral("/") + QTest::currentTestFunction();
        QVERIFY(QDir().mkpath(dir));
        qputenv("VELMORA_HOME", dir.toUtf8());
        qputenv("PGPASSFILE", (dir + QStringLiteral("/pgpass")).toUtf8());
    }

    void readLooksNamesUpAndTrimsOnlyTheDsn()
    {
        const QString path = ConnectionFile::defaultPath();
        // The unknown key and the blank line are skipped. DSN is trimmed to VozeRID, while the
        // user name and the password keep their blanks.
        writeFile(path, "Other=1\nPassWord= pw \n  \nUserName= sa \nDSN=  VozeRID  \n");
        const ConnectionFile c = ConnectionFile::read(path);
        QCOMPARE(c.dsn, QStringLiteral("VozeRID"));
        QCOMPARE(c.userName, QStringLiteral(" sa "));
        QCOMPARE(c.password, QStringLiteral(" pw "));

        writeFile(path, "DSN=X\n");
        // A missing key reads as empty; a missing file is an Error.
        QCOMPARE(ConnectionFile::read(path).userName, QString());
        QVERIFY_THROWS_EXCEPTION(Error, ConnectionFile::read(path + QStringLiteral(".missing")));
    }

    void writeKeepsThreeLinesAndNoPassword()
    {
        const QString path = ConnectionFile::defaultPath();
        // write takes no password, so the PassWord line is always written empty.
        ConnectionFile::write(path, QStringLiteral("VozeRID"), QStringLiteral("sa"));
        QCOMPARE(readFile(path), QByteArray("DSN=VozeRID\nUserName=sa\nPassWord=\n"));
    }

    void dataSourcesResolveToEitherBackend()
    {
        // A data source given only a file resolves to SQLite, and the path keeps its blank and its
        // Chinese name.
        DataSource lite;
        lite.file = QStringLiteral("/tmp/a b/赛事.db");
        DataSources::save(QStringLiteral("Local"), lite);
        const ConnectionTarget a = DataSources::resolve(QStringLiteral("Local"), QStringLiteral("sa"));
        QCOMPARE(a.backend, Backend::Sqlite);
        QCOMPARE(a.file, lite.file);

        DataSource server;
        server.backend = Backend::Postgres;
        // "(local)" resolves to localhost and, with no port given, to 5432. The user is the one
        // passed to resolve, and no password comes from the list.
        server.server = QStringLiteral("(local)");
        server.database = QStringLiteral("meets");
        DataSources::save(QStringLiteral("VozeRID"), server);
        ConnectionTarget b = DataSources::resolve(QStringLiteral("VozeRID"), QStringLiteral("coach"));
        QCOMPARE(b.backend, Backend::Postgres);
        QCOMPARE(b.host, QStringLiteral("localhost"));
        QCOMPARE(b.port, 5432);
        QCOMPARE(b.database, QStringLiteral("meets"));
        QCOMPARE(b.user, QStringLiteral("coach"));
        QVERIFY(b.password.isEmpty());

        // host:port is split into db.school and 6543.
        server.server = QStringLiteral("db.school:6543");
        DataSources::save(QStringLiteral("VozeRID"), server);
        b = DataSources::resolve(QStringLiteral("VozeRID"), QStringLiteral("coach"));
        QCOMPARE(b.host, QStringLiteral("db.school"));
        QCOMPARE(b.port, 6543);

        // An unknown data-source name is an Error, and the saved list holds no password.
        QVERIFY_THROWS_EXCEPTION(Error, DataSources::resolve(QStringLiteral("Nope"), QString()));
        QVERIFY(!readFile(DataSources::listPath()).contains("password"));
    }

    // Only a missing list means the embedded default; a list naming a driver
    // it cannot take is refused with the file and the line.
    void unknownDriverIsRefused_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("misspelt") << QByteArray("[VozeRID]\nServer=db1\nDriver=Postgres\nDatabase=meet\n")
                                  << QStringLiteral("第 3 行：数据源“VozeRID”的数据库类型“Postgres”无法识别");
        QTest::newRow("lower case") << QByteArray("[VozeRID]\nDriver=postgresql\nServer=db1\n")
                                    << QStringLiteral("第 2 行");
        // A section without a Driver is refused rather than taken as the default.
        QTest::newRow("missing") << QByteArray("[VozeRID]\nServer=db1\nDatabase=meet\n")
                                 << QStringLiteral("没有指定数据库类型（Driver）");
    }
    void unknownDriverIsRefused()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, message);
        writeFile(DataSources::listPath(), list);
        try {
            DataSources::resolve(QStringLiteral("VozeRID"), QStringLiteral("coach"));
            QFAIL("an unknown driver must not resolve");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // The message names the list file with the platform's separators, so the user can find
            // it.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(DataSources::listPath())), qPrintable(e.message()));
        }
        // The refusal creates no embedded default database.
        QVERIFY(!QFileInfo::exists(DataSources::defaultDatabaseFile()));
    }

    void passwordFileIsPrivateAndReplacesItsLine()
    {
        PgPassFile::store(QStringLiteral("h"), 5432, QStringLiteral("db"), QStringLiteral("u"),
                          QStringLiteral("old"));
        PgPassFile::store(QStringLiteral("other"), 5432, QStringLiteral("db"), QStringLiteral("u"),
                          QStringLiteral("x"));
        // Storing for h again replaces h's line. The old line is gone and the new one comes after
        // other's. In the password, a colon and a backslash are each escaped with a backslash, so
        // p:w\d is written as p\:w\\d.
        PgPassFile::store(QStringLiteral("h"), 5432, QStringLiteral("db"), QStringLiteral("u"),
                          QStringLiteral("p:w\\d"));
        QCOMPARE(readFile(PgPassFile::path()), QByteArray("other:5432:db:u:x\nh:5432:db:u:p\\:w\\\\d\n"));
        // The file has no group or other permission at all, while the owner can read it.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(PgPassFile::path()) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(PgPassFile::path()) & QFileDevice::ReadOwner);
    }

    void lineBreakInServerSettingsIsRefused()
    {
        ConnectionSettings s;
        s.backend = Backend::Postgres;
        s.server = QStringLiteral("db1");
        s.login = QStringLiteral("coach");
        // A line break in the password would start another line in the password file. Saving is
        // refused, and neither file is written.
        s.password = QStringLiteral("secret\n*:*:*:*:other");
        QVERIFY_THROWS_EXCEPTION(Error, saveConnectionSettings(s, ConnectionFile::defaultPath()));
        QVERIFY(!QFileInfo::exists(PgPassFile::path()));
        QVERIFY(!QFileInfo::exists(ConnectionFile::defaultPath()));
    }

    // The client library's English texts, as it prints them, told in Chinese.
    void serverProblemsAreSaidInChinese_data()
    {
        // Each row pairs the client library's text, line breaks and tabs included, with the
        // Chinese sentence serverProblem gives for it.
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<QString>("said");
        QTest::newRow("wrong password")
            << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed "
               "for user \"velmora\"\nQPSQL: Unable to connect"
            << "用户名或密码不正确。";
        QTest::newRow("no such database")
            << "connection to server at \"db\" failed: FATAL:  database \"meet\" does not exist"
            << "服务器上没有名为 meet 的数据库。";
        QTest::newRow("shutting down") << "FATAL:  the database system is shutting down" << "数据库服务器正在关闭。";
        // An administrator stop reads as the same shutting-down message.
        QTest::newRow("administrator stop")
            << "FATAL:  terminating connection due to administrator command" << "数据库服务器正在关闭。";
        QTest::newRow("starting up")
            << "FATAL:  the database system is starting up" << "数据库服务器正在启动，请稍后再试。";
        QTest::newRow("refused")
            << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running"
            << "服务器没有在这个地址和端口上接受连接，请检查服务器是否已经启动。";
        QTest::newRow("cut") << "server closed the connection unexpectedly\n\tThis probably means"
                             << "与数据库服务器的连接被中断了。";
        // Unrecognised text gives an empty string.
        QTest::newRow("unknown") << "ERROR:  something else" << "";
    }

    void serverProblemsAreSaidInChinese()
    {
        QFETCH(QString, serverText);
        QFETCH(QString, said);
        QCOMPARE(serverProblem(serverText), said);
    }

    void newDataFolderIsPrivate()
    {
        // A folder two levels below home that does not exist yet. dataFolder returns it, and
        // afterwards it must exist with no group or other permissions.
        const QString folder = home.path() + QStringLiteral("/fresh/Velmora");
        qputenv("VELMORA_HOME", folder.toUtf8());
        QCOMPARE(dataFolder(), folder);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
    }

    void firstStartCreatesTheEmbeddedDatabase()
    {
        const QString path = ConnectionFile::defaultPath();
        // With no connection file yet, opening fails. ensureDefaultConnection then returns true
        // once and writes a file naming VozeRID.
        QVERIFY_THROWS_EXCEPTION(Error, openConfiguredDatabase(path));
        QVERIFY(ensureDefaultConnection(path));
        QCOMPARE(ConnectionFile::read(path).dsn, QStringLiteral("VozeRID"));
        {
            // The block closes the database before ensureDefaultConnection is called again.
            auto db = openConfiguredDatabase(path);
            QCOMPARE(db->backend(), Backend::Sqlite);
            QCOMPARE(db->spec().file, DataSources::defaultDatabaseFile());
            // The new database has the current schema and the standard event dictionary, 100米
            // among it.
            QCOMPARE(schemaVersion(*db), kSchemaVersion);
            // The organiser starts from the standard event dictionary.
            QVERIFY(db->exists(QStringLiteral("SELECT SetItemsID FROM SetItems WHERE PlayItem='100米'")));
        }
        // A second call finds the connection already present and returns false.
        QVERIFY(!ensureDefaultConnection(path));
    }

    void unusableConnectionFilesFailCleanly()
    {
        const QString path = ConnectionFile::defaultPath();
        // An unknown DSN cannot be opened.
        writeFile(path, "DSN=Unknown\nUserName=sa\nPassWord=\n");
        QVERIFY_THROWS_EXCEPTION(Error, openConfiguredDatabase(path));

        // A data source naming a file that is not a database.
        const QString junk = home.path() + QStringLiteral("/junk.db");
        writeFile(junk, "not a database at all, only text");
        DataSource s;
        s.file = junk;
        DataSources::save(QStringLiteral("Junk"), s);
        writeFile(path, "DSN=Junk\nUserName=\nPassWord=\n");
        // A file that is not a database is refused and left byte for byte as it was.
        QVERIFY_THROWS_EXCEPTION(Error, openConfiguredDatabase(path));
        QCOMPARE(readFile(junk), QByteArray("not a database at all, only text"));
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
