// Printed documents from the command line: the PDF written with its pages,
// and the refusals.
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// The fixture holds meet 1, unit 1, track event 10 with nine entrants in heat 1 (lanes 1 to 9,
// none tied to an athlete, player -1), and field event 20 with one athlete, numbered 0101. db is
// declared before build, so the database exists before the builder takes a reference to it. The
// temporary folder and the PDF inside it go away with each Meet.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};
    QTemporaryDir dir;

    Meet()
    {
        build.meet({.id = 1, .name = QStringLiteral("区中小学生田径运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        build.event({.id = 20, .meet = 1, .kind = QStringLiteral("田赛"), .item = QStringLiteral("跳远")});
        for (int i = 1; i <= 9; ++i)
            build.entry({.meet = 1, .event = 10, .unit = 1, .player = -1, .name = QStringLiteral("选手%1").arg(i),
                         .runGroup = QStringLiteral("1"), .runWay = QString::number(i)});
        const int jumper = build.athlete({.meet = 1, .number = QStringLiteral("0101"), .unit = 1,
                                          .name = QStringLiteral("跳远者")});
        build.entry({.meet = 1, .event = 20, .unit = 1, .player = jumper, .name = QStringLiteral("跳远者"),
                     .runGroup = QStringLiteral("1"), .runWay = QStringLiteral("1")});
    }
    // The same path for every command; refuses checks that no file exists there.
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
};

} // namespace

class TestPrintCli : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a print command and the start of what it must print: the document title and
    // its page count. Nine entrants need two pages of check-in cards. The events are made here
    // without a group or sex, yet their titles read 甲组男子.
    void writesThePdf_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("printed");
        QTest::newRow("cards") << QStringList{"print", "check-in-cards", "--event", "10"}
                               << QStringLiteral("检录卡：2 页");
        QTest::newRow("cards, own title") << QStringList{"print", "check-in-cards", "--event", "10", "--title",
                                                          "春季运动会", "--font-size", "20"}
                                          << QStringLiteral("检录卡：2 页");
        QTest::newRow("blank cards") << QStringList{"print", "blank-cards"} << QStringLiteral("空白检录卡：1 页");
        QTest::newRow("next-round list") << QStringList{"print", "next-round-list", "--event", "10", "--heat", "1"}
                                         << QStringLiteral("甲组男子100米名单：1 页");
        QTest::newRow("height sheet") << QStringList{"print", "record-sheet", "--event", "20", "--kind", "height"}
                                      << QStringLiteral("高度成绩记录表：1 页");
        QTest::newRow("distance sheet, tall rows")
            << QStringList{"print", "record-sheet", "--event", "20", "--kind", "distance", "--row-height", "40"}
            << QStringLiteral("远度成绩记录表：1 页");
        QTest::newRow("fun card") << QStringList{"print", "fun-card", "--event", "10"}
                                  << QStringLiteral("竞赛成绩记录卡：1 页");
        QTest::newRow("posting sheet, places") << QStringList{"print", "posting-sheet", "--event", "10", "--top", "8"}
                                               << QStringLiteral("甲组男子100米成绩排名表：1 页");
        QTest::newRow("posting sheet, heat") << QStringList{"print", "posting-sheet", "--event", "10", "--heat", "1"}
                                             << QStringLiteral("甲组男子100米第1组成绩表：1 页");
        QTest::newRow("results") << QStringList{"print", "results", "--event", "10"}
                                 << QStringLiteral("甲组男子100米：1 页");
        QTest::newRow("results, one fewer") << QStringList{"print", "results", "--event", "20", "--one-fewer"}
                                            << QStringLiteral("甲组男子跳远：1 页");
        QTest::newRow("record report") << QStringList{"print", "record-report", "--meet", "1"}
                                       << QStringLiteral("记录报告：1 页");
        QTest::newRow("record report, events") << QStringList{"print", "record-report", "--meet", "1", "--events"}
                                               << QStringLiteral("记录报告：1 页");
        QTest::newRow("standings") << QStringList{"print", "standings", "--meet", "1"}
                                   << QStringLiteral("团体总分排名表：1 页");
        QTest::newRow("standings, group and sex")
            << QStringList{"print", "standings", "--meet", "1", "--age-group", "甲组", "--sex", "male"}
            << QStringLiteral("甲组男子团体总分排名表：1 页");
        QTest::newRow("blank cards of a meet") << QStringList{"print", "blank-cards", "--meet", "1"}
                                               << QStringLiteral("空白检录卡：1 页");
    }

    // The --pdf path is appended to every row. Success means exit code 0, the expected summary
    // line, and a file larger than 1000 bytes.
    void writesThePdf()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, printed);
        Meet m;
        const test::CliRun r = test::cli(args + QStringList{QStringLiteral("--pdf"), m.pdf()});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(printed), qPrintable(r.out));
        QVERIFY(QFileInfo(m.pdf()).size() > 1000);
    }

    // Exit code 1 marks a missing meet or event, or an event without athletes. Exit code 2 marks
    // an option the command rejects. This includes asking for a heat the event lacks: every
    // entrant is in heat 1. It also includes the 8..20 font-size and 25..40 row-height bounds.
    void refuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown event") << QStringList{"print", "check-in-cards", "--event", "99"} << 1
                                       << QStringLiteral("比赛项目 99 不存在。");
        QTest::newRow("field event") << QStringList{"print", "check-in-cards", "--event", "20"} << 2
                                     << QStringLiteral("田赛项目没有检录卡：20");
        QTest::newRow("unknown meet") << QStringList{"print", "blank-cards", "--meet", "7"} << 1
                                      << QStringLiteral("编号为 7 的运动会不存在。");
        QTest::newRow("heat the event lacks") << QStringList{"print", "next-round-list", "--event", "10", "--heat", "2"}
                                              << 2 << QStringLiteral("项目 10 没有第 2 组");
        QTest::newRow("posting sheet, places and heat")
            << QStringList{"print", "posting-sheet", "--event", "10", "--top", "3", "--heat", "1"} << 2
            << QStringLiteral("用法：print posting-sheet");
        QTest::newRow("posting sheet, no places")
            << QStringList{"print", "posting-sheet", "--event", "10", "--top", "0"} << 2
            << QStringLiteral("--top 至少是1");
        QTest::newRow("posting sheet, heat the event lacks")
            << QStringList{"print", "posting-sheet", "--event", "10", "--heat", "3"} << 2
            << QStringLiteral("项目 10 没有第 3 组");
        QTest::newRow("record report, unknown meet") << QStringList{"print", "record-report", "--meet", "7"} << 1
                                                     << QStringLiteral("编号为 7 的运动会不存在。");
        QTest::newRow("standings, unknown sex")
            << QStringList{"print", "standings", "--meet", "1", "--sex", "both"} << 2
            << QStringLiteral("选项 --sex 只能是 total、male、female 或 mixed：both");
        QTest::newRow("font too large") << QStringList{"print", "blank-cards", "--font-size", "21"} << 2
                                        << QStringLiteral("--font-size 只能是8到20");
        // Event 10 has entrants, but none is tied to an athlete (player -1), and a record sheet
        // needs athletes.
        QTest::newRow("sheet without athletes")
            << QStringList{"print", "record-sheet", "--event", "10", "--kind", "height"} << 1
            << QStringLiteral("该项目没有参赛运动员");
        QTest::newRow("unknown sheet kind")
            << QStringList{"print", "record-sheet", "--event", "20", "--kind", "width"} << 2
            << QStringLiteral("--kind 只能是 height 或 distance");
        QTest::newRow("components of a plain event")
            << QStringList{"print", "component-results", "--event", "10"} << 2 << QStringLiteral("不是全能项目");
        QTest::newRow("results, unknown event") << QStringList{"print", "results", "--event", "99"} << 1
                                                << QStringLiteral("99");
        QTest::newRow("rows too low")
            << QStringList{"print", "fun-card", "--event", "10", "--row-height", "24"} << 2
            << QStringLiteral("--row-height 只能是25到40");
    }

    // Besides the code and message, a refused command must leave no PDF behind.
    void refuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        Meet m;
        const test::CliRun r = test::cli(args + QStringList{QStringLiteral("--pdf"), m.pdf()});
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(m.pdf()));
    }

    // velmora-cli hands print commands to velmora-print in its own folder;
    // a copy of it standing alone says so and prints nothing.
    void refusesWithoutThePrintingProgram()
    {
        // A copy of the CLI alone in the temporary folder has no printing program beside it. It is
        // started directly with the test's database. It must exit with code 1, name velmora-print
        // on stderr, and write no PDF.
        Meet m;
        const QString alone = m.dir.filePath(QStringLiteral("velmora-cli"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_CLI_PATH), alone));
        QProcess p;
        p.start(alone, {QStringLiteral("--db"), test::currentDbArgument(), QStringLiteral("print"),
                        QStringLiteral("blank-cards"), QStringLiteral("--pdf"), m.pdf()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("找不到打印程序 velmora-print")));
        QVERIFY(!QFileInfo::exists(m.pdf()));
    }
};

VELMORA_DB_TEST_MAIN(TestPrintCli)
#include "tst_print_cli.moc"
