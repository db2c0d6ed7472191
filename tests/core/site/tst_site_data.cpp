// The results site's documents (core/site/SiteData) and the folder writer
// of "site export" (core/site/SiteFolder), on a small meet whose marks go
// through the results command, ranking and the points award.
#include "core/Error.h"
#include "core/results/EventRanking.h"
#include "core/results/PointsAward.h"
#include "core/results/RecordsBroken.h"
#include "core/results/ResultsFixture.h"
#include "core/results/Standings.h"
#include "core/results/StandingsRanking.h"
#include "core/site/SiteChanges.h"
#include "core/site/SiteData.h"
#include "core/site/SiteFolder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// Looks up a document by name and parses its bytes. A name that is absent gives an empty object,
// so a test that reads fields of a missing document fails on the compared values rather than on an
// iterator past the end.
const QJsonObject parsed(const SiteDocuments& docs, const QString& name)
{
    const auto found = docs.find(name);
    if (found == docs.end())
        return {};
    return QJsonDocument::fromJson(found->second).object();
}

// Reads one key from each object of a JSON array and turns it into text through QVariant, so that
// a whole column can be compared as one QStringList. A number such as 4.0 comes out as "4" and a
// bool as "true" or "false". The unranked places below come out empty, and the tests expect that.
QStringList field(const QJsonArray& lines, const QString& key)
{
    QStringList values;
    for (const QJsonValue& v : lines)
        values << v.toObject().value(key).toVariant().toString();
    return values;
}

// Three units; a long jump in two heats with a standing record of 6.50 and
// a 4×100 m relay of one team; both in the first session.
struct SiteMeet {
    // Each SiteMeet gets its own fresh database, so every test slot starts from the same rows. The
    // fixture f is built from *db, so db must stay declared before f: members are initialised in
    // declaration order.
    std::unique_ptr<Db> db = test::freshDb();
    test::ResultsFixture f{*db};
    int a = 0, b = 0, c = 0;
    int jump = 0, relay = 0;
    // These are entry ids. a1 and a2 are both entries of unit a in the jump, b1 and c1 are the
    // other jumpers, and team is unit b's one relay entry.
    int a1 = 0, a2 = 0, b1 = 0, c1 = 0, team = 0;

    SiteMeet()
    {
        a = f.unit(QStringLiteral("一中"));
        b = f.unit(QStringLiteral("二中"));
        c = f.unit(QStringLiteral("三中"));
        // The dictionary event carries "06.50", which the event document later shows as its
        // standingRecord mark, zero-padded as stored.
        const int standing = f.dictionaryEvent(QStringLiteral("06.50"));
        jump = f.event({.dictionaryId = standing, .orderIndex = 1, .mask = QStringLiteral("!90.00;1;_")});
        relay = f.event({.kind = QStringLiteral("径赛"), .item = QStringLiteral("4×100米接力"),
                         .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false, .team = true,
                         .runDate = QDateTime(QDate(2026, 5, 4), QTime(10, 0)), .orderIndex = 2,
                         .mask = QStringLiteral("!90.00;1;_")});
        // b1 is created before a1 but stands in lane 1 against a1's lane 2 of heat 1, so the start
        // list orders it first by heat and lane. c1 and a2 have no entry mark.
        b1 = f.entry(jump, b, {.callRecord = QStringLiteral("6.10"), .runGroup = "1", .runWay = "1"});
        a1 = f.entry(jump, a, {.callRecord = QStringLiteral("6.30"), .runGroup = "1", .runWay = "2"});
        c1 = f.entry(jump, c, {.runGroup = "2", .runWay = "1"});
        a2 = f.entry(jump, a, {.runGroup = "2", .runWay = "3"});
        team = f.entry(relay, b, {.runGroup = "1", .runWay = "4"}, -1);
        test::MeetBuilder(*db).member(team, QStringLiteral("接力甲"));
        test::MeetBuilder(*db).member(team, QStringLiteral("接力乙"));
        // For the jump, places 1 to 3 earn 9, 7 and 6. The 2 listed under 0 is what the standings
        // test counts as the record's points: a1 gets 9 + 2 = 11.
        f.pointsTable(jump, {{0, 2}, {1, 9}, {2, 7}, {3, 6}});
        // A first place in the relay earns 18, which is unit b's share of its 25 in the standings.
        f.pointsTable(relay, {{1, 18}, {2, 14}});
        // What the site must never show.
        db->exec(QStringLiteral("UPDATE Player SET Birth='2010-01-02', Height='187.5', Weight='66.6', "
                                "Remark='私人备注' WHERE GameID=?"),
                 {f.meet});
        db->exec(QStringLiteral("UPDATE School SET Phone='13800000000', Remark='单位备注'"));
        db->exec(QStringLiteral("UPDATE GameUnit SET Remark='报名备注' WHERE GameID=?"), {f.meet});
        db->exec(QStringLiteral("UPDATE Game SET Place='区体育场', CallerPhone='13900000000' WHERE GameID=?"),
                 {f.meet});
        // One session is inserted at 08:30, and the meet document must show it as "2026-05-04
        // 08:30".
        db->exec(QStringLiteral("INSERT INTO Scene(SceneID, SceneName, GameID, RunTime, OrderIndex) "
                                "VALUES(901, '第一场', ?, ?, 1)"),
                 {f.meet, QDateTime(QDate(2026, 5, 4), QTime(8, 30))});
        // The session's event rows give the begin times 09:00 and 10:00 that the meet document
        // lists under the session.
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) VALUES(901, ?, ?, ?)"),
                 {jump, QDateTime(QDate(2026, 5, 4), QTime(9, 0)), QDateTime(QDate(2026, 5, 4), QTime(9, 40))});
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) VALUES(901, ?, ?, ?)"),
                 {relay, QDateTime(QDate(2026, 5, 4), QTime(10, 0)), QDateTime(QDate(2026, 5, 4), QTime(10, 20))});
    }

    // The jump marks are chosen to exercise the cases. a1's 6.60 beats the standing 6.50, which
    // makes a record. b1 and c1 tie at 6.20, so both take second place. a2 abandons, so it has no
    // mark and no place, only a status.
    void saveMarks()
    {
        f.setMark(a1, QStringLiteral("6.60"));
        f.setMark(b1, QStringLiteral("6.20"));
        f.setMark(c1, QStringLiteral("6.20"));
        f.setFlag(a2, QStringLiteral("Abandon"));
        f.setMark(team, QStringLiteral("48.12"));
    }

    // Ranking must come before the award, since points follow places. The prompter has no script.
    void rankAndAward()
    {
        test::ScriptedPrompter prompter;
        for (int event : {jump, relay}) {
            rankEvent(*db, event);
            awardPoints(*db, prompter, event, false);
        }
    }

    // Builds every document again from the database on each call; the reader test compares against
    // this.
    SiteDocuments docs() { return siteDocuments(*db, f.meet); }
};

} // namespace

class TestSiteData : public QObject {
    Q_OBJECT

private slots:
    // The expected names are in the order the documents iterate, which here is sorted by name: the
    // events, then "medals", "meet", "records", "standings", then the units.
    void documentsOfTheMeet()
    {
        SiteMeet m;
        const SiteDocuments docs = m.docs();
        QStringList names;
        for (const auto& [name, json] : docs)
            names << name;
        QCOMPARE(names, (QStringList{QStringLiteral("event-%1").arg(m.jump), QStringLiteral("event-%1").arg(m.relay),
                                     "medals", "meet", "records", "standings", QStringLiteral("unit-%1").arg(m.a),
                                     QStringLiteral("unit-%1").arg(m.b), QStringLiteral("unit-%1").arg(m.c)}));
        // Document names map to files under data/ with a .json suffix.
        QCOMPARE(siteDocumentPath(QStringLiteral("meet")), QStringLiteral("data/meet.json"));

        const QJsonObject meet = parsed(docs, "meet");
        // The name and the from/to dates are not set in SiteMeet, so they come from the fixture.
        // The venue comes from the Place column set in the constructor.
        QCOMPARE(meet["meet"]["name"].toString(), QStringLiteral("区运动会"));
        QCOMPARE(meet["meet"]["from"].toString(), QStringLiteral("2026-05-04"));
        QCOMPARE(meet["meet"]["to"].toString(), QStringLiteral("2026-05-06"));
        QCOMPARE(meet["meet"]["venue"].toString(), QStringLiteral("区体育场"));
        const QJsonArray sessions = meet["sessions"].toArray();
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions[0]["name"].toString(), QStringLiteral("第一场"));
        QCOMPARE(sessions[0]["time"].toString(), QStringLiteral("2026-05-04 08:30"));
        QCOMPARE(field(sessions[0]["events"].toArray(), "title"),
                 (QStringList{"甲组男子跳远", "甲组男子4×100米接力"}));
        QCOMPARE(field(sessions[0]["events"].toArray(), "begin"),
                 (QStringList{"2026-05-04 09:00", "2026-05-04 10:00"}));
        // Entry counts come out as text: 4 for the jump (the abandoning a2 included) and 1 for the
        // relay team.
        QCOMPARE(field(meet["events"].toArray(), "entries"), (QStringList{"4", "1"}));
        QCOMPARE(field(meet["units"].toArray(), "shortName"), (QStringList{"一中", "二中", "三中"}));
    }

    void startListByHeatAndLane()
    {
        SiteMeet m;
        const QJsonObject event = parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump));
        QCOMPARE(event["event"]["title"].toString(), QStringLiteral("甲组男子跳远"));
        QCOMPARE(event["event"]["standingRecord"]["mark"].toString(), QStringLiteral("06.50"));
        const QJsonArray heats = event["heats"].toArray();
        QCOMPARE(field(heats, "heat"), (QStringList{"1", "2"}));
        const QJsonArray first = heats[0]["lanes"].toArray();
        QCOMPARE(field(first, "entry"), (QStringList{QString::number(m.b1), QString::number(m.a1)}));
        QCOMPARE(field(first, "lane"), (QStringList{"1", "2"}));
        QCOMPARE(field(first, "unit"), (QStringList{"二中", "一中"}));
        QCOMPARE(field(first, "entryMark"), (QStringList{"6.10", "6.30"}));
        QCOMPARE(first[1]["name"].toString(), QStringLiteral("运动员%1").arg(m.a1));
        // The bib number is read straight from the Player row, so the test checks that the lane
        // shows it as stored.
        const QString number =
            m.db->scalar(QStringLiteral("SELECT p.PlayerNO FROM GameUnit u JOIN Player p ON p.PlayerID=u.PlayerID "
                                        "WHERE u.GameUnitID=?"),
                         {m.a1})
                .toString();
        QCOMPARE(first[1]["number"].toString(), number);
        QCOMPARE(field(heats[1]["lanes"].toArray(), "entry"),
                 (QStringList{QString::number(m.c1), QString::number(m.a2)}));

        // An entry mark left at the event's empty mark was never given; a
        // standing record without a digit past zero is none.
        m.db->exec(QStringLiteral("UPDATE GameItems SET DefaultValue='99.99' WHERE GameItemsID=?"), {m.jump});
        m.db->exec(QStringLiteral("UPDATE GameUnit SET CallRecord='99.99' WHERE GameUnitID=?"), {m.b1});
        m.db->exec(QStringLiteral("UPDATE SetItems SET NewRecord='00.00'"));
        const QJsonObject templates = parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump));
        // b1's entry mark now equals the event's DefaultValue, so it shows as empty. a1's 6.30
        // differs from it and stays.
        QCOMPARE(templates["heats"][0]["lanes"][0]["entryMark"].toString(), QString());
        QCOMPARE(templates["heats"][0]["lanes"][1]["entryMark"].toString(), QStringLiteral("6.30"));
        QCOMPARE(templates["event"]["standingRecord"]["mark"].toString(), QString());

        const QJsonObject relay = parsed(m.docs(), QStringLiteral("event-%1").arg(m.relay));
        // The relay has a single lane, and its members list in the order they were added.
        const QJsonObject runners = relay["heats"][0]["lanes"][0].toObject();
        QCOMPARE(runners["members"].toArray(), (QJsonArray{"接力甲", "接力乙"}));
        QVERIFY(relay["event"]["team"].toBool());
    }

    // Saved marks show at once, unofficial until the ranking; then places,
    // points and the record.
    void resultsUnofficialUntilRanked()
    {
        SiteMeet m;
        QVERIFY(!parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump))["event"]["ranked"].toBool());
        m.saveMarks();
        const QJsonObject saved = parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump));
        QVERIFY(!saved["event"]["ranked"].toBool());
        // Before ranking, the results follow heat and lane: heat 1 gives b1 (lane 1) and a1 (lane
        // 2), heat 2 gives c1 (lane 1) and a2 (lane 3). The abandoning a2 has an empty mark and
        // every place is empty.
        QCOMPARE(saved["event"]["results"].toInt(), 4);
        const QJsonArray before = saved["results"].toArray();
        QCOMPARE(field(before, "mark"), (QStringList{m.f.mark(m.b1), m.f.mark(m.a1), m.f.mark(m.c1), ""}));
        QCOMPARE(field(before, "place"), (QStringList{"", "", "", ""}));
        QCOMPARE(before[3]["status"].toArray(), QJsonArray{"弃权"});

        m.rankAndAward();
        const QJsonObject event = parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump));
        QVERIFY(event["event"]["ranked"].toBool());
        const QJsonArray results = event["results"].toArray();
        // After ranking, the results follow place. a1 comes first with 6.60, then b1 and c1 tied
        // at 6.20, both second, in their former order, and a2 last without a place.
        QCOMPARE(field(results, "entry"), (QStringList{QString::number(m.a1), QString::number(m.b1),
                                                        QString::number(m.c1), QString::number(m.a2)}));
        QCOMPARE(field(results, "place"), (QStringList{"1", "2", "2", ""}));
        // Points: a1 gets 9 + 2 = 11, and b1 and c1 each get 7 for the shared second place. a2
        // gets 0 although the table lists 2 under 0.
        QCOMPARE(field(results, "points"), (QStringList{"11", "7", "7", "0"}));
        QCOMPARE(field(results, "record"), (QStringList{"true", "false", "false", "false"}));
        QCOMPARE(results[0]["mark"].toString(), m.f.mark(m.a1));

        // A mark changed after the ranking: unofficial again until ranked again.
        m.f.setMark(m.b1, QStringLiteral("6.70"));
        QVERIFY(!parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump))["event"]["ranked"].toBool());
        m.rankAndAward();
        QVERIFY(parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump))["event"]["ranked"].toBool());
    }

    // The standings are those "统计" computes over every event.
    void standingsAsComputed()
    {
        SiteMeet m;
        m.saveMarks();
        m.rankAndAward();
        const QJsonArray lines = parsed(m.docs(), "standings")["lines"].toArray();
        // The standings document must match what computeStandings writes for all age groups and
        // both sexes together and what standingsRanking then reads back, line by line and field by
        // field.
        computeStandings(*m.db, m.f.meet, {QString::fromUtf16(kAllAgeGroups)}, StandingsSex::Total);
        const std::vector<StandingLine> expected = standingsRanking(*m.db, m.f.meet);
        QCOMPARE(lines.size(), qsizetype(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const QJsonObject line = lines[qsizetype(i)].toObject();
            QCOMPARE(line["rank"].toInt(), expected[i].rank);
            QCOMPARE(line["unitId"].toInt(), expected[i].schoolId);
            QCOMPARE(line["name"].toString(), expected[i].name);
            QCOMPARE(line["total"].toDouble(), expected[i].runTotal);
            QCOMPARE(line["breaks"].toInt(), expected[i].breaks);
            // Eight place counts per line are compared.
            for (int k = 0; k < 8; ++k)
                QCOMPARE(line["places"][k].toInt(), expected[i].places[k]);
        }
        // 二中: 18 for the relay and 7 for second place; 一中: 9 and the record's 2.
        QCOMPARE(field(lines, "unitId"), (QStringList{QString::number(m.b), QString::number(m.a),
                                                       QString::number(m.c)}));
        // Totals: unit b has 18 + 7 = 25, unit a has 9 + 2 = 11, and unit c has 7 for its tied
        // second.
        QCOMPARE(field(lines, "total"), (QStringList{"25", "11", "7"}));
    }

    void medalsFromTheFirstThreePlaces()
    {
        SiteMeet m;
        m.saveMarks();
        m.rankAndAward();
        const QJsonArray lines = parsed(m.docs(), "medals")["lines"].toArray();
        QCOMPARE(field(lines, "unitId"), (QStringList{QString::number(m.b), QString::number(m.a),
                                                       QString::number(m.c)}));
        // Units a and b each have one gold. Unit b's silver from the tie puts it above a, and c,
        // with only a silver, is third.
        QCOMPARE(field(lines, "gold"), (QStringList{"1", "1", "0"}));
        QCOMPARE(field(lines, "silver"), (QStringList{"1", "0", "1"}));
        QCOMPARE(field(lines, "rank"), (QStringList{"1", "2", "3"}));
    }

    void recordsBroken()
    {
        SiteMeet m;
        m.saveMarks();
        m.rankAndAward();
        const QJsonObject records = parsed(m.docs(), "records");
        // The records document is checked against the same SQL the records-broken list uses. Only
        // a1's 6.60 breaks a record, so there is one performance.
        const Rows performances = m.db->query(recordsBrokenSql(RecordsBrokenList::Performances), {m.f.meet});
        const Rows holders = m.db->query(recordsBrokenSql(RecordsBrokenList::Events), {m.f.meet});
        QCOMPARE(performances.size(), size_t(1));
        QCOMPARE(records["performances"].toArray().size(), qsizetype(performances.size()));
        QCOMPARE(records["events"].toArray().size(), qsizetype(holders.size()));
        QCOMPARE(records["performances"][0]["mark"].toString(), performances.front().text("Record"));
        QCOMPARE(records["performances"][0]["unit"].toString(), performances.front().text("ShortName"));
        QCOMPARE(records["events"][0]["entry"].toInt(), m.a1);
        // The standing record goes out as stored, "06.50", not as the mark format would print it.
        QCOMPARE(records["events"][0]["standingRecord"].toString(), QStringLiteral("06.50"));
    }

    void unitPage()
    {
        SiteMeet m;
        m.saveMarks();
        m.rankAndAward();
        const QJsonObject unit = parsed(m.docs(), QStringLiteral("unit-%1").arg(m.a));
        QCOMPARE(unit["unit"]["shortName"].toString(), QStringLiteral("一中"));
        // Unit a ranks 2 on its 11 points, behind unit b's 25.
        QCOMPARE(unit["standing"]["rank"].toInt(), 2);
        QCOMPARE(unit["medals"]["gold"].toInt(), 1);
        const QJsonArray entries = unit["entries"].toArray();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(field(entries, "eventId"), (QStringList{QString::number(m.jump), QString::number(m.jump)}));
        // The places are sorted because the test does not fix the order of a unit's entries: a1 is
        // first and a2 has no place.
        QStringList places = field(entries, "place");
        places.sort();
        QCOMPARE(places, (QStringList{"", "1"}));
        // A unit with no gold still gets a medals object.
        QVERIFY(parsed(m.docs(), QStringLiteral("unit-%1").arg(m.c))["medals"].isObject());
    }

    void noPersonalData()
    {
        SiteMeet m;
        m.saveMarks();
        m.rankAndAward();
        // Every value planted by the constructor is searched for in the raw JSON text of every
        // document, after ranking, so that pages of every kind are covered. The failure message
        // names the document and the value.
        for (const auto& [name, json] : m.docs()) {
            const QString text = QString::fromUtf8(json);
            for (const char* secret : {"2010-01-02", "187.5", "66.6", "私人备注", "13800000000", "单位备注",
                                       "报名备注", "13900000000", "领队", "教练"})
                QVERIFY2(!text.contains(QString::fromUtf8(secret)), qPrintable(name + QLatin1Char(' ') + secret));
        }
    }

    // Texts go out as they are stored; the page escapes them.
    void textsAsStored()
    {
        SiteMeet m;
        // The entry's UnitName is what the lane shows as the name. Markup, quotes and the
        // ampersand must come back unchanged after a JSON round trip.
        m.db->exec(QStringLiteral("UPDATE GameUnit SET UnitName=? WHERE GameUnitID=?"),
                   {QStringLiteral("<img src=x onerror=alert(1)>\"'&"), m.a1});
        const QJsonObject event = parsed(m.docs(), QStringLiteral("event-%1").arg(m.jump));
        QCOMPARE(event["heats"][0]["lanes"][1]["name"].toString(), QStringLiteral("<img src=x onerror=alert(1)>\"'&"));
    }

    void sameDataSameBytes()
    {
        SiteMeet m;
        m.saveMarks();
        const SiteDocuments first = m.docs();
        // Two builds with nothing changed in between must give identical bytes.
        QVERIFY(first == m.docs());
        m.f.setMark(m.b1, QStringLiteral("6.40"));
        const SiteDocuments second = m.docs();
        QStringList changed;
        // first.at would throw for a name that only the second build has. Changing a mark keeps
        // the set of names the same.
        for (const auto& [name, json] : second)
            if (first.at(name) != json)
                changed << name;
        // The event, its unit, and the meet's count of results stay; only these change.
        QCOMPARE(changed, (QStringList{QStringLiteral("event-%1").arg(m.jump), QStringLiteral("unit-%1").arg(m.b)}));
    }

    // Read again and again, as the board does: each reading is byte for
    // byte what a reading from nothing gives.
    void readerMatchesAFreshReading()
    {
        SiteMeet m;
        // One reader is kept across every change below: marks, ranking, re-marking, an event's
        // name, a unit's short name, the meet's name and a deleted entry. After each change its
        // output must equal a fresh build, so whatever it keeps between reads never serves stale
        // documents.
        SiteReader reader(m.f.meet);
        QVERIFY(reader.read(*m.db) == m.docs());
        QVERIFY(reader.read(*m.db) == m.docs());
        m.saveMarks();
        QVERIFY(reader.read(*m.db) == m.docs());
        m.rankAndAward();
        QVERIFY(reader.read(*m.db) == m.docs());
        m.f.setMark(m.b1, QStringLiteral("6.70"));
        QVERIFY(reader.read(*m.db) == m.docs());
        m.db->exec(QStringLiteral("UPDATE GameItems SET PlayItem='三级跳远' WHERE GameItemsID=?"), {m.jump});
        QVERIFY(reader.read(*m.db) == m.docs());
        m.db->exec(QStringLiteral("UPDATE School SET ShortName='新一中' WHERE SchoolID=?"), {m.a});
        QVERIFY(reader.read(*m.db) == m.docs());
        m.db->exec(QStringLiteral("UPDATE Game SET GameName='新名称' WHERE GameID=?"), {m.f.meet});
        QVERIFY(reader.read(*m.db) == m.docs());
        m.db->exec(QStringLiteral("DELETE FROM GameUnit WHERE GameUnitID=?"), {m.c1});
        QVERIFY(reader.read(*m.db) == m.docs());
        m.rankAndAward();
        QVERIFY(reader.read(*m.db) == m.docs());
    }

    void unknownMeet()
    {
        SiteMeet m;
        QVERIFY_THROWS_EXCEPTION(Error, siteDocuments(*m.db, 987654));
    }

    // The mark moves when another connection commits, and not for reads.
    void changeMark()
    {
        SiteMeet m;
        // This is a second connection to the same database. Building documents on it must leave
        // its change mark as it was, while a commit made on m's connection must move it.
        Db reader(test::currentSpec());
        const QString before = committedChangeMark(reader);
        siteDocuments(reader, m.f.meet);
        QCOMPARE(committedChangeMark(reader), before);
        m.f.setMark(m.a1, QStringLiteral("6.61"));
        QVERIFY(committedChangeMark(reader) != before);
    }

    void folderRewritesOnlyWhatChanged()
    {
        QTemporaryDir dir;
        // Three files, one at the top and two under data/, which the writer must create.
        std::map<QString, QByteArray> files{{"index.html", "<p>1</p>"}, {"data/meet.json", "{}"},
                                            {"data/event-1.json", "[1]"}};
        SiteFolderWrite done = writeSiteFolder(dir.path(), files);
        QCOMPARE(done.written, 3);
        const QString event = dir.filePath("data/event-1.json");
        // Changing the permissions does not touch the modification time, which is taken next. An
        // unchanged file must keep that time, which shows it was not rewritten.
        QFile::setPermissions(event, QFile::ReadOwner | QFile::WriteOwner);
        const QDateTime written = QFileInfo(event).lastModified();
        // This file is not in the map, so the next write must remove it.
        QFile stale(dir.filePath("data/unit-9.json"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        // The wait gives any rewrite a modification time that differs from the one recorded.
        QTest::qWait(20);

        files["data/meet.json"] = "{\"a\":1}";
        // Only meet.json changed. The expected counts are 1 written, the other 2 unchanged, and
        // the stray unit file removed.
        done = writeSiteFolder(dir.path(), files);
        QCOMPARE(done.written, 1);
        QCOMPARE(done.unchanged, 2);
        QCOMPARE(done.removed, 1);
        QCOMPARE(QFileInfo(event).lastModified(), written);
        QVERIFY(!QFile::exists(dir.filePath("data/unit-9.json")));
        QFile meet(dir.filePath("data/meet.json"));
        QVERIFY(meet.open(QIODevice::ReadOnly));
        QCOMPARE(meet.readAll(), QByteArray("{\"a\":1}"));

        // A path that climbs out of the folder throws, and nothing is created beside the folder.
        QVERIFY_THROWS_EXCEPTION(Error, writeSiteFolder(dir.path(), {{"../outside.html", "x"}}));
        QVERIFY(!QFile::exists(QFileInfo(dir.path()).dir().filePath("outside.html")));
    }
};

VELMORA_DB_TEST_MAIN(TestSiteData)
#include "tst_site_data.moc"
