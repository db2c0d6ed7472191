// Units: the save, and the delete: a unit in use by a meet, an entry or an
// athlete is not deleted, and the refusal says which use stands in the way.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/reference/UnitCommands.h"
#include "core/reference/Units.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// The refusal for a unit that has joined a meet or has an entry.
const QString kTakesPart =
    QStringLiteral("该学校已经参加过相关的运动会，为使得信息完整，不允许删除");
// The refusal for a unit that still has athletes.
const QString kHasAthletes = QStringLiteral("有学校属于该学校，删除将使得信息不完整，不允许删除");

// Three ways unit 7 can be in use in meet 1: joined to the meet, holding an entry, or having an
// athlete. Test rows pick them by index.
const char* const kUses[] = {
    "INSERT INTO GameSchool(GameID,SchoolID) VALUES(1,7)",
    "INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID) VALUES(1,1,1,7,-1)",
    "INSERT INTO Player(PlayerID,GameID,SchoolID,Name) VALUES(1,1,7,'张三')",
};

// Units 7 and 8, unused.
std::unique_ptr<Db> twoUnits()
{
    auto db = test::freshDb();
    db->exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) "
                            "VALUES(7,'07','第七中学','七中')"));
    db->exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) "
                            "VALUES(8,'08','第八中学','八中')"));
    return db;
}

// Every unit as "key:number/name/short name/…", by key.
QStringList units(Db& db)
{
    // Values are joined by '/' in a fixed column order, and a blank value leaves an empty field,
    // e.g. a unit with only its first four columns set ends in six slashes.
    QStringList rows;
    for (const Row& r : db.query(QStringLiteral("SELECT * FROM School ORDER BY SchoolID"))) {
        QStringList values;
        for (const char* column : {"SchoolID", "SchoolNO", "Name", "ShortName", "Master", "Contact",
                                   "Phone", "Remark", "AccountNO", "Password"})
            values << r.text(QLatin1String(column));
        rows << values.join(QLatin1Char('/'));
    }
    return rows;
}

// Answers the confirmation only after another workstation has taken the
// unit into a meet.
struct TakenMeanwhile : test::ScriptedPrompter {
    // Must be set before the prompter is used; confirm() writes through it.
    Db* db = nullptr;
    bool confirm(const QString& text, const QString& caption, Buttons buttons) override
    {
        // The use is added before the scripted answer is given, so deleteUnit sees the unit as
        // free when it asks and as in use once it is answered.
        db->exec(QStringLiteral("INSERT INTO GameSchool(GameID,SchoolID) VALUES(1,7)"));
        return ScriptedPrompter::confirm(text, caption, buttons);
    }
};

} // namespace

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void deleteRefusals_data()
    {
        // Meet and entry uses are reported before athletes, so {0, 2} and {1, 2} both give
        // kTakesPart.
        QTest::addColumn<QList<int>>("uses"); // indexes into kUses
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unused") << QList<int>{} << QString();
        QTest::newRow("takes part in a meet") << QList<int>{0} << kTakesPart;
        QTest::newRow("has an entry") << QList<int>{1} << kTakesPart;
        QTest::newRow("has an athlete") << QList<int>{2} << kHasAthletes;
        QTest::newRow("meet before athletes") << QList<int>{0, 2} << kTakesPart;
        QTest::newRow("entry before athletes") << QList<int>{1, 2} << kTakesPart;
    }
    void deleteRefusals()
    {
        QFETCH(QList<int>, uses);
        QFETCH(QString, refusal);
        auto db = test::freshDb();
        db->exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) "
                                "VALUES(7,'07','第七中学','七中')"));
        db->exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) "
                                "VALUES(8,'08','第八中学','八中')"));
        for (int use : uses)
            db->exec(QString::fromLatin1(kUses[use]));
        // An empty string means the unit can be deleted.
        QCOMPARE(unitDeleteRefusal(*db, 7), refusal);
        QCOMPARE(unitDeleteRefusal(*db, 8), QString()); // another unit's uses do not count
        try {
            // requireUnitDeletable throws the same text as an Error captioned 提示, and returns
            // normally only when unitDeleteRefusal is empty.
            requireUnitDeletable(*db, 7);
            QVERIFY(refusal.isEmpty());
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
            QCOMPARE(e.caption(), QStringLiteral("提示"));
        }
    }

    void newUnitTakesItsKey_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("stored");
        QTest::newRow("numbered") << "09" << "09";
        // With no number given, the unit's key, 30, is stored as its number.
        QTest::newRow("no number: its key") << "" << "30";
    }
    void newUnitTakesItsKey()
    {
        QFETCH(QString, number);
        QFETCH(QString, stored);
        auto db = twoUnits();
        Ids::setNext(*db, QLatin1Char('D'), 30);
        UnitDraft unit;
        unit.number = number;
        unit.name = QStringLiteral("第九中学");
        unit.shortName = QStringLiteral("九中");
        unit.master = QStringLiteral("王校长");
        unit.accountNo = QStringLiteral("jiuzhong");
        unit.password = QStringLiteral("s3cret");
        QCOMPARE(saveUnit(*db, unit), 30);
        QCOMPARE(units(*db).last(),
                 QStringLiteral("30/%1/第九中学/九中/王校长////jiuzhong/s3cret").arg(stored));
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('D')), 31);
    }

    void editWritesEveryField()
    {
        auto db = twoUnits();
        // Fields are given in the same order units() prints them, from id to password.
        UnitDraft unit{8, QStringLiteral("08A"), QStringLiteral("第八中学（新校区）"), QStringLiteral("八中"),
                       QStringLiteral("校长"), QStringLiteral("老师"), QStringLiteral("123"),
                       QStringLiteral("备注"), QStringLiteral("bazhong"), QStringLiteral("pw")};
        QCOMPARE(saveUnit(*db, unit), 8);
        // Unit 7 is untouched by the edit of unit 8.
        QCOMPARE(units(*db),
                 (QStringList{"7/07/第七中学/七中//////",
                              "8/08A/第八中学（新校区）/八中/校长/老师/123/备注/bazhong/pw"}));
    }

    void refusedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("refusal");
        const QString required = QStringLiteral("标有红色星号的项目必填，谢谢合作！");
        QTest::newRow("blank name") << 0 << "09" << " " << "九中" << required;
        QTest::newRow("blank short name") << 0 << "09" << "第九中学" << "" << required;
        // An edit must keep a number, even though a new unit without one takes its key as its
        // number.
        QTest::newRow("edit without number") << 7 << "  " << "第七中学" << "七中" << required;
        // 51 characters against a short-name limit of 50.
        QTest::newRow("short name too long")
            << 0 << "09" << "第九中学" << QString(51, QChar(0x4E5D)) << "简称最多50个字符。";
        // Editing key 9, which does not exist, is refused.
        QTest::newRow("unit gone") << 9 << "09" << "第九中学" << "九中" << "单位不存在。";
    }
    void refusedSaveChangesNothing()
    {
        QFETCH(int, id);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QFETCH(QString, refusal);
        auto db = twoUnits();
        const QStringList before = units(*db);
        const int next = Ids::peekNext(*db, QLatin1Char('D'));
        UnitDraft unit;
        unit.id = id;
        unit.number = number;
        unit.name = name;
        unit.shortName = shortName;
        try {
            saveUnit(*db, unit);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(units(*db), before);
        // A refused save must not use up a key from counter D.
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('D')), next);
    }

    // Characters outside the basic plane count as one, as the server counts them.
    void aShortNameOfFiftyRareCharactersFits()
    {
        auto db = twoUnits();
        UnitDraft unit;
        unit.name = QStringLiteral("第九中学");
        // Fifty copies of a character outside the basic plane take two UTF-16 units each, so
        // QString::length() is 100, yet the name must still fit the limit of 50.
        unit.shortName = QString::fromUcs4(std::u32string(50, U'\U00020000').c_str(), 50);
        const int id = saveUnit(*db, unit);
        // The name must read back unchanged, with no character split or dropped.
        QCOMPARE(db->scalar(QStringLiteral("SELECT ShortName FROM School WHERE SchoolID=?"), {id}).toString(),
                 unit.shortName);
    }

    void deleteAsksThenDeletes()
    {
        auto db = twoUnits();
        test::ScriptedPrompter prompter;
        // Only the first answer is scripted as no; the second call is expected to go ahead.
        prompter.confirmAnswers = {false};
        QVERIFY(!deleteUnit(*db, prompter, 7));
        QCOMPARE(units(*db).size(), 2);
        QVERIFY(deleteUnit(*db, prompter, 7));
        // Both calls ask the same question before anything is removed.
        QCOMPARE(prompter.texts(), (QStringList{"确认删除吗?", "确认删除吗?"}));
        QCOMPARE(prompter.shown[1].caption, QStringLiteral("提示"));
        QCOMPARE(units(*db), QStringList{"8/08/第八中学/八中//////"});
    }

    // The refusal is shown, as information, before anything is asked.
    void deleteOfAUnitInUseIsRefusedBeforeAsking_data()
    {
        QTest::addColumn<int>("use"); // index into kUses
        QTest::addColumn<QString>("refusal");
        QTest::newRow("takes part in a meet") << 0 << kTakesPart;
        QTest::newRow("has an entry") << 1 << kTakesPart;
        QTest::newRow("has an athlete") << 2 << kHasAthletes;
    }
    void deleteOfAUnitInUseIsRefusedBeforeAsking()
    {
        QFETCH(int, use);
        QFETCH(QString, refusal);
        auto db = twoUnits();
        db->exec(QString::fromLatin1(kUses[use]));
        const QStringList before = units(*db);
        test::ScriptedPrompter prompter;
        // A unit in use gets a single information message with the refusal and no confirmation,
        // and the call returns false.
        QVERIFY(!deleteUnit(*db, prompter, 7));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].kind, QStringLiteral("information"));
        QCOMPARE(prompter.shown[0].text, refusal);
        QCOMPARE(prompter.shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(units(*db), before);
    }

    void aUseAppearingWhileAskingStopsTheDelete()
    {
        auto db = twoUnits();
        const QStringList before = units(*db);
        TakenMeanwhile prompter;
        prompter.db = db.get();
        try {
            // The use added while the question is open must make the delete throw kTakesPart
            // instead of removing the unit.
            deleteUnit(*db, prompter, 7);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), kTakesPart);
        }
        QCOMPARE(units(*db), before);
    }

    void aUnitThatIsGoneIsRefusedWithoutAsking()
    {
        auto db = twoUnits();
        test::ScriptedPrompter prompter;
        try {
            // Unit 9 does not exist, so the refusal comes before any question and both units stay.
            deleteUnit(*db, prompter, 9);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("单位不存在。"));
        }
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(units(*db).size(), 2);
    }
};

VELMORA_DB_TEST_MAIN(TestUnits)
#include "tst_units.moc"
