// The results window's entry commands and its tied-places text: entrants
// added (with component rows in a combined event) all or none, replaced
// keeping marks, deleted with what hangs on them, events deleted whole.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/results/ResultEntrants.h"
#include "core/results/ResultEntries.h"
#include "core/results/ResultsFixture.h"
#include "core/setup/EntriesList.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// Reads a COUNT(*) result as an int; used to check which rows a command left behind.
int count(Db& db, const QString& sql, const Params& params)
{
    return db.scalar(sql, params).toInt();
}

} // namespace

class TestResultEntrants : public QObject {
    Q_OBJECT
private slots:
    // Places held by more than one entry of the event are listed between slashes; with no shared
    // place, the text is just a single slash.
    void tiedPlacesListEverySharedPlace()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event();
        QCOMPARE(tiedPlaces(*db, event), QStringLiteral("/"));
        // Place 3 is shared twice and place 5 three times; the empty place ties with nothing.
        for (const char* place : {"1", "2", "3", "3", "5", "5", "5", ""})
            f.entry(event, unit, {.place = QString::fromLatin1(place)});
        f.entry(f.event(), unit, {.place = QStringLiteral("1")}); // another event's place 1
        // A null place, like the empty one, is not listed; the expected text names 5 before 3.
        f.entry(event, unit, {.place = QString()});
        QCOMPARE(tiedPlaces(*db, event), QStringLiteral("/5/3/"));
    }

    // A combined event is given two components directly in GameAlmightinessItems, each with its
    // OrderIndex, so adding entrants must also create their component rows.
    void addingEntersEveryEntrantWithComponents()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.combined = true});
        for (int order : {1, 2})
            db->exec(QStringLiteral("INSERT INTO GameAlmightinessItems(GameAlmightinessItemsID, GameItemsID, "
                                    "PlayItem, RecordUnit, MaskString, DefaultValue, Kind, PlayItemKey, "
                                    "OrderIndex) VALUES(?,?,?,'米','!90.00;1;_','00.00','田赛',9,?)"),
                     {Ids::allocate(*db, QLatin1Char('G')), event,
                      order == 1 ? QStringLiteral("男子跳远") : QStringLiteral("男子铅球"), order});
        const Entrant a = athleteEntrant(*db, f.meet, f.athlete(unit, QStringLiteral("张三")));
        const Entrant b = athleteEntrant(*db, f.meet, f.athlete(unit, QStringLiteral("李四")));

        // Both entrants go in as one batch, and one new entry id comes back for each.
        const QList<int> ids = addEntrants(*db, f.meet, event, {a, b});

        QCOMPARE(ids.size(), 2);
        const Rows rows = listEntries(*db, f.meet, event, EntryOrder::ByPlace);
        QCOMPARE(rows.size(), 2);
        // Every new entry starts without a mark, with zero points, and shows its unit's short
        // name.
        for (const Row& r : rows) {
            QVERIFY(r.text(QStringLiteral("Record")).isEmpty());
            QCOMPARE(r.toDouble(QStringLiteral("GetPay")), 0.0);
            QCOMPARE(r.text(QStringLiteral("ShortName")), QStringLiteral("一中"));
        }
        // Two entrants times two components gives the four component rows.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM GameUnitAlmightiness WHERE ItemID=?"), {event}),
                 4);

        // A unit cannot enter an individual event: nothing of the batch stays.
        QVERIFY_THROWS_EXCEPTION(Error, addEntrants(*db, f.meet, event, {a, unitEntrant(*db, unit)}));
        // Still two: the valid athlete in the refused batch was not entered either.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE ItemID=?"), {event}), 2);
    }

    // The entry row takes the newcomer's unit, athlete id and name, while its mark 06.10, place 2
    // and points 7 stay as they were.
    void replacingKeepsMarkPlaceAndPoints()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int one = f.unit(QStringLiteral("一中"));
        const int two = f.unit(QStringLiteral("二中"));
        const int event = f.event();
        const int entry = f.entry(event, one, {.record = QStringLiteral("06.10"), .place = "2", .points = 7});
        const int newcomer = f.athlete(two, QStringLiteral("王五"));

        replaceEntrant(*db, entry, athleteEntrant(*db, f.meet, newcomer));

        const Row r = db->first(QStringLiteral("SELECT * FROM GameUnit WHERE GameUnitID=?"), {entry});
        QCOMPARE(r.toInt(QStringLiteral("SchoolID")), two);
        QCOMPARE(r.toInt(QStringLiteral("PlayerID")), newcomer);
        QCOMPARE(r.text(QStringLiteral("UnitName")), QStringLiteral("王五"));
        QCOMPARE(f.mark(entry), QStringLiteral("06.10"));
        QCOMPARE(f.place(entry), QStringLiteral("2"));
        QCOMPARE(f.points(entry), 7.0);

        // A unit cannot take an individual entry's place, and an id with no entry row is refused.
        QVERIFY_THROWS_EXCEPTION(Error, replaceEntrant(*db, entry, unitEntrant(*db, two)));
        QVERIFY_THROWS_EXCEPTION(Error, replaceEntrant(*db, 987654, unitEntrant(*db, two)));
    }

    void deletingAnEntryNamesItAndTakesItsRows()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.team = true});
        const int entry = f.entry(event, unit, {}, -1);
        // The team entry is renamed so the confirmation text can be checked against its UnitName;
        // a member row in GameUnitPlayer hangs on it.
        db->exec(QStringLiteral("UPDATE GameUnit SET UnitName='一中队' WHERE GameUnitID=?"), {entry});
        db->exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID, GameUnitID, PlayerID, PlayerName) "
                                "VALUES(?,?,?,'张三')"),
                 {Ids::allocate(*db, QLatin1Char('J')), entry, f.athlete(unit, QStringLiteral("张三"))});

        // Answering no makes the delete return false after asking with the entry's name, and the
        // row stays.
        test::ScriptedPrompter no;
        no.confirmAnswers = {false};
        QVERIFY(!deleteResultEntry(*db, no, entry));
        QCOMPARE(no.lastText(), QStringLiteral("确认删除一中队吗?"));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE GameUnitID=?"), {entry}), 1);

        // With no scripted answers the prompter confirms, so the entry and its member rows are
        // both removed.
        test::ScriptedPrompter yes;
        QVERIFY(deleteResultEntry(*db, yes, entry));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE GameUnitID=?"), {entry}), 0);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM GameUnitPlayer WHERE GameUnitID=?"), {entry}), 0);
    }

    void deletingAnEventTakesEverythingOfIt()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event({.item = QStringLiteral("铅球")});
        const int kept = f.event();
        f.entry(event, unit);
        const int other = f.entry(kept, unit);
        f.pointsTable(event, {{1, 9}, {2, 7}});
        // A scene link for the event, so the delete must also clear SceneItems.
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID) VALUES(1,?)"), {event});

        test::ScriptedPrompter yes;
        QVERIFY(deleteResultEvent(*db, yes, f.meet, event));

        // The question names the event by age group, sex and item.
        QCOMPARE(yes.lastText(), QStringLiteral("确认删除甲组男子铅球吗?"));
        // Entries, points table rows, scene links and the event row itself must all be gone; the
        // table is named in any failure message.
        for (const QString& table : {QStringLiteral("GameUnit WHERE ItemID=?"), QStringLiteral("Pay WHERE GameItemID=?"),
                                     QStringLiteral("SceneItems WHERE ItemID=?"),
                                     QStringLiteral("GameItems WHERE GameItemsID=?")})
            QVERIFY2(count(*db, QStringLiteral("SELECT COUNT(*) FROM ") + table, {event}) == 0, qPrintable(table));
        // The other event's entry survives the delete.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE GameUnitID=?"), {other}), 1);
        // An event of another meet is refused.
        QVERIFY_THROWS_EXCEPTION(Error, deleteResultEvent(*db, yes, f.meet + 1, kept));
    }
};

VELMORA_DB_TEST_MAIN(TestResultEntrants)
#include "tst_result_entrants.moc"
