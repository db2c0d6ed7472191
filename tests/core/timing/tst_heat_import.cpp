// Entering a heat from its photo-finish file: clean lines go in at once in
// the event's mark form, doubtful ones wait for review naming why, nothing
// is entered for the wrong entrant, thousandths part ties in the ranking,
// and a heat run with too much tailwind breaks no record.
#include "core/Error.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/ResultsFixture.h"
#include "core/timing/HeatImport.h"
#include "core/results/HeatWinds.h"
#include "core/timing/ResultFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QStringEncoder>
#include <QtTest>

using namespace velmora;

namespace {

// A 100 m in two heats: 101 to 104 in heat 1, lanes 3 to 6; 105 in heat 2,
// lane 4. The standing record is 10.50.
struct Sprint {
    explicit Sprint(Db& db) : db(db), f(db), build(db)
    {
        unit = f.unit(QStringLiteral("一中"));
        event = f.event({.kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                         .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false,
                         .dictionaryId = f.dictionaryEvent(QStringLiteral("10.50")),
                         .mask = QStringLiteral("!90.00;1;_"), .defaultValue = QStringLiteral("99.99")});
        f.pointsTable(event, {{0, 10}, {1, 7}, {2, 5}, {3, 4}, {4, 3}});
        for (int n = 1; n <= 5; ++n)
            runners << entry(QStringLiteral("10%1").arg(n), n < 5 ? QStringLiteral("1") : QStringLiteral("2"),
                             QString::number(n < 5 ? n + 2 : 4));
    }
    int entry(const QString& number, const QString& heat, const QString& lane)
    {
        const QString name = QStringLiteral("选手") + number;
        return build.entry({.meet = f.meet, .event = event, .unit = unit,
                            .player = build.athlete({.meet = f.meet, .number = number, .unit = unit, .name = name}),
                            .name = name, .runGroup = heat, .runWay = lane});
    }
    // Mark and flags of each runner: "mark|Abandon Fault MidOut IsTest".
    QStringList rows()
    {
        QStringList all;
        for (int e : runners) {
            const Row r = db.first(QStringLiteral("SELECT Record, Abandon, Fault, MidOut, IsTest FROM GameUnit "
                                                  "WHERE GameUnitID=?"),
                                   {e});
            all << QStringLiteral("%1|%2%3%4%5")
                       .arg(r.text(QStringLiteral("Record")), r.text(QStringLiteral("Abandon")),
                            r.text(QStringLiteral("Fault")), r.text(QStringLiteral("MidOut")),
                            r.text(QStringLiteral("IsTest")));
        }
        return all;
    }
    QStringList places()
    {
        QStringList all;
        for (int e : runners)
            all << f.place(e);
        return all;
    }
    // A heat file of the event: header, then the lines given.
    ResultFile file(int heat, const QString& lines, const QString& wind = QString())
    {
        return parseResultFile(QStringLiteral("%1,1,%2,100米,%3,m/s\n%4").arg(event).arg(heat).arg(wind, lines).toUtf8());
    }

    Db& db;
    test::ResultsFixture f;
    test::MeetBuilder build;
    int unit = 0, event = 0;
    QList<int> runners;
};

QStringList reasons(const HeatReading& r)
{
    QStringList all;
    for (const HeatLine& l : r.review)
        all << QStringLiteral("%1:%2").arg(l.line).arg(l.why);
    return all;
}

} // namespace

class TestHeatImport : public QObject {
    Q_OBJECT
private slots:
    // A heat as a timing computer on Chinese Windows writes it: GBK, CRLF,
    // comments, a quoted affiliation, statuses and a wind.
    void cleanHeatGoesInAtOnce()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        QStringEncoder gbk("GBK");
        const QByteArray bytes = gbk.encode(QStringLiteral("; 100米第1组\r\n"
                                                           "%1,1,1,男子100米,+1.2,m/s,,,,,13:05:12.31\r\n"
                                                           "1,102,4,选手102,,\"一中, 高中部\",10.111,,,0.145\r\n"
                                                           "2,101,3,选手101,,一中,10.115\r\n"
                                                           "DNF,103,5,选手103,,一中,\r\n"
                                                           "DQ,104,6,选手104,,一中\r\n")
                                                .arg(s.event));
        const ResultFile file = parseResultFile(bytes);
        const QStringList before = s.rows();

        // Reading alone changes nothing.
        const HeatReading preview = readHeat(*db, file);
        QCOMPARE(preview.clean.size(), 4);
        QVERIFY(preview.review.isEmpty());
        QCOMPARE(s.rows(), before);

        const HeatReading r = enterHeat(*db, file);
        QCOMPARE(r.entered, 4);
        QCOMPARE(r.encoding, QStringLiteral("GBK"));
        QCOMPARE(s.rows(), (QStringList{"10.12|0000", "10.12|0000", "|0010", "|0100", "|0000"}));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Wind FROM HeatWind WHERE ItemID=? AND RunGroup='1'"), {s.event})
                     .toDouble(),
                 1.2);

        // Equal in print, parted by the thousandths.
        rankEvent(*db, s.event);
        QCOMPARE(s.places(), (QStringList{"2", "1", "", "", ""}));

        // The same file again changes nothing and waits for nothing.
        const HeatReading again = enterHeat(*db, file);
        QCOMPARE(again.entered, 0);
        QCOMPARE(again.unchanged, 4);
        QVERIFY(again.review.isEmpty());
    }

    // Thousandths part a tie only when every tied mark has them; a mark
    // typed by hand has none, so its tie is shared.
    void tiesWithoutThousandthsShare()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        enterHeat(*db, s.file(1, QStringLiteral("1,101,3,A,,U,10.111\n2,102,4,B,,U,10.115\n3,103,5,C,,U,10.201\n")));
        enterHeat(*db, s.file(2, QStringLiteral("1,105,4,E,,U,10.21\n")));
        rankEvent(*db, s.event);
        QCOMPARE(s.places(), (QStringList{"1", "2", "3", "", "3"}));
        s.f.setMark(s.runners[0], QStringLiteral("10.12"));
        rankEvent(*db, s.event);
        QCOMPARE(s.places(), (QStringList{"1", "1", "3", "", "3"}));
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM FinishTime WHERE GameUnitID=?"), {s.runners[0]}).toInt(), 0);
    }

    void doubtfulLinesWait_data()
    {
        QTest::addColumn<int>("heat");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("canAccept");
        QTest::newRow("unknown ID") << 1 << "2,999,4,X,,U,10.50" << "没有编号为“999”" << false;
        QTest::newRow("lane differs") << 1 << "2,102,7,B,,U,10.50" << "道次不符：文件为7道，编排为4道" << true;
        QTest::newRow("entrant of another heat") << 1 << "2,105,4,E,,U,10.50" << "编排在第2组" << true;
        QTest::newRow("time does not fit") << 1 << "2,102,4,B,,U,1:40.00" << "不符合本项目的成绩格式" << false;
        QTest::newRow("unknown place code") << 1 << "ZZ,102,4,B,,U,10.50" << "无法识别的名次“ZZ”" << false;
        QTest::newRow("unknown heat") << 7 << "2,102,4,B,,U,10.50" << "本项目没有第7组" << false;
    }
    // The doubtful line waits and changes nothing; the clean one beside it
    // goes in.
    void doubtfulLinesWait()
    {
        QFETCH(int, heat);
        QFETCH(QString, line);
        QFETCH(QString, why);
        QFETCH(bool, canAccept);
        auto db = test::freshDb();
        Sprint s(*db);
        const HeatReading r = enterHeat(*db, s.file(heat, QStringLiteral("1,101,3,A,,U,10.40\n") + line + u'\n'));
        QCOMPARE(r.review.size(), heat == 1 ? 1 : 2);
        QVERIFY2(r.review.back().why.contains(why), qPrintable(reasons(r).join(u'\n')));
        QCOMPARE(r.review.back().draft.has_value(), canAccept);
        QCOMPARE(s.rows().mid(1), (QStringList{"|0000", "|0000", "|0000", "|0000"}));
        QCOMPARE(s.rows().front(), heat == 1 ? QStringLiteral("10.40|0000") : QStringLiteral("|0000"));
        if (canAccept) {
            acceptHeatLine(*db, r.eventId, r.review.back());
            QVERIFY(s.rows().contains(QStringLiteral("10.50|0000")));
            // Read again, the accepted line is held as it is and asks nothing.
            const HeatReading again
                = readHeat(*db, s.file(heat, QStringLiteral("1,101,3,A,,U,10.40\n") + line + u'\n'));
            QVERIFY2(again.review.isEmpty(), qPrintable(reasons(again).join(u'\n')));
            QCOMPARE(again.unchanged, 2);
        } else {
            QVERIFY_THROWS_EXCEPTION(Error, acceptHeatLine(*db, s.event, r.review.back()));
        }
    }

    // A file naming an event that is not ours, or not timed, enters nothing.
    void unknownEventEntersNothing()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        const int jump = s.f.event({.mask = QStringLiteral("!90.00;1;_")});
        for (const int event : {jump, 999999}) {
            const ResultFile file
                = parseResultFile(QStringLiteral("%1,1,1,X\n1,101,3,A,,U,10.40\n").arg(event).toUtf8());
            const HeatReading r = enterHeat(*db, file);
            QCOMPARE(r.eventId, 0);
            QCOMPARE(r.entered, 0);
            QVERIFY(reasons(r).front().contains(QStringLiteral("没有编号为%1的计时项目").arg(event)));
        }
        // Another meet's event is not matched when a meet is named.
        const ResultFile file = s.file(1, QStringLiteral("1,101,3,A,,U,10.40\n"));
        QCOMPARE(readHeat(*db, file, {.meetId = s.f.meet + 1000}).eventId, 0);
        QCOMPARE(s.rows().front(), QStringLiteral("|0000"));
    }

    // Two lines for one entrant both wait: the file does not say which holds.
    void twoLinesForOneEntrantBothWait()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        const HeatReading r = enterHeat(*db, s.file(1, QStringLiteral("1,101,3,A,,U,10.40\n2,101,3,A,,U,10.60\n")));
        QCOMPARE(r.entered, 0);
        QCOMPARE(reasons(r), (QStringList{"2:文件中有2行是同一参赛者", "3:文件中有2行是同一参赛者"}));
    }

    // A rewritten file (a re-read race) brings its changes to review; with
    // overwrite they go in, through the results command's checks.
    void rewrittenFileChangesWaitUnlessOverwritten()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        enterHeat(*db, s.file(1, QStringLiteral("1,101,3,A,,U,10.40\n2,102,4,B,,U,10.50\n"), QStringLiteral("+2.1")));
        enterHeat(*db, s.file(2, QStringLiteral("1,105,4,E,,U,10.60\n"), QStringLiteral("-0.4")));
        QCOMPARE(heatWindsText(*db, s.event), QStringLiteral("第1组 +2.1（超风速），第2组 -0.4"));
        const ResultFile rewritten
            = s.file(1, QStringLiteral("1,101,3,A,,U,10.40\n2,102,4,B,,U,10.47\nDNS,103,5,C,,U,\n"), QStringLiteral("+1.9"));
        const HeatReading r = enterHeat(*db, rewritten);
        QCOMPARE(r.entered, 1); // 103 held nothing
        QCOMPARE(r.unchanged, 1);
        QCOMPARE(r.review.size(), 1);
        QCOMPARE(r.review.front().stored, QStringLiteral("10.50"));
        QCOMPARE(r.review.front().incoming, QStringLiteral("10.47"));
        QCOMPARE(s.rows().mid(0, 3), (QStringList{"10.40|0000", "10.50|0000", "|1000"}));

        const HeatReading over = enterHeat(*db, rewritten, {.overwrite = true});
        QCOMPARE(over.entered, 1);
        QVERIFY(over.review.isEmpty());
        QCOMPARE(s.rows()[1], QStringLiteral("10.47|0000"));
        QCOMPARE(heatWindsText(*db, s.event), QStringLiteral("第1组 +1.9，第2组 -0.4"));
    }

    // A record needs a legal wind: above +2.0 m/s the mark earns neither
    // the flag nor the bonus; +2.0 itself is legal.
    void windAboveTwoIsNoRecord_data()
    {
        QTest::addColumn<QString>("wind");
        QTest::addColumn<bool>("record");
        QTest::newRow("+2.1") << "+2.1" << false;
        QTest::newRow("+2.0") << "+2.0" << true;
        QTest::newRow("no wind given") << "" << true;
    }
    void windAboveTwoIsNoRecord()
    {
        QFETCH(QString, wind);
        QFETCH(bool, record);
        auto db = test::freshDb();
        Sprint s(*db);
        enterHeat(*db, s.file(1, QStringLiteral("1,101,3,A,,U,10.31\n"), wind));
        rankEvent(*db, s.event);
        test::ScriptedPrompter prompter;
        awardPoints(*db, prompter, s.event, false);
        QCOMPARE(s.f.brokeRecord(s.runners[0]), record);
        QCOMPARE(s.f.points(s.runners[0]), record ? 17.0 : 7.0);
    }
};

VELMORA_DB_TEST_MAIN(TestHeatImport)
#include "tst_heat_import.moc"
