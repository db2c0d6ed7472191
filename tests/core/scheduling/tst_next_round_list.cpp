// The next-round list: heats and lanes in numeric order, the printed texts
// of each entrant, and eight entrants across the page with the entry mark
// below each.
#include "core/report/ReportLayout.h"
#include "core/scheduling/NextRoundList.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"

#include <QGuiApplication>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;

namespace {

// Key of the one final that every test here lists.
constexpr int kEvent = 10;

struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    Meet()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = kEvent, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米决赛"),
                     .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false,
                     .defaultValue = QStringLiteral("99.99")});
    }
    // Adds an entry to the final with no player, heat and lane as text, and the mark from the
    // round before as CallRecord.
    void entry(const QString& name, const QString& heat, const QString& lane, const QString& mark = {})
    {
        build.entry({.meet = 1, .event = kEvent, .unit = 1, .player = -1, .name = name, .callRecord = mark,
                     .runGroup = heat, .runWay = lane});
    }
};

// Returns the first text item whose text matches content exactly, newline included, or null. The
// tests dereference the result wherever the item must exist.
const TextItem* text(const LaidOutPage& page, const QString& content)
{
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == content)
            return t;
    return nullptr;
}

} // namespace

class TestNextRoundList : public QObject {
    Q_OBJECT

private slots:
    void heatsAndLanesInNumericOrder()
    {
        Meet m;
        // Heats are given as 10, 2 and 1. Text order would give 1, 10, 2, so the expected 1, 2, 10
        // shows numeric order.
        for (const char* heat : {"10", "2", "1"})
            m.entry(QStringLiteral("组%1").arg(QLatin1String(heat)), QString::fromLatin1(heat), QStringLiteral("1"));
        // Lanes 1, 10 and 2 in heat 1 come back as 1, 2, 10, so entrants[1] is lane 2 and
        // entrants[2] is lane 10.
        m.entry(QStringLiteral("十道"), QStringLiteral("1"), QStringLiteral("10"));
        m.entry(QStringLiteral("二道"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("09.85"));
        QCOMPARE(eventHeats(*m.db, kEvent), (QStringList{"1", "2", "10"}));
        const auto entrants = heatEntrants(*m.db, kEvent, QStringLiteral("1"));
        QCOMPARE(int(entrants.size()), 3);
        QCOMPARE(entrants[1].lane, QStringLiteral("第 2 道"));
        // The name is followed by the unit's short name in brackets on a second line. The mark
        // 09.85 loses its leading zero.
        QCOMPARE(entrants[1].name, QStringLiteral("二道\n[一中]"));
        QCOMPARE(entrants[1].mark, QStringLiteral("9.85"));
        QCOMPARE(entrants[2].lane, QStringLiteral("第 10 道"));
    }

    // A qualifier without a mark of the round before carries the event's
    // empty-mark template, which is no seed mark.
    void emptySeedMarkStaysBlank_data()
    {
        QTest::addColumn<QString>("callRecord");
        QTest::addColumn<QString>("printed");
        // A real mark prints as stored, while the template 99.99 and an empty CallRecord both
        // print blank.
        QTest::newRow("seed mark") << "10.85" << "10.85";
        QTest::newRow("empty-mark template") << "99.99" << "";
        QTest::newRow("nothing") << "" << "";
    }
    void emptySeedMarkStaysBlank()
    {
        QFETCH(QString, callRecord);
        Meet m;
        m.entry(QStringLiteral("选手"), QStringLiteral("1"), QStringLiteral("4"), callRecord);
        QTEST(heatEntrants(*m.db, kEvent, QStringLiteral("1")).front().mark, "printed");
    }

    void eightEntrantsAcrossWithTheMarkBelow()
    {
        std::vector<ListedEntrant> entrants;
        // Nine entrants, one more than fits across, to see the ninth start a new row.
        for (int lane = 1; lane <= 9; ++lane)
            entrants.push_back({QStringLiteral("第 %1 道").arg(lane), QStringLiteral("选手%1\n[一中]").arg(lane),
                                QStringLiteral("10.%1").arg(lane)});
        const QDateTime printed(QDate(2026, 5, 4), QTime(9, 30));
        // The header gives meet, event, heat 2 and print time. The title is the event name with 名单
        // after it.
        const LaidOutReport laid = layOut(nextRoundListReport(
            {QStringLiteral("市中学生运动会"), QStringLiteral("甲组男子100米决赛"), QStringLiteral("2"), printed},
            entrants));
        QCOMPARE(int(laid.pages.size()), 1);
        const LaidOutPage& page = laid.pages.front();
        const TextItem* meet = text(page, QStringLiteral("市中学生运动会"));
        const TextItem* title = text(page, QStringLiteral("甲组男子100米决赛名单"));
        const TextItem* heat = text(page, QStringLiteral("第 2 组"));
        QVERIFY(meet && title && heat);
        QCOMPARE(title->font.points, 20.0);
        QVERIFY(meet->box.bottom() <= title->box.top());
        QVERIFY(title->box.bottom() <= heat->box.top());
        QVERIFY(text(page, QStringLiteral("打印时间：2026-05-04 09:30:00")));
        QVERIFY(heat->box.bottom() <= text(page, QStringLiteral("第 1 道"))->box.top());
        for (int lane = 1; lane <= 9; ++lane) {
            const TextItem* head = text(page, QStringLiteral("第 %1 道").arg(lane));
            const TextItem* mark = text(page, QStringLiteral("10.%1").arg(lane));
            QVERIFY(head && mark);
            // Columns are 25 wide starting at 5: lane 1 at 5, lane 8 at 180, and lane 9 back at 5.
            QCOMPARE(head->box.left(), 5 + (lane - 1) % 8 * 25.0);
            // Each mark sits half a unit right of its lane head and below the name, within 0.01.
            QCOMPARE(mark->box.left(), head->box.left() + 0.5);
            QVERIFY(mark->box.top() > text(page, QStringLiteral("选手%1\n[一中]").arg(lane))->box.bottom() - 0.01);
        }
        // The ninth entrant's row begins below the first row's marks.
        QVERIFY(text(page, QStringLiteral("第 9 道"))->box.top() > text(page, QStringLiteral("10.1"))->box.bottom());
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestNextRoundList)
#include "tst_next_round_list.moc"
