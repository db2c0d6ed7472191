// The compact results printouts: the place rule with "减一录取", the lines of
// individual and team entries with their remarks, the component printout.
// The record report: the chosen list with its columns, and the sentence
// counting performances and events, zero for a meet without records. The
// standings report: its subtitle, its columns and its closing lines.
#include "core/report/ReportLayout.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/ComponentResults.h"
#include "core/results/RecordReport.h"
#include "core/results/ResultsPrintout.h"
#include "core/results/ResultsFixture.h"
#include "core/results/StandingsReport.h"
#include "core/setup/EntriesList.h"
#include "core/setup/MeetEvent.h"
#include "support/PageTexts.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QGuiApplication>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;

namespace {

// Long jump with a standing record of 07.00: two entries beat it, one does not.
struct JumpMeet {
    // The same three marks against a standing 07.00, ranked and awarded; no heats or lanes are
    // given.
    explicit JumpMeet(Db& db) : f(db)
    {
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.dictionaryId = f.dictionaryEvent(QStringLiteral("07.00")),
                                   .runDate = QDateTime(QDate(2026, 5, 5), QTime(14, 20))});
        f.pointsTable(event, {{0, 10}, {1, 7}, {2, 5}});
        for (const char* mark : {"07.20", "07.40", "06.90"})
            f.entry(event, unit, {.record = QString::fromLatin1(mark)});
        rankEvent(db, event);
        test::ScriptedPrompter prompter;
        awardPoints(db, prompter, event, false);
    }
    test::ResultsFixture f;
};

// All text items of all pages in page order, so a test can look for a string anywhere in a
// laid-out report.
QStringList texts(const LaidOutReport& laid)
{
    QStringList all;
    for (const LaidOutPage& page : laid.pages)
        for (const TextItem* t : test::pageTexts(page))
            all << t->text;
    return all;
}

// Head shared by the printouts, giving title, unit, meet name and print time by position; no wind
// line is set.
const ResultsPrintoutHead kHead{QStringLiteral("甲组男子跳远"), QStringLiteral("米"), QStringLiteral("区运动会"),
                                QDateTime(QDate(2026, 5, 6), QTime(17, 5))};

} // namespace

// Both enums appear as QTest data columns below.
Q_DECLARE_METATYPE(velmora::RecordsBrokenList)
Q_DECLARE_METATYPE(velmora::StandingsSex)

class TestResultReports : public QObject {
    Q_OBJECT
private slots:
    // Each list's title is the meet name plus the list caption. Each list shows only its own
    // marks: both breaking marks for performances, and only the holder's 07.40 for events.
    void listsTheChosenRowsAndCountsBoth_data()
    {
        QTest::addColumn<RecordsBrokenList>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("破记录人次") << RecordsBrokenList::Performances << QStringLiteral("区运动会破记录人次")
                                    << QStringList{"07.20", "07.40"};
        QTest::newRow("破记录项目") << RecordsBrokenList::Events << QStringLiteral("区运动会破记录项目")
                                    << QStringList{"07.40"};
    }
    void listsTheChosenRowsAndCountsBoth()
    {
        QFETCH(RecordsBrokenList, which);
        QFETCH(QString, title);
        QFETCH(QStringList, marks);
        auto db = test::freshDb();
        JumpMeet m(*db);
        // recordReport builds the report for the meet and list; layOut turns it into pages whose
        // texts are then read.
        const QStringList shown = texts(layOut(recordReport(*db, m.f.meet, QStringLiteral("区运动会"), which)));
        QVERIFY(shown.contains(title));
        // The same eight column captions head either list.
        for (const char* caption :
             {"年龄组", "性别", "项目名", "参赛体名称", "所属单位", "比赛成绩", "成绩单位", "破记录时间"})
            QVERIFY2(shown.contains(QString::fromUtf8(caption)), caption);
        // 06.90 never shows; each other mark shows exactly when the list includes it.
        for (const QString& mark : QStringList{"07.20", "07.40", "06.90"})
            QCOMPARE(shown.contains(mark), marks.contains(mark));
        // The run date prints once per listed row: twice for performances, once for events.
        QCOMPARE(shown.count(QStringLiteral("2026-05-05 14:20")), marks.size());
        // The closing sentence counts all breaking entries and events, 2 in 1, whichever list is
        // printed.
        QVERIFY(shown.contains(QStringLiteral("合计：破记录2人次在1个项目里.")));
    }

    // A meet with no events still lays out one page, and its sentence counts zero.
    void aMeetWithoutRecordsCountsZero()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const LaidOutReport laid
            = layOut(recordReport(*db, f.meet, QStringLiteral("区运动会"), RecordsBrokenList::Performances));
        QCOMPARE(int(laid.pages.size()), 1);
        QVERIFY(texts(laid).contains(QStringLiteral("合计：破记录0人次在0个项目里.")));
    }

    void printedPlaces_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("oneFewer");
        QTest::addColumn<QString>("shown");
        // The event admits six places.
        QTest::newRow("admitted") << "3" << 3 << false << "3";
        // With one fewer, place 3 of three entries is blanked, while place 2 of three and place 6
        // of nine stay. Place 7 exceeds the six admitted, and an empty place stays empty.
        QTest::newRow("one fewer, last of three") << "3" << 3 << true << "";
        QTest::newRow("one fewer, not the last") << "2" << 3 << true << "2";
        QTest::newRow("one fewer, more entries than places") << "6" << 9 << true << "6";
        QTest::newRow("beyond the places admitted") << "7" << 9 << false << "";
        QTest::newRow("unplaced") << "" << 3 << false << "";
    }
    void printedPlaces()
    {
        QFETCH(QString, place);
        QFETCH(int, entries);
        QFETCH(bool, oneFewer);
        QFETCH(QString, shown);
        // PrintedPlaces takes the places admitted, the entry count and the one-fewer choice; shown
        // maps a stored place to the printed one.
        QCOMPARE((PrintedPlaces{6, entries, oneFewer}.shown(place)), shown);
    }

    // Three entries with "减一录取": place 3 goes blank; the remarks take the
    // first flag that applies and add the broken record.
    void entriesPrintoutListsTheEntriesAsTheWindowDoes()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.places = 6});
        // The first entry is placed 1 with 7 points and a new record; the third is flagged again;
        // the fourth has no mark or place and gets the Fault flag.
        const int first = f.entry(event, unit, {.record = "07.40", .place = "1", .points = 7, .newRecord = true,
                                                .runGroup = "1", .runWay = "3"});
        f.entry(event, unit, {.record = "07.20", .place = "2", .runGroup = "1", .runWay = "5"});
        f.entry(event, unit, {.record = "06.90", .place = "3", .runGroup = "2", .runWay = "1", .again = true});
        f.setFlag(f.entry(event, unit, {.runGroup = "2", .runWay = "4"}), QStringLiteral("Fault"));
        const MeetEvent e = loadMeetEvent(*db, event);
        const Rows rows = listEntries(*db, f.meet, event, EntryOrder::ByPlace);
        // The true passed here is the same argument that blanks the last of three places in the
        // next test.
        const std::vector<PrintedResult> lines = entryResultLines(*db, e, true, listedRows(rows));

        QCOMPARE(int(lines.size()), 4);
        QCOMPARE(lines[0].place, QStringLiteral("1"));
        // Heat and lane print as "1/3", the name is the fixture's 运动员 plus the entry id, and
        // points print without decimals.
        QCOMPARE(lines[0].heatLane, QStringLiteral("1/3"));
        QCOMPARE(lines[0].name, QStringLiteral("运动员%1").arg(first));
        QCOMPARE(lines[0].unit, QStringLiteral("一中"));
        QCOMPARE(lines[0].points, QStringLiteral("7"));
        QCOMPARE(lines[0].remark, QStringLiteral("(破纪录)"));
        // Remarks: the new record gives (破纪录), again gives 进入决赛, and the fault flag gives 犯规.
        QCOMPARE(lines[2].remark, QStringLiteral("进入决赛"));
        QCOMPARE(lines[3].remark, QStringLiteral("犯规"));
        // Four entries: place 3 is not the last, so it stays.
        QCOMPARE(lines[2].place, QStringLiteral("3"));

        const LaidOutReport laid = layOut(entriesPrintout(kHead, lines));
        const QStringList shown = texts(laid);
        // The page carries the print time, the title indented by four spaces, the unit in
        // brackets, the column captions, a mark, the second heat and lane, the meet name and the
        // referee line.
        for (const char* text : {"打印时间:2026-05-06 17:05:00", "    甲组男子跳远", "(米)", "名次", "组/道", "姓名",
                                 "单位", "成绩", "得分", "备注", "07.40", "2/1", "区运动会", "裁判长："})
            QVERIFY2(shown.contains(QString::fromUtf8(text)), text);
        // kHead has no winds, so no wind text may appear anywhere.
        QVERIFY(!shown.join(QString()).contains(QStringLiteral("风速")));
        // With photo-finish winds, their line goes under the title.
        ResultsPrintoutHead windy = kHead;
        windy.winds = QStringLiteral("风速（米/秒）：第1组 +1.2，第2组 -0.4");
        QVERIFY(texts(layOut(entriesPrintout(windy, lines))).contains(windy.winds));
    }

    void withOneFewerTheLastOfThreeEntriesIsLeftBlank()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.places = 6});
        // Three entries placed 1 to 3 with the one-fewer argument true: only place 3 goes blank.
        for (const char* place : {"1", "2", "3"})
            f.entry(event, unit, {.record = "07.00", .place = QString::fromLatin1(place)});
        const Rows rows = listEntries(*db, f.meet, event, EntryOrder::ByPlace);
        const std::vector<PrintedResult> lines
            = entryResultLines(*db, loadMeetEvent(*db, event), true, listedRows(rows));
        QCOMPARE(lines[1].place, QStringLiteral("2"));
        QCOMPARE(lines[2].place, QString());
    }

    // A team prints its first four members two to a line, and its row grows
    // to hold them.
    void aTeamListsFourMembersTwoToALine()
    {
        // Five members are inserted but only the first four print, paired with commas and split by
        // a line break; the unit column shows the entry's own name.
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.item = QStringLiteral("4×100米"), .team = true});
        const int team = f.entry(event, unit, {.record = "00:48.10", .place = "1"}, -1);
        // Member row ids run from 901, because ++id increments before use.
        int id = 900;
        for (const char* name : {"甲", "乙", "丙", "丁", "戊"})
            db->exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID,GameUnitID,PlayerID,PlayerName) "
                                    "VALUES(?,?,?,?)"),
                     {++id, team, -1, QString::fromUtf8(name)});
        const Rows rows = listEntries(*db, f.meet, event, EntryOrder::ByPlace);
        const std::vector<PrintedResult> lines
            = entryResultLines(*db, loadMeetEvent(*db, event), false, listedRows(rows));
        QCOMPARE(lines[0].name, QStringLiteral("甲,乙\n丙,丁"));
        QCOMPARE(lines[0].unit, QStringLiteral("运动员%1").arg(team));

        const LaidOutReport laid = layOut(entriesPrintout(kHead, lines));
        const TextItem* names = test::pageText(laid.pages.front(), lines[0].name);
        const TextItem* place = test::pageText(laid.pages.front(), QStringLiteral("1"));
        QVERIFY(names && place);
        // The names' box matches the height of the place box in the same row and exceeds 10, so
        // the row grew to hold two lines.
        QCOMPARE(names->box.height(), place->box.height());
        QVERIFY(names->box.height() > 10);
    }

    void componentPrintoutTitlesTheComponent()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        // A combined event with one entry. Its component row is inserted directly: OrderIndex 2,
        // mark 05.10, place 1, 512 points, Fault set, heat 1, lane 2.
        const int event = f.event({.item = QStringLiteral("五项全能"), .places = 6, .combined = true});
        const int entry = f.entry(event, unit);
        db->exec(QStringLiteral("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID,GameUnitID,ItemID,PlayItem,"
                                "OrderIndex,Record,StortNO,GetPay,Abandon,Fault,RunGroup,RunWay) "
                                "VALUES(1,?,?,'跳远',2,'05.10','1',512,0,1,'1','2')"),
                 {entry, event});
        const Rows rows = componentResults(*db, event);
        const std::vector<PrintedResult> lines
            = componentResultLines(*db, loadMeetEvent(*db, event), false, listedRows(rows));
        // The component's Fault flag gives the 犯规 remark, and its points print as 512.
        QCOMPARE(lines[0].remark, QStringLiteral("犯规"));
        QCOMPARE(lines[0].points, QStringLiteral("512"));
        // The title joins the event name, 之 with the component's order, and the component name.
        const QString title = componentPrintoutTitle(QStringLiteral("甲组男子五项全能"), QStringLiteral("2"),
                                                     QStringLiteral("跳远"));
        QCOMPARE(title, QStringLiteral("甲组男子五项全能 之2 跳远"));
        // The components head takes the title, no unit, the meet name and kHead's print time; the
        // page shows the 分值 caption and a closing signature line.
        const QStringList shown
            = texts(layOut(componentsPrintout({title, {}, QStringLiteral("区运动会"), kHead.printed}, lines)));
        for (const char* text : {"甲组男子五项全能 之2 跳远", "区运动会", "分值", "05.10", "1/2", "总裁判："})
            QVERIFY2(shown.contains(QString::fromUtf8(text)), text);
    }

    void standingsSubtitle_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<StandingsSex>("sex");
        QTest::addColumn<QString>("subtitle");
        // 所有组别合计, alone or ticked with a group, adds no group prefix; otherwise groups are joined
        // by commas. Total adds no sex word, while the other choices add their own.
        QTest::newRow("all, total") << QStringList{"所有组别合计"} << StandingsSex::Total
                                    << QStringLiteral("团体总分排名表");
        QTest::newRow("all ticked with a group")
            << QStringList{"所有组别合计", "甲组"} << StandingsSex::Male << QStringLiteral("男子团体总分排名表");
        QTest::newRow("two groups, women") << QStringList{"甲组", "乙组"} << StandingsSex::Female
                                           << QStringLiteral("甲组,乙组女子团体总分排名表");
        QTest::newRow("one group, mixed") << QStringList{"丙组"} << StandingsSex::Mixed
                                          << QStringLiteral("丙组混合团体总分排名表");
    }
    void standingsSubtitle()
    {
        QFETCH(QStringList, groups);
        QFETCH(StandingsSex, sex);
        QFETCH(QString, subtitle);
        QCOMPARE(velmora::standingsSubtitle(groups, sex), subtitle);
    }

    void standingsReportListsRankUnitPointsAndFirstPlaces()
    {
        // Built by hand with no database: rank, name, total and a list of eight place counts.
        StandingLine line;
        line.rank = 1;
        line.name = QStringLiteral("第一中学");
        line.runTotal = 16.5;
        line.places = {2, 1, 3, 4, 0, 0, 0, 0};
        const QDateTime printed(QDate(2026, 5, 6), QTime(17, 5));
        const QStringList shown = texts(layOut(standingsReport(QStringLiteral("区运动会"), QStringLiteral("男子团体总分排名表"),
                                                               {line}, QStringLiteral("区体育局"), printed)));
        // The whole text list is compared in order: meet, subtitle, captions, then the line's
        // rank, name, total and first three place counts, then the organiser and print time; the
        // fourth count does not print.
        QCOMPARE(shown, (QStringList{"区运动会", "男子团体总分排名表", "名次", "单位名称", "总得分", "第一名", "第二名",
                                     "第三名", "1", "第一中学", "16.5", "2", "1", "3", "区体育局",
                                     "打印时间：2026-05-06 17:05:00"}));
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestResultReports)
#include "tst_result_reports.moc"
