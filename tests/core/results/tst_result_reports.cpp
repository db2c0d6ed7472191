// The record report: the chosen list with its columns, and the sentence
// counting performances and events, zero for a meet without records. The
// standings report: its subtitle, its columns and its closing lines.
#include "core/report/ReportLayout.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/RecordReport.h"
#include "core/results/ResultsFixture.h"
#include "core/results/StandingsReport.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QGuiApplication>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;

namespace {

// Long jump with a standing record of 07.00: two entries beat it, one does not.
struct JumpMeet {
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

QStringList texts(const LaidOutReport& laid)
{
    QStringList all;
    for (const LaidOutPage& page : laid.pages)
        for (const Item& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item))
                all << t->text;
    return all;
}

} // namespace

Q_DECLARE_METATYPE(velmora::RecordsBrokenList)
Q_DECLARE_METATYPE(velmora::StandingsSex)

class TestResultReports : public QObject {
    Q_OBJECT
private slots:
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
        const QStringList shown = texts(layOut(recordReport(*db, m.f.meet, QStringLiteral("区运动会"), which)));
        QVERIFY(shown.contains(title));
        for (const char* caption :
             {"年龄组", "性别", "项目名", "参赛体名称", "所属单位", "比赛成绩", "成绩单位", "破记录时间"})
            QVERIFY2(shown.contains(QString::fromUtf8(caption)), caption);
        for (const QString& mark : QStringList{"07.20", "07.40", "06.90"})
            QCOMPARE(shown.contains(mark), marks.contains(mark));
        QCOMPARE(shown.count(QStringLiteral("2026-05-05 14:20")), marks.size());
        QVERIFY(shown.contains(QStringLiteral("合计：破记录2人次在1个项目里.")));
    }

    void aMeetWithoutRecordsCountsZero()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const LaidOutReport laid
            = layOut(recordReport(*db, f.meet, QStringLiteral("区运动会"), RecordsBrokenList::Performances));
        QCOMPARE(int(laid.pages.size()), 1);
        QVERIFY(texts(laid).contains(QStringLiteral("合计：破记录0人次在0个项目里.")));
    }

    void standingsSubtitle_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<StandingsSex>("sex");
        QTest::addColumn<QString>("subtitle");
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
        StandingLine line;
        line.rank = 1;
        line.name = QStringLiteral("第一中学");
        line.runTotal = 16.5;
        line.places = {2, 1, 3, 4, 0, 0, 0, 0};
        const QDateTime printed(QDate(2026, 5, 6), QTime(17, 5));
        const QStringList shown = texts(layOut(standingsReport(QStringLiteral("区运动会"), QStringLiteral("男子团体总分排名表"),
                                                               {line}, QStringLiteral("区体育局"), printed)));
        QCOMPARE(shown, (QStringList{"区运动会", "男子团体总分排名表", "名次", "单位名称", "总得分", "第一名", "第二名",
                                     "第三名", "1", "第一中学", "16.5", "2", "1", "3", "区体育局",
                                     "打印时间：2026-05-06 17:05:00"}));
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestResultReports)
#include "tst_result_reports.moc"
