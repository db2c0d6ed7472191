// Which database the program works on: the settings window opens on the
// recorded settings and asks before switching, the main window names the
// data source, an empty server database is set up on request, and a save
// that meets another workstation's change asks before overwriting it.
#include "core/data/ConnectionFile.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/Db.h"
#include "core/database/Migrations.h"
#include "core/records/RecordSet.h"
#include "support/MeetBuilder.h"
#include "support/OwnPgServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/app/StartSequence.h"
#include "ui/app/UnitMain.h"
#include "ui/app/UnitSetSQLConnect.h"
#include "ui/shared/ConflictChoice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Postgres settings with the server given as host:port and no password.
ConnectionSettings serverSettings()
{
    ConnectionSettings s;
    s.backend = Backend::Postgres;
    s.server = QStringLiteral("db.school:6543");
    s.database = QStringLiteral("meet");
    s.login = QStringLiteral("coach");
    return s;
}

// An unreadable file gives empty bytes, so comparing before and after catches any rewrite of the
// settings file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Presses 确定 and says whether the window accepted.
bool pressOk(TFrmSetSQLConnect& window)
{
    control<QPushButton>(&window, "BtnOK")->click();
    return window.result() == QDialog::Accepted;
}

} // namespace

class TestConnectionSettings : public QObject {
    Q_OBJECT
    QTemporaryDir home;
private slots:
    // Qt Test calls this before each test function. Every test uses the same temporary folder as
    // home and writes its settings file before using it.
    void init() { test::homeForThisTest(home.path()); }

    // After a failed server connection the window comes back on what failed,
    // and 确定 without changes keeps it, unasked.
    void windowOpensOnTheRecordedServer()
    {
        const QString path = ConnectionFile::defaultPath();
        saveConnectionSettings(serverSettings(), path);
        const QByteArray before = readFile(path);
        test::ScriptedPrompter prompter;
        TFrmSetSQLConnect window(prompter, path);
        QVERIFY(control<QRadioButton>(&window, "RbServer")->isChecked());
        QCOMPARE(control<QLineEdit>(&window, "EditServer")->text(), QStringLiteral("db.school:6543"));
        QCOMPARE(control<QLineEdit>(&window, "EditDatabase")->text(), QStringLiteral("meet"));
        QCOMPARE(control<QLineEdit>(&window, "EditUserName")->text(), QStringLiteral("coach"));
        // serverSettings sets no password, so the field opens empty.
        QCOMPARE(control<QLineEdit>(&window, "EditPassword")->text(), QString());
        QVERIFY(control<QLabel>(&window, "LblServerHint")->text().contains(QStringLiteral("主机名:端口")));
        QVERIFY(pressOk(window));
        QVERIFY(prompter.shown.isEmpty());
        // Confirming unchanged settings must leave the file byte-for-byte as it was.
        QCOMPARE(readFile(path), before);
    }

    void switchingDatabasesAsksNamingBoth_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps the server") << false;
        QTest::newRow("yes switches") << true;
    }
    void switchingDatabasesAsksNamingBoth()
    {
        QFETCH(bool, answer);
        const QString path = ConnectionFile::defaultPath();
        saveConnectionSettings(serverSettings(), path);
        test::ScriptedPrompter prompter;
        prompter.confirmAnswers = {answer};
        TFrmSetSQLConnect window(prompter, path);
        control<QRadioButton>(&window, "RbLocal")->setChecked(true);
        // The window accepts only when the single scripted answer is yes.
        QCOMPARE(pressOk(window), answer);
        QCOMPARE(prompter.shown.size(), 1);
        QVERIFY(prompter.lastText().contains(QStringLiteral("服务器 db.school:6543 上的数据库 meet")));
        QVERIFY(prompter.lastText().contains(QStringLiteral("本机数据库 ")));
        // The recorded backend switches to the local database only after a yes.
        QCOMPARE(recordedConnectionSettings(path)->backend, answer ? Backend::Sqlite : Backend::Postgres);
    }

    void statusBarNamesTheDataSource()
    {
        auto db = test::freshDb();
        test::ScriptedPrompter prompter;
        TFrmMain main(*db, prompter);
        const QString text = control<QLabel>(&main, "StatusDataSource")->text();
        QVERIFY2(text.startsWith(QStringLiteral("数据源：本机数据库 ")), qPrintable(text));
    }

    // An empty server database is set up when the operator agrees; one
    // holding other programs' tables is refused and left as it is.
    void serverDatabaseWithoutTables()
    {
        test::OwnPgServer server;
        if (!server.available())
            QSKIP(qPrintable(server.whyUnavailable()));
        const QString path = ConnectionFile::defaultPath();
        ConnectionSettings s = serverSettings();
        s.server = server.target().host; // the socket folder
        s.database = server.target().database;
        s.login = server.target().user;
        saveConnectionSettings(s, path);

        QStringList failures;
        // Takes the place of showing the settings window. It records the failure text and returns
        // false, and with that answer the test expects connectWithSettings to return no database.
        const auto settingsShown = [&](const QString& failure) {
            failures << failure;
            return false;
        };
        test::ScriptedPrompter declined;
        declined.confirmAnswers = {false};
        // The operator declines setting up the empty database, so no connection results.
        QVERIFY(!connectWithSettings(path, declined, settingsShown));
        QVERIFY(failures.last().contains(QStringLiteral("还是空的")));

        {
            Db other(server.target());
            // A table unknown to this program makes the database count as belonging to other
            // programs. It is dropped again so the database is empty for the agreed case below.
            other.exec(QStringLiteral("CREATE TABLE invoices (id integer)"));
            QVERIFY(!connectWithSettings(path, declined, settingsShown));
            QVERIFY(failures.last().contains(QStringLiteral("其他程序的数据表")));
            other.exec(QStringLiteral("DROP TABLE invoices"));
        }

        test::ScriptedPrompter agreed;
        auto db = connectWithSettings(path, agreed, settingsShown);
        QVERIFY(db);
        QCOMPARE(agreed.shown.first().caption, QStringLiteral("建立数据库"));
        // After agreeing, the database is set up at the current schema version, and the first
        // prompt is captioned 建立数据库.
        QCOMPARE(schemaVersion(*db), kSchemaVersion);
    }

    void conflictingSaveAsks_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("stored");
        QTest::newRow("keep theirs") << false << "11.41";
        QTest::newRow("overwrite") << true << "11.42";
    }
    void conflictingSaveAsks()
    {
        QFETCH(bool, overwrite);
        QFETCH(QString, stored);
        auto db = test::freshDb();
        test::MeetBuilder(*db).unit({.id = 1, .name = QStringLiteral("一中"), .shortName = QStringLiteral("一中")});
        RecordSet set(*db, {QStringLiteral("School"), QStringLiteral("SchoolID"), QLatin1Char('D')});
        set.setBaseSql(QStringLiteral("SELECT * FROM School"));
        set.open();
        // Another workstation's save after this window read the row.
        db->exec(QStringLiteral("UPDATE School SET Remark='11.41' WHERE SchoolID=1"));
        set.setField(QStringLiteral("Remark"), QStringLiteral("11.42"));
        test::ScriptedPrompter prompter;
        prompter.confirmAnswers = {overwrite};
        // The conflict is raised once, with both values quoted. The answer decides whose value
        // stays in the table and in the record set, and the set ends back in Browsing either way.
        applyAskingOnConflict(*db, set, prompter);
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.first().caption, QStringLiteral("数据已被其他工作站修改"));
        QVERIFY(prompter.lastText().contains(QStringLiteral("现在是“11.41”，您输入的是“11.42”")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Remark FROM School")).toString(), stored);
        QCOMPARE(set.field(QStringLiteral("Remark")).toString(), stored);
        QCOMPARE(set.state(), RecordSet::State::Browsing);
    }
};

QTEST_MAIN(TestConnectionSettings)
#include "tst_connection_settings.moc"
