// velmora-cli team lists: the numbers file loaded into CS, the list printed
// as the window shows it, and the refusals that change nothing.
#include "support/CliRun.h"
#include "support/MeetBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Meet 1 with unit 一中 and two athletes in 跳远, numbers N1 and N2, and
// CS holding OLD; a numbers file per test.
struct Meet {
    // Each Meet gets its own database from test::freshDb, so no rows carry over between tests.
    std::unique_ptr<Db> db = test::freshDb();
    // The temporary directory, and every numbers file written into it, is removed when the Meet is
    // destroyed.
    QTemporaryDir dir;

    Meet()
    {
        test::MeetBuilder build(*db);
        build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        const int event = build.event({.meet = 1});
        for (const char* name : {"张一", "李二"}) {
            // The number depends on each athlete adding one Player row. With an empty table the
            // first athlete gets N1 (0 + 1) and the second N2.
            const int n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM Player")).toInt() + 1;
            const int athlete = build.athlete({.meet = 1, .number = QStringLiteral("N%1").arg(n), .unit = 1,
                                               .name = QString::fromUtf8(name)});
            build.entry({.meet = 1, .event = event, .unit = 1, .player = athlete, .name = QString::fromUtf8(name)});
        }
        // CS starts with one row, so csRows() begins at 1. The refusals test checks that it is
        // still 1 afterwards.
        db->exec(QStringLiteral("INSERT INTO CS(准考证, 序号) VALUES('OLD', 1)"));
    }
    QString file(const QString& text)
    {
        // Every call writes to the same name, numbers.csv, replacing whatever an earlier call
        // wrote.
        const QString path = dir.filePath(QStringLiteral("numbers.csv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return path;
    }
    int csRows() { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM CS")).toInt(); }
};

} // namespace

class TestTeamListCli : public QObject {
    Q_OBJECT
private slots:
    void importThenPrint()
    {
        Meet m;
        // Before the import, CS holds only OLD, which matches neither athlete.
        test::CliRun run = test::cli({"team-list", "--meet", "1"});
        QCOMPARE(run.code, 0);
        // Nobody's number is in CS yet: counted, not named.
        QVERIFY2(run.out.endsWith(QStringLiteral("运动员 (人数:2)\n")), qPrintable(run.out));

        // A header line, then N2 with 序号 1 and N1 with 序号 2.
        run = test::cli({"cs", "import", "--file", m.file(QStringLiteral("准考证,序号\nN2,1\nN1,2\n"))});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("已导入 2 个准考证\n"));
        // The count is 2, not 3, so the import replaced the OLD row rather than adding to it.
        QCOMPARE(m.csRows(), 2);

        run = test::cli({"team-list", "--meet", "1"});
        QCOMPARE(run.code, 0);
        // The names follow 序号 from the file: N2 (李二) had 1 and N1 (张一) had 2, so 李二 comes first.
        QCOMPARE(run.out, QStringLiteral("代表队名单\n\n第一中学  (一中)\n领  队:\n教练员:\n队医/工作人员:\n"
                                         "运动员 (人数:2)\n甲组男子:李二   张一   \n"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Refusals about data exit with 1; the rows below with a missing option or an extra word
        // are usage errors and exit with 2.
        QTest::newRow("unknown meet") << QStringList{"team-list", "--meet", "9"} << 1
                                      << QStringLiteral("编号为 9 的运动会不存在。");
        QTest::newRow("no meet") << QStringList{"team-list"} << 2 << QStringLiteral("--meet");
        QTest::newRow("extra word") << QStringList{"team-list", "all", "--meet", "1"} << 2
                                    << QStringLiteral("team-list --meet ID");
        QTest::newRow("bad line") << QStringList{"cs", "import", "--file", "BAD"} << 1 << QStringLiteral("第3行：");
        QTest::newRow("no file option") << QStringList{"cs", "import"} << 2 << QStringLiteral("--file");
        QTest::newRow("missing file") << QStringList{"cs", "import", "--file", "/nonexistent/numbers.csv"} << 1
                                      << QStringLiteral("无法读取文件");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        Meet m;
        // Only rows whose arguments contain BAD are changed; the other rows pass through as
        // written.
        args.replaceInStrings(QStringLiteral("BAD"), m.file(QStringLiteral("准考证,序号\nN1,1\nN2,二\n")));
        const test::CliRun run = test::cli(args);
        QTEST(run.code, "code");
        QFETCH(QString, message);
        // The message only has to appear somewhere in stderr, not match it exactly.
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Whatever the refusal, CS must still hold only the OLD row.
        QCOMPARE(m.csRows(), 1);
    }
};

VELMORA_DB_TEST_MAIN(TestTeamListCli)
#include "tst_team_list_cli.moc"
