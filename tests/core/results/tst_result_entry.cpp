// Entering marks and status flags: the stored form, the refusals that leave
// the whole batch unwritten, entries found by their numbers, marks files.
#include "core/Error.h"
#include "core/results/EntryNumbers.h"
#include "core/results/MarksImport.h"
#include "core/results/ResultEntry.h"
#include "core/results/ResultsFixture.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EventSpec;

namespace {

// A 100 m of unit 一中: three runners numbered 101 to 103, already ranked
// and awarded, and a long jump with one entry of its own.
struct Sprint {
    // A 100 m where smaller is better, already marked finished, with its own mask and default
    // mark. Each runner starts with 12.00, a place equal to the last digit of its number and 5
    // points.
    explicit Sprint(Db& db) : db(db), f(db), build(db)
    {
        unit = f.unit(QStringLiteral("一中"));
        event = f.event({.kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                         .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false, .finished = true,
                         .mask = QStringLiteral("!90.00;1;_"), .defaultValue = QStringLiteral("99.99")});
        for (int n = 1; n <= 3; ++n)
            runners << entry(event, QStringLiteral("10%1").arg(n),
                             {.record = QStringLiteral("12.00"), .place = QString::number(n), .points = 5});
        jump = f.event({.mask = QStringLiteral("!90.00;1;_")});
        jumper = entry(jump, QStringLiteral("201"));
    }
    // An athlete "选手" + number of the unit, entered in the event.
    int entry(int inEvent, const QString& number, test::EntrySpec spec = {})
    {
        // Each athlete is named 选手 plus its number; the refusal and lookup messages below quote
        // these names.
        const QString name = QStringLiteral("选手") + number;
        // Meet, event, unit, athlete and name are always set here, so callers only supply a mark,
        // place or points.
        spec.meet = f.meet;
        spec.event = inEvent;
        spec.unit = unit;
        spec.player = build.athlete({.meet = f.meet, .number = number, .unit = unit, .name = name});
        spec.name = name;
        return build.entry(spec);
    }
    // Mark, the four flags, place, points: what a save may and may not touch.
    QString row(int entry)
    {
        // The column order fixes the string: mark, Abandon, Fault, MidOut, IsTest, place, points,
        // joined with '|', as in " 9.85|0|0|0|0|1|5".
        const Row r = db.first(QStringLiteral("SELECT Record, Abandon, Fault, MidOut, IsTest, StortNO, GetPay "
                                              "FROM GameUnit WHERE GameUnitID=?"),
                               {entry});
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        return cells.join(u'|');
    }
    QStringList rows()
    {
        QStringList all;
        // Listed in runner order, 101 to 103.
        for (int e : runners)
            all << row(e);
        return all;
    }

    Db& db;
    test::ResultsFixture f;
    test::MeetBuilder build;
    int unit = 0, event = 0, jump = 0, jumper = 0;
    QList<int> runners;
};

// A draft naming only the entry and the typed mark, with every flag left at its default.
ResultDraft markOf(int entry, const QString& typed)
{
    return {.entryId = entry, .mark = typed};
}

} // namespace

class TestResultEntry : public QObject {
    Q_OBJECT
private slots:
    // Only what the drafts name changes: places, points and "赛完" stay.
    void savesMarksAndFlagsAlone()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        // Typed "9.85" is stored as " 9.85" and "1012" as "10.12". The abandon draft sets only
        // that flag and keeps 12.00, and no place or points change.
        saveResults(*db, s.event,
                    {markOf(s.runners[0], QStringLiteral("9.85")),
                     {.entryId = s.runners[1], .mark = QStringLiteral("1012"), .isTest = true},
                     {.entryId = s.runners[2], .abandon = true}});
        QCOMPARE(s.rows(), (QStringList{" 9.85|0|0|0|0|1|5", "10.12|0|0|0|1|2|5", "12.00|1|0|0|0|3|5"}));
        // The event stays marked finished after the save.
        QVERIFY(db->scalar(QStringLiteral("SELECT IsPlayOver FROM GameItems WHERE GameItemsID=?"), {s.event})
                    .toBool());

        // An empty mark takes the mark away; the flags stay.
        saveResults(*db, s.event, {markOf(s.runners[1], QString()), {.entryId = s.runners[2], .abandon = false}});
        // Runner 102 loses its mark but keeps IsTest=1; runner 103's abandon flag is cleared.
        QCOMPARE(s.rows(), (QStringList{" 9.85|0|0|0|0|1|5", "|0|0|0|1|2|5", "12.00|0|0|0|0|3|5"}));
    }

    void refusedBatchWritesNothing_data()
    {
        QTest::addColumn<int>("which"); // in the order of the drafts below
        QTest::addColumn<QString>("message");
        QTest::newRow("mark not fitting") << 0 << QStringLiteral("“选手103”的成绩“9.8.5”不符合本项目的成绩格式（秒.毫秒）");
        QTest::newRow("abandon with a foul") << 1 << QStringLiteral("“选手103”：弃权的参赛者不能再选犯规、中退或测试。");
        QTest::newRow("abandon on a test run") << 2 << QStringLiteral("“选手103”：弃权的参赛者不能再选犯规、中退或测试。");
        QTest::newRow("foul and dropped out") << 3 << QStringLiteral("“选手103”：犯规和中退不能同时选中。");
        QTest::newRow("entry of another event") << 4 << QStringLiteral("“选手201”（报名记录");
        QTest::newRow("entry gone") << 5 << QStringLiteral("报名记录 999999 不存在。");
    }

    void refusedBatchWritesNothing()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        auto db = test::freshDb();
        Sprint s(*db);
        const int last = s.runners[2];
        // A flag checked against what is stored: the runner ran for a test.
        saveResults(*db, s.event, {{.entryId = last, .isTest = true}});
        // Each bad draft follows a valid one for runner 101. The third carries only abandon, yet
        // it is refused because the IsTest flag stored above still applies; the fifth names the
        // long jump's entry.
        const ResultDraft bad[] = {markOf(last, QStringLiteral("9.8.5")),
                                   {.entryId = last, .abandon = true, .fault = true, .isTest = false},
                                   {.entryId = last, .abandon = true},
                                   {.entryId = last, .fault = true, .midOut = true},
                                   markOf(s.jumper, QStringLiteral("7.00")),
                                   markOf(999999, QStringLiteral("9.85"))};
        // Snapshot taken after the test flag was saved, so the comparison measures only the
        // refused batch.
        const QStringList stored = s.rows();
        try {
            // The valid 9.85 draft must not survive either: after the error, the rows equal the
            // snapshot.
            saveResults(*db, s.event, {markOf(s.runners[0], QStringLiteral("9.85")), bad[which]});
            QFAIL("the batch was saved");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(s.rows(), stored);
    }

    void entriesByNumber()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        // Spaces around the number are ignored.
        QCOMPARE(entryByNumber(*db, s.event, QStringLiteral(" 102 ")), s.runners[1]);
        // 201 is entered in the long jump, not in this event.
        QVERIFY_THROWS_EXCEPTION(Error, entryByNumber(*db, s.event, QStringLiteral("201")));
        // One athlete entered twice, or two athletes under one number.
        s.entry(s.event, QStringLiteral("101"));
        // The message lists every match with its entry id, with the first runner 101 named first.
        try {
            entryByNumber(*db, s.event, QStringLiteral("101"));
            QFAIL("a shared number was taken");
        } catch (const Error& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("编号“101”在本项目中对应多个参赛者：选手101（报名记录 %1）、选手101（报名记录 ")
                                                .arg(s.runners[0])));
        }
        // A team is found by its unit's number.
        const int relay = s.f.event({.team = true, .mask = QStringLiteral("!90:00.00;1;_")});
        const int team = s.f.entry(relay, s.unit, {}, -1);
        const QString unitNumber =
            db->scalar(QStringLiteral("SELECT SchoolNO FROM School WHERE SchoolID=?"), {s.unit}).toString();
        // The relay's team entry is found through the SchoolNO of its unit.
        QCOMPARE(entryByNumber(*db, relay, unitNumber), team);
    }

    void importsAFile()
    {
        auto db = test::freshDb();
        Sprint s(*db);
        // A byte order mark and a header line lead the file. Flags may be written as 测试 or
        // abandon, and an empty mark field leaves runner 103's stored 12.00, as the expected rows
        // show.
        const QString text = QStringLiteral("\uFEFFnumber,mark,flag\n101,9.85,\n102,10.12,测试\n103,,abandon\n");
        // Three data lines, three taken.
        QCOMPARE(importMarks(*db, s.event, text), 3);
        QCOMPARE(s.rows(), (QStringList{" 9.85|0|0|0|0|1|5", "10.12|0|0|0|1|2|5", "12.00|1|0|0|0|3|5"}));
    }

    void badLineRefusesTheFile_data()
    {
        // The file's third line, after the header and a valid line for 101; each message starts
        // with that line number.
        QTest::addColumn<QString>("line3");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown number") << "999,9.90," << "第3行：本项目没有编号为“999”的参赛者。";
        QTest::newRow("number twice") << "101,9.90," << "第3行：编号“101”已在第2行出现。";
        QTest::newRow("mark not fitting") << "102,1:05.3," << "第3行：“选手102”的成绩“1:05.3”不符合本项目的成绩格式";
        QTest::newRow("unknown flag") << "102,9.90,迟到" << "第3行：无法识别的状态“迟到”";
        // For a line lacking its flag field, only the line prefix is checked.
        QTest::newRow("missing field") << "102,9.90" << "第3行：";
    }

    void badLineRefusesTheFile()
    {
        QFETCH(QString, line3);
        QFETCH(QString, message);
        auto db = test::freshDb();
        Sprint s(*db);
        const QStringList before = s.rows();
        try {
            importMarks(*db, s.event, QStringLiteral("number,mark,flag\n101,9.85,\n") + line3 + u'\n');
            QFAIL("the file was taken");
        } catch (const Error& e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        QCOMPARE(s.rows(), before);
    }
};

VELMORA_DB_TEST_MAIN(TestResultEntry)
#include "tst_result_entry.moc"
