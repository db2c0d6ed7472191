// The posting sheet: places with their ties, heats lane by lane with their
// flags, the posted marks, and the cells eight across on the page.
#include "core/documents/PostingSheet.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "core/results/HeatWinds.h"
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

constexpr int kEvent = 10;

// One meet with one unit and one 100 m event; athlete holds the id of the only athlete so entries
// can refer to it.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};
    int athlete = 0;

    Meet()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = kEvent, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米")});
        // The athlete's number keeps its leading zero because it is stored as text.
        athlete = build.athlete({.meet = 1, .number = QStringLiteral("0101"), .unit = 1,
                                 .name = QStringLiteral("选手")});
    }
    void entry(test::EntrySpec spec)
    {
        spec.meet = 1;
        spec.event = kEvent;
        spec.unit = 1;
        // A player of 0 means the meet's athlete; -1 is passed through as an entry with no
        // athlete.
        if (spec.player == 0)
            spec.player = athlete;
        // An entry without a heat goes into heat "1".
        spec.runGroup = spec.runGroup.isEmpty() ? QStringLiteral("1") : spec.runGroup;
        build.entry(spec);
    }
};

// Returns the first text item whose text matches exactly, or nullptr when none does.
const TextItem* text(const LaidOutPage& page, const QString& content)
{
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == content)
            return t;
    return nullptr;
}

} // namespace

class TestPostingSheet : public QObject {
    Q_OBJECT

private slots:
    void tiedEntrantsShareOneCell()
    {
        Meet m;
        m.entry({.name = QStringLiteral("甲"), .record = QStringLiteral("11.20"), .place = QStringLiteral("3")});
        m.entry({.name = QStringLiteral("乙"), .record = QStringLiteral("11.21"), .place = QStringLiteral("3")});
        m.entry({.name = QStringLiteral("冠军"), .record = QStringLiteral("09.85"), .place = QStringLiteral("1"),
                 .newRecord = true});
        // Asking for four places gives four cells even though only places 1 and 3 are held.
        const auto cells = placeCells(*m.db, kEvent, 4);
        QCOMPARE(int(cells.size()), 4);
        // "09.85" is shown as "9.85" with a record line below it.
        QCOMPARE(cells[0].mark, QStringLiteral("9.85\n(破记录)"));
        QCOMPARE(cells[1].names, QString());
        QCOMPARE(cells[2].heading, QStringLiteral("第 3 名"));
        // The two entrants placed 3 share one cell, each name followed by its unit in brackets.
        QCOMPARE(cells[2].names, QStringLiteral("甲\n[一中]\n乙\n[一中]"));
        // The shared cell shows the first listed entrant's mark, 11.20, not 11.21.
        QCOMPARE(cells[2].mark, QStringLiteral("11.20"));
        QCOMPARE(cells[3].names, QString());
        // Place 4 stays empty: the tie at 3 takes one cell.
        QCOMPARE(cells[3].mark, QString());
    }

    void placesLeaveOutNonStartersAndFouls_data()
    {
        QTest::addColumn<bool>("abandon");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("names");
        QTest::newRow("ran") << false << false << QStringLiteral("甲\n[一中]");
        QTest::newRow("did not start") << true << false << QString();
        QTest::newRow("fouled") << false << true << QString();
    }

    void placesLeaveOutNonStartersAndFouls()
    {
        QFETCH(bool, abandon);
        QFETCH(bool, fault);
        QFETCH(QString, names);
        Meet m;
        m.entry({.name = QStringLiteral("甲"), .record = QStringLiteral("11.20"), .place = QStringLiteral("1"),
                 .abandon = abandon, .fault = fault});
        // An entrant placed 1 who withdrew or fouled is left out of the place cell.
        QCOMPARE(placeCells(*m.db, kEvent, 1).front().names, names);
    }

    void heatLaneByLane()
    {
        Meet m;
        m.entry({.player = -1, .name = QStringLiteral("接力队"), .record = QStringLiteral("00:58.30"),
                 .runWay = QStringLiteral("10")});
        m.entry({.name = QStringLiteral("弃权者"), .runWay = QStringLiteral("2"), .abandon = true});
        m.entry({.name = QStringLiteral("犯规者"), .record = QStringLiteral("005.20"), .newRecord = true,
                 .runWay = QStringLiteral("3"), .fault = true});
        m.entry({.name = QStringLiteral("别组"), .runGroup = QStringLiteral("2"), .runWay = QStringLiteral("1")});
        // Only heat "1" is read; the entrant of heat 2 is left out, so three cells remain.
        const auto cells = heatCells(*m.db, kEvent, QStringLiteral("1"));
        QCOMPARE(int(cells.size()), 3);
        // Cells run by lane as numbers: 2, 3, then 10.
        QCOMPARE(cells[0].heading, QStringLiteral("第 2 道"));
        QCOMPARE(cells[0].mark, QStringLiteral("- 弃权 -"));
        // A fault still shows its mark, "005.20" read as 5.20, and the record line under the fault
        // flag.
        QCOMPARE(cells[1].mark, QStringLiteral("* 犯规 *\n5.20\n(破记录)"));
        QCOMPARE(cells[2].heading, QStringLiteral("第 10 道"));
        // An entry with no athlete shows only its unit in the names cell.
        QCOMPARE(cells[2].names, QStringLiteral("[一中]"));
        // "00:58.30" is shown as "0:58.30", with the leading zero of the minutes dropped.
        QCOMPARE(cells[2].mark, QStringLiteral("0:58.30"));
    }

    void eightCellsAcrossUnderTheHead()
    {
        std::vector<PostingCell> cells;
        // Nine cells, one more than a row holds, so the ninth has to wrap.
        for (int place = 1; place <= 9; ++place)
            cells.push_back({QStringLiteral("第 %1 名").arg(place), QStringLiteral("选手%1\n[一中]").arg(place),
                             QStringLiteral("10.%1").arg(place)});
        // placesTitle appends 成绩排名表 to the item name, the text the page is then searched for.
        const PostingSheetHead head{QStringLiteral("区运动会"), placesTitle(QStringLiteral("甲组男子100米")),
                                    QStringLiteral("秒.毫秒")};
        const LaidOutReport laid
            = layOut(postingSheetReport(head, cells, QDateTime(QDate(2026, 5, 4), QTime(9, 30))));
        QCOMPARE(int(laid.pages.size()), 1);
        const LaidOutPage& page = laid.pages.front();
        QCOMPARE(text(page, QStringLiteral("区运动会"))->font.points, 16.0);
        QCOMPARE(text(page, QStringLiteral("甲组男子100米成绩排名表"))->font.points, 20.0);
        QVERIFY(text(page, QStringLiteral("成绩单位：秒.毫秒")));
        QVERIFY(text(page, QStringLiteral("打印时间：2026-05-04 09:30:00")));
        for (int place = 1; place <= 9; ++place) {
            const TextItem* head = text(page, QStringLiteral("第 %1 名").arg(place));
            const TextItem* names = text(page, QStringLiteral("选手%1\n[一中]").arg(place));
            const TextItem* mark = text(page, QStringLiteral("10.%1").arg(place));
            QVERIFY(head && names && mark);
            // Columns are 25 wide from a left of 5: place 1 at 5, place 8 at 5 + 7 × 25 = 180,
            // place 9 back at 5.
            QCOMPARE(head->box.left(), 5 + (place - 1) % 8 * 25.0);
            QVERIFY(names->box.top() >= head->box.bottom());
            QVERIFY(mark->box.top() >= names->box.bottom());
        }
        // The ninth cell starts a second row below the whole first row, mark included.
        QVERIFY(text(page, QStringLiteral("第 9 名"))->box.top() > text(page, QStringLiteral("10.1"))->box.bottom());
    }

    // A heat's sheet names its own wind, the places sheet every heat's; a
    // heat without a photo-finish wind gets no line.
    void windLineUnderTheHead_data()
    {
        QTest::addColumn<QString>("heat");
        QTest::addColumn<QString>("line");
        // With no heat named, windsLine joins every heat's wind in heat order, and 2.1 alone is
        // flagged as over the limit.
        QTest::newRow("places") << QString() << QStringLiteral("风速（米/秒）：第1组 +2.1（超风速），第2组 -0.4");
        QTest::newRow("heat 1") << QStringLiteral("1") << QStringLiteral("风速（米/秒）：+2.1（超风速）");
        // Heat "02" matches the wind stored under "2", so heats are matched as numbers.
        QTest::newRow("heat written 02") << QStringLiteral("02") << QStringLiteral("风速（米/秒）：-0.4");
        QTest::newRow("heat without wind") << QStringLiteral("3") << QString();
    }

    void windLineUnderTheHead()
    {
        QFETCH(QString, heat);
        QFETCH(QString, line);
        Meet m;
        m.entry({.name = QStringLiteral("甲"), .record = QStringLiteral("10.12"), .runWay = QStringLiteral("4")});
        // Winds are stored for heats 1 and 2 only; heat 3 has none.
        for (const auto& [runGroup, wind] : {std::pair{"1", 2.1}, std::pair{"2", -0.4}})
            m.db->exec(QStringLiteral("INSERT INTO HeatWind(ItemID, RunGroup, Wind) VALUES(?,?,?)"),
                       {kEvent, QString::fromLatin1(runGroup), wind});
        const PostingSheetHead head{QStringLiteral("区运动会"), QStringLiteral("男子100米"), QStringLiteral("秒"),
                                    windsLine(*m.db, kEvent, heat)};
        QCOMPARE(head.winds, line);
        // The cells always come from heat 1; only the head's wind line varies between rows.
        const LaidOutPage page = layOut(postingSheetReport(head, heatCells(*m.db, kEvent, QStringLiteral("1")),
                                                           QDateTime::currentDateTime()))
                                     .pages.front();
        const TextItem* lane = text(page, QStringLiteral("第 4 道"));
        if (line.isEmpty()) {
            // Without a wind line the lane row starts at 5 + 34 + 1 = 40, with no room kept for
            // one.
            QCOMPARE(lane->box.top(), 5 + 34 + 1.0);
            return;
        }
        const TextItem* wind = text(page, line);
        QVERIFY(wind);
        // The wind line sits between the unit line and the first lane.
        QVERIFY(wind->box.top() >= text(page, QStringLiteral("成绩单位：秒"))->box.bottom());
        QVERIFY(lane->box.top() >= wind->box.bottom());
    }

    void pdfHoldsTheSheetInChinese()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Skipped rather than failed where pdftotext is absent.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Meet m;
        m.entry({.name = QStringLiteral("马黄龙"), .record = QStringLiteral("09.85"), .place = QStringLiteral("1")});
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("posting.pdf"));
        const PostingSheetHead head{QStringLiteral("区运动会"), placesTitle(QStringLiteral("甲组男子100米")),
                                    QStringLiteral("秒.毫秒")};
        // Asking for two places gives a second, empty place cell, whose heading must still reach
        // the PDF.
        writePdf(layOut(postingSheetReport(head, placeCells(*m.db, kEvent, 2), QDateTime::currentDateTime())), path,
                 head.title);
        // pdftotext drops the narrow spaces around the place number.
        const QString text = test::runTool(pdftotext, {path, QStringLiteral("-")});
        // The place headings are searched without spaces, as pdftotext returns them.
        for (const char* expected :
             {"区运动会", "甲组男子100米成绩排名表", "成绩单位：秒.毫秒", "第1名", "第2名", "马黄龙", "9.85"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestPostingSheet)
#include "tst_posting_sheet.moc"
