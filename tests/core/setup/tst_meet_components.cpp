// Saving a component of a combined meet event by either rule: a scoring
// standard with a component unit (the events window's pane), or any name
// with a meet-event unit (the standalone components window).
#include "core/Error.h"
#include "core/setup/MeetComponents.h"
#include "core/setup/tst_meet_events_fixture.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Key of the combined event inserted directly with SQL, outside the shared fixture builder.
constexpr int kEvent = 5;

// A combined event of meet 1 with one component (key 50) from the
// dictionary: long jump, standard 9, second in order.
void addCombinedEvent(Db& db)
{
    // Only four columns are given; the rest of the event row takes the table's defaults.
    db.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,PlayItem,IsAlmightiness) "
                           "VALUES(?,1,'五项全能',1)"),
            {kEvent});
    // The positional VALUES depends on the column order of GameAlmightinessItems: key, event,
    // name, unit, mask, default, kind, standard key and order.
    db.exec(QStringLiteral("INSERT INTO GameAlmightinessItems VALUES(50,?,'男子跳远','米','!90.00;1;_',"
                           "'00.00','田赛',9,2)"),
            {kEvent});
    // Resynchronised after the direct inserts so that Ids agrees with the rows they created.
    Ids::resynchronise(db);
}

Row componentRow(Db& db, int id)
{
    return db.first(QStringLiteral("SELECT * FROM GameAlmightinessItems WHERE GameAlmightinessItemsID=?"),
                    {id});
}

// An id of 0 is a new component; the draft always targets kEvent unless a test overrides
// gameItemsId, and leaves orderIndex unset.
MeetComponentDraft draft(ComponentRule rule, const QString& name, const QString& unit, int id = 0)
{
    MeetComponentDraft d;
    d.id = id;
    d.gameItemsId = kEvent;
    d.rule = rule;
    d.playItem = name;
    d.recordUnit = unit;
    return d;
}

// Rows are ordered by key, so two snapshots of unchanged tables compare equal.
QStringList components(Db& db)
{
    return rowsAsText(db, QStringLiteral("SELECT * FROM GameAlmightinessItems ORDER BY GameAlmightinessItemsID"));
}

} // namespace

class TestMeetComponents : public QObject {
    Q_OBJECT
private slots:
    void standardComponentTakesKindKeyAndOrder()
    {
        auto db = freshDb();
        addCombinedEvent(*db);
        // Setting the G counter to 60 makes a new component's key predictable, so the saved key
        // shows it came from that counter.
        Ids::setNext(*db, QLatin1Char('G'), 60);
        MeetComponentDraft d = draft(ComponentRule::Standard, QStringLiteral("女子800米"),
                                     QStringLiteral("分:秒.毫秒"));
        // The order arrives as text, the way a field gives it, and is stored as the integer 3.
        d.orderIndex = QStringLiteral("3");
        // Under the Standard rule the name and unit decide the rest: 女子800米 in 分:秒.毫秒 gets the
        // minute mask, default "99:99.99", kind 径赛 and standard key 17.
        QCOMPARE(saveMeetComponent(*db, d), 60);
        Row c = componentRow(*db, 60);
        QCOMPARE(c.toInt(QStringLiteral("GameItemsID")), kEvent);
        QCOMPARE(c.text(QStringLiteral("PlayItem")), QStringLiteral("女子800米"));
        QCOMPARE(c.text(QStringLiteral("RecordUnit")), QStringLiteral("分:秒.毫秒"));
        QCOMPARE(c.text(QStringLiteral("MaskString")), QStringLiteral("!90:00.00;1;_"));
        QCOMPARE(c.text(QStringLiteral("DefaultValue")), QStringLiteral("99:99.99"));
        QCOMPARE(c.text(QStringLiteral("Kind")), QStringLiteral("径赛"));
        QCOMPARE(c.toInt(QStringLiteral("PlayItemKey")), 17);
        QCOMPARE(c.toInt(QStringLiteral("OrderIndex")), 3);

        // An edit follows the new name and unit; a blank order is none.
        d = draft(ComponentRule::Standard, QStringLiteral("男子铅球"), QStringLiteral("米"), 60);
        // Saving with key 60 updates the row rather than adding one, so the table holds component
        // 50 and 60 only.
        QCOMPARE(saveMeetComponent(*db, d), 60);
        c = componentRow(*db, 60);
        QCOMPARE(c.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        QCOMPARE(c.toInt(QStringLiteral("PlayItemKey")), 10);
        QCOMPARE(c.text(QStringLiteral("MaskString")), QStringLiteral("!90.00;1;_"));
        QCOMPARE(c.text(QStringLiteral("DefaultValue")), QStringLiteral("00.00"));
        // The new draft leaves orderIndex at its default, and that blank order is stored as NULL.
        QVERIFY(c.value(QStringLiteral("OrderIndex")).isNull());
        QCOMPARE(count(*db, QStringLiteral("SELECT count(*) FROM GameAlmightinessItems")), 2);
    }

    void freeNameComponentLeavesKindKeyAndOrder()
    {
        auto db = freshDb();
        addCombinedEvent(*db);
        // The apostrophe would break a statement built by pasting text, so reading the name back
        // intact shows it reaches the row whole.
        const int id = saveMeetComponent(*db, draft(ComponentRule::FreeName, QStringLiteral("自定'项目"),
                                                    QStringLiteral("(分数)")));
        Row c = componentRow(*db, id);
        QCOMPARE(c.text(QStringLiteral("PlayItem")), QStringLiteral("自定'项目"));
        // The score unit (分数) gives the wider mask and "000.00", the same pair the fixture gives
        // combined meet events.
        QCOMPARE(c.text(QStringLiteral("MaskString")), QStringLiteral("!990.00;1;_"));
        QCOMPARE(c.text(QStringLiteral("DefaultValue")), QStringLiteral("000.00"));
        // A new free-name component gets no kind, standard key or order; all three stay NULL.
        for (const char* empty : {"Kind", "PlayItemKey", "OrderIndex"})
            QVERIFY2(c.value(QLatin1String(empty)).isNull(), empty);

        // The dictionary's component keeps its standard when renamed here.
        QCOMPARE(saveMeetComponent(*db, draft(ComponentRule::FreeName, QStringLiteral("跳远"),
                                              QStringLiteral("秒.毫秒"), 50)),
                 50);
        c = componentRow(*db, 50);
        QCOMPARE(c.text(QStringLiteral("PlayItem")), QStringLiteral("跳远"));
        QCOMPARE(c.text(QStringLiteral("RecordUnit")), QStringLiteral("秒.毫秒"));
        // The default follows the new unit, 秒.毫秒 giving "99.99", while kind, key 9 and order 2
        // from the dictionary row stay as they were.
        QCOMPARE(c.text(QStringLiteral("DefaultValue")), QStringLiteral("99.99"));
        QCOMPARE(c.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        QCOMPARE(c.toInt(QStringLiteral("PlayItemKey")), 9);
        QCOMPARE(c.toInt(QStringLiteral("OrderIndex")), 2);
    }

    // The rule is carried as an int column and cast back to ComponentRule when the draft is built.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        const int standard = int(ComponentRule::Standard);
        const int free = int(ComponentRule::FreeName);
        // A name of a single space counts as blank.
        QTest::newRow("blank name") << free << 0 << kEvent << " " << "米"
                                    << "标有红色星号的项目必填，谢谢合作！";
        // Under the Standard rule the name must be a standard component; 三级跳远 is refused even for
        // the existing component 50.
        QTest::newRow("not a standard") << standard << 50 << kEvent << "三级跳远" << "米"
                                        << "“三级跳远”不是标准的全能分项，请从列表中选择项目名称。";
        // 小时:分:秒.毫秒 is among the meet-event units but is refused as a component unit.
        QTest::newRow("hours are no component unit")
            << standard << 0 << kEvent << "男子跳远" << "小时:分:秒.毫秒"
            << "成绩单位“小时:分:秒.毫秒”不可用，请从列表中选择。";
        // Under FreeName the unit must be a meet-event unit, and 公斤 is not one.
        QTest::newRow("not a meet-event unit") << free << 50 << kEvent << "跳远" << "公斤"
                                               << "成绩单位“公斤”不可用，请从列表中选择。";
        QTest::newRow("event gone") << free << 0 << 99 << "跳远" << "米" << "比赛项目 99 不存在。";
        // Key 77 names no component, so an edit of it is refused instead of creating a row.
        QTest::newRow("component gone") << standard << 77 << kEvent << "男子跳远" << "米"
                                        << "该记录已不存在，可能已被其他用户删除，请刷新。";
    }
    void refusalsWriteNothing()
    {
        QFETCH(int, rule);
        QFETCH(int, id);
        QFETCH(int, event);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        auto db = freshDb();
        addCombinedEvent(*db);
        const QStringList before = components(*db);
        // Peeking the G counter before and after shows that a refused save draws no key.
        const int nextKey = Ids::peekNext(*db, QLatin1Char('G'));
        MeetComponentDraft d = draft(ComponentRule(rule), name, unit, id);
        d.gameItemsId = event;
        // The comparison needs the refusal to carry this exact message; a save that does not
        // refuse fails the row.
        QCOMPARE(refusalOf([&] { saveMeetComponent(*db, d); }), message);
        // The table must be unchanged, so no check may run after a partial write.
        QCOMPARE(components(*db), before);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('G')), nextKey);
    }
};

VELMORA_DB_TEST_MAIN(TestMeetComponents)
#include "tst_meet_components.moc"
