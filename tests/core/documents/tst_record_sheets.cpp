// Judges' sheets: who is listed and in what order, the standing record's
// fillers, the ruled rows at the chosen height, and the printed PDF.
#include "core/Error.h"
#include "core/documents/RecordSheetReport.h"
#include "core/documents/RecordSheets.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"
#include "support/ToolRun.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;

namespace {

// Builds small meets in a fresh database and checks the judges' record sheets drawn from them.
// recordSheet reads an event's entries into a RecordSheet, a header plus one line per listed
// person. recordSheetReport and layOut turn that sheet into laid-out pages, and writePdf prints
// them. Meet seeds one meet with a dictionary record and four events, and each test adds the
// entries it needs through entry, member and componentDraw before calling recordSheet. Layout
// tests skip the database, build sheets directly with sheetOf, then search the pages' text and
// line items by content and position.
constexpr int kHighJump = 10;
constexpr int kRelay = 11;
constexpr int kCombined = 12;
constexpr int kEmpty = 13;
// Dictionary row the high jump points at; its record 1.85 is what the sheet header and the PDF
// show as the best mark.
constexpr int kRecordEvent = 1;
const QString kMeetName = QStringLiteral("区中小学生田径运动会");

// Owns its database for the life of one test; unit 1 is the only unit, so every entry and sheet
// line carries its short name 一中.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    Meet()
    {
        build.meet({.id = 1, .name = kMeetName});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.dictionaryEvent({.id = kRecordEvent, .item = QStringLiteral("跳高"), .record = QStringLiteral("1.85")});
        build.event({.id = kHighJump, .meet = 1, .item = QStringLiteral("跳高"), .dictionaryId = kRecordEvent});
        build.event({.id = kRelay, .meet = 1, .kind = QStringLiteral("趣味"), .item = QStringLiteral("迎面接力"),
                     .team = true});
        // orderIndex 2 picks which component draw this event's sheet follows, as
        // combinedEventFollowsItsComponentDraw proves.
        build.event({.id = kCombined, .meet = 1, .item = QStringLiteral("五项全能"), .combined = true,
                     .orderIndex = 2});
        // Left without entries for the refusal test, and reused in another test for individual
        // entries without athletes.
        build.event({.id = kEmpty, .meet = 1, .item = QStringLiteral("铅球")});
    }
    // Adds one entry in unit 1 and returns its key. With athlete set, an athlete is made first,
    // numbered B plus the name's last character (丁2 gets B2). With it clear, the entry has player
    // -1, as team entries do. Heat and lane are stored as the given text, so empty and non-numeric
    // values can be tested.
    int entry(int event, const QString& name, const QString& heat, const QString& lane, bool athlete = true)
    {
        int player = -1;
        if (athlete)
            player = build.athlete({.meet = 1, .number = QStringLiteral("B") + name.right(1), .unit = 1, .name = name});
        return build.entry({.meet = 1, .event = event, .unit = 1, .player = player, .name = name,
                            .runGroup = heat, .runWay = lane});
    }
    // Writes a team member straight into GameUnitPlayer with PlayerID 0, so the member has a name
    // but no athlete row.
    void member(int entry, const QString& name)
    {
        // Static, so keys keep rising however many members are added, across calls and across
        // Meets.
        static int next = 100;
        db->exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID, GameUnitID, PlayerID, PlayerName) "
                                "VALUES(?,?,0,?)"),
                 {++next, entry, name});
    }
    // Records an entry's heat and lane for one component of the combined event, chosen by
    // orderIndex, apart from the heat and lane on the entry itself.
    void componentDraw(int entry, int orderIndex, const QString& heat, const QString& lane)
    {
        static int next = 100;
        db->exec(QStringLiteral("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID, GameUnitID, ItemID, "
                                "OrderIndex, RunGroup, RunWay) VALUES(?,?,?,?,?,?)"),
                 {++next, entry, kCombined, orderIndex, heat, lane});
    }
};

// Names in sheet order, which the ordering tests compare whole.
QStringList namesOf(const RecordSheet& sheet)
{
    QStringList names;
    for (const RecordSheetLine& l : sheet.lines)
        names << l.name;
    return names;
}

// Holds pointers into page.items, so they are valid only while that page lives.
std::vector<const TextItem*> textsOf(const LaidOutPage& page)
{
    std::vector<const TextItem*> texts;
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item))
            texts.push_back(t);
    return texts;
}

// First text item whose text matches exactly, or nullptr when none does.
const TextItem* findText(const LaidOutPage& page, const QString& text)
{
    for (const TextItem* t : textsOf(page))
        if (t->text == text)
            return t;
    return nullptr;
}

RecordSheet sheetOf(int lines)
{
    RecordSheet sheet{{kMeetName, QStringLiteral("甲组男子跳高"), QStringLiteral("2026-05-04 09:30"),
                       QStringLiteral("1.85")},
                      {}};
    for (int i = 1; i <= lines; ++i)
        sheet.lines.push_back({QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("选手%1").arg(i),
                               QStringLiteral("一中")});
    return sheet;
}

// Lays a sheet out with the footer text 网报, which the height-sheet test looks for at the foot of
// every page.
LaidOutReport laidOut(const RecordSheet& sheet, RecordSheetKind kind, int rowHeight = kDefaultRowHeight)
{
    return layOut(recordSheetReport(sheet, kind, rowHeight, QStringLiteral("网报")));
}

} // namespace

class TestRecordSheets : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a stored record with what is printed. The filler values here print as four
    // dashes, and a filler after a leading digit keeps that digit (100.00 gives 1----). A real
    // record and an empty one pass through unchanged.
    void recordFillersPrintAsDashes_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("printed");
        QTest::newRow("a record") << QStringLiteral("1.85") << QStringLiteral("1.85");
        QTest::newRow("distance filler") << QStringLiteral("00.00") << QStringLiteral("----");
        QTest::newRow("inside a record") << QStringLiteral("100.00") << QStringLiteral("1----");
        QTest::newRow("long filler") << QStringLiteral("999.99") << QStringLiteral("----");
        QTest::newRow("time filler") << QStringLiteral("00:00.00") << QStringLiteral("----");
        QTest::newRow("short filler") << QStringLiteral("99.99") << QStringLiteral("----");
        QTest::newRow("empty") << QString() << QString();
    }

    void recordFillersPrintAsDashes()
    {
        QFETCH(QString, record);
        QFETCH(QString, printed);
        QCOMPARE(printedRecord(record), printed);
    }

    // Heat and lane compare as numbers: in heat 1, lane 2 precedes lane 10, though as text 10
    // would come first. Entries with empty or non-numeric heat and lane (未4, 怪5) come ahead of
    // heat 1. The entry without an athlete is left off a Height sheet.
    void athletesInHeatAndLaneOrderAsNumbers()
    {
        Meet m;
        m.entry(kHighJump, QStringLiteral("丁2"), QStringLiteral("2"), QStringLiteral("1"));
        m.entry(kHighJump, QStringLiteral("甲1"), QStringLiteral("1"), QStringLiteral("10"));
        m.entry(kHighJump, QStringLiteral("乙3"), QStringLiteral("1"), QStringLiteral("2"));
        m.entry(kHighJump, QStringLiteral("未4"), QString(), QString());
        m.entry(kHighJump, QStringLiteral("怪5"), QStringLiteral("A"), QStringLiteral("x"));
        m.entry(kHighJump, QStringLiteral("队伍"), QStringLiteral("1"), QStringLiteral("1"), false);
        const RecordSheet sheet = recordSheet(*m.db, kHighJump, RecordSheetKind::Height, kMeetName);
        QCOMPARE(namesOf(sheet), (QStringList{"未4", "怪5", "乙3", "甲1", "丁2"}));
        // The last line is 丁2 in heat 2, whose bib B2 comes from entry's numbering.
        QCOMPARE(sheet.lines.back().bib, QStringLiteral("B2"));
        QCOMPARE(sheet.lines.back().unit, QStringLiteral("一中"));
        // The meet name is the one passed to recordSheet, and the best mark is the record of the
        // dictionary row kRecordEvent.
        QCOMPARE(sheet.header.meetName, kMeetName);
        QCOMPARE(sheet.header.event, QStringLiteral("甲组男子跳高"));
        QCOMPARE(sheet.header.time, QStringLiteral("2026-05-04 09:30"));
        QCOMPARE(sheet.header.bestMark, QStringLiteral("1.85"));
    }

    // The entries' own draw would put 甲1 first, and so would component 1's draw. Only component
    // 2's draw, matching the event's orderIndex 2, puts 乙2 (heat 1) ahead of 甲1 (heat 2). The
    // expected order therefore proves that this draw is the one used.
    void combinedEventFollowsItsComponentDraw()
    {
        Meet m;
        const int a = m.entry(kCombined, QStringLiteral("甲1"), QStringLiteral("1"), QStringLiteral("1"));
        const int b = m.entry(kCombined, QStringLiteral("乙2"), QStringLiteral("1"), QStringLiteral("2"));
        m.componentDraw(a, 2, QStringLiteral("2"), QStringLiteral("1"));
        m.componentDraw(b, 2, QStringLiteral("1"), QStringLiteral("10"));
        m.componentDraw(a, 1, QStringLiteral("1"), QStringLiteral("1"));
        m.componentDraw(b, 1, QStringLiteral("1"), QStringLiteral("2"));
        QCOMPARE(namesOf(recordSheet(*m.db, kCombined, RecordSheetKind::Distance, kMeetName)),
                 (QStringList{"乙2", "甲1"}));
    }

    // Each row asks for a sheet nobody can fill: an event with no entries, a team entry without an
    // athlete on a Distance sheet, and a Fun card for a team with no members.
    void nobodyToListIsRefused_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("kind");
        QTest::newRow("no entries") << kEmpty << int(RecordSheetKind::Height);
        QTest::newRow("only a team entry") << kRelay << int(RecordSheetKind::Distance);
        QTest::newRow("fun card, team without members") << kRelay << int(RecordSheetKind::Fun);
    }

    void nobodyToListIsRefused()
    {
        QFETCH(int, event);
        QFETCH(int, kind);
        Meet m;
        // Every row gets this relay team, so the kEmpty row also shows that another event's
        // entries do not count.
        m.entry(kRelay, QStringLiteral("一中队"), QStringLiteral("1"), QStringLiteral("1"), false);
        try {
            recordSheet(*m.db, event, RecordSheetKind(kind), kMeetName);
            // Reached only if recordSheet returns; the refusal is expected as an Error with the
            // message below.
            QFAIL("not refused");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("该项目没有参赛运动员"));
        }
    }

    // A Fun card lists members, not teams. Teams in lanes 1, 2, 3 and 10 (队1, 队3, 队0, 队2) give
    // four lines each, 16 in all, and the memberless team in lane 4 adds none.
    void funCardListsTeamMembersOneLineEach()
    {
        Meet m;
        // Four teams of four, entered out of their heat and lane order, and
        // one team without members.
        const QStringList lanes{"3", "1", "10", "2"};
        for (int t = 0; t < 4; ++t) {
            const int team = m.entry(kRelay, QStringLiteral("队%1").arg(t), QStringLiteral("1"), lanes[t], false);
            for (int k = 1; k <= 4; ++k)
                m.member(team, QStringLiteral("队%1员%2").arg(t).arg(k));
        }
        m.entry(kRelay, QStringLiteral("空队"), QStringLiteral("1"), QStringLiteral("4"), false);
        const RecordSheet sheet = recordSheet(*m.db, kRelay, RecordSheetKind::Fun, kMeetName);
        const QStringList names = namesOf(sheet);
        QCOMPARE(names.size(), 16);
        QCOMPARE(names.mid(0, 4), (QStringList{"队1员1", "队1员2", "队1员3", "队1员4"}));
        QCOMPARE(names.mid(4, 1), QStringList{"队3员1"});
        QCOMPARE(names.mid(8, 1), QStringList{"队0员1"});
        QCOMPARE(names.mid(12, 1), QStringList{"队2员1"});
        QCOMPARE(sheet.lines.front().unit, QStringLiteral("一中"));

        // A Fun card lays out on portrait A4; 16 is the serial of the last line and 队2员4 its name,
        // both on page one.
        const LaidOutReport laid = laidOut(sheet, RecordSheetKind::Fun);
        QCOMPARE(laid.paper().toSize(), QSize(210, 297));
        for (const char* text :
             {"竞赛成绩记录卡", "时    间：2026-05-04 09:30", "序", "成绩1", "最终成绩", "备  注", "16", "队2员4"})
            QVERIFY2(findText(laid.pages.at(0), QString::fromUtf8(text)), text);
    }

    // Entries without athletes in an individual event are listed under their own entry names, lane
    // 1 before lane 2.
    void funCardListsIndividualEntriesWithoutAthletes()
    {
        Meet m;
        m.entry(kEmpty, QStringLiteral("一班"), QStringLiteral("1"), QStringLiteral("2"), false);
        m.entry(kEmpty, QStringLiteral("二班"), QStringLiteral("1"), QStringLiteral("1"), false);
        QCOMPARE(namesOf(recordSheet(*m.db, kEmpty, RecordSheetKind::Fun, kMeetName)), (QStringList{"二班", "一班"}));
    }

    // Row-height settings against the millimetres each row then takes on the page.
    void rowsAndTheirRulesTakeTheChosenHeight_data()
    {
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<double>("millimetres");
        QTest::newRow("least") << kMinRowHeight << 6.25;
        QTest::newRow("default") << kDefaultRowHeight << 8.0;
        QTest::newRow("most") << kMaxRowHeight << 10.0;
    }

    void rowsAndTheirRulesTakeTheChosenHeight()
    {
        QFETCH(int, rowHeight);
        QFETCH(double, millimetres);
        // Three rows, so row 3 starts two row heights below row 1; at the default that is 16 mm
        // lower.
        const LaidOutReport laid = laidOut(sheetOf(3), RecordSheetKind::Height, rowHeight);
        const LaidOutPage& page = laid.pages.at(0);
        const QRectF first = findText(page, QStringLiteral("选手1"))->box;
        QCOMPARE(first.height(), millimetres);
        QCOMPARE(findText(page, QStringLiteral("选手3"))->box.top(), first.top() + 2 * millimetres);
        // Every vertical rule from the first row down is one row high; each
        // height column has two dotted ones.
        int dotted = 0;
        for (const Item& item : page.items) {
            const auto* line = std::get_if<LineItem>(&item);
            // Keeps only vertical lines (equal x) that start at or below the first row's top; the
            // 1e-6 absorbs floating-point rounding in the positions.
            if (!line || line->from.x() != line->to.x() || line->from.y() < first.top() - 1e-6)
                continue;
            QCOMPARE(line->to.y() - line->from.y(), millimetres);
            dotted += line->style == LineStyle::Dotted;
        }
        // 3 rows times 12 height columns times 2 dotted rules each gives 72.
        QCOMPARE(dotted, 3 * 12 * 2);
    }

    // Forty rows at the tallest height do not fit on one landscape page, so the sheet runs on. The
    // best mark is the printed form of a filler, four dashes.
    void heightSheetPrintsItsHeaderRowsAndSignatures()
    {
        RecordSheet sheet = sheetOf(40);
        sheet.header.bestMark = printedRecord(QStringLiteral("00.00"));
        const LaidOutReport laid = laidOut(sheet, RecordSheetKind::Height, kMaxRowHeight);
        // Height sheets are landscape A4, unlike the portrait Fun card.
        QCOMPARE(laid.paper().toSize(), QSize(297, 210));
        QVERIFY(laid.pages.size() > 1);
        const TextItem* title = findText(laid.pages.at(0), QStringLiteral("高度成绩记录表"));
        QVERIFY(title);
        QCOMPARE(title->font.points, 15.0);
        QVERIFY(title->font.bold);
        QVERIFY(title->align & Qt::AlignHCenter);
        for (const char* text : {"大会：区中小学生田径运动会", "项目：甲组男子跳高", "时间：2026-05-04 09:30",
                                 "最好成绩：----", "序\n号", "编号", "姓名", "单  位", "最高成绩", "名次", "备注"})
            QVERIFY2(findText(laid.pages.at(0), QString::fromUtf8(text)), text);
        QVERIFY(findText(laid.pages.at(0), QStringLiteral("编号"))->font.bold);
        // Headings and footer on every page; the signatures once, under the
        // last row.
        for (const LaidOutPage& page : laid.pages) {
            QVERIFY(findText(page, QStringLiteral("编号")));
            // The footer's bottom sits 200 mm down on every page.
            QCOMPARE(findText(page, QStringLiteral("网报"))->box.bottom(), 200.0);
        }
        const LaidOutPage& last = laid.pages.back();
        const TextItem* lastRow = findText(last, QStringLiteral("选手40"));
        QVERIFY(lastRow);
        // Serial 40 and bib 0040 share the last row's top with its name, so a row's columns line
        // up.
        QCOMPARE(findText(last, QStringLiteral("40"))->box.top(), lastRow->box.top());
        QCOMPARE(findText(last, QStringLiteral("0040"))->box.top(), lastRow->box.top());
        // Signatures are absent from page one and lie below the last row on the last page.
        for (const char* text : {"裁判员：", "裁判长：", "田赛长：", "技术官员："}) {
            QVERIFY2(!findText(laid.pages.front(), QString::fromUtf8(text)), text);
            QVERIFY(findText(last, QString::fromUtf8(text))->box.top() >= lastRow->box.bottom());
        }
    }

    // With two rows every heading fits on page one, and the title's top is 5 mm down.
    void distanceSheetPrintsItsRoundHeadings()
    {
        const LaidOutReport laid = laidOut(sheetOf(2), RecordSheetKind::Distance);
        const LaidOutPage& page = laid.pages.at(0);
        QCOMPARE(findText(page, QStringLiteral("远度成绩记录表"))->box.top(), 5.0);
        for (const char* text : {"前 三 轮", "一", "二", "三", "最好成绩", "前三轮", "排序", "第四、五轮", "四", "五",
                                 "前五轮", "第六轮", "最高成绩", "名次", "备  注"})
            QVERIFY2(findText(page, QString::fromUtf8(text)), text);
        // "前 三 轮" spans the three rounds and their best, above them.
        const QRectF rounds = findText(page, QStringLiteral("前 三 轮"))->box;
        const QRectF first = findText(page, QStringLiteral("一"))->box;
        // The spanning heading must be wider than three round cells and end above them.
        QVERIFY(rounds.width() > 3 * first.width());
        QVERIFY(rounds.bottom() <= first.top() + 1e-6);
    }

    // Skipped where pdftotext is missing. The sheet is printed through writePdf and read back with
    // pdftotext -layout to standard output, so the Chinese text must be extractable from the PDF,
    // not only drawn.
    void pdfHoldsTheSheetInChinese()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Meet m;
        m.entry(kHighJump, QStringLiteral("马黄龙"), QStringLiteral("1"), QStringLiteral("1"));
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        // A one-entry Distance sheet still carries the signature lines, the footer and the
        // dictionary's best mark 1.85.
        const RecordSheet sheet = recordSheet(*m.db, kHighJump, RecordSheetKind::Distance, kMeetName);
        writePdf(laidOut(sheet, RecordSheetKind::Distance), path, QStringLiteral("远度成绩记录表"));
        const QString text = test::runTool(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        for (const char* expected : {"远度成绩记录表", "大会：区中小学生田径运动会", "最好成绩：1.85", "马黄龙",
                                     "第四、五轮", "裁判员：", "裁判长：", "田赛长：",
                                     "技术官员：", "网报"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestRecordSheets)
#include "tst_record_sheets.moc"
