// Saving a meet event: the values computed from the fields, the columns a
// save writes, the session rows that follow the event, and refusals that
// leave everything as it was.
#include "core/Error.h"
#include "core/setup/MeetEventSave.h"
#include "core/setup/tst_meet_events_fixture.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// kDay is where edits move the event; kEarlier is where the event and every session row start, so
// moved and unmoved rows can be told apart.
const QDate kDay(2024, 5, 1);
const QDateTime kEarlier(QDate(2020, 1, 1), QTime(7, 0));

Row eventRow(Db& db, int id)
{
    return db.first(QStringLiteral("SELECT * FROM GameItems WHERE GameItemsID=?"), {id});
}

// Event 5 of meet 1 with every column set, and session rows of events 5
// and 6.
void addEvent5(Db& db)
{
    // Every column is set so the save tests can tell what a save overwrites from what it leaves;
    // GameGroupID 3, GameUnitID 12 and HasOrder 1 are the values that must survive.
    db.exec(QStringLiteral(
        "INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,AgeGroup,"
        "PlayItem,Sex,IsTeam,IsAlmightiness,RunDate,RunWay,RecordUnit,NewRecord,GameUnitID,OrderType,"
        "Config,Remark,HasOrder,IsPayItem,IsPlayOver,OrderIndex,MaskString,DefaultValue) "
        "VALUES(5,1,3,70,4,'径赛','初中组','100米','男子',0,0,?,6,'秒.毫秒',0,12,0,8,'',1,0,0,2,"
        "'!90.00;1;_','99.99')"),
        {kEarlier});
    // Scene 1 belongs to event 5 and scene 2 to event 6, which has no GameItems row; only event
    // 5's session row may move.
    for (const auto& [scene, item] : QList<std::pair<int, int>>{{1, 5}, {2, 6}})
        db.exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID,BeginTime) VALUES(?,?,?)"),
                {scene, item, kEarlier});
    Ids::resynchronise(db);
}

// The draft changes nearly every field the window edits; dictionaryId 77 is the value later read
// from OldItemID.
MeetEventDraft editOf5()
{
    MeetEventDraft d;
    d.id = 5;
    d.meetId = 1;
    d.dictionaryId = 77;
    d.ageGroup = QStringLiteral("高中组");
    d.playItem = QStringLiteral("O'Neil 跳远");
    d.sex = QStringLiteral("女子");
    d.isTeam = true;
    d.isPayItem = true;
    d.newRecord = true;
    d.remark = QStringLiteral("改期");
    // The computed fields are positional: date, time, unit, kind, mask, default, lanes, order and
    // places. Lanes " 8" carries a leading blank, order is empty and places is "6".
    d.computed = {kDay,
                  QStringLiteral("14:20"),
                  QStringLiteral("(分数)"),
                  QStringLiteral("田赛"),
                  QStringLiteral("!990.00;1;_"),
                  QStringLiteral("000.00"),
                  QStringLiteral(" 8"),
                  QString(),
                  QStringLiteral("6")};
    return d;
}

// Every row of the tables a save reaches, as text.
QStringList contents(Db& db)
{
    // Both tables a save can reach, each in a fixed order, so equal lists mean no row changed.
    return rowsAsText(db, QStringLiteral("SELECT * FROM GameItems ORDER BY GameItemsID"))
           + rowsAsText(db, QStringLiteral("SELECT * FROM SceneItems ORDER BY ItemID, SceneID"));
}

} // namespace

class TestMeetEventSave : public QObject {
    Q_OBJECT
private slots:
    // --- The computed values ---

    void orderTypeFollowsTheUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("larger");
        QTest::newRow("metres") << "米" << true;
        QTest::newRow("score") << "(分数)" << true;
        QTest::newRow("seconds") << "秒.毫秒" << false;
        QTest::newRow("minutes") << "分:秒.毫秒" << false;
        QTest::newRow("hours") << "小时:分:秒.毫秒" << false;
        // A unit that matches none of the five falls to larger-is-better, like metres and the
        // score unit.
        QTest::newRow("none of the five") << "" << true;
    }
    void orderTypeFollowsTheUnit()
    {
        QFETCH(QString, unit);
        QFETCH(bool, larger);
        // meetEventOrderType returns true for larger-is-better units, matching the larger column.
        QCOMPARE(meetEventOrderType(unit), larger);
    }

    void timeField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("initial") << "08:30" << QTime(8, 30);
        // A blank or a '_' placeholder in the hour position reads as a one-digit hour, so " 9:05"
        // and "_9:05" both give 9:05.
        QTest::newRow("hour position blank") << " 9:05" << QTime(9, 5);
        QTest::newRow("placeholders") << "_9:05" << QTime(9, 5);
        QTest::newRow("evening") << "19:45" << QTime(19, 45);
        // 25:00, unfilled minutes and empty text must each throw Error instead of yielding an
        // invalid time.
        QTest::newRow("hour too large") << "25:00" << QTime();
        QTest::newRow("minutes missing") << "08:__" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }
    void timeField()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        // An invalid expected time marks a row that must throw.
        if (time.isValid())
            QCOMPARE(eventTimeOfDay(text), time);
        else
            QVERIFY_THROWS_EXCEPTION(Error, eventTimeOfDay(text));
    }

    void saveValuesFromTheFields()
    {
        // The date and "14:20" combine into RunDate; (分数) makes orderType true; " 8" reads as 8
        // lanes, the empty order as none, and "6" as 6 places.
        const EventSaveValues v =
            eventSaveValues({kDay, QStringLiteral("14:20"), QStringLiteral("(分数)"),
                             QStringLiteral("田赛"), QStringLiteral("!990.00;1;_"),
                             QStringLiteral("000.00"), QStringLiteral(" 8"), QString(),
                             QStringLiteral("6")});
        QCOMPARE(v.runDate, QDateTime(kDay, QTime(14, 20)));
        QVERIFY(v.orderType);
        QCOMPARE(v.maskString, QStringLiteral("!990.00;1;_"));
        QCOMPARE(v.defaultValue, QStringLiteral("000.00"));
        QCOMPARE(v.kind, QStringLiteral("田赛"));
        // The kind 田赛 is kept as given, while the computed playItemKey is 0.
        QCOMPARE(v.playItemKey, 0);
        QCOMPARE(v.lanes, std::optional<int>(8));
        QCOMPARE(v.orderIndex, std::optional<int>());
        QCOMPARE(v.places, std::optional<int>(6));
    }

    void unreadableSaveFieldsAreRefused_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("lanes");
        // Each row spoils exactly one field: a null date, a time past 23:59, or lanes with a
        // trailing character.
        QTest::newRow("no date") << QDate() << "14:20" << "8";
        QTest::newRow("bad time") << kDay << "24:61" << "8";
        QTest::newRow("lanes not a number") << kDay << "14:20" << "8道";
    }
    void unreadableSaveFieldsAreRefused()
    {
        QFETCH(QDate, date);
        QFETCH(QString, time);
        QFETCH(QString, lanes);
        QVERIFY_THROWS_EXCEPTION(Error, eventSaveValues({date, time, {}, {}, {}, {}, lanes, {}, {}}));
    }

    // --- Saving ---

    void editWritesTheFieldsAndTheComputedColumns()
    {
        auto db = freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        addEvent5(*db);
        QCOMPARE(saveMeetEvent(*db, editOf5()), 5);
        const Row e = eventRow(*db, 5);
        // OldItemID takes the draft's dictionaryId of 77, replacing the 70 the row had.
        QCOMPARE(e.toInt(QStringLiteral("OldItemID")), 77);
        QCOMPARE(e.text(QStringLiteral("AgeGroup")), QStringLiteral("高中组"));
        QCOMPARE(e.text(QStringLiteral("PlayItem")), QStringLiteral("O'Neil 跳远"));
        QCOMPARE(e.text(QStringLiteral("Sex")), QStringLiteral("女子"));
        QCOMPARE(e.text(QStringLiteral("Remark")), QStringLiteral("改期"));
        // OrderType is on because the unit (分数) is larger-is-better, even though the row started
        // with 0.
        for (const char* on : {"IsTeam", "IsPayItem", "NewRecord", "OrderType"})
            QVERIFY2(e.toBool(QLatin1String(on)), on);
        for (const char* off : {"IsAlmightiness", "IsPlayOver"})
            QVERIFY2(!e.toBool(QLatin1String(off)), off);
        QCOMPARE(e.dateTime(QStringLiteral("RunDate")), QDateTime(kDay, QTime(14, 20)));
        QCOMPARE(e.text(QStringLiteral("RecordUnit")), QStringLiteral("(分数)"));
        QCOMPARE(e.text(QStringLiteral("MaskString")), QStringLiteral("!990.00;1;_"));
        QCOMPARE(e.text(QStringLiteral("DefaultValue")), QStringLiteral("000.00"));
        QCOMPARE(e.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        // PlayItemKey drops from 4 to 0: the save writes the computed key rather than keeping the
        // stored one.
        QCOMPARE(e.toInt(QStringLiteral("PlayItemKey")), 0);
        // RunWay takes the 8 read from " 8", and Config takes the 6 given as places.
        QCOMPARE(e.toInt(QStringLiteral("RunWay")), 8);
        QVERIFY(e.value(QStringLiteral("OrderIndex")).isNull()); // left blank
        QCOMPARE(e.toInt(QStringLiteral("Config")), 6);
        // What the window does not edit stays.
        QCOMPARE(e.toInt(QStringLiteral("GameID")), 1);
        QCOMPARE(e.toInt(QStringLiteral("GameGroupID")), 3);
        QCOMPARE(e.toInt(QStringLiteral("GameUnitID")), 12);
        QVERIFY(e.toBool(QStringLiteral("HasOrder")));
    }

    // The event's session row starts when the event now does; other events'
    // rows stay.
    void savingMovesTheEventsSessionRows()
    {
        auto db = freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        addEvent5(*db);
        saveMeetEvent(*db, editOf5());
        // Event 5's session row must begin at kDay 14:20 after the save, while event 6's row keeps
        // kEarlier.
        for (const Row& r : db->query(QStringLiteral("SELECT * FROM SceneItems ORDER BY ItemID, SceneID")))
            QCOMPARE(r.dateTime(QStringLiteral("BeginTime")),
                     r.toInt(QStringLiteral("ItemID")) == 5 ? QDateTime(kDay, QTime(14, 20)) : kEarlier);
    }

    void newEventTakesItsKeyFromTheCounter()
    {
        auto db = freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        // With no event row yet, the F counter set to 40 decides the new event's key.
        Ids::setNext(*db, QLatin1Char('F'), 40);
        MeetEventDraft d = editOf5();
        d.id = 0;
        // Without a dictionary id the new row's OldItemID is NULL, and the seconds unit turns
        // OrderType off.
        d.dictionaryId.reset();
        d.computed.recordUnit = QStringLiteral("秒.毫秒");
        QCOMPARE(saveMeetEvent(*db, d), 40);
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM GameItems")), 1);
        const Row e = eventRow(*db, 40);
        QCOMPARE(e.toInt(QStringLiteral("GameID")), 1);
        // A new event gets -1 for group and venue unit and HasOrder off, since the draft carries
        // none of them.
        QCOMPARE(e.toInt(QStringLiteral("GameGroupID")), -1);
        QCOMPARE(e.toInt(QStringLiteral("GameUnitID")), -1);
        QVERIFY(!e.toBool(QStringLiteral("HasOrder")));
        QVERIFY(e.value(QStringLiteral("OldItemID")).isNull());
        QVERIFY(!e.toBool(QStringLiteral("OrderType")));
        QCOMPARE(e.text(QStringLiteral("PlayItem")), QStringLiteral("O'Neil 跳远"));
        QCOMPARE(e.dateTime(QStringLiteral("RunDate")), QDateTime(kDay, QTime(14, 20)));
        QCOMPARE(e.toInt(QStringLiteral("Config")), 6);
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("meet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("message");
        const QString name = QStringLiteral("跳远");
        // A name of two spaces counts as blank.
        QTest::newRow("blank name") << 5 << 1 << "  " << kDay << "14:20" << "6"
                                    << "标有红色星号的项目必填，谢谢合作！";
        QTest::newRow("no date") << 5 << 1 << name << QDate() << "14:20" << "6" << "请选择比赛日期。";
        QTest::newRow("unreadable time") << 5 << 1 << name << kDay << "24:61" << "6"
                                         << "比赛时间“24:61”不是有效的时间。";
        QTest::newRow("places not a number") << 5 << 1 << name << kDay << "14:20" << "六"
                                             << "“六”不是有效的整数。";
        QTest::newRow("event gone") << 99 << 1 << name << kDay << "14:20" << "6" << "比赛项目 99 不存在。";
        // Event 5 exists but belongs to meet 1, so saving it under meet 2 gets the same message as
        // a missing event.
        QTest::newRow("event of another meet") << 5 << 2 << name << kDay << "14:20" << "6"
                                               << "比赛项目 5 不存在。";
        // An id of 0 is a new event, so the check that refuses it is the one on the meet, 9, which
        // does not exist.
        QTest::newRow("new event of a missing meet") << 0 << 9 << name << kDay << "14:20" << "6"
                                                     << "编号为 9 的运动会不存在。";
    }
    void refusalsWriteNothing()
    {
        QFETCH(int, id);
        QFETCH(int, meet);
        QFETCH(QString, name);
        QFETCH(QDate, date);
        QFETCH(QString, time);
        QFETCH(QString, places);
        QFETCH(QString, message);
        auto db = freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        // Meet 2 exists so that the "event of another meet" row is refused for the event, not for
        // a missing meet.
        test::MeetBuilder(*db).meet({.id = 2, .name = QStringLiteral("秋季运动会")});
        addEvent5(*db);
        const QStringList before = contents(*db);
        // The F counter is peeked so that a refused save can be shown to draw no key.
        const int nextKey = Ids::peekNext(*db, QLatin1Char('F'));
        MeetEventDraft d = editOf5();
        d.id = id;
        d.meetId = meet;
        d.playItem = name;
        d.computed.date = date;
        d.computed.time = time;
        d.computed.places = places;
        QCOMPARE(refusalOf([&] { saveMeetEvent(*db, d); }), message);
        QCOMPARE(contents(*db), before);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('F')), nextKey);
    }

    // The session rows are moved in the save's transaction: when that fails,
    // the event keeps its old values too.
    void failedSessionMoveKeepsTheEvent()
    {
        auto db = freshDb();
        test::MeetBuilder(*db).meet({.id = 1, .name = QStringLiteral("春季运动会")});
        addEvent5(*db);
        const QStringList before = contents(*db);
        // With SceneItems renamed, any statement on it fails inside the save; it is renamed back
        // before contents reads both tables by name.
        db->exec(QStringLiteral("ALTER TABLE SceneItems RENAME TO SceneItemsAway"));
        QVERIFY_THROWS_EXCEPTION(Error, saveMeetEvent(*db, editOf5()));
        db->exec(QStringLiteral("ALTER TABLE SceneItemsAway RENAME TO SceneItems"));
        // Equal contents show the event row was rolled back along with the failed session move.
        QCOMPARE(contents(*db), before);
    }
};

VELMORA_DB_TEST_MAIN(TestMeetEventSave)
#include "tst_meet_event_save.moc"
