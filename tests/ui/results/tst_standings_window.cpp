// The unit standings window offscreen: captions, the age-group check list,
// computing for the chosen age groups and sex, the ranking shown and its
// printed report.
#include "core/session/SessionContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/report/ReportPreview.h"
#include "ui/results/UnitSchoolStort.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Meet 1 with units 1 (甲校) and 2 (乙校): 甲组 男子 100米 (甲校 first with a
// record, 乙校 second) and 乙组 女子 跳远 (乙校 first, 甲校 second), so both
// total 16 points and the record puts 甲校 ahead. Meet 2 gives 乙校 points
// that never count here.
struct Fixture : test::WindowFixture {
    // Created only after every row is inserted, because checkListOffersTheMeetsAgeGroups reads the
    // check list right after construction and expects it to list the meet's groups.
    std::unique_ptr<TFrmSchoolStort> window;

    Fixture()
    {
        // Meet 1 is current, so entry 301's 50 points in meet 2 must stay out of every total. If
        // they were counted, 乙校 would reach 66 in the all-groups row and lead instead of tying at
        // 16.
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区运动会");
        for (int meet : {1, 2})
            build.meet({.id = meet, .name = QStringLiteral("运动会%1").arg(meet)});
        unit(1, QStringLiteral("甲校"));
        unit(2, QStringLiteral("乙校"));
        build.join(2, 2);
        // Events 10 and 20 belong to meet 1 and event 30 to meet 2. event() also writes each one's
        // Pay rows: 9 points for first and 7 for second.
        event(10, 1, QStringLiteral("甲组"), QStringLiteral("男子"), QStringLiteral("100米"));
        event(20, 1, QStringLiteral("乙组"), QStringLiteral("女子"), QStringLiteral("跳远"));
        event(30, 2, QStringLiteral("甲组"), QStringLiteral("男子"), QStringLiteral("100米"));
        // Trace of the totals: 甲校 takes 9 with a record in event 10 plus 7 in event 20, and 乙校
        // takes 7 plus 9. Both end with 16 points and one first place, so only 甲校's single record
        // break separates them.
        entry(101, 10, 1, QStringLiteral("1"), 9, true);
        entry(102, 10, 2, QStringLiteral("2"), 7, false);
        entry(201, 20, 2, QStringLiteral("1"), 9, false);
        entry(202, 20, 1, QStringLiteral("2"), 7, false);
        entry(301, 30, 2, QStringLiteral("1"), 50, true);
        window = std::make_unique<TFrmSchoolStort>(context);
        window->show();
    }

    // Derives the full name, leader and coach from the short name, e.g. 甲校 gives 甲校学校, 甲校领队 and
    // 甲校教练, which the ranking and lineShowsLeaderAndCoach read back. Every unit is attached to
    // meet 1.
    void unit(int id, const QString& shortName)
    {
        build.unit({.id = id,
                    .name = shortName + QStringLiteral("学校"),
                    .shortName = shortName,
                    .master = shortName + QStringLiteral("领队"),
                    .contact = shortName + QStringLiteral("教练"),
                    .meet = 1});
    }

    // Every event is a 径赛 whose orderIndex equals its id, and the loop below adds one Pay row per
    // scored place.
    void event(int id, int meet, const QString& ageGroup, const QString& sex, const QString& item)
    {
        build.event({.id = id,
                     .meet = meet,
                     .kind = QStringLiteral("径赛"),
                     .item = item,
                     .ageGroup = ageGroup,
                     .sex = sex,
                     .orderIndex = id});
        // PayID is id * 10 + place, e.g. event 20 gets 201 for place 1 (9 points) and 202 for
        // place 2 (7 points). With ids 10, 20 and 30 the six PayIDs never collide.
        for (const auto& [place, points] : {std::pair{1, 9}, {2, 7}})
            db->exec(QStringLiteral("INSERT INTO Pay(PayID, GameItemID, StortNO, Pay) VALUES(?,?,?,?)"),
                     {id * 10 + place, id, place, points});
    }

    // The meet follows from the event id: 30 / 10 is 3, so only event 30's entry goes to meet 2,
    // while events 10 and 20 give 1 and 2 and fall to meet 1. Place is stored as text and points
    // as a double.
    void entry(int id, int event, int unit, const QString& place, int points, bool record)
    {
        build.entry({.id = id,
                     .meet = event / 10 == 3 ? 2 : 1,
                     .event = event,
                     .unit = unit,
                     .name = QStringLiteral("运动员%1").arg(id),
                     .place = place,
                     .points = double(points),
                     .newRecord = record});
    }

    // Sets the state of every row, so items not named are unticked. An empty list clears the whole
    // check list, which noAgeGroupTickedIsRefused relies on. Matching is by exact item text.
    void tick(const QStringList& groups)
    {
        for (int i = 0; i < control<QListWidget>(window.get(), "CLBAgeGroup")->count(); ++i) {
            QListWidgetItem* item = control<QListWidget>(window.get(), "CLBAgeGroup")->item(i);
            item->setCheckState(groups.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Display text of a grid cell, read through the table's model rather than from what is
    // painted.
    QString cell(int row, int column) const
    {
        return control<QTableView>(window.get(), "DBGridEh1")->model()->index(row, column).data().toString();
    }

    // Each shown line as "rank name total breaks firsts".
    QStringList lines() const
    {
        QStringList out;
        for (int row = 0; row < control<QTableView>(window.get(), "DBGridEh1")->model()->rowCount(); ++row)
            out << QStringList{cell(row, 0), cell(row, 1), cell(row, 4), cell(row, 5), cell(row, 6)}.join(' ');
        return out;
    }
};

} // namespace

class TestStandingsWindow : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the window class, the child's object name and the exact text.
    // captionsAreExact fetches only the control and text columns and builds a fresh Fixture per
    // row.
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmSchoolStort", "", "参赛单位得分排名表"},
            {"TFrmSchoolStort", "LblHint", "请选择组别，性别，再点击统计按钮   "},
            {"TFrmSchoolStort", "BtnStat", "统计"},
            {"TFrmSchoolStort", "BtnPrint", "打印报表"},
            {"TFrmSchoolStort", "BtnExport", "导出报表"},
            {"TFrmSchoolStort", "BtnFilter", "过滤表列"},
            {"TFrmSchoolStort", "BtnExit", "退出"},
            {"TFrmSchoolStort", "BtnUnitTotal", "单位总分"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void controls()
    {
        Fixture f;
        TFrmSchoolStort& w = *f.window;
        // At open, before any computation, every button except BtnUnitTotal is enabled.
        QVERIFY(control<QPushButton>(&w, "BtnStat")->isEnabled() && control<QPushButton>(&w, "BtnExport")->isEnabled() && control<QPushButton>(&w, "BtnFilter")->isEnabled());
        QVERIFY(control<QPushButton>(&w, "BtnPrint")->isEnabled());
        QVERIFY(!control<QPushButton>(&w, "BtnUnitTotal")->isEnabled());

        QStringList sexes;
        for (int i = 0; i < control<QComboBox>(&w, "CmbSex")->count(); ++i)
            sexes << control<QComboBox>(&w, "CmbSex")->itemText(i);
        // Index order matters: computeShowsTheRanking sets 1 for men's totals and 2 for women's.
        // Index 0, current at open, counts both the 男子 and 女子 events.
        QCOMPARE(sexes, (QStringList{"总分", "男子总分", "女子总分", "混合总分"}));
        QCOMPARE(control<QComboBox>(&w, "CmbSex")->currentIndex(), 0);

        QStringList titles;
        for (int c = 0; c < control<QTableView>(&w, "DBGridEh1")->model()->columnCount(); ++c)
            titles << control<QTableView>(&w, "DBGridEh1")->model()->headerData(c, Qt::Horizontal).toString();
        // Fourteen columns: after the totals come counts of first to eighth places, so column 7 is
        // 第二名, as read in lineShowsLeaderAndCoach.
        QCOMPARE(titles, (QStringList{"名次", "单位名称", "领队", "教练员", "总得分", "破记录人次", "第一名",
                                      "第二名", "第三名", "第四名", "第五名", "第六名", "第七名", "第八名"}));
        QVERIFY(control<QTableView>(&w, "DBGridEh1")->editTriggers() == QAbstractItemView::NoEditTriggers);
    }

    void checkListOffersTheMeetsAgeGroups()
    {
        Fixture f;
        QStringList items;
        QList<bool> ticked;
        for (int i = 0; i < control<QListWidget>(f.window.get(), "CLBAgeGroup")->count(); ++i) {
            items << control<QListWidget>(f.window.get(), "CLBAgeGroup")->item(i)->text();
            ticked << (control<QListWidget>(f.window.get(), "CLBAgeGroup")->item(i)->checkState() == Qt::Checked);
        }
        // The meet's groups follow in the database's text order (乙 sorts before 甲).
        QCOMPARE(items, (QStringList{"所有组别合计", "乙组", "甲组"}));
        // Only the all-groups item starts ticked, so slots that click BtnStat without calling
        // tick() get the all-groups, all-sexes ranking.
        QCOMPARE(ticked, (QList<bool>{true, false, false}));
        // Nothing computed yet: no unit has points.
        QCOMPARE(control<QTableView>(f.window.get(), "DBGridEh1")->model()->rowCount(), 0);
        // The count label starts at 0; computeShowsTheRanking expects it to match the number of
        // lines after each computation.
        QCOMPARE(control<QLabel>(f.window.get(), "LblCount")->text(), QStringLiteral("记录数：0"));
    }

    void computeShowsTheRanking_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QStringList>("expected");
        // Both units total 16 with one first place each; 甲校's record break (1 against 0) puts it
        // first.
        QTest::newRow("all, tie broken by the record")
            << QStringList{"所有组别合计"} << 0 << QStringList{"1 甲校学校 16 1 1", "2 乙校学校 16 0 1"};
        // The all-groups item outweighs a narrower tick: adding 乙组 leaves the same full totals.
        QTest::newRow("all ticked with one group counts every group")
            << QStringList{"所有组别合计", "乙组"} << 0 << QStringList{"1 甲校学校 16 1 1", "2 乙校学校 16 0 1"};
        // Sex index 1 keeps only the 男子 100米: 甲校 9 with its record, and 乙校 7 with no first place.
        QTest::newRow("men") << QStringList{"所有组别合计"} << 1
                             << QStringList{"1 甲校学校 9 1 1", "2 乙校学校 7 0 0"};
        // 乙组 holds only the women's long jump, where 乙校 took 9 and 甲校 7, so the order flips.
        QTest::newRow("older group") << QStringList{"乙组"} << 0
                                     << QStringList{"1 乙校学校 9 0 1", "2 甲校学校 7 0 0"};
        // 甲组 with women's totals (index 2) has no scored event, so no unit gets a line and the
        // label reads 记录数：0; units without points are not listed.
        QTest::newRow("no points, no lines") << QStringList{"甲组"} << 2 << QStringList{};
    }

    // Each row must compute without any prompt, and the count label must equal the number of lines
    // shown.
    void computeShowsTheRanking()
    {
        QFETCH(QStringList, groups);
        QFETCH(int, sex);
        QFETCH(QStringList, expected);
        Fixture f;
        f.tick(groups);
        control<QComboBox>(f.window.get(), "CmbSex")->setCurrentIndex(sex);
        control<QPushButton>(f.window.get(), "BtnStat")->click();
        QVERIFY(f.prompter.shown.isEmpty());
        QCOMPARE(f.lines(), expected);
        QCOMPARE(control<QLabel>(f.window.get(), "LblCount")->text(), QStringLiteral("记录数：%1").arg(expected.size()));
    }

    void lineShowsLeaderAndCoach()
    {
        Fixture f;
        // The default tick and sex put 甲校 at row 0, so columns 2 and 3 must carry its leader and
        // coach.
        control<QPushButton>(f.window.get(), "BtnStat")->click();
        QCOMPARE(f.cell(0, 2), QStringLiteral("甲校领队"));
        QCOMPARE(f.cell(0, 3), QStringLiteral("甲校教练"));
        QCOMPARE(f.cell(0, 7), QStringLiteral("1")); // one second place
    }

    // The 乙组 ranking puts 乙校 first, while the all-groups default would put 甲校 first. So 乙校 at row
    // 0 of a new window on the same context, opened without clicking BtnStat, shows that the
    // window reopens on the last computed figures.
    void reopeningShowsTheLastComputation()
    {
        Fixture f;
        f.tick({"乙组"});
        control<QPushButton>(f.window.get(), "BtnStat")->click();
        TFrmSchoolStort again(f.context);
        again.show();
        QCOMPARE(control<QTableView>(&again, "DBGridEh1")->model()->index(0, 1).data().toString(), QStringLiteral("乙校学校"));
    }

    // 乙组 with 女子总分 (index 2) gives one line, 乙校's long jump, and the subtitle 乙组女子团体总分排名表 that the
    // preview title carries.
    void printsTheRankingUnderItsSubtitle()
    {
        Fixture f;
        f.tick({"乙组"});
        control<QComboBox>(f.window.get(), "CmbSex")->setCurrentIndex(2);
        control<QPushButton>(f.window.get(), "BtnStat")->click();
        int pages = -1;
        QString title;
        // Registered before the click, because this handler is what closes the preview. Its
        // captured values are checked after click() returns, and pages stays -1 if no preview ever
        // appears.
        test::whenShown<ReportPreview>([&](ReportPreview* preview) {
            QTRY_VERIFY(preview->pageCount() > 0);
            pages = preview->pageCount();
            title = preview->windowTitle();
            preview->reject();
        });
        control<QPushButton>(f.window.get(), "BtnPrint")->click();
        // Printing must not prompt.
        QVERIFY(f.prompter.shown.isEmpty());
        QCOMPARE(pages, 1);
        QCOMPARE(title, QStringLiteral("打印预览 - 乙组女子团体总分排名表"));
    }

    void noAgeGroupTickedIsRefused()
    {
        Fixture f;
        // The first click computes the default ranking, so there are figures for the refused
        // second click to leave unchanged.
        control<QPushButton>(f.window.get(), "BtnStat")->click();
        f.tick({});
        control<QPushButton>(f.window.get(), "BtnStat")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].text, QStringLiteral("您必须选择至少一个组别进行统计"));
        QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("提示"));
        // The previous figures stay.
        QCOMPARE(f.lines(), (QStringList{"1 甲校学校 16 1 1", "2 乙校学校 16 0 1"}));
    }
};

QTEST_MAIN(TestStandingsWindow)
#include "tst_standings_window.moc"
