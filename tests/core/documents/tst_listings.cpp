// Start lists and full results as handed out: heats with their times, lanes
// in order, seeds, the record and the wind line; every finisher by place
// with those out of the running last and the heats' winds; the pages' head
// and numbers, and the same listing as a workbook.
#include "core/Error.h"
#include "core/documents/ListingReport.h"
#include "core/documents/ListingSheet.h"
#include "core/documents/StartList.h"
#include "core/report/ReportLayout.h"
#include "core/results/FullResults.h"
#include "core/spreadsheet/Sheet.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QGuiApplication>
#include <QtTest>

using namespace velmora;

namespace {

// Event ids shared by the builder and the calls under test; the relay and jump blocks follow the
// sprint in that order in the start list.
constexpr int kSprint = 10;
constexpr int kRelay = 11;
constexpr int kJump = 12;

// A meet at 体育中心 over two days: a 100 m with a record and two heats in
// the session from 09:00 to 09:12, a relay and a high jump not in a session.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    Meet()
    {
        // The meet's from and to dates make the range in meetLine, and its place opens that line.
        build.meet({.id = 1, .name = QStringLiteral("区中学生运动会"), .from = QDateTime(QDate(2026, 5, 4), QTime()),
                    .to = QDateTime(QDate(2026, 5, 5), QTime()), .place = QStringLiteral("体育中心")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.unit({.id = 2, .name = QStringLiteral("第二中学"), .shortName = QStringLiteral("二中")});
        // The dictionary event carries the meet record 11.02 with its holder and year; the sprint
        // links to it through dictionaryId, and that is the record the start list's first note
        // shows.
        const int dictionary = build.dictionaryEvent(
            {.kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"), .recordUnit = QStringLiteral("秒"),
             .largerIsBetter = false, .record = QStringLiteral("11.02"), .holderUnit = QStringLiteral("一中"),
             .holder = QStringLiteral("王强"), .set = QDateTime(QDate(2019, 5, 6), QTime(10, 0))});
        // defaultValue 99.99 is the empty-mark template: a seed or mark equal to it is printed
        // blank.
        build.event({.id = kSprint, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                     .recordUnit = QStringLiteral("秒"), .largerIsBetter = false, .dictionaryId = dictionary,
                     .defaultValue = QStringLiteral("99.99")});
        // The relay's run date gives its own 比赛时间 note, since it is in no session.
        build.event({.id = kRelay, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("4×100米接力"),
                     .recordUnit = QStringLiteral("秒"), .largerIsBetter = false, .team = true,
                     .runDate = QDateTime(QDate(2026, 5, 5), QTime(15, 30))});
        build.event({.id = kJump, .meet = 1, .item = QStringLiteral("跳高")});
        // A session at 09:00 that holds only the sprint, from 09:00 to 09:12; the start list takes
        // the sprint's time from it.
        db->exec(QStringLiteral("INSERT INTO Scene(SceneID, SceneName, GameID, RunTime, OrderIndex) "
                                "VALUES(1, '第一场', 1, ?, 0)"),
                 {QDateTime(QDate(2026, 5, 4), QTime(9, 0))});
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) VALUES(1, ?, ?, ?)"),
                 {kSprint, QDateTime(QDate(2026, 5, 4), QTime(9, 0)), QDateTime(QDate(2026, 5, 4), QTime(9, 12))});
    }

    // An entrant of the 100 m; with a number, an athlete of the meet.
    int sprinter(const char* name, int unit, const char* heat, const char* lane, test::EntrySpec spec = {},
                 const char* number = "")
    {
        spec.meet = 1;
        spec.event = kSprint;
        spec.unit = unit;
        // A non-empty number creates an athlete of the meet and links the entry to it; an empty
        // one (the first character is '\0') leaves player -1, with no number in the listing.
        spec.player = *number ? build.athlete({.meet = 1, .number = QString::fromLatin1(number), .unit = unit,
                                               .name = QString::fromUtf8(name)})
                              : -1;
        // The spec's event, unit, heat and lane are always overwritten, so callers only pass
        // results and flags.
        spec.name = QString::fromUtf8(name);
        spec.runGroup = QString::fromLatin1(heat);
        spec.runWay = QString::fromLatin1(lane);
        return build.entry(spec);
    }
};

// Joins each row's cells with '|' so a whole row compares as one string; empty cells show as
// adjacent bars.
QStringList rowTexts(const ListingSection& section)
{
    QStringList rows;
    for (const QStringList& row : section.rows)
        rows << row.join(u'|');
    return rows;
}

// Keeps only the page's text items, dropping any other kind of item.
QStringList pageTexts(const report::LaidOutPage& page)
{
    QStringList texts;
    for (const report::Item& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            texts << t->text;
    return texts;
}

} // namespace

class TestListings : public QObject {
    Q_OBJECT
private slots:
    void startListHeatsLanesAndSeeds()
    {
        Meet m;
        // Entrants are added out of lane order and across both heats, so the sections' order comes
        // from the listing itself.
        m.sprinter("乙", 2, "1", "5", {.callRecord = QStringLiteral("99.99")}, "201");
        m.sprinter("甲", 1, "1", "3", {.callRecord = QStringLiteral("11.50")}, "101");
        // A seed written "01:02.50" is expected back as "1:02.50", with the leading zero of the
        // minutes dropped.
        m.sprinter("丙", 1, "2", "10", {.callRecord = QStringLiteral("01:02.50")}, "102");
        m.sprinter("丁", 2, "2", "4", {}, "202");
        // The relay team entry has no athlete; its four members are added one by one and appear in
        // its name cell.
        const int team = m.build.entry({.meet = 1, .event = kRelay, .unit = 1, .player = -1,
                                        .name = QStringLiteral("第一中学"), .runGroup = QStringLiteral("1"),
                                        .runWay = QStringLiteral("4")});
        for (const char* runner : {"一", "二", "三", "四"})
            m.build.member(team, QString::fromUtf8(runner));

        // The jump is asked for although nobody entered it; it still gets a block.
        const Listing list = startList(*m.db, {kSprint, kRelay, kJump});

        QCOMPARE(list.name, QStringLiteral("出场名单"));
        QCOMPARE(list.meetName, QStringLiteral("区中学生运动会"));
        QCOMPARE(list.meetLine, QStringLiteral("地点：体育中心    日期：2026年5月4日至2026年5月5日"));
        QCOMPARE(list.columns.front().caption, QStringLiteral("道次/顺序"));
        // One block per event, in the order sprint, relay, jump.
        QCOMPARE(int(list.blocks.size()), 3);

        const ListingBlock& sprint = list.blocks[0];
        QCOMPARE(sprint.title, QStringLiteral("甲组男子100米"));
        QCOMPARE(sprint.notes, (QStringList{QStringLiteral("大会纪录：11.02  王强（一中）  2019年"),
                                           QStringLiteral("比赛时间：2026-05-04 09:00")}));
        QCOMPARE(int(sprint.sections.size()), 2);
        // The session's twelve minutes shared by the two heats.
        QCOMPARE(sprint.sections[0].heading, QStringLiteral("第 1 组    09:00"));
        // 09:00 plus half of the twelve-minute session, 09:06.
        QCOMPARE(sprint.sections[1].heading, QStringLiteral("第 2 组    09:06"));
        // Lanes as numbers; the empty-mark template is no seed.
        QCOMPARE(rowTexts(sprint.sections[0]), (QStringList{"3|101|甲|一中|11.50", "5|201|乙|二中|"}));
        // Lanes compare as numbers, so lane 4 comes before lane 10.
        QCOMPARE(rowTexts(sprint.sections[1]), (QStringList{"4|202|丁|二中|", "10|102|丙|一中|1:02.50"}));
        // The sprint heat ends with a blank wind line to be filled in by hand.
        QCOMPARE(sprint.sections[0].footer, QStringLiteral("风速：__________ 米/秒"));

        const ListingBlock& relay = list.blocks[1];
        QCOMPARE(relay.notes, QStringList{QStringLiteral("比赛时间：2026-05-05 15:30")});
        // The relay's name cell holds the team name, then its members two to a line.
        QCOMPARE(rowTexts(relay.sections[0]), QStringList{"4|1|第一中学\n一,二\n三,四|一中|"});
        QVERIFY(relay.sections[0].footer.isEmpty()); // no wind in a relay

        // An event without entrants ends its notes with 尚无报名.
        QCOMPARE(list.blocks[2].notes.last(), QStringLiteral("（尚无报名）"));
    }

    void startListRefusesUnknownEventsAndEmptySessions()
    {
        Meet m;
        // An empty list and a list holding the unknown id 999 must both be refused; only a
        // non-empty message is checked.
        for (const QList<int>& events : {QList<int>{}, QList<int>{kSprint, 999}}) {
            try {
                startList(*m.db, events);
                QFAIL("expected a refusal");
            } catch (const Error& e) {
                QVERIFY(!e.message().isEmpty());
            }
        }
    }

    void fullResultsOrderAndRemarks()
    {
        Meet m;
        // Place 10 with no points: the place column shows it, the points column stays empty.
        m.sprinter("外", 2, "1", "1", {.record = QStringLiteral("12.60"), .place = QStringLiteral("10")});
        m.sprinter("弃", 2, "1", "2", {.abandon = true});
        // The winner has a number, points, a new record and again set; the test expects the remark
        // "Q 破大会纪录" for it.
        m.sprinter("冠", 1, "1", "3",
                   {.record = QStringLiteral("10.98"), .place = QStringLiteral("1"),
                    .points = 9, .newRecord = true, .again = true}, "101");
        // A fault keeps its mark 11.00 though it would beat the others, and is listed near the end
        // with the remark 犯规.
        m.sprinter("犯", 1, "1", "4", {.record = QStringLiteral("11.00"), .fault = true});
        m.sprinter("中", 1, "2", "1", {.midOut = true});
        // Two entrants tie for second with 6.5 points each; the test expects them in heat/lane
        // order, 2/2 before 2/3.
        m.sprinter("并甲", 1, "2", "2", {.record = QStringLiteral("11.40"), .place = QStringLiteral("2"), .points = 6.5});
        m.sprinter("并乙", 2, "2", "3", {.record = QStringLiteral("11.40"), .place = QStringLiteral("2"), .points = 6.5});
        // A mark with no place makes the block carry the note that places are not yet settled.
        m.sprinter("未排", 2, "2", "4", {.record = QStringLiteral("01:05.30")});
        // A mark equal to the 99.99 template counts as no mark and goes last of all.
        m.sprinter("空", 2, "2", "5", {.record = QStringLiteral("99.99")});
        // Heat 1's wind from its timing file.
        m.db->exec(QStringLiteral("INSERT INTO HeatWind(ItemID, RunGroup, Wind) VALUES(?, '1', 2.1)"), {kSprint});

        // Only heat 1 has a wind row, and 2.1 is expected flagged as over the limit.
        const Listing list = fullResults(*m.db, {kSprint});

        QCOMPARE(list.name, QStringLiteral("成绩公告"));
        const ListingBlock& block = list.blocks.front();
        QVERIFY(block.notes.contains(QStringLiteral("名次尚未排定，成绩仅供参考")));
        QVERIFY(block.notes.contains(QStringLiteral("风速（米/秒）：第1组 +2.1（超风速）")));
        // Order: placed entrants by place, then unplaced with a mark, then dropped out, fault,
        // withdrawn, then no mark; the sixth column is heat/lane.
        QCOMPARE(rowTexts(block.sections.front()),
                 (QStringList{"1|101|冠|一中|10.98|1/3|9|Q 破大会纪录", "2||并甲|一中|11.40|2/2|6.5|",
                              "2||并乙|二中|11.40|2/3|6.5|", "10||外|二中|12.60|1/1||",
                              "||未排|二中|1:05.30|2/4||", "||中|一中||2/1||中退", "||犯|一中|11.00|1/4||犯规",
                              "||弃|二中||1/2||弃权", "||空|二中||2/5||"}));
    }

    // Every page carries the meet's head and its number out of the count.
    void pagesCarryTheHeadAndTheirNumbers()
    {
        // Built by hand with no database, so only paging is tested.
        Listing list;
        list.name = QStringLiteral("成绩公告");
        list.meetName = QStringLiteral("区中学生运动会");
        list.meetLine = QStringLiteral("地点：体育中心");
        list.columns = {{QStringLiteral("名次"), 30}, {QStringLiteral("姓名"), 60}};
        ListingSection section;
        for (int i = 1; i <= 90; ++i)
            section.rows.push_back({QString::number(i), QStringLiteral("选手%1").arg(i)});
        // Ninety rows in one section are enough to spread over at least three pages.
        list.blocks.push_back({QStringLiteral("甲组男子100米"), {}, {section}});

        const report::LaidOutReport pages = report::layOut(listingReport(list));

        const int count = int(pages.pages.size());
        QVERIFY(count >= 3);
        for (int p = 0; p < count; ++p) {
            const QStringList texts = pageTexts(pages.pages[size_t(p)]);
            QVERIFY(texts.contains(QStringLiteral("区中学生运动会")));
            QVERIFY(texts.contains(QStringLiteral("名次")));
            // Page numbers are 1-based out of the total count; on failure the page's texts are
            // printed.
            QVERIFY2(texts.contains(QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(count)),
                     qPrintable(texts.join(u',')));
        }
        // The last row must land on the last page.
        QVERIFY(pageTexts(pages.pages.back()).contains(QStringLiteral("选手90")));
    }

    void workbookRepeatsTheHeadAndNamesTheSheet()
    {
        Meet m;
        m.sprinter("甲", 1, "1", "3", {.callRecord = QStringLiteral("11.50")}, "101");

        const Sheet sheet = listingSheet(startList(*m.db, {kSprint}));

        QCOMPARE(sheet.printSetup().name, QStringLiteral("出场名单"));
        QCOMPARE(sheet.printSetup().header, QStringLiteral("区中学生运动会"));
        // Three title rows repeat on every printed page; the third holds the column heading 道次,
        // where the listing's caption is 道次/顺序.
        QCOMPARE(sheet.printSetup().titleRows, 3);
        QCOMPARE(sheet.cellText(3, 1), QStringLiteral("道次"));
        // The block title starts row 4, under the three repeated rows; the entrant's row is row 8
        // and the wind line row 9.
        QCOMPARE(sheet.cellText(4, 1), QStringLiteral("甲组男子100米"));
        QStringList row;
        for (int c = 1; c <= 5; ++c)
            row << sheet.cellText(8, c);
        QCOMPARE(row, (QStringList{"3", "101", "甲", "一中", "11.50"}));
        QCOMPARE(sheet.cellText(9, 1), QStringLiteral("风速：__________ 米/秒"));
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestListings)
#include "tst_listings.moc"
