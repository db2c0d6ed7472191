// Units: a unit in use by a meet, an entry or an athlete is not deleted,
// and the refusal says which use stands in the way.
#include "support/TestDb.h"

#include "core/Error.h"
#include "core/reference/Units.h"

#include <QtTest>

using namespace velmora;

namespace {

const QString kTakesPart =
    QStringLiteral("该学校已经参加过相关的运动会，为使得信息完整，不允许删除");
const QString kHasAthletes = QStringLiteral("有学校属于该学校，删除将使得信息不完整，不允许删除");

const char* const kUses[] = {
    "INSERT INTO GameSchool(GameID,SchoolID) VALUES(1,7)",
    "INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID) VALUES(1,1,1,7,-1)",
    "INSERT INTO Player(PlayerID,GameID,SchoolID,Name) VALUES(1,1,7,'张三')",
};

} // namespace

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void deleteRefusals_data()
    {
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
        QCOMPARE(unitDeleteRefusal(*db, 7), refusal);
        QCOMPARE(unitDeleteRefusal(*db, 8), QString()); // another unit's uses do not count
        try {
            requireUnitDeletable(*db, 7);
            QVERIFY(refusal.isEmpty());
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
            QCOMPARE(e.caption(), QStringLiteral("提示"));
        }
    }
};

VELMORA_DB_TEST_MAIN(TestUnits)
#include "tst_units.moc"
