// The backup program's window: backs up to the chosen file, restores from
// it after the confirmation and offers to start the main program again; a
// file that is no backup is refused with the database left alone.
#include "core/data/Db.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/app/UnitBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Counts the rows in Game, one for each meet the builder has added.
int meetCount(Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Game")).toInt();
}

} // namespace

class TestBackupWindow : public QObject {
    Q_OBJECT
private:
    // One temporary folder serves every test in this object. Each test uses its own file name in
    // it.
    QTemporaryDir dir_;

private slots:
    void restoreOffersToStartTheProgramAgain()
    {
        test::WindowFixture f;
        f.build.meet();
        int starts = 0;
        // The third argument is the restart action. Here it only counts how often it runs.
        TFrmBackup window(*f.db, f.prompter, [&] { ++starts; });
        const QString file = dir_.filePath(QStringLiteral("meet.bak"));
        control<QLineEdit>(&window, "EditFile")->setText(file);

        control<QPushButton>(&window, "BtnBackup")->click();
        QCOMPARE(control<QLabel>(&window, "LblProgress")->text(), QStringLiteral("备份完成：%1").arg(file));
        // A second meet added after the backup lets the restore be seen to bring the count back to
        // 1.
        f.build.meet({.name = QStringLiteral("春季运动会")});
        QCOMPARE(meetCount(*f.db), 2);

        // Two yes answers: the first agrees to the restore, the second to starting the program
        // again.
        f.prompter.confirmAnswers = {true, true};
        control<QPushButton>(&window, "BtnRestore")->click();
        QCOMPARE(meetCount(*f.db), 1);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("数据库已恢复。是否重新启动 velmora？"));
        QCOMPARE(starts, 1);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void proposesTheDataFoldersBackupFolder()
    {
        test::WindowFixture f;
        const QString folder = QDir(qEnvironmentVariable("VELMORA_HOME")).filePath(QStringLiteral("Backups"));
        // Removing the folder first shows that the window itself creates it.
        QDir(folder).removeRecursively();
        TFrmBackup window(*f.db, f.prompter, [] {});
        const QString proposed = QDir::fromNativeSeparators(control<QLineEdit>(&window, "EditFile")->text());
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(QFileInfo(folder).isDir());
    }

    void notABackupLeavesTheDatabaseAlone()
    {
        test::WindowFixture f;
        f.build.meet();
        int starts = 0;
        TFrmBackup window(*f.db, f.prompter, [&] { ++starts; });
        const QString file = dir_.filePath(QStringLiteral("notes.txt"));
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a database\n");
        text.close();
        control<QLineEdit>(&window, "EditFile")->setText(file);

        control<QPushButton>(&window, "BtnRestore")->click();
        // Exactly one warning appears, with no confirmation asked, and the restart action never
        // runs.
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown.first().kind, QStringLiteral("warning"));
        QVERIFY(f.prompter.lastText().contains(QStringLiteral("不是本系统的数据库备份")));
        QCOMPARE(control<QLabel>(&window, "LblProgress")->text(), QStringLiteral("恢复没有完成。"));
        QCOMPARE(meetCount(*f.db), 1);
        QCOMPARE(starts, 0);
    }
};

QTEST_MAIN(TestBackupWindow)
#include "tst_backup_window.moc"
