// Backing up and restoring the configured database: a restore gives back
// every row as it was backed up; a file that is no backup of this system
// changes nothing.
#include "core/data/ConnectionSettings.h"
#include "core/data/Schema.h"
#include "core/database/Backup.h"
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/Refusal.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Every row of every table, as text, in an order that does not depend on
// how the backend happens to return them.
QStringList allRows(Db& db)
{
    QStringList rows;
    for (const TableDef& table : schemaTables()) {
        for (const Row& row : db.query(QStringLiteral("SELECT * FROM %1").arg(table.name))) {
            QStringList values{table.name};
            for (int i = 0; i < row.count(); ++i)
                values << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    rows.sort();
    return rows;
}

// A small meet, so that most kinds of rows are there to be compared.
void buildMeet(Db& db)
{
    test::MeetBuilder build(db);
    const int meet = build.meet();
    const int unit = build.unit({.name = QStringLiteral("第一中学"), .meet = meet});
    build.athlete({.meet = meet, .unit = unit, .name = QStringLiteral("张三")});
    build.athlete({.meet = meet, .unit = unit, .name = QStringLiteral("李四"), .sex = QStringLiteral("女子")});
    build.event({.meet = meet});
}

void changeSomeRows(Db& db)
{
    db.exec(QStringLiteral("UPDATE Player SET Name='王五' WHERE Name='张三'"));
    db.exec(QStringLiteral("DELETE FROM Player WHERE Name='李四'"));
    test::MeetBuilder(db).meet({.name = QStringLiteral("春季运动会")});
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase()
    {
        if (test::isPostgres()
            && (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
                || QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty()))
            QSKIP("the PostgreSQL client tools are not installed");
    }

    void restoreGivesBackEveryRow()
    {
        auto db = test::freshDb();
        buildMeet(*db);
        const QStringList before = allRows(*db);
        const QString file = path(QStringLiteral("round-trip.bak"));
        backupDatabase(*db, file);
        changeSomeRows(*db);
        QVERIFY(allRows(*db) != before);

        test::ScriptedPrompter prompter;
        QVERIFY(restoreDatabase(*db, prompter, file));
        QCOMPARE(allRows(*db), before);
        // The confirmation names what is replaced and by what.
        QCOMPARE(prompter.shown.size(), 1);
        QVERIFY(prompter.lastText().contains(dataSourceLabel(db->spec())));
        QVERIFY(prompter.lastText().contains(file));
    }

    void backupRunsWhileAnotherProgramWrites()
    {
        auto db = test::freshDb();
        buildMeet(*db);
        const QStringList before = allRows(*db);
        const QString file = path(QStringLiteral("busy.bak"));
        {
            Db otherProgram(test::currentSpec());
            Transaction unfinished(otherProgram);
            test::MeetBuilder(otherProgram).meet({.name = QStringLiteral("未提交的运动会")});
            backupDatabase(*db, file);
        }
        changeSomeRows(*db);
        test::ScriptedPrompter prompter;
        QVERIFY(restoreDatabase(*db, prompter, file));
        QCOMPARE(allRows(*db), before);
    }

    void missingClientToolsAreNamed()
    {
        if (!test::isPostgres())
            QSKIP("the embedded database needs no client tools");
        auto db = test::freshDb();
        QTemporaryDir emptyPath;
        const QByteArray searchPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyPath.path()));
        const QString refusal = test::refusalOf([&] { backupDatabase(*db, path(QStringLiteral("none.bak"))); });
        qputenv("PATH", searchPath);
        QVERIFY2(refusal.contains(QStringLiteral("没有找到 PostgreSQL 客户端程序 pg_dump")), qPrintable(refusal));
        QVERIFY(!QFile::exists(path(QStringLiteral("none.bak"))));
    }

    void declinedRestoreChangesNothing()
    {
        auto db = test::freshDb();
        const QString file = path(QStringLiteral("declined.bak"));
        backupDatabase(*db, file);
        changeSomeRows(*db);
        const QStringList changed = allRows(*db);
        test::ScriptedPrompter prompter;
        prompter.confirmAnswers = {false};
        QVERIFY(!restoreDatabase(*db, prompter, file));
        QCOMPARE(allRows(*db), changed);
    }

    void notABackupChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("another program's database") << "other";
    }

    void notABackupChangesNothing()
    {
        QFETCH(QString, kind);
        const QString file = path(kind + QStringLiteral(".bak"));
        if (kind == QLatin1String("other")) {
            auto other = test::freshDb(false);
            other->exec(QStringLiteral("CREATE TABLE Orders(OrderID INTEGER)"));
            backupDatabase(*other, file);
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("text"))
                f.write("运动员名单\n张三\n");
        }
        auto db = test::freshDb();
        buildMeet(*db);
        const QStringList before = allRows(*db);

        test::ScriptedPrompter prompter;
        const QString refusal = test::refusalOf([&] { restoreDatabase(*db, prompter, file); });
        QVERIFY2(refusal.contains(QStringLiteral("不是本系统的数据库备份，数据库没有任何改动")),
                 qPrintable(refusal));
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(allRows(*db), before);
    }

    void commandLineRestoresOnlyWithYes()
    {
        auto db = test::freshDb();
        buildMeet(*db);
        const QStringList before = allRows(*db);
        const QString file = path(QStringLiteral("cli.bak"));
        QCOMPARE(test::cli({QStringLiteral("backup"), QStringLiteral("--out"), file}).code, 0);
        changeSomeRows(*db);
        const QStringList changed = allRows(*db);

        const test::CliRun unconfirmed = test::cli({QStringLiteral("restore"), QStringLiteral("--file"), file});
        QCOMPARE(unconfirmed.code, 1);
        QVERIFY(unconfirmed.err.contains(QStringLiteral("--yes")));
        QCOMPARE(allRows(*db), changed);

        QCOMPARE(test::cli({QStringLiteral("restore"), QStringLiteral("--file"), file, QStringLiteral("--yes")}).code, 0);
        QCOMPARE(allRows(*db), before);
    }
};

VELMORA_DB_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
