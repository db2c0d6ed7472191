// The results window's record-unit change: the event takes the unit, its
// mask and direction, and the dictionary event follows.
#include "core/Error.h"
#include "core/results/EventUnitChange.h"
#include "core/results/ResultsFixture.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

class TestEventUnit : public QObject {
    Q_OBJECT
private slots:
    // Each unit maps to one mask and one direction: metres and score rank larger-first, the three
    // time units smaller-first.
    void unitMaskAndDirectionReachTheDictionary_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("largerIsBetter");
        QTest::newRow("metres") << QStringLiteral("米") << QStringLiteral("!90.00;1;_") << true;
        QTest::newRow("score") << QStringLiteral("(分数)") << QStringLiteral("!9999.00;1;_") << true;
        QTest::newRow("seconds") << QStringLiteral("秒.毫秒") << QStringLiteral("!90.00;1;_") << false;
        QTest::newRow("minutes") << QStringLiteral("分:秒.毫秒") << QStringLiteral("!90:00.00;1;_") << false;
        QTest::newRow("hours") << QStringLiteral("小时:分:秒.毫秒") << QStringLiteral("!90:00:00.00;1;_")
                               << false;
    }
    void unitMaskAndDirectionReachTheDictionary()
    {
        QFETCH(QString, unit);
        QFETCH(QString, mask);
        QFETCH(bool, largerIsBetter);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int dict = f.dictionaryEvent(QStringLiteral("07.00"));
        // The event starts with the opposite direction, so the change must actually set OrderType
        // rather than leave it as it was.
        const int event = f.event({.largerIsBetter = !largerIsBetter, .dictionaryId = dict});
        const int entry = f.entry(event, f.unit(QStringLiteral("一中")), {.record = QStringLiteral("06.00")});

        QCOMPARE(changeEventRecordUnit(*db, event, unit), QStringLiteral("成绩单位更改成功!"));

        const Row item = db->first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {event});
        QCOMPARE(item.text("RecordUnit"), unit);
        QCOMPARE(item.text("MaskString"), mask);
        QCOMPARE(item.toBool("OrderType"), largerIsBetter);
        // The dictionary event takes the same unit and mask but keeps its record "07.00". The
        // entry's mark also stays "06.00" in its old form.
        const Row source = db->first(QStringLiteral("SELECT * FROM SetItems WHERE SetItemsID=?"), {dict});
        QCOMPARE(source.text("RecordUnit"), unit);
        QCOMPARE(source.text("MaskString"), mask);
        QCOMPARE(source.text("NewRecord"), QStringLiteral("07.00"));
        QCOMPARE(f.mark(entry), QStringLiteral("06.00"));
    }

    void unknownUnitChangesNothing()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        // An unknown unit throws an Error and leaves the fixture's default "米" in place.
        QVERIFY_THROWS_EXCEPTION(Error, changeEventRecordUnit(*db, event, QStringLiteral("公斤")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT RecordUnit FROM GameItems WHERE GameItemsID=?"), {event})
                     .toString(),
                 QStringLiteral("米"));
    }
};

VELMORA_DB_TEST_MAIN(TestEventUnit)
#include "tst_event_unit.moc"
