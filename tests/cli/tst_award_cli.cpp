// Certificates and grade certificates from the command line: the PDF read
// back as a person's tools read it, the grade listing, the standards file.
#include "support/CliRun.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"
#include "support/ToolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Builds one meet in a fresh database: a unit, a finished individual 400m event with two placed
// entries, a relay whose single team entry has four members, and session 5 holding only the 400m.
// db is declared before build because build is constructed from *db, and dir holds every file the
// test writes.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};
    QTemporaryDir dir;

    Meet()
    {
        test::homeForThisTest(dir.path());
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("400米"),
                     .recordUnit = QStringLiteral("分:秒.毫秒"), .largerIsBetter = false, .finished = true});
        build.event({.id = 20, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("4×100米"),
                     .recordUnit = QStringLiteral("分:秒.毫秒"), .largerIsBetter = false, .team = true});
        entry(10, QStringLiteral("张三"), QStringLiteral("00:58.30"), QStringLiteral("1"));
        entry(10, QStringLiteral("李四"), QStringLiteral("01:02.10"), QStringLiteral("2"));
        // The relay entry's id is kept so the four members below attach to that entry.
        const int relay = entry(20, QStringLiteral("一中队"), QStringLiteral("00:48.00"), QStringLiteral("1"));
        for (const QString& n : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")})
            build.member(relay, n);
        // Session 5 lists only event 10, so grade listings for the session never see the relay.
        db->exec(QStringLiteral("INSERT INTO Scene(SceneID,SceneName,GameID,OrderIndex) VALUES(5,'第一单元',1,1)"));
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID) VALUES(5,10)"));
    }
    // Every entry belongs to unit 1 with no player id (-1), group 1 and way 3; these values
    // reappear as columns of the grade listing row checked in gradesImportListAndPrint.
    int entry(int event, const QString& name, const QString& record, const QString& place)
    {
        return build.entry({.meet = 1, .event = event, .unit = 1, .player = -1, .name = name, .record = record,
                            .place = place, .runGroup = QStringLiteral("1"), .runWay = QStringLiteral("3")});
    }
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // pdftotext with "-" as output writes the extracted text to standard output, so the PDF is
    // read the way a person's text tools read it.
    QString pdfText() const { return test::runTool(QStringLiteral("pdftotext"), {pdf(), QStringLiteral("-")}); }
    // Writes the text as UTF-8 under the temporary directory and returns the full path, ready to
    // pass to --file.
    QString file(const QString& name, const QString& text) const
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return f.fileName();
    }
};

// Strips every whitespace character so checks do not depend on how pdftotext breaks lines or
// spaces glyphs; "张三 同学\n参加" becomes "张三同学参加".
QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

class TestAwardCli : public QObject {
    Q_OBJECT

private slots:
    void certificatesReadBack_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QStringList>("shown");
        // Top 3 on an event with two entries gives two pages; records print without leading zero
        // minutes, so 00:58.30 reads 58.30 and 01:02.10 reads 1:02.10.
        QTest::newRow("full text") << QStringList{"--event", "10", "--top", "3", "--layout", "a4"}
                                   << QStringLiteral("证书：2 页")
                                   << QStringList{"张三同学参加", "第一名", "以58.30获甲组男子400米", "李四", "第二名",
                                                  "1:02.10"};
        QTest::newRow("fill-in, top 1") << QStringList{"--event", "10", "--top", "1", "--layout", "fill-in"}
                                        << QStringLiteral("证书：1 页") << QStringList{"张三", "第一名", "58.30"};
        // The one relay entry yields four pages, with the four member names run together before
        // the colon.
        QTest::newRow("relay, members together")
            << QStringList{"--event", "20", "--top", "3", "--layout", "a4", "--team-style", "members"}
            << QStringLiteral("证书：4 页") << QStringList{"甲乙丙丁：", "参加区运动会", "48.00"};
        // Five pages: one for the 400m winner and, with no --team-style given, one per relay
        // member, as 甲参加 and 丁参加 show; --honorific none drops the 同学 after each name.
        QTest::newRow("two events, no honorific")
            << QStringList{"--event", "10,20", "--top", "1", "--layout", "a4", "--honorific", "none"}
            << QStringLiteral("证书：5 页") << QStringList{"张三参加", "甲参加", "丁参加"};
    }
    void certificatesReadBack()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, printed);
        QFETCH(QStringList, shown);
        Meet m;
        // The PDF path goes last so every row shares it; stdout must start with the page-count
        // line, and each expected phrase must appear in the whitespace-free text.
        const test::CliRun run = test::cli(QStringList{"print", "certificates"} + args + QStringList{"--pdf", m.pdf()});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY2(run.out.startsWith(printed), qPrintable(run.out));
        const QString text = squeezed(m.pdfText());
        for (const QString& s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in ") + text));
    }

    void blankCertificate()
    {
        Meet m;
        const test::CliRun run = test::cli({"print", "blank-certificate", "--pdf", m.pdf()});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY(squeezed(m.pdfText()).contains(QStringLiteral("特发此状，以资鼓励。")));
    }

    void gradesImportListAndPrint()
    {
        Meet m;
        // One standard row for male 400m under electronic timing, with thresholds rising from
        // 00:55.00 in C1 to 01:10.00 in CY; the two columns before them are empty.
        const QString standards = m.file(QStringLiteral("standards.csv"),
                                         QStringLiteral("Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY\n"
                                                        "男子,400米,电计,,,00:55.00,01:00.00,01:05.00,01:10.00\n"));
        QCOMPARE(test::cli({"grades", "import", "--file", standards}).code, 0);
        // For 二级 the limit is the C2 value 01:00.00, and smaller is better in this event, so 张三 at
        // 58.30 qualifies and 李四 at 1:02.10 does not: a header line plus one row ending in the
        // limit.
        const test::CliRun list = test::cli({"grades", "list", "--session", "5", "--grade", "二级"});
        QCOMPARE(list.code, 0);
        const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], QStringLiteral("径赛\t甲组男子400米\t张三\t一中\t1\t1\t3\t58.30\t01:00.00"));
        // The standard exists only for 电计 timing, so asking for hand timing lists the header line
        // alone.
        QCOMPARE(test::cli({"grades", "list", "--session", "5", "--grade", "二级", "--hand-timing"}).out.count(u'\n'), 1);

        // At 三级 the limit is 01:05.00, which both 400m entries beat, hence two pages.
        const test::CliRun print = test::cli({"print", "grade-certificates", "--session", "5", "--grade", "三级",
                                              "--pdf", m.pdf()});
        QVERIFY2(print.code == 0, qPrintable(print.err));
        QVERIFY(print.out.contains(QStringLiteral("2 页")));
        QVERIFY(squeezed(m.pdfText()).contains(QStringLiteral("运动员技术等级成绩证明单")));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Invalid option values are usage errors with exit code 2, while a missing event, an
        // invalid grade, an unknown session or a malformed standards file fail with exit code 1.
        QTest::newRow("layout") << QStringList{"print", "certificates", "--event", "10", "--top", "3", "--layout",
                                               "big", "--pdf", "x.pdf"}
                                << 2 << QStringLiteral("--layout");
        QTest::newRow("honorific") << QStringList{"print", "certificates", "--event", "20", "--top", "3",
                                                      "--layout", "a4", "--team-style", "members", "--pdf", "x.pdf",
                                                      "--honorific", "先生"}
                                       << 2 << QStringLiteral("--honorific");
        QTest::newRow("unknown event") << QStringList{"print", "certificates", "--event", "99", "--top", "3",
                                                      "--layout", "a4", "--pdf", "x.pdf"}
                                       << 1 << QStringLiteral("比赛项目 99 不存在");
        QTest::newRow("grade") << QStringList{"grades", "list", "--session", "5", "--grade", "四级"} << 1
                               << QStringLiteral("等级只能是");
        QTest::newRow("session") << QStringList{"grades", "list", "--session", "9", "--grade", "二级"} << 1
                                 << QStringLiteral("场次 9 不存在");
        // BAD is swapped in refusals for the path of a standards file whose second line holds only
        // three of the nine columns.
        QTest::newRow("bad standards line") << QStringList{"grades", "import", "--file", "BAD"} << 1
                                            << QStringLiteral("第2行：");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        Meet m;
        const QString bad = m.file(QStringLiteral("bad.csv"),
                                   QStringLiteral("Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY\n"
                                                  "男子,400米,电计\n"));
        args.replaceInStrings(QStringLiteral("BAD"), bad);
        const test::CliRun run = test::cli(args);
        QTEST(run.code, "code");
        QFETCH(QString, message);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Whatever the refusal, SporterClass must still be empty afterwards, so a rejected command
        // leaves nothing behind in it.
        QCOMPARE(m.db->scalar(QStringLiteral("SELECT count(*) FROM SporterClass")).toInt(), 0);
    }
};

VELMORA_DB_TEST_MAIN(TestAwardCli)
#include "tst_award_cli.moc"
