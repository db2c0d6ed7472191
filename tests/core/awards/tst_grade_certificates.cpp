// Athlete grade certificates: which entrants reach a grade's standard, the
// standards file that fills SporterClass, and the certificate page.
#include "core/Error.h"
#include "core/awards/GradeCertificate.h"
#include "core/awards/GradeStandardsImport.h"
#include "core/results/ResultEntry.h"
#include "core/report/ReportLayout.h"
#include "support/MeetBuilder.h"
#include "support/PageTexts.h"
#include "support/TestDb.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;

namespace {

// Session 5 holds every event below. The unfinished long jump uses the bare id 30.
constexpr int kSession = 5;
constexpr int kSprint = 10;
constexpr int kJump = 20;
constexpr int kHighJump = 40;

// A header, three standards, a comment line and a blank line, so the import counts 3. 100米 has
// separate electronic and hand-timed rows. The long jump row's timing "手计电计" serves both timings,
// which is why the jumper is listed under hand timing too.
const QString kStandards = QStringLiteral(
    "Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY\n"
    "男子,100米,电计,,00:10.30,00:10.50,00:11.00,00:11.50,00:12.00\n"
    "# a comment line\n"
    "\n"
    "男子,跳远,手计电计,08.00,07.60,07.00,06.50,06.00,05.50\n"
    "男子,100米,手计,,,10.40,10.90,11.40,11.90\n");

// Four events in one session: a finished track sprint, a finished long jump, an unfinished long
// jump (30) and a finished high jump with its own mask. The standards are imported as the fixture
// is built.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    Meet()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = kSprint, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米决赛"),
                     .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false, .finished = true});
        build.event({.id = kJump, .meet = 1, .item = QStringLiteral("跳远"), .finished = true});
        build.event({.id = 30, .meet = 1, .item = QStringLiteral("跳远"), .finished = false});
        build.event({.id = kHighJump, .meet = 1, .item = QStringLiteral("跳高"), .finished = true,
                     .mask = QStringLiteral("!90.00;1;_")});
        scene(kSession, 1, QStringLiteral("第一单元"), 2, {kSprint, kJump, 30, kHighJump});
        importGradeStandards(*db, kStandards);
    }
    // Adds a session to a meet and links the given events to it through SceneItems.
    void scene(int id, int meet, const QString& name, int order, const QList<int>& events)
    {
        db->exec(QStringLiteral("INSERT INTO Scene(SceneID,SceneName,GameID,OrderIndex) VALUES(?,?,?,?)"),
                 {id, name, meet, order});
        for (int e : events)
            db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID) VALUES(?,?)"), {id, e});
    }
    // Every entry is in unit 1, with place "1", group "1" and lane "4". Only the name, record and
    // flags change from test to test.
    int entry(int event, const QString& name, const QString& record, bool abandon = false, bool fault = false)
    {
        return build.entry({.meet = 1, .event = event, .unit = 1, .player = -1, .name = name, .record = record,
                            .place = QStringLiteral("1"), .runGroup = QStringLiteral("1"),
                            .runWay = QStringLiteral("4"), .abandon = abandon, .fault = fault});
    }
    // Lists the names that reach the named grade in session kSession under the given timing.
    QStringList listed(const QString& grade, Timing timing = Timing::Electronic)
    {
        QStringList names;
        for (const GradeRow& r : gradeRows(*db, kSession, gradeByName(grade), timing))
            names << r.unitName;
        return names;
    }
};

using test::pageText;

} // namespace

class TestGradeCertificates : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

private slots:
    // Reaching the standard exactly counts in both directions. Leading blanks and zero padding do
    // not change a value, so " 1.75" meets "01.75". Minutes are turned into seconds before
    // comparing: "01:00.00" is 60, which 58.30 beats, and " 1:02.50" is 62.5, slower than 62.40.
    // An empty mark or an empty standard never qualifies.
    void standardReached_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<bool>("largerIsBetter");
        QTest::addColumn<bool>("reached");
        QTest::newRow("time on the standard") << "10.50" << "10.50" << false << true;
        QTest::newRow("time faster") << "10.49" << "10.50" << false << true;
        QTest::newRow("time slower") << "10.51" << "10.50" << false << false;
        QTest::newRow("distance on the standard") << "06.50" << "06.50" << true << true;
        QTest::newRow("distance shorter") << "06.49" << "06.50" << true << false;
        QTest::newRow("blank-led time") << " 9.99" << "10.50" << false << true;
        QTest::newRow("blank-led height over an unpadded standard") << " 1.80" << "1.75" << true << true;
        QTest::newRow("blank-led height under an unpadded standard") << " 1.70" << "1.75" << true << false;
        QTest::newRow("blank-led height on a zero-led standard") << " 1.75" << "01.75" << true << true;
        QTest::newRow("seconds mark, minutes standard") << "58.30" << "01:00.00" << false << true;
        QTest::newRow("minutes mark, seconds standard") << " 1:02.50" << "62.40" << false << false;
        QTest::newRow("no standard") << "10.00" << "" << false << false;
        QTest::newRow("no mark") << "" << "10.50" << true << false;
    }
    void standardReached()
    {
        QFETCH(QString, record);
        QFETCH(QString, standard);
        QFETCH(bool, largerIsBetter);
        QTEST(meetsStandard(record, standard,
                            largerIsBetter ? Direction::LargerIsBetter : Direction::SmallerIsBetter),
              "reached");
    }

    // "100米决赛" takes the standard of "100米", its "00:10.50" read as 10.50.
    void finalMatchesItsEventsSprintStandard()
    {
        Meet m;
        m.entry(kSprint, QStringLiteral("恰好"), QStringLiteral("10.50"));
        m.entry(kSprint, QStringLiteral("更快"), QStringLiteral("10.12"));
        m.entry(kSprint, QStringLiteral("稍慢"), QStringLiteral("10.51"));
        m.entry(kJump, QStringLiteral("跳者"), QStringLiteral("07.00"));
        const auto rows = gradeRows(*m.db, kSession, gradeByName(QStringLiteral("一级")), Timing::Electronic);
        // 稍慢 at 10.51 misses the 一级 standard of 10.50, so only two sprinters and the jumper at
        // 07.00 (which equals C1) are listed.
        QCOMPARE(int(rows.size()), 3);
        QCOMPARE(rows[0].pShort, QStringLiteral("100米"));
        QCOMPARE(rows[0].playItem, QStringLiteral("甲组男子100米决赛"));
        QCOMPARE(rows[0].standard, QStringLiteral("10.50"));
        QCOMPARE(rows[0].itemKind, QStringLiteral("径赛"));
        QCOMPARE(rows[0].runDate, QStringLiteral("2026年05月04日"));
        QCOMPARE(rows[2].unitName, QStringLiteral("跳者"));
        // The jumper's stored "07.00" is listed as "7.00".
        QCOMPARE(rows[2].record, QStringLiteral("7.00"));
        // The hand-timed C1 for 100米 is 10.40, so 更快 (10.12) still qualifies but 恰好 (10.50) no
        // longer does.
        QCOMPARE(m.listed(QStringLiteral("一级"), Timing::Hand), (QStringList{"更快", "跳者"}));
        // 100米 has no international standard, and the jump's 08.00 is beyond the 07.00 jump, so
        // nobody is listed.
        QCOMPARE(m.listed(QStringLiteral("国际健将")), QStringList());
    }

    // Heights are stored blank-led (" 1.80") and standards typed without the
    // padding ("1.75").
    void paddedHeightReachesUnpaddedStandard()
    {
        Meet m;
        importGradeStandards(*m.db, QStringLiteral("Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY\n"
                                                   "男子,跳高,电计,,,1.95,1.75,1.60,1.45\n"));
        m.entry(kHighJump, QStringLiteral("跳过"), QStringLiteral(" 1.80"));
        m.entry(kHighJump, QStringLiteral("未过"), QStringLiteral(" 1.70"));
        // With C2 at 1.75 and C3 at 1.60, 1.80 reaches both grades and 1.70 reaches only 三级.
        QCOMPARE(m.listed(QStringLiteral("二级")), QStringList{QStringLiteral("跳过")});
        QCOMPARE(m.listed(QStringLiteral("三级")), (QStringList{"跳过", "未过"}));
    }

    // Each mark here would reach the lowest grade: 10.00 against C3 11.00, and 08.00 against
    // 06.50. They are still refused, for abandoning, a fault, retiring through saveResults, an
    // empty record, or an event not yet finished.
    void nonStartersFoulsRetirementsAndEmptyMarksNeverQualify()
    {
        Meet m;
        m.entry(kSprint, QStringLiteral("弃权"), QStringLiteral("10.00"), true);
        m.entry(kSprint, QStringLiteral("犯规"), QStringLiteral("10.00"), false, true);
        const int retired = m.entry(kSprint, QStringLiteral("中退"), QStringLiteral("10.00"));
        saveResults(*m.db, kSprint, {{.entryId = retired, .midOut = true}});
        m.entry(kJump, QStringLiteral("无成绩"), QString());
        m.entry(kJump, QStringLiteral("空成绩"), QStringLiteral(""));
        m.entry(30, QStringLiteral("未赛完"), QStringLiteral("08.00"));
        QCOMPARE(m.listed(QStringLiteral("三级")), QStringList());
    }

    void sessionsOfEveryMeet()
    {
        Meet m;
        m.build.meet({.id = 2, .name = QStringLiteral("另一运动会")});
        m.scene(6, 2, QStringLiteral("另一单元"), 1, {});
        // allSessions returns sessions from every meet, not only meet 1. Here the other meet's
        // session comes first.
        const auto sessions = allSessions(*m.db);
        QCOMPARE(int(sessions.size()), 2);
        QCOMPARE(sessions[0].name, QStringLiteral("另一单元"));
        QCOMPARE(sessions[1].id, kSession);
    }

    void importReplacesAndRefusesBadFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString header = QStringLiteral("Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY\n");
        QTest::newRow("header") << QStringLiteral("性别,项目\n") << QStringLiteral("第1行：标题行应为");
        QTest::newRow("columns") << header + QStringLiteral("男子,100米,电计,1\n") << QStringLiteral("第2行：应有9列");
        QTest::newRow("sex") << header + QStringLiteral("男,100米,电计,,,,,,\n") << QStringLiteral("第2行：性别");
        QTest::newRow("timing") << header + QStringLiteral("男子,100米,秒表,,,,,,\n") << QStringLiteral("第2行：计时方式");
        QTest::newRow("mark, third line")
            << header + QStringLiteral("男子,200米,电计,,,,,,\n女子,100米,电计,,,12.x,,,\n")
            << QStringLiteral("第3行：C1“12.x”不是成绩的格式");
        QTest::newRow("twice") << header + QStringLiteral("男子,200米,电计,,,,,,\n男子,200米,电计,,,,,,\n")
                               << QStringLiteral("第3行：");
        QTest::newRow("empty") << header << QStringLiteral("文件里没有等级标准");
        // Too long for its column: refused alike on both backends.
        QTest::newRow("long name") << header + QStringLiteral("男子,%1,电计,,,,,,\n").arg(QString(256, u'跑'))
                                   << QStringLiteral("第2行：项目名称最多255个字符。");
        QTest::newRow("long timing") << header + QStringLiteral("男子,100米,电计%1,,,,,,\n").arg(QString(49, u'x'))
                                     << QStringLiteral("第2行：计时方式最多50个字符。");
        QTest::newRow("long standard") << header + QStringLiteral("男子,100米,电计,,,,,,%1\n").arg(QString(51, u'1'))
                                       << QStringLiteral("第2行：少年级最多50个字符。");
    }
    void importReplacesAndRefusesBadFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        Meet m;
        const QString count = QStringLiteral("SELECT count(*) FROM SporterClass");
        // The fixture already filed three standards. They are still there after a refused file, so
        // a bad file changes nothing, not even the lines before its error.
        QCOMPARE(m.db->scalar(count).toInt(), 3);
        try {
            importGradeStandards(*m.db, file);
            QFAIL("the file was taken");
        } catch (const Error& e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        QCOMPARE(m.db->scalar(count).toInt(), 3);
        // The same file again replaces rather than doubles.
        QCOMPARE(importGradeStandards(*m.db, kStandards), 3);
        QCOMPARE(m.db->scalar(count).toInt(), 3);
    }

    // Replacing a standard finds the filed one through an index on event
    // name, sex and timing, not by reading the whole table for each line.
    void standardsAreFoundByAnIndex()
    {
        Meet m;
        // Reads the index definition from whichever backend is in use, from pg_indexes or from
        // sqlite_master, and checks the column list text.
        const QString definition = test::isPostgres()
            ? m.db->scalar(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE tablename='sporterclass'")).toString()
            : m.db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='SporterClass'"))
                  .toString();
        QVERIFY2(definition.contains(QStringLiteral("(Sex, PlayItem, TimeType)"), Qt::CaseInsensitive),
                 qPrintable(definition));
    }

    // The event kind decides which referee title and which level line print. The other texts
    // appear on every page.
    void certificatePage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("referee");
        QTest::addColumn<QString>("level");
        QTest::newRow("track") << "径赛" << "径赛长" << "国家级";
        QTest::newRow("field") << "田赛" << "田赛长" << "一级";
        QTest::newRow("combined") << "全能" << "全能长" << "二级";
    }
    void certificatePage()
    {
        QFETCH(QString, kind);
        test::homeForThisTest(home_.path());
        const GradeCertificateTexts texts{QStringLiteral("区运动会"), QStringLiteral("体育场"),
                                          QStringLiteral("2026年5月4日"), QStringLiteral("径赛长"),
                                          QStringLiteral("田赛长"), QStringLiteral("全能长"),
                                          QStringLiteral("国家级"), QStringLiteral("一级"),
                                          QStringLiteral("二级"), QStringLiteral("国际级")};
        // Texts go through the settings file and are read back before they are used, so the page
        // shows what a later session would load.
        saveGradeCertificateTexts(texts);
        QCOMPARE(loadGradeCertificateTexts().fieldLevel, QStringLiteral("一级"));
        // One row per page: the same row twice gives two pages.
        GradeRow row{kind, QStringLiteral("100米"), QStringLiteral("男子"), {}, {}, QStringLiteral("张三"),
                     QStringLiteral("一中"), QStringLiteral("10.50"), {}, {}, {}, QStringLiteral("10.50")};
        const LaidOutReport laid = layOut(gradeCertificates({row, row}, loadGradeCertificateTexts()));
        QCOMPARE(int(laid.pages.size()), 2);
        const LaidOutPage& page = laid.pages.front();
        QCOMPARE(pageText(page, QStringLiteral("运动员技术等级成绩证明单"))->font.points, 16.0);
        // The fixed title, the row's fields, the meet name, the kind followed by "裁判长", and "裁判员"
        // set vertically with one character per line.
        for (const QString& s : {QStringLiteral("张三"), QStringLiteral("10.50"), QStringLiteral("区运动会"),
                                 QStringLiteral("一中"), QStringLiteral("国际级"), kind + QStringLiteral("裁判长"),
                                 QStringLiteral("裁\n判\n员")})
            QVERIFY2(pageText(page, s), qPrintable(s));
        QFETCH(QString, referee);
        QFETCH(QString, level);
        QVERIFY(pageText(page, referee));
        QVERIFY(pageText(page, level));
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestGradeCertificates)
#include "tst_grade_certificates.moc"
