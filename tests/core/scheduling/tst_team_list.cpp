// Team lists: the units with entries in SchoolNO order with their officials
// and athlete counts, names per sex and age group in CS order, eight a line;
// nothing of another meet. And the numbers file that fills CS: all or
// nothing.
#include "core/Messages.h"
#include "core/scheduling/CsNumbers.h"
#include "core/scheduling/TeamList.h"
#include "support/MeetBuilder.h"
#include "support/Refusal.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Each test gets its own fresh database holding meets 1 and 2. db is declared before build because
// build's initializer dereferences it, so swapping the two members would bind the builder to an
// empty pointer.
struct Fixture {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    Fixture()
    {
        // Meet 1's name is the whole list when it has no entries; meet 2 only supplies data that
        // must stay out of meet 1's lists.
        build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
        build.meet({.id = 2, .name = QStringLiteral("秋季运动会")});
    }

    // An athlete of the meet with his number, listed in CS at sequence
    // (none: not in CS), entered in the events.
    int athlete(int meet, int unit, const QString& name, std::optional<int> sequence, QList<int> events,
                const QString& sex = QStringLiteral("男子"), bool sportsman = false)
    {
        // Numbers run N1, N2 and so on across the fixture, so every athlete in either meet gets a
        // distinct number and CS rows never clash.
        const QString number = QStringLiteral("N%1").arg(++numbers_);
        const int id = build.athlete(
            {.meet = meet, .number = number, .unit = unit, .name = name, .sex = sex, .sportsman = sportsman});
        // CS is keyed by number alone, not by meet. The lists order names by this sequence, and an
        // athlete without a row is counted but not named.
        if (sequence)
            db->exec(QStringLiteral("INSERT INTO CS(准考证, 序号) VALUES(?,?)"), {number, *sequence});
        // An empty list creates the athlete without any entry, which the relay member and the
        // entry-less athlete need.
        for (const int event : events)
            build.entry({.meet = meet, .event = event, .unit = unit, .player = id, .name = name});
        return id;
    }

    // Reads CS back as number/sequence strings ordered by sequence, e.g. the row OLD with 9
    // becomes "OLD/9".
    QStringList csNumbers()
    {
        QStringList rows;
        for (const Row& r : db->query(QStringLiteral("SELECT 准考证, 序号 FROM CS ORDER BY 序号")))
            rows << r.text(QStringLiteral("准考证")) + QLatin1Char('/') + r.text(QStringLiteral("序号"));
        return rows;
    }

private:
    // Pre-incremented, so the first athlete gets N1.
    int numbers_ = 0;
};

// Builds the expected run of names as the list prints them: each is padded to two digits and
// followed by three spaces, so names(9, 9) is "选手09   ". The test gives its athletes the same
// padded names.
QString names(int from, int to)
{
    QString text;
    for (int i = from; i <= to; ++i)
        text += QStringLiteral("选手%1   ").arg(i, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

class TestTeamList : public QObject {
    Q_OBJECT

private slots:
    // Unit numbers decide the order: 001 (第二中学) is listed before 002 (第一中学). 000 (第三中学) would come
    // first, but it has entries only in meet 2 and is left out.
    void unitsOfficialsCountsAndNames()
    {
        Fixture f;
        // The first unit also enters the second meet, and a third unit only
        // that one; none of it shows in the first meet's list.
        f.build.unit({.id = 1, .number = QStringLiteral("002"), .name = QStringLiteral("第一中学"),
                      .shortName = QStringLiteral("一中"), .master = QStringLiteral("王老师"),
                      .contact = QStringLiteral("李教练"), .remark = QStringLiteral("赵医生")});
        f.build.unit({.id = 2, .number = QStringLiteral("001"), .name = QStringLiteral("第二中学"),
                      .shortName = QStringLiteral("二中")});
        f.build.unit({.id = 3, .number = QStringLiteral("000"), .name = QStringLiteral("第三中学"),
                      .shortName = QStringLiteral("三中")});
        // The builder's defaults give the 甲组男子 group seen in the expected text. sprint is 乙组 and
        // girlsJump is 女子, so three groups appear.
        const int longJump = f.build.event({.meet = 1});
        const int sprint = f.build.event({.meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                                          .ageGroup = QStringLiteral("乙组")});
        const int girlsJump = f.build.event({.meet = 1, .sex = QStringLiteral("女子")});
        const int relay = f.build.event({.meet = 1, .kind = QStringLiteral("径赛"),
                                         .item = QStringLiteral("4×100米接力"), .team = true});
        const int otherMeet = f.build.event({.meet = 2});

        // true marks a sportsman, shown as √ in place of the first of the three spaces after the
        // name (孙红√  ).
        f.athlete(1, 2, QStringLiteral("孙红"), 5, {girlsJump}, QStringLiteral("女子"), true);
        f.athlete(1, 2, QStringLiteral("周明"), 3, {sprint});
        const int zhang = f.athlete(1, 1, QStringLiteral("张一"), 2, {longJump, sprint}, QStringLiteral("男子"), true);
        f.athlete(1, 1, QStringLiteral("李二"), 1, {longJump});
        f.athlete(1, 1, QStringLiteral("王三"), std::nullopt, {longJump}); // not in CS: counted only
        // In the relay only: counted, not named.
        const int zhao = f.athlete(1, 1, QStringLiteral("赵四"), 4, {});
        // A team entry has player -1 and the unit's short name. Its members are linked below,
        // which is how 赵四 is counted among unit 1's four without being named in any group, and why
        // 张一, entered three ways, still counts once.
        const int team = f.build.entry({.meet = 1, .event = relay, .unit = 1, .player = -1,
                                        .name = QStringLiteral("一中")});
        f.build.member(team, QStringLiteral("张一"), zhang);
        f.build.member(team, QStringLiteral("赵四"), zhao);
        // Meet 2 data: 钱五 has sequence 0 and would sort ahead of 李二 if the meet were ignored, and
        // unit 3 has entries only here.
        f.athlete(2, 1, QStringLiteral("钱五"), 0, {otherMeet});
        f.athlete(2, 3, QStringLiteral("吴六"), 6, {otherMeet});

        // A blank line precedes each unit. Officials are 领队 from master, 教练员 from contact and
        // 队医/工作人员 from remark, left empty when unset. 王三 and 赵四 count toward 人数 but appear in no
        // name line.
        const QStringList expected{
            QStringLiteral("代表队名单"),
            QString(),
            QStringLiteral("第二中学  (二中)"),
            QStringLiteral("领  队:"),
            QStringLiteral("教练员:"),
            QStringLiteral("队医/工作人员:"),
            QStringLiteral("运动员 (人数:2)"),
            QStringLiteral("甲组女子:孙红√  "),
            QStringLiteral("乙组男子:周明   "),
            QString(),
            QStringLiteral("第一中学  (一中)"),
            QStringLiteral("领  队:王老师"),
            QStringLiteral("教练员:李教练"),
            QStringLiteral("队医/工作人员:赵医生"),
            QStringLiteral("运动员 (人数:4)"),
            QStringLiteral("甲组男子:李二   张一√  "),
            QStringLiteral("乙组男子:张一√  "),
        };
        // Comparing a second call checks that each call builds the list anew from the database.
        QCOMPARE(teamList(*f.db, 1), expected);
        // Generated again: the same text, not a doubled one.
        QCOMPARE(teamList(*f.db, 1), expected);
    }

    // Neither athlete has a meet 1 entry (李二's event 20 belongs to meet 2), so only the meet name
    // comes back, with no title line and no unit block.
    void withoutEntriesJustTheMeetName()
    {
        Fixture f;
        f.build.unit({.id = 1, .name = QStringLiteral("第一中学"), .meet = 1});
        f.build.event({.id = 10, .meet = 1});
        f.build.event({.id = 20, .meet = 2});
        f.athlete(1, 1, QStringLiteral("张一"), 1, {});
        f.athlete(2, 1, QStringLiteral("李二"), 2, {20}); // the other meet's entry
        QCOMPARE(teamList(*f.db, 1), QStringList{QStringLiteral("春季运动会")});
    }

    void eightNamesALine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        // Continuation lines start with these seven spaces instead of the group heading.
        const QString indent(7, u' ');
        const QString heading = QStringLiteral("甲组男子:");
        // Eight names fill one line exactly; nine spill one name onto a second line, sixteen would
        // fill two lines, and seventeen need a third.
        QTest::newRow("eight") << 8 << QStringList{heading + names(1, 8)};
        QTest::newRow("nine") << 9 << QStringList{heading + names(1, 8), indent + names(9, 9)};
        QTest::newRow("twelve") << 12 << QStringList{heading + names(1, 8), indent + names(9, 12)};
        QTest::newRow("seventeen") << 17
                                   << QStringList{heading + names(1, 8), indent + names(9, 16), indent + names(17, 17)};
    }
    void eightNamesALine()
    {
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        Fixture f;
        f.build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        const int event = f.build.event({.meet = 1});
        // Listed in CS order, not in the order they were entered.
        for (int i = count; i >= 1; --i)
            f.athlete(1, 1, QStringLiteral("选手%1").arg(i, 2, 10, QLatin1Char('0')), i, {event});
        // mid(7) skips the title, the blank line, the unit heading, the three official lines and
        // the 人数 line, leaving only the name lines.
        QCOMPARE(teamList(*f.db, 1).mid(7), lines);
    }

    void unknownMeetIsRefused()
    {
        Fixture f;
        // Meet 99 does not exist, so the refusal must carry the shared meetMissing message for
        // that id.
        QCOMPARE(test::refusalOf([&] { teamList(*f.db, 99); }), messages::meetMissing(99));
    }

    void numbersFileReplacesCs()
    {
        Fixture f;
        // This row must vanish: the import replaces CS rather than adding to it.
        f.db->exec(QStringLiteral("INSERT INTO CS(准考证, 序号) VALUES('OLD', 9)"));
        // A byte-order mark, Windows line ends, blanks around fields and a
        // blank line are what spreadsheet programs write.
        const QString text = QStringLiteral("\uFEFF准考证,序号\r\n A02 , 2\r\n\r\nA01,1\r\nA03,-3\r\n");
        // The return value counts imported rows, 3 here. The header and the blank line are not
        // counted, fields are trimmed, and a negative sequence is accepted.
        QCOMPARE(importCsNumbers(*f.db, text), 3);
        // Read back in sequence order, so A03 with -3 comes first.
        QCOMPARE(f.csNumbers(), QStringList({"A03/-3", "A01/1", "A02/2"}));
    }

    void malformedNumbersFileChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("header") << "号码,序号\nA01,1" << "第1行：标题行应为“准考证,序号”";
        QTest::newRow("three fields") << "准考证,序号\nA01,1\nA02,2,3" << "第3行：应有2列，实际有3列";
        QTest::newRow("one field") << "准考证,序号\nA01" << "第2行：应有2列，实际有1列";
        QTest::newRow("empty number") << "准考证,序号\nA01,1\n ,2" << "第3行：准考证不能为空";
        QTest::newRow("empty sequence") << "准考证,序号\nA01," << "第2行：序号“”不是整数";
        QTest::newRow("sequence text") << "准考证,序号\nA01,一" << "第2行：序号“一”不是整数";
        QTest::newRow("sequence fraction") << "准考证,序号\nA01,1.5" << "第2行：序号“1.5”不是整数";
        QTest::newRow("repeated number") << "准考证,序号\nA01,1\nA01,2" << "第3行：准考证“A01”重复了";
        // Fifty characters is the limit, so 51 nines are refused.
        QTest::newRow("number too long") << "准考证,序号\n" + QString(51, u'9') + ",1"
                                         << "第2行：准考证“" + QString(51, u'9') + "”超过50个字符";
        // A header followed only by blank lines has no numbers and is refused too.
        QTest::newRow("no numbers") << "准考证,序号\n\n" << "文件里没有准考证。";
    }
    void malformedNumbersFileChangesNothing()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        f.db->exec(QStringLiteral("INSERT INTO CS(准考证, 序号) VALUES('OLD', 9)"));
        QCOMPARE(test::refusalOf([&] { importCsNumbers(*f.db, text); }), message);
        // Every refusal must leave OLD/9 in place, whatever line the check failed on: all or
        // nothing.
        QCOMPARE(f.csNumbers(), QStringList{"OLD/9"});
    }

    void unreadableNumbersFileIsRefused()
    {
        Fixture f;
        QTemporaryDir dir;
        // The path points into a new, empty temporary directory, so the file cannot exist. Only
        // the start of the message is checked.
        const QString missing = dir.filePath(QStringLiteral("numbers.csv"));
        QVERIFY(test::refusalOf([&] { importCsNumbersFile(*f.db, missing); }).startsWith(QStringLiteral("无法读取文件")));
    }
};

VELMORA_DB_TEST_MAIN(TestTeamList)
#include "tst_team_list.moc"
