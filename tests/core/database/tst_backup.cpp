// Backing up and restoring the configured database: a restore gives back
// every row as it was backed up; a file that is no backup of this system, or
// a damaged or partial one, changes nothing; a damaged database is not
// backed up; a killed backup leaves neither its password file nor its
// client tool behind.
#include "core/data/ConnectionSettings.h"
#include "core/data/Schema.h"
#include "core/database/Backup.h"
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/Refusal.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include "core/data/PrivateTempFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

using namespace velmora;

namespace {

// Every row of every table, as text, in an order that does not depend on
// how the backend happens to return them.
QStringList allRows(Db& db)
{
    QStringList rows;
    for (const TableDef& table : schemaTables()) {
        // SELECT * returns the columns in table order, so each line is the table name followed by
        // its values in that order.
        for (const Row& row : db.query(QStringLiteral("SELECT * FROM %1").arg(table.name))) {
            QStringList values{table.name};
            for (int i = 0; i < row.count(); ++i)
                values << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    // Sorting makes two lists equal exactly when both databases hold the same rows, however often
    // each occurs.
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
    // Two athletes are needed because changeSomeRows renames the first and deletes the second.
    build.athlete({.meet = meet, .unit = unit, .name = QStringLiteral("李四"), .sex = QStringLiteral("女子")});
    build.event({.meet = meet});
}

// Enough rows that the embedded database spans many pages.
void buildLargerMeet(Db& db)
{
    test::MeetBuilder build(db);
    const int meet = build.meet();
    const int unit = build.unit({.name = QStringLiteral("第一中学"), .meet = meet});
    // Three hundred athletes make the file large enough that damage() has many pages to change.
    for (int i = 0; i < 300; ++i)
        build.athlete({.meet = meet, .unit = unit, .name = QStringLiteral("运动员%1").arg(i)});
}

// An unreadable or missing file hashes to an empty array, so two missing files compare equal.
QByteArray fileHash(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The whole file is read, changed in memory and written back in place; a failed open records a
// test failure and returns without changing the file.
void rewrite(const QString& file, const std::function<void(QByteArray&)>& change)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    change(bytes);
    // The file is truncated before writing so that a shorter result, as in "cut short", leaves no
    // old tail behind.
    f.resize(0);
    f.seek(0);
    f.write(bytes);
}

// The page size SQLite records in a database file's header.
int sqlitePageSize(const QByteArray& bytes)
{
    // The page size is stored big-endian in header bytes 16 and 17; the value 1 stands for 65536,
    // which two bytes cannot hold.
    const int size = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    return size == 1 ? 65536 : size;
}

// Damages a backup file the way a disk, a network copy or a person might.
void damage(const QString& file, const QString& how)
{
    if (how == QLatin1String("missing table")) {
        if (test::isPostgres())
            return; // made without the table instead, see backupLacking()
        ConnectionTarget spec;
        spec.backend = Backend::Sqlite;
        spec.file = file;
        // Dropping the table through a plain SQLite connection leaves a well-formed file that
        // simply lacks GameUnit.
        Db(spec).exec(QStringLiteral("DROP TABLE GameUnit"));
        return;
    }
    rewrite(file, [&](QByteArray& bytes) {
        const bool lite = !test::isPostgres();
        // A server dump has no page size to read, so a fixed 512-byte stride is used instead.
        const int page = lite ? sqlitePageSize(bytes) : 512;
        // The loop starts one page in and stops before the last 4 bytes; XOR with 0x5a always
        // makes the byte differ from what it was.
        if (how == QLatin1String("flipped bits")) {
            // The header of every page after the first: its kind and cell count.
            for (qsizetype at = page; at + 4 < bytes.size(); at += page)
                bytes[at + (lite ? 3 : 0)] = char(bytes[at + (lite ? 3 : 0)] ^ 0x5a);
        } else if (how == QLatin1String("garbage page")) {
            // The fixed seed makes the garbage identical on every run; each byte comes from the
            // top 8 bits of a running multiply-and-add, written over one page length starting at
            // the middle of the file.
            quint32 seed = 12345;
            for (qsizetype at = bytes.size() / 2; at < bytes.size() / 2 + page && at < bytes.size(); ++at)
                bytes[at] = char((seed = seed * 1103515245u + 12345u) >> 24);
        } else if (how == QLatin1String("cut short")) {
            // Keeping only the first half leaves the file ending in the middle of its data.
            bytes.truncate(bytes.size() / 2);
        }
    });
}

// A server backup made without the entries table, as pg_dump's
// --exclude-table makes one.
void backupLacking(const ConnectionTarget& spec, const QString& table, const QString& file)
{
    // pg_dump is run directly so that it writes a custom-format dump in which the excluded table
    // is absent.
    QProcess dump;
    dump.start(QStandardPaths::findExecutable(QStringLiteral("pg_dump")),
               {QStringLiteral("--format=custom"), QStringLiteral("--file"), file,
                QStringLiteral("--exclude-table=") + table, QStringLiteral("--dbname"), spec.database,
                QStringLiteral("--host"), spec.host, QStringLiteral("--port"), QString::number(spec.port),
                QStringLiteral("--username"), spec.user});
    // A dump that has not finished within 60 seconds, or exits non-zero, records a test failure.
    QVERIFY(dump.waitForFinished(60000));
    QCOMPARE(dump.exitCode(), 0);
}

void changeSomeRows(Db& db)
{
    // Together the update, the delete and the new meet make allRows differ from a backup in
    // changed, missing and extra rows.
    db.exec(QStringLiteral("UPDATE Player SET Name='王五' WHERE Name='张三'"));
    db.exec(QStringLiteral("DELETE FROM Player WHERE Name='李四'"));
    test::MeetBuilder(db).meet({.name = QStringLiteral("春季运动会")});
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private:
    // Every backup file is written here, and the directory is removed along with the test object.
    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase()
    {
        // On PostgreSQL both tools are needed, and skipping in initTestCase skips every test of
        // the class.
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
        // The rows must really differ before the restore, or the comparison after it would prove
        // nothing.
        QVERIFY(allRows(*db) != before);

        test::ScriptedPrompter prompter;
        // No answers are scripted, and the restore is expected to go ahead after exactly one
        // question.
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
            // A second connection holds an uncommitted transaction that adds a meet while the
            // backup runs; the backup must finish without waiting for it.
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
        // PATH is pointed at an empty directory so that pg_dump cannot be found; it is put back
        // before the checks so that a failed check leaves it restored.
        const QByteArray searchPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyPath.path()));
        const QString refusal = test::refusalOf([&] { backupDatabase(*db, path(QStringLiteral("none.bak"))); });
        qputenv("PATH", searchPath);
        QVERIFY2(refusal.contains(QStringLiteral("没有找到 PostgreSQL 客户端程序 pg_dump")), qPrintable(refusal));
        // A refused backup must not create its output file.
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
        // The single question is answered no, so restoreDatabase returns false and the changed
        // rows stay.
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
        // A well-formed backup of a database that holds only an unrelated table, made the normal
        // way, must still be refused as not belonging to this system.
        if (kind == QLatin1String("other")) {
            auto other = test::freshDb(false);
            other->exec(QStringLiteral("CREATE TABLE Orders(OrderID INTEGER)"));
            backupDatabase(*other, file);
        } else {
            // Opening for writing creates the file, so the "empty" case gets a zero-length file.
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
        // The refusal comes before any question is shown.
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(allRows(*db), before);
    }

    // Whatever the damage, the live database is exactly what it was: on
    // SQLite byte for byte, on the server row for row.
    void damagedBackupChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("flipped bits") << "flipped bits";
        QTest::newRow("garbage page") << "garbage page";
        QTest::newRow("cut short") << "cut short";
        QTest::newRow("missing table") << "missing table";
    }

    void damagedBackupChangesNothing()
    {
        QFETCH(QString, how);
        auto db = test::freshDb();
        buildLargerMeet(*db);
        // The data tag names the file, so each damage case works on its own backup.
        const QString file = path(QStringLiteral("damaged-%1.bak").arg(QTest::currentDataTag()));
        // damage() does nothing for a missing table on the server, so the backup is made without
        // the table; the name is lower case because PostgreSQL folds unquoted names.
        if (how == QLatin1String("missing table") && test::isPostgres())
            backupLacking(db->spec(), QStringLiteral("gameunit"), file);
        else
            backupDatabase(*db, file);
        damage(file, how);
        // The rows change after the backup, so a restore that went through even in part would show
        // in allRows.
        changeSomeRows(*db);
        const QStringList before = allRows(*db);
        // Only SQLite has a database file to hash; on the server the comparison is by rows alone.
        const QByteArray bytesBefore = test::isPostgres() ? QByteArray() : fileHash(db->spec().file);

        test::ScriptedPrompter prompter;
        const QString refusal = test::refusalOf([&] { restoreDatabase(*db, prompter, file); });
        QVERIFY2(refusal.contains(QStringLiteral("数据库没有任何改动")), qPrintable(refusal));
        // A missing table must be named in the refusal, not just reported as damage.
        if (how == QLatin1String("missing table"))
            QVERIFY2(refusal.contains(QStringLiteral("缺少数据表 GameUnit")), qPrintable(refusal));
        if (!test::isPostgres()) {
            // Found before the question; the file itself is untouched.
            QVERIFY(prompter.shown.isEmpty());
            QCOMPARE(fileHash(db->spec().file), bytesBefore);
        }
        QCOMPARE(allRows(*db), before);
    }

    void damagedDatabaseIsNotBackedUp()
    {
        if (test::isPostgres())
            QSKIP("the server checks its own pages");
        auto db = test::freshDb();
        buildLargerMeet(*db);
        const QString live = db->spec().file;
        // The connection is closed before the file underneath it is damaged.
        db.reset();
        damage(live, QStringLiteral("garbage page"));
        const QString file = path(QStringLiteral("from-damaged.bak"));
        // An older backup with known contents stands at the target path, to show that a refused
        // backup leaves it as it was.
        QFile older(file);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("an older backup");
        older.close();

        Db damaged(test::currentSpec());
        const QString refusal = test::refusalOf([&] { backupDatabase(damaged, file); });
        QVERIFY2(refusal.contains(QStringLiteral("已损坏")), qPrintable(refusal));
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("an older backup"));
        // No file named after the target with a suffix may remain, so no partial copy is left next
        // to it.
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("from-damaged.bak.*")}, QDir::Files), QStringList());
    }

    // Files of a process that ended are removed before a new one is made;
    // those of a running process stay. The folder and files are private.
    void privateTempFilesOfEndedProcessesGo()
    {
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("VELMORA_HOME");
        // VELMORA_HOME is redirected so that private temporary files go under a throwaway folder;
        // it is set back at the end.
        qputenv("VELMORA_HOME", QFile::encodeName(home.path()));
        const QString folder = home.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(folder));
        // Names follow prefix.pid.suffix; the first carries a process id expected to match no
        // running process, the second this test's parent, which is running.
        const QString ended = folder + QStringLiteral("/pgpass.999999999.AbCdEf");
        const QString running = folder + QStringLiteral("/pgpass.%1.AbCdEf").arg(::getppid());
        for (const QString& name : {ended, running}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("localhost:5432:db:user:secret\n");
        }
        {
            // Making a new private temporary file is what clears the files of ended processes.
            const auto file = privateTempFile(QStringLiteral("pgpass"));
            QVERIFY(!QFile::exists(ended));
            QVERIFY(QFile::exists(running));
            QCOMPARE(QFileInfo(file->fileName()).absolutePath(), QFileInfo(folder).absoluteFilePath());
            // 0x0077 covers the group and other permission bits, so both the file and its folder
            // must be readable only by their owner.
            QCOMPARE(QFile::permissions(file->fileName()) & 0x0077, QFile::Permissions());
            QCOMPARE(QFile::permissions(folder) & 0x0077, QFile::Permissions());
        }
        qputenv("VELMORA_HOME", savedHome);
    }

    // A backup program killed half-way leaves its password file only in the
    // private folder, where the next run removes it, and its pg_dump ends
    // with it instead of running on.
    void killedBackupLeavesNoToolRunning()
    {
        if (!test::isPostgres())
            QSKIP("only server backups run a client tool");
        test::freshDb();
        QTemporaryDir tools;
        const QString pidFile = tools.filePath(QStringLiteral("pid"));
        const QString seenPassFile = tools.filePath(QStringLiteral("passfile"));
        QFile script(tools.filePath(QStringLiteral("pg_dump")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\necho \"$PGPASSFILE\" > '%2'\nexec sleep 60\n")
                         .arg(pidFile, seenPassFile)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tools directory comes first in PATH, so the command-line program finds the script
        // before any real pg_dump.
        environment.insert(QStringLiteral("PATH"), tools.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("VELMORA_HOME"), home.path());
        ConnectionTarget spec = test::currentSpec();
        // The password travels in the URL, so the program has to write a password file for the
        // tool.
        const QString url = QStringLiteral("postgresql://%1:secret@%2:%3/%4").arg(spec.user, spec.host).arg(spec.port).arg(spec.database);
        QProcess cli;
        cli.setProcessEnvironment(environment);
        cli.start(QStringLiteral(VELMORA_CLI_PATH),
                  {QStringLiteral("--db"), url, QStringLiteral("backup"), QStringLiteral("--out"), path(QStringLiteral("killed.bak"))});
        // The path appears once the tool has started with its password file in place, so the kill
        // below lands half-way through the backup.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(seenPassFile) && QFileInfo(seenPassFile).size() > 0, 20000);
        QFile seen(seenPassFile);
        QVERIFY(seen.open(QIODevice::ReadOnly));
        const QString passFile = QString::fromUtf8(seen.readAll()).trimmed();
        // The home path may reach the tool either as given or in canonical form, so both prefixes
        // are accepted.
        QVERIFY2(passFile.startsWith(QFileInfo(home.path()).canonicalFilePath() + QStringLiteral("/tmp/"))
                     || passFile.startsWith(home.path() + QStringLiteral("/tmp/")),
                 qPrintable(passFile));
        QFile pidText(pidFile);
        QVERIFY(pidText.open(QIODevice::ReadOnly));
        const pid_t tool = pid_t(pidText.readAll().trimmed().toInt());
        QVERIFY(tool > 0);

        ::kill(pid_t(cli.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the program cannot clean up; the tool must still end within
        // 5 seconds, which signal 0 checks without affecting it.
        QVERIFY(cli.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(::kill(tool, 0) != 0, 5000);

        // The next program to make such a file removes the one left behind.
        qputenv("VELMORA_HOME", QFile::encodeName(home.path()));
        // The killed program could not remove its password file; removeStalePrivateTempFiles must
        // delete it because the process that made it has ended.
        QVERIFY(QFile::exists(passFile));
        removeStalePrivateTempFiles();
        QVERIFY(!QFile::exists(passFile));
    }

    void commandLineRestoresOnlyWithYes()
    {
        auto db = test::freshDb();
        buildMeet(*db);
        const QStringList before = allRows(*db);
        const QString file = path(QStringLiteral("cli.bak"));
        // test::cli runs the command-line program against the current test database and returns
        // its exit code and error output.
        QCOMPARE(test::cli({QStringLiteral("backup"), QStringLiteral("--out"), file}).code, 0);
        changeSomeRows(*db);
        const QStringList changed = allRows(*db);

        // Without --yes a restore exits with 1, names the missing flag and changes no rows.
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
