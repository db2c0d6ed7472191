// Athletes: the save, with the rename carried into entries and team
// members, the delete with his entries, the current meet's filter, and
// search and title sorting on the columns Player shares with School.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/query/QueryBuilder.h"
#include "core/records/RecordSet.h"
#include "core/reference/AthleteCommands.h"
#include "core/reference/AthletesSearch.h"
#include "core/session/SessionContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// Meet 1: 张三 (11, unit 1, captain), 李四 (12, unit 2), 王五 (13, unit 1);
// meet 2: another 张三 (21). 张三 has two entries, one with a component
// result, and is a member of unit 1's team entry with 王五. The units'
// names and remarks differ from the athletes', so a column taken from the
// wrong table shows.
std::unique_ptr<Db> athletesDb()
{
    auto db = test::freshDb();
    const auto run = [&db](const char* sql) { db->exec(QString::fromUtf8(sql)); };
    run("INSERT INTO Game(GameID,GameName) VALUES(1,'春季运动会')");
    run("INSERT INTO Game(GameID,GameName) VALUES(2,'秋季运动会')");
    run("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName,Remark) "
        "VALUES(1,'01','第一中学','一中','校备注')");
    run("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName,Remark) "
        "VALUES(2,'02','第二中学','二中','')");
    run("INSERT INTO Player(PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,Remark) "
        "VALUES(11,1,'001',1,'张三','男子','队长')");
    run("INSERT INTO Player(PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,Remark) "
        "VALUES(12,1,'002',2,'李四','男子','')");
    run("INSERT INTO Player(PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,Remark) "
        "VALUES(13,1,'003',1,'王五','女子','')");
    run("INSERT INTO Player(PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,Remark) "
        "VALUES(21,2,'001',1,'张三','男子','')");
    // Entries 101 and 102 are 张三's own entries and carry his name in UnitName, so a rename has to
    // rewrite both.
    run("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName) "
        "VALUES(101,1,1,1,11,'张三')");
    run("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName) "
        "VALUES(102,1,2,1,11,'张三')");
    // Entry 103 is unit 1's team entry: PlayerID is -1 and UnitName is the unit's short name, so
    // neither a rename nor a delete of 张三 may touch this row.
    run("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName) "
        "VALUES(103,1,3,1,-1,'一中')");
    run("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName) "
        "VALUES(104,1,1,2,12,'李四')");
    // Entry 201 belongs to the other 张三 in meet 2; matching by name instead of by key would
    // wrongly rename or delete it, which is why it is absent from kZhangCopies.
    run("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName) "
        "VALUES(201,2,9,1,21,'张三')");
    // Membership 301 holds a copy of 张三's name and goes with him; 王五's membership 302 in the same
    // team must stay.
    run("INSERT INTO GameUnitPlayer(GameUnitPlayerID,GameUnitID,PlayerID,PlayerName) "
        "VALUES(301,103,11,'张三')");
    run("INSERT INTO GameUnitPlayer(GameUnitPlayerID,GameUnitID,PlayerID,PlayerName) "
        "VALUES(302,103,13,'王五')");
    // Component result 401 hangs off 张三's entry 101 and 402 off 李四's entry 104; the delete test
    // expects 401 gone and 402 kept, and as '100米' is no athlete's name a rename leaves both.
    run("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID,GameUnitID,PlayItem) "
        "VALUES(401,101,'100米')");
    run("INSERT INTO GameUnitAlmightiness(GameUnitAlmightinessID,GameUnitID,PlayItem) "
        "VALUES(402,104,'100米')");
    return db;
}

// The athletes list as the window holds it, on the given current meet.
std::unique_ptr<RecordSet> athletesList(Db& db, int currentGameId = 1)
{
    // The 'E' here is the same letter the tests pass to Ids::setNext and Ids::peekNext when they
    // fix or check the next athlete key.
    auto set = std::make_unique<RecordSet>(
        db, RecordTarget{QStringLiteral("Player"), QStringLiteral("PlayerID"), QLatin1Char('E')});
    set->setBaseSql(athletesSql());
    // The filter is set before open, so the first read already holds only the chosen meet's rows.
    set->setFilter(athletesMeetFilter(currentGameId));
    set->open();
    return set;
}

QList<int> shownIds(const RecordSet& set)
{
    QList<int> ids;
    // Rows are read in the set's current order, so comparing these lists checks the order as well
    // as who is shown.
    for (int r = 0; r < set.rowCount(); ++r)
        ids << set.value(r, QStringLiteral("PlayerID")).toInt();
    return ids;
}

QStringList shownNames(const RecordSet& set)
{
    QStringList names;
    for (int r = 0; r < set.rowCount(); ++r)
        names << set.value(r, QStringLiteral("Name")).toString();
    return names;
}

// "Table:key=text" for every copy of an athlete's name and every row the
// delete may touch, sorted.
QStringList copies(Db& db)
{
    QStringList rows;
    // Each query given to add must alias its key as k and its text as t; a row comes out as, e.g.,
    // "Player:11=张三".
    const auto add = [&](const char* sql, const char* table) {
        for (const Row& r : db.query(QString::fromLatin1(sql)))
            rows << QStringLiteral("%1:%2=%3").arg(QLatin1String(table), r.text(QStringLiteral("k")),
                                                   r.text(QStringLiteral("t")));
    };
    add("SELECT PlayerID AS k, Name AS t FROM Player", "Player");
    add("SELECT GameUnitID AS k, UnitName AS t FROM GameUnit", "GameUnit");
    add("SELECT GameUnitPlayerID AS k, PlayerName AS t FROM GameUnitPlayer", "GameUnitPlayer");
    add("SELECT GameUnitAlmightinessID AS k, PlayItem AS t FROM GameUnitAlmightiness",
        "GameUnitAlmightiness");
    // Sorting makes the comparison independent of the order the four tables were read in.
    rows.sort();
    return rows;
}

// Every entry of from must be present in rows, since its position is used unchecked; e.g.
// "GameUnit:101=张三" with name "张三丰" becomes "GameUnit:101=张三丰", the key part up to '=' kept.
QStringList replaced(QStringList rows, const QStringList& from, const QString& name)
{
    for (const QString& row : from) {
        const qsizetype i = rows.indexOf(row);
        rows[i] = row.left(row.indexOf(QLatin1Char('=')) + 1) + name;
    }
    // Sorted again because the new text can move a row's place in the order.
    rows.sort();
    return rows;
}

// removeOne drops one match per entry; rows are unique by table and key, so that is the whole row.
QStringList without(QStringList rows, const QStringList& removed)
{
    for (const QString& r : removed)
        rows.removeOne(r);
    return rows;
}

// The search the query builder makes of one condition on the list.
QString searchFor(Db& db, const RecordSet& set, const QueryCondition& condition)
{
    ConditionTexts texts;
    // The condition is built in the database's own dialect and joined with And, the way the query
    // builder adds it to the list's current SQL.
    appendCondition(texts, buildCondition(db.dialect(), condition), QueryConnector::And);
    // athletesSearchSql then qualifies the columns Player shares with School, so the joined query
    // can run.
    return athletesSearchSql(composeQuery(set.sql(), texts.sql));
}

QueryCondition textEquals(const QString& field, const QString& value)
{
    // Title and field name are the same; kind Text and op Equal are only a starting point that
    // searchOnEveryColumn overrides.
    QueryCondition c;
    c.title = field;
    c.fieldName = field;
    c.kind = FieldKind::Text;
    c.op = QueryOperator::Equal;
    c.x = value;
    return c;
}

// The athlete as the window would hand him over unchanged.
AthleteDraft storedAthlete(Db& db, int id)
{
    // Only the listed columns are copied; the draft's other fields (birth, height, weight,
    // isSportMan) keep AthleteDraft's defaults.
    const Row r = db.first(QStringLiteral("SELECT * FROM Player WHERE PlayerID=?"), {id});
    AthleteDraft d;
    // A nonzero existing key makes saveAthlete treat the draft as an edit of that row.
    d.id = id;
    d.meetId = r.toInt(QStringLiteral("GameID"));
    d.number = r.text(QStringLiteral("PlayerNO"));
    d.schoolId = r.toInt(QStringLiteral("SchoolID"));
    d.name = r.text(QStringLiteral("Name"));
    d.sex = r.text(QStringLiteral("Sex"));
    d.remark = r.text(QStringLiteral("Remark"));
    return d;
}

// The four rows carrying athlete 11's name: his Player row, his two entries and his membership;
// not team entry 103, membership 302 or meet 2's 张三 (Player 21, entry 201).
const QStringList kZhangCopies{"Player:11=张三", "GameUnit:101=张三", "GameUnit:102=张三",
                               "GameUnitPlayer:301=张三"};

} // namespace

class TestAthletes : public QObject {
    Q_OBJECT
private slots:
    void renameIsCarriedAndStoredExactly_data()
    {
        // Names with quotes, semicolons, SQL words, LIKE wildcards and outer blanks must come back
        // character for character, in the stored rows and through the search.
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("张三丰");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        QTest::newRow("injection") << QStringLiteral("Robert'); DROP TABLE Player;--");
        QTest::newRow("double quotes") << QStringLiteral("\"Name\" 小明");
        QTest::newRow("semicolon") << QStringLiteral("a;b");
        QTest::newRow("sql words") << QStringLiteral("SELECT * FROM School WHERE 1=1");
        QTest::newRow("wildcards") << QStringLiteral("100%_x");
        QTest::newRow("blanks kept as typed") << QStringLiteral(" 前后 ");
    }
    void renameIsCarriedAndStoredExactly()
    {
        QFETCH(QString, name);
        auto db = athletesDb();
        const QStringList before = copies(*db);
        AthleteDraft zhang = storedAthlete(*db, 11);
        zhang.name = name;
        // An edit returns the athlete's existing key.
        QCOMPARE(saveAthlete(*db, zhang), 11);

        // Exactly the four copies take the new name; meet 2's 张三 and every other row stay as they
        // were.
        QCOMPARE(copies(*db), replaced(before, kZhangCopies, name));
        // Found again by its exact text, and only it.
        auto set = athletesList(*db);
        // An Equal search on the exact text must find 11 alone, so the builder's SQL text has to
        // keep quotes and wildcards in the name as plain characters.
        set->openSearch(searchFor(*db, *set, textEquals(QStringLiteral("Name"), name)));
        QCOMPARE(shownIds(*set), QList<int>{11});
        QCOMPARE(set->value(0, QStringLiteral("Name")).toString(), name);
    }

    void editKeepsHisMeetAndWritesTheRest()
    {
        auto db = athletesDb();
        AthleteDraft li = storedAthlete(*db, 12);
        li.meetId = 2; // an edit does not move him
        li.number = QStringLiteral("012");
        li.schoolId = 1;
        li.sex = QStringLiteral("女子");
        li.birth = QStringLiteral("2010-01-02");
        li.height = QStringLiteral("160");
        li.weight = QStringLiteral("50");
        li.isSportMan = true;
        li.remark = QStringLiteral("替补");
        QCOMPARE(saveAthlete(*db, li), 12);
        // Every other edited field is written, while GameID stays 1 despite meetId 2 in the draft.
        const Row r = db->first(QStringLiteral("SELECT * FROM Player WHERE PlayerID=12"));
        QCOMPARE(r.toInt(QStringLiteral("GameID")), 1);
        QCOMPARE(r.text(QStringLiteral("PlayerNO")), QStringLiteral("012"));
        QCOMPARE(r.toInt(QStringLiteral("SchoolID")), 1);
        QCOMPARE(r.text(QStringLiteral("Sex")), QStringLiteral("女子"));
        QCOMPARE(r.text(QStringLiteral("Birth")), QStringLiteral("2010-01-02"));
        QCOMPARE(r.text(QStringLiteral("Height")), QStringLiteral("160"));
        QCOMPARE(r.text(QStringLiteral("Weight")), QStringLiteral("50"));
        QCOMPARE(r.toInt(QStringLiteral("IsSportMan")), 1);
        QCOMPARE(r.text(QStringLiteral("Remark")), QStringLiteral("替补"));
    }

    void newAthleteJoinsTheMeet_data()
    {
        QTest::addColumn<int>("meetId");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("stored");
        // A number of just a blank counts as none: the new athlete's key 50 is stored as his
        // number; kNoMeet is stored as the meet as it is.
        QTest::newRow("numbered") << 2 << "007" << "007";
        QTest::newRow("no number: his key") << 1 << " " << "50";
        QTest::newRow("no meet chosen") << int(kNoMeet) << "008" << "008";
    }
    void newAthleteJoinsTheMeet()
    {
        QFETCH(int, meetId);
        QFETCH(QString, number);
        QFETCH(QString, stored);
        auto db = athletesDb();
        // Fixes the next 'E' key at 50, so the new athlete's key is known in advance.
        Ids::setNext(*db, QLatin1Char('E'), 50);
        const QStringList before = copies(*db);
        AthleteDraft d;
        d.meetId = meetId;
        d.number = number;
        d.schoolId = 2;
        d.name = QStringLiteral("赵六");
        d.sex = QStringLiteral("男子");
        QCOMPARE(saveAthlete(*db, d), 50);
        const Row r = db->first(QStringLiteral("SELECT * FROM Player WHERE PlayerID=50"));
        QCOMPARE(r.toInt(QStringLiteral("GameID")), meetId);
        QCOMPARE(r.text(QStringLiteral("PlayerNO")), stored);
        QCOMPARE(r.toInt(QStringLiteral("SchoolID")), 2);
        QCOMPARE(r.text(QStringLiteral("Name")), d.name);
        // IsSportMan defaults to 0 when the draft leaves it unset.
        QCOMPARE(r.toInt(QStringLiteral("IsSportMan")), 0);
        // Nobody else's copies change.
        QStringList after = before;
        // Saving a new athlete adds only his Player row, with no entries or memberships.
        after << QStringLiteral("Player:50=赵六");
        after.sort();
        QCOMPARE(copies(*db), after);
    }

    void refusedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("meetId");
        QTest::addColumn<int>("schoolId");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString required = QStringLiteral("标有红色星号的项目必填，谢谢合作！");
        // An all-blank name is refused like an empty one.
        QTest::newRow("blank name") << 11 << 1 << 1 << "001" << "  " << required;
        // Key 0 means a new athlete; unit key 0 means none chosen.
        QTest::newRow("no unit") << 0 << 1 << 0 << "009" << "赵六" << required;
        // Unlike a new athlete, whose blank number becomes his key, an edit with no number is
        // refused.
        QTest::newRow("edit without number") << 11 << 1 << 1 << "" << "张三丰" << required;
        // Seven characters, one past the six allowed.
        QTest::newRow("number too long") << 0 << 1 << 1 << "1234567" << "赵六" << "编号最多6个字符。";
        // 256 characters, one past the 255 allowed.
        QTest::newRow("name too long") << 0 << 1 << 1 << "009" << QString(256, QChar(u'赵'))
                                       << "姓名最多255个字符。";
        QTest::newRow("unknown unit") << 11 << 1 << 9 << "001" << "张三丰" << "单位不存在。";
        QTest::newRow("unknown meet") << 0 << 5 << 1 << "009" << "赵六" << "编号为 5 的运动会不存在。";
        // Key 99 names no Player row, so an edit of it is refused.
        QTest::newRow("athlete gone") << 99 << 1 << 1 << "001" << "张三丰" << "运动员不存在。";
    }
    void refusedSaveChangesNothing()
    {
        QFETCH(int, id);
        QFETCH(int, meetId);
        QFETCH(int, schoolId);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        auto db = athletesDb();
        const QStringList before = copies(*db);
        // Read before the save so the check after it shows a refused save uses up no key.
        const int next = Ids::peekNext(*db, QLatin1Char('E'));
        AthleteDraft d;
        d.id = id;
        d.meetId = meetId;
        d.schoolId = schoolId;
        d.number = number;
        d.name = name;
        try {
            saveAthlete(*db, d);
            // Reached only if saveAthlete returned instead of throwing.
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(copies(*db), before);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('E')), next);
    }

    void aFailedRenameChangesNothing()
    {
        auto db = athletesDb();
        const QStringList before = copies(*db);
        AthleteDraft zhang = storedAthlete(*db, 11);
        zhang.name = QStringLiteral("张三丰");
        // Moving GameUnitPlayer away makes the membership step of the rename fail; equal copies
        // afterwards show no earlier step of it stayed written.
        db->exec(QStringLiteral("ALTER TABLE GameUnitPlayer RENAME TO GameUnitPlayerAway"));
        QVERIFY_THROWS_EXCEPTION(Error, saveAthlete(*db, zhang));
        // Moved back so copies can read the table again.
        db->exec(QStringLiteral("ALTER TABLE GameUnitPlayerAway RENAME TO GameUnitPlayer"));
        QCOMPARE(copies(*db), before);
    }

    void deleteTakesHisEntriesAndMemberships()
    {
        auto db = athletesDb();
        const QStringList before = copies(*db);
        test::ScriptedPrompter prompter;
        // With no scripted answers the prompter's confirmation lets the delete go ahead, as this
        // true result shows.
        QVERIFY(deleteAthlete(*db, prompter, 11));
        QCOMPARE(prompter.texts(), QStringList{"确认删除吗?"});
        QCOMPARE(prompter.shown[0].caption, QStringLiteral("提示"));
        // Gone: Player 11, entries 101 and 102, membership 301 and the component result 401 of
        // entry 101; team entry 103, membership 302 and 李四's result 402 stay.
        QCOMPARE(copies(*db), without(before, kZhangCopies + QStringList{"GameUnitAlmightiness:401=100米"}));
        QCOMPARE(shownIds(*athletesList(*db)), (QList<int>{12, 13}));
    }

    void answeringNoKeepsHim()
    {
        auto db = athletesDb();
        const QStringList before = copies(*db);
        test::ScriptedPrompter prompter;
        prompter.confirmAnswers = {false};
        // A no leaves the call returning false with every row in place.
        QVERIFY(!deleteAthlete(*db, prompter, 11));
        QCOMPARE(copies(*db), before);
    }

    void anAthleteWhoIsGoneIsRefusedWithoutAsking()
    {
        auto db = athletesDb();
        const QStringList before = copies(*db);
        test::ScriptedPrompter prompter;
        try {
            deleteAthlete(*db, prompter, 99);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("运动员不存在。"));
        }
        // An unknown athlete is refused before any confirmation is shown.
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(copies(*db), before);
    }

    void aFailedDeleteChangesNothing()
    {
        auto db = athletesDb();
        const QStringList before = copies(*db);
        test::ScriptedPrompter prompter;
        db->exec(QStringLiteral("ALTER TABLE GameUnitPlayer RENAME TO GameUnitPlayerAway"));
        // Delete fails midway on the moved table, and the copies show nothing it did before that
        // was kept.
        QVERIFY_THROWS_EXCEPTION(Error, deleteAthlete(*db, prompter, 11));
        db->exec(QStringLiteral("ALTER TABLE GameUnitPlayerAway RENAME TO GameUnitPlayer"));
        QCOMPARE(copies(*db), before);
    }

    void listOfOneMeet()
    {
        auto db = athletesDb();
        // The list comes as SQL with bound parameters; meet 1 gives 11, 12 and 13 in that order,
        // each row also carrying the unit's ShortName.
        const ListQuery list = meetAthletesList(1);
        QList<int> ids;
        for (const Row& r : db->query(list.sql, list.params)) {
            ids << r.toInt(QStringLiteral("PlayerID"));
            QVERIFY(r.has(QStringLiteral("ShortName")));
        }
        QCOMPARE(ids, (QList<int>{11, 12, 13}));
        QCOMPARE(athleteSexes(), (QStringList{"男子", "女子"}));
    }

    void onlyTheCurrentMeetsAthletes_data()
    {
        QTest::addColumn<int>("meetId");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("meet 1") << 1 << QList<int>{11, 12, 13};
        QTest::newRow("meet 2") << 2 << QList<int>{21};
        // kNoMeet and a meet with no Player rows both show an empty list.
        QTest::newRow("no meet chosen") << kNoMeet << QList<int>{};
        QTest::newRow("a meet without athletes") << 3 << QList<int>{};
    }
    void onlyTheCurrentMeetsAthletes()
    {
        QFETCH(int, meetId);
        QFETCH(QList<int>, shown);
        auto db = athletesDb();
        auto set = athletesList(*db, meetId);
        QCOMPARE(shownIds(*set), shown);
    }

    // The builder's conditions on the shared columns mean Player's; the
    // meet filter holds through the search.
    void searchOnEveryColumn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QList<int>>("found");
        const int text = int(FieldKind::Text);
        const int number = int(FieldKind::Number);
        const int equal = int(QueryOperator::Equal);
        const int like = int(QueryOperator::Like);
        // Like "张" finds 11 but not 21, the other 张三, since the meet filter holds.
        QTest::newRow("name contains") << "Name" << text << like << "张" << true << QList<int>{11};
        QTest::newRow("name equals") << "Name" << text << equal << "李四" << true << QList<int>{12};
        // Unit 1 has 11 and 13 in meet 1; 21 is also in unit 1 but in meet 2.
        QTest::newRow("unit key") << "SchoolID" << number << equal << "1" << true
                                  << QList<int>{11, 13};
        QTest::newRow("remark") << "Remark" << text << equal << "队长" << true << QList<int>{11};
        // ShortName exists only in School, so the builder's SQL already runs and shared is false.
        QTest::newRow("unit short name") << "ShortName" << text << equal << "二中" << false
                                         << QList<int>{12};
        // All three meet 1 numbers contain "00"; meet 2's "001" stays out.
        QTest::newRow("number") << "PlayerNO" << text << like << "00" << false
                                << QList<int>{11, 12, 13};
    }
    void searchOnEveryColumn()
    {
        QFETCH(QString, field);
        QFETCH(int, kind);
        QFETCH(int, op);
        QFETCH(QString, value);
        QFETCH(bool, shared);
        QFETCH(QList<int>, found);
        auto db = athletesDb();
        auto set = athletesList(*db);
        QueryCondition c = textEquals(field, value);
        c.kind = FieldKind(kind);
        c.op = QueryOperator(op);
        ConditionTexts texts;
        appendCondition(texts, buildCondition(db->dialect(), c), QueryConnector::And);
        const QString builderSql = composeQuery(set->sql(), texts.sql);
        // As the builder writes it, a shared column is ambiguous in the join.
        if (shared)
            QVERIFY_THROWS_EXCEPTION(Error, db->queryReadOnly(builderSql));
        set->openSearch(athletesSearchSql(builderSql));
        QCOMPARE(shownIds(*set), found);
    }

    void titleSortOnSharedColumns()
    {
        auto db = athletesDb();
        auto set = athletesList(*db);
        // A second sortBy on the same field reverses the order, as the next check shows.
        set->sortBy(athletesSortField(QStringLiteral("Name")));
        QCOMPARE(shownNames(*set), (QStringList{"张三", "李四", "王五"}));
        set->sortBy(athletesSortField(QStringLiteral("Name")));
        QCOMPARE(shownNames(*set), (QStringList{"王五", "李四", "张三"}));
        set->sortBy(athletesSortField(QStringLiteral("SchoolID")));
        // Ascending by unit key puts 12, the only athlete in unit 2, last.
        QCOMPARE(shownIds(*set).last(), 12);
        set->sortBy(athletesSortField(QStringLiteral("Remark")));
        // Ascending remark puts the empty ones first and 11's '队长' last.
        QCOMPARE(shownIds(*set).last(), 11);

        // A sorted search, and a sort of the search.
        set->openSearch(searchFor(*db, *set, textEquals(QStringLiteral("SchoolID"), "1")));
        QCOMPARE(shownNames(*set), (QStringList{"王五", "张三"}));
        // A new field starts ascending again even though Name was last left descending; the repeat
        // then reverses it.
        set->sortBy(athletesSortField(QStringLiteral("Name")));
        QCOMPARE(shownNames(*set), (QStringList{"张三", "王五"}));
        set->sortBy(athletesSortField(QStringLiteral("Name")));
        QCOMPARE(shownNames(*set), (QStringList{"王五", "张三"}));
    }

    void searchTextQualifiesOnlyBuilderNames_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<QString>("search");
        const QString base = QStringLiteral("SELECT Player.*, School.ShortName FROM Player "
                                            "LEFT JOIN School ON Player.SchoolID = School.SchoolID");
        // The builder double-quotes names; a shared one gets Player. in front of its quotes.
        QTest::newRow("shared name") << base + " WHERE (\"Name\" Like '%x%')"
                                     << base + " WHERE (Player.\"Name\" Like '%x%')";
        // Names match whatever their case and keep the case they were written in.
        QTest::newRow("folded, any case") << base + " WHERE (\"name\" = 'a') OR (\"NAME\" = 'b')"
                                          << base + " WHERE (Player.\"name\" = 'a') OR (Player.\"NAME\" = 'b')";
        QTest::newRow("every shared column")
            << base + " WHERE (\"SchoolID\" = 1) And Not ((\"remark\" = ''))"
            << base + " WHERE (Player.\"SchoolID\" = 1) And Not ((Player.\"remark\" = ''))";
        // Inside a quoted literal, doubled apostrophe included, nothing is changed.
        QTest::newRow("inside a text") << base + " WHERE (\"Sex\" = '\"Name\" '' \"Name\"')"
                                       << base + " WHERE (\"Sex\" = '\"Name\" '' \"Name\"')";
        // A doubled apostrophe in an earlier literal must not throw the scan off for the name
        // after it.
        QTest::newRow("apostrophes before") << base + " WHERE (\"Name\" = 'O''Brien') And (\"Name\" <> '')"
                                            << base + " WHERE (Player.\"Name\" = 'O''Brien') And (Player.\"Name\" <> '')";
        // Names already qualified are left alone, even with blanks around the dot.
        QTest::newRow("already qualified") << base + " WHERE (School.\"name\" = 'a') OR (Player . \"Name\" = 'b')"
                                           << base + " WHERE (School.\"name\" = 'a') OR (Player . \"Name\" = 'b')";
        QTest::newRow("other columns") << base + " WHERE (\"ShortName\" = 'a') And (\"PlayerNO\" = 'b')"
                                       << base + " WHERE (\"ShortName\" = 'a') And (\"PlayerNO\" = 'b')";
        // Text in line and block comments is left as written.
        QTest::newRow("comments") << base + " WHERE (\"Sex\" = 'a') -- \"Name\"\n/* \"Name\" */"
                                  << base + " WHERE (\"Sex\" = 'a') -- \"Name\"\n/* \"Name\" */";
        // Only quoted builder names change; the ORDER BY with its bare Player.Name is kept.
        QTest::newRow("order kept") << base + " WHERE (\"Name\" = 'a') ORDER BY Player.Name DESC"
                                    << base + " WHERE (Player.\"Name\" = 'a') ORDER BY Player.Name DESC";
    }
    void searchTextQualifiesOnlyBuilderNames()
    {
        QFETCH(QString, builder);
        QFETCH(QString, search);
        QCOMPARE(athletesSearchSql(builder), search);
    }

    void sortFieldsOfSharedColumns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sorted");
        // Shared columns come back qualified with Player and in the column's own case, so "name"
        // gives "Player.Name"; others are returned as given.
        QTest::newRow("name") << "Name" << "Player.Name";
        QTest::newRow("any case") << "name" << "Player.Name";
        QTest::newRow("unit key") << "SchoolID" << "Player.SchoolID";
        QTest::newRow("remark") << "Remark" << "Player.Remark";
        QTest::newRow("short name") << "ShortName" << "ShortName";
        QTest::newRow("number") << "PlayerNO" << "PlayerNO";
    }
    void sortFieldsOfSharedColumns()
    {
        QFETCH(QString, field);
        QFETCH(QString, sorted);
        QCOMPARE(athletesSortField(field), sorted);
    }
};

VELMORA_DB_TEST_MAIN(TestAthletes)
#include "tst_athletes.moc"
