// Publishing an event's list to the display board and choosing the title it
// shows: the lines each choice writes, the remark rules, keys taken one above
// the largest even with two workstations at once, and nothing half-written.
#include "core/Error.h"
#include "core/display/DisplayTitles.h"
#include "core/display/Publication.h"
#include "core/results/ResultsFixture.h"
#include "support/CliRun.h"
#include "support/Refusal.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;
using test::EntrySpec;
using test::EventSpec;

namespace {

// The event title is fixed for every request. Callers set topPlaces and heat themselves when the
// scope uses them.
PublicationRequest request(int event, DisplayScope scope, DisplayList list)
{
    PublicationRequest r;
    r.eventId = event;
    r.eventTitle = QStringLiteral("甲组男子跳远");
    r.scope = scope;
    r.list = list;
    return r;
}

// "runway place name unit mark remark" of each line, for compact comparison.
QStringList shown(const QList<DisplayLine>& lines)
{
    QStringList out;
    for (const DisplayLine& l : lines)
        out << QStringList{l.runway, l.place, l.name, l.unit, l.mark, l.remark}.join(QLatin1Char(' '));
    return out;
}

// Counts every title ever published, whether or not it is shown.
int titleCount(Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM LCDTitle")).toInt();
}

// A title counts here if it is shown or still flagged new. After one confirmation this count is 1,
// so confirming clears both flags on every other title.
int displayedCount(Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM LCDTitle WHERE Displayable=1 OR IsNew=1")).toInt();
}

} // namespace

class TestDisplayPublishing : public QObject {
    Q_OBJECT
private slots:
    // Every row sets both topPlaces = 3 and heat = "2", but only the matching scope uses its
    // value. TopPlaces adds "前3名", OneHeat adds "第2组", and AllHeats adds nothing. The list kind
    // then picks the suffix "成绩" or "名单".
    void titleNamesTheChoice_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("title");
        QTest::newRow("top places") << int(DisplayScope::TopPlaces) << int(DisplayList::Results)
                                    << QStringLiteral("甲组男子跳远前3名成绩");
        QTest::newRow("one heat") << int(DisplayScope::OneHeat) << int(DisplayList::StartList)
                                  << QStringLiteral("甲组男子跳远第2组名单");
        QTest::newRow("all heats") << int(DisplayScope::AllHeats) << int(DisplayList::Results)
                                   << QStringLiteral("甲组男子跳远成绩");
    }
    void titleNamesTheChoice()
    {
        QFETCH(int, scope);
        QFETCH(int, list);
        QFETCH(QString, title);
        PublicationRequest r = request(1, DisplayScope(scope), DisplayList(list));
        r.topPlaces = 3;
        r.heat = QStringLiteral("2");
        QCOMPARE(publicationTitle(r), title);
    }

    // Each choice lists its entrants in its order; places, heats and lanes
    // compare as numbers and a blank or stray place counts as 0.
    void choicesListTheirEntrantsInOrder()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int unit = f.unit(QStringLiteral("一中"));
        const int event = f.event();
        // Five entries mix numeric and non-numeric places and lanes, and heats of 1, 2 and 10.
        // This is where text order and numeric order would differ.
        const int p2 = f.entry(event, unit, {.record = QStringLiteral("6.10"), .place = QStringLiteral("2"),
                                             .runGroup = QStringLiteral("2"), .runWay = QStringLiteral("1")});
        const int p10 = f.entry(event, unit, {.record = QStringLiteral("5.00"), .place = QStringLiteral("10"),
                                              .runGroup = QStringLiteral("1"), .runWay = QStringLiteral("10")});
        const int none = f.entry(event, unit, {.place = QString(), .runGroup = QStringLiteral("10"),
                                               .runWay = QStringLiteral("2")});
        const int p1 = f.entry(event, unit, {.record = QStringLiteral("6.50"), .place = QStringLiteral("1"),
                                             .runGroup = QStringLiteral("1"), .runWay = QStringLiteral("2")});
        const int stray = f.entry(event, unit, {.place = QStringLiteral("x"), .runGroup = QStringLiteral("2"),
                                                .runWay = QStringLiteral("b")});
        // An expected line shows the runway as "heat/lane" and the athlete name as "运动员" plus the
        // entry id. The unit, the mark and an empty remark follow.
        const auto line = [&](int entry, const QString& runway, const QString& place, const QString& mark) {
            return QStringList{runway, place, QStringLiteral("运动员%1").arg(entry), QStringLiteral("一中"), mark,
                               QString()}
                .join(QLatin1Char(' '));
        };
        const QString l2 = line(p2, QStringLiteral("2/1"), QStringLiteral("2"), QStringLiteral("6.10"));
        const QString l10 = line(p10, QStringLiteral("1/10"), QStringLiteral("10"), QStringLiteral("5.00"));
        const QString lNone = line(none, QStringLiteral("10/2"), QString(), QString());
        const QString l1 = line(p1, QStringLiteral("1/2"), QStringLiteral("1"), QStringLiteral("6.50"));
        const QString lStray = line(stray, QStringLiteral("2/b"), QStringLiteral("x"), QString());

        // Each call publishes a new title and reads back the lines it wrote.
        const auto publish = [&](DisplayScope scope, DisplayList list, int top = 8, const QString& heat = {}) {
            PublicationRequest r = request(event, scope, list);
            r.topPlaces = top;
            r.heat = heat;
            return shown(titleLines(*db, publishToDisplay(*db, r, QStringLiteral("管理员"))));
        };
        // Unplaced entrants come first, as a place of 0.
        QCOMPARE(publish(DisplayScope::AllHeats, DisplayList::Results), (QStringList{lNone, lStray, l1, l2, l10}));
        // The start list sorts by heat and then lane, both as numbers. Heat 1 gives lanes 2 then
        // 10. Heat 2 puts lane "b" (counted as 0) before lane 1, and heat 10 comes last.
        QCOMPARE(publish(DisplayScope::AllHeats, DisplayList::StartList),
                 (QStringList{l1, l10, lStray, l2, lNone}));
        // Only heat 2 is listed, with the stray lane "b" ahead of lane 1.
        QCOMPARE(publish(DisplayScope::OneHeat, DisplayList::StartList, 8, QStringLiteral("2")),
                 (QStringList{lStray, l2}));
        // Top 2 keeps places 1 and 2. Top 10 still yields only three lines, because entrants with
        // place 0 never count as placed.
        QCOMPARE(publish(DisplayScope::TopPlaces, DisplayList::Results, 2), (QStringList{l1, l2}));
        QCOMPARE(publish(DisplayScope::TopPlaces, DisplayList::Results, 10), (QStringList{l1, l2, l10}));
        // Five publications made titles with keys 1 to 5. publishedTitles lists the newest first,
        // so its front has key 5.
        QCOMPARE(titleCount(*db), 5);
        // Published, not yet shown.
        QCOMPARE(db->scalar(QStringLiteral("SELECT SUM(Displayable) FROM LCDTitle")).toInt(), 0);
        const PublishedTitle newest = publishedTitles(*db).front();
        QCOMPARE(newest.id, 5);
        QCOMPARE(newest.operatorName, QStringLiteral("管理员"));
        QVERIFY(newest.isNew);
        // The creation time is stored as text in the "yyyy-MM-dd HH:mm:ss" form.
        QVERIFY(QDateTime::fromString(newest.createTime, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    }

    // A line the database rewrites elsewhere (an update on PostgreSQL moves
    // the row to the end of the table) keeps its place in the list.
    void linesKeepTheirOrderWhenTheirRowsMove()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        const int unit = f.unit(QStringLiteral("一中"));
        // Four results with places 1 to 4 make four lines whose StortNO values follow those
        // places.
        for (int place = 1; place <= 4; ++place)
            f.entry(event, unit, {.place = QString::number(place)});
        const int id = publishToDisplay(*db, request(event, DisplayScope::AllHeats, DisplayList::Results), {});
        const auto places = [](const QList<DisplayLine>& lines) {
            QStringList out;
            for (const DisplayLine& l : lines)
                out << l.place;
            return out;
        };
        const QStringList published{"1", "2", "3", "4"};
        QCOMPARE(places(titleLines(*db, id)), published);

        // Setting Abandon to 0 changes no value but still writes a new row version. Rewriting
        // places 2 then 1 would leave physical order 3, 4, 2, 1, so the lines must be read back by
        // StortNO.
        for (const char* place : {"2", "1"})
            db->exec(QStringLiteral("UPDATE LCDDisplay SET Abandon=0 WHERE LCDTitleID=? AND StortNO=?"),
                     {id, QString::fromLatin1(place)});
        // VACUUM FULL rewrites the table on PostgreSQL, while SQLite's VACUUM rebuilds the whole
        // file. Both can change the physical row order.
        db->exec(test::isPostgres() ? QStringLiteral("VACUUM FULL LCDDisplay") : QStringLiteral("VACUUM"));
        QCOMPARE(places(titleLines(*db, id)), published);
        // After confirmation the board reads the same lines, in the same order, as the title
        // itself.
        confirmDisplay(*db, id);
        QCOMPARE(places(readBoardContent(*db).lines), published);
    }

    // The remark goes NewRecord, then IsTest, then MidOut, then Abandon, then Fault. flagSet names
    // the single flag column copied onto the line; with a new record, none is copied, not even
    // Fault.
    void remarkTakesTheFirstFlagThatApplies_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("flagSet");
        QTest::newRow("none") << QStringList{} << QString() << QString();
        QTest::newRow("record and foul") << QStringList{QStringLiteral("NewRecord"), QStringLiteral("Fault")}
                                         << QStringLiteral("破纪录") << QString();
        QTest::newRow("test before retired") << QStringList{QStringLiteral("MidOut"), QStringLiteral("IsTest")}
                                             << QStringLiteral("测验") << QStringLiteral("IsTest");
        QTest::newRow("retired") << QStringList{QStringLiteral("MidOut"), QStringLiteral("Abandon")}
                                 << QStringLiteral("中退") << QStringLiteral("MidOut");
        QTest::newRow("did not start") << QStringList{QStringLiteral("Abandon"), QStringLiteral("Fault")}
                                       << QStringLiteral("弃权") << QStringLiteral("Abandon");
        QTest::newRow("foul") << QStringList{QStringLiteral("Fault")} << QStringLiteral("犯规")
                              << QStringLiteral("Fault");
    }
    void remarkTakesTheFirstFlagThatApplies()
    {
        QFETCH(QStringList, flags);
        QFETCH(QString, remark);
        QFETCH(QString, flagSet);
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        const int entry = f.entry(event, f.unit(QStringLiteral("一中")), {.place = QStringLiteral("1")});
        // Written by hand: some of these combinations (did not start with a
        // foul) the results command refuses, yet older databases hold them.
        for (const QString& flag : flags)
            db->exec(QStringLiteral("UPDATE GameUnit SET %1=1 WHERE GameUnitID=?").arg(flag), {entry});

        const int heats = publishToDisplay(*db, request(event, DisplayScope::AllHeats, DisplayList::Results), {});
        const Row line = db->first(QStringLiteral("SELECT * FROM LCDDisplay WHERE LCDTitleID=?"), {heats});
        QCOMPARE(line.text(QStringLiteral("Remark")), remark);
        // Exactly the flag named in flagSet is 1 on the line, and the other three are 0.
        for (const char* flag : {"IsTest", "MidOut", "Fault", "Abandon"})
            QCOMPARE(line.toInt(QString::fromLatin1(flag)), flagSet == QLatin1String(flag) ? 1 : 0);

        // A top-places list carries no remark at all.
        const int top = publishToDisplay(*db, request(event, DisplayScope::TopPlaces, DisplayList::Results), {});
        // In both SQLite and PostgreSQL, || with NULL gives NULL, which would read back as empty.
        // A result of "/0" therefore proves the remark is an empty string and that all four flags
        // are 0.
        QCOMPARE(db->scalar(QStringLiteral("SELECT Remark || '/' || (IsTest+MidOut+Fault+Abandon) "
                                           "FROM LCDDisplay WHERE LCDTitleID=?"),
                            {top})
                     .toString(),
                 QStringLiteral("/0"));
    }

    // Team entries publish an empty name and the unit name, still in place order.
    void teamEventsPublishUnitsWithoutNames()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event({.item = QStringLiteral("4×100米接力"), .team = true});
        f.entry(event, f.unit(QStringLiteral("一中")), {.place = QStringLiteral("1")});
        f.entry(event, f.unit(QStringLiteral("二中")), {.place = QStringLiteral("2")});
        const int id = publishToDisplay(*db, request(event, DisplayScope::TopPlaces, DisplayList::Results), {});
        const QList<DisplayLine> lines = titleLines(*db, id);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].name, QString());
        QCOMPARE(lines[1].name, QString());
        QCOMPARE(lines[0].unit, QStringLiteral("一中"));
        QCOMPARE(lines[1].unit, QStringLiteral("二中"));
    }

    // Even with no entrants the title is written, taking key 1 in a fresh database, with no lines
    // under it.
    void anEventWithoutEntrantsGetsATitleAlone()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int id = publishToDisplay(*db, request(f.event(), DisplayScope::AllHeats, DisplayList::StartList), {});
        QCOMPARE(id, 1);
        QVERIFY(titleLines(*db, id).isEmpty());
    }

    // A line that cannot be written takes its title with it; bad choices are
    // refused before anything is written.
    void aRefusedPublicationLeavesNothing()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        const int unit = f.unit(QStringLiteral("一中"));
        f.entry(event, unit, {.place = QStringLiteral("1")});
        const int bad = f.entry(event, unit, {.place = QStringLiteral("2")});
        // Four requests are refused: topPlaces of 0, one heat with no heat given, a title of only
        // blanks, and an event key that does not exist. Each must be refused with a non-empty
        // message and write no title.
        PublicationRequest top = request(event, DisplayScope::TopPlaces, DisplayList::Results);
        top.topPlaces = 0;
        PublicationRequest noHeat = request(event, DisplayScope::OneHeat, DisplayList::Results);
        PublicationRequest noTitle = request(event, DisplayScope::AllHeats, DisplayList::Results);
        noTitle.eventTitle = QStringLiteral("  ");
        PublicationRequest unknown = request(event + 100, DisplayScope::AllHeats, DisplayList::Results);
        for (const PublicationRequest& r : {top, noHeat, noTitle, unknown})
            QVERIFY(!test::refusalOf([&] { publishToDisplay(*db, r, {}); }).isEmpty());
        QCOMPARE(titleCount(*db), 0);

        // Only SQLite accepts the oversized mark in GameUnit. The first line is written before the
        // second fails, and both counts at 0 show the title and that line were undone too.
        if (!test::isPostgres()) {
            // SQLite keeps a mark longer than its column, written by hand (the
            // results command refuses it); the second line is refused.
            db->exec(QStringLiteral("UPDATE GameUnit SET Record=? WHERE GameUnitID=?"),
                     {QString(60, QLatin1Char('9')), bad});
            QVERIFY(!test::refusalOf([&] {
                         publishToDisplay(*db, request(event, DisplayScope::AllHeats, DisplayList::Results), {});
                     }).isEmpty());
            QCOMPARE(titleCount(*db), 0);
            QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM LCDDisplay")).toInt(), 0);
        }
    }

    // Titles n and n + 1; confirming the older one shows exactly it again.
    void confirmingShowsExactlyTheChosenTitle()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        f.entry(event, f.unit(QStringLiteral("一中")), {.record = QStringLiteral("6.50"), .place = QStringLiteral("1")});
        // Before any confirmation the board is empty, and its JSON id is null rather than 0.
        QCOMPARE(readBoardContent(*db), BoardContent{});
        QVERIFY(readBoardContent(*db).toJson().value(QStringLiteral("id")).isNull());

        const int older = publishToDisplay(*db, request(event, DisplayScope::AllHeats, DisplayList::StartList), {});
        const int newer = publishToDisplay(*db, request(event, DisplayScope::AllHeats, DisplayList::Results), {});
        // Keys go one above the largest existing key, so two publications in a row differ by one.
        QCOMPARE(newer, older + 1);
        confirmDisplay(*db, newer);
        QCOMPARE(readBoardContent(*db).id, std::optional<int>(newer));
        // Confirming the older title after the newer one shows only the older. It keeps or regains
        // IsNew, and the board reads its start-list title and its single line.
        confirmDisplay(*db, older);
        QCOMPARE(displayedCount(*db), 1);
        QCOMPARE(displayedTitle(*db)->id, older);
        QVERIFY(displayedTitle(*db)->isNew);
        const BoardContent board = readBoardContent(*db);
        QCOMPARE(board.title, QStringLiteral("甲组男子跳远名单"));
        QCOMPARE(board.lines.size(), 1);
        const QJsonObject json = board.toJson();
        QCOMPARE(json.value(QStringLiteral("id")).toInt(), older);
        QCOMPARE(json.value(QStringLiteral("lines")).toArray().at(0).toObject().value(QStringLiteral("mark")).toString(),
                 QStringLiteral("6.50"));

        // An unknown title key is refused with a "不存在" message and changes nothing on the board.
        QVERIFY(test::refusalOf([&] { confirmDisplay(*db, newer + 5); }).contains(QStringLiteral("不存在")));
        QCOMPARE(displayedTitle(*db)->id, older);
        QCOMPARE(displayedCount(*db), 1);
    }

    void commandLinePublishesConfirmsAndLists()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        f.entry(event, f.unit(QStringLiteral("一中")), {.place = QStringLiteral("1"), .runGroup = QStringLiteral("1")});
        const QString id = QString::number(event);
        // The publish command prints the new title key on standard output. Here the first key is
        // 1, and "--heat 1 --results" gives the title "第1组成绩".
        const test::CliRun published = test::cli({QStringLiteral("display"), QStringLiteral("publish"),
                                                  QStringLiteral("--event"), id, QStringLiteral("--heat"),
                                                  QStringLiteral("1"), QStringLiteral("--results")});
        QCOMPARE(published.code, 0);
        QCOMPARE(published.out.trimmed(), QStringLiteral("1"));
        QCOMPARE(test::cli({QStringLiteral("display"), QStringLiteral("confirm"), QStringLiteral("--title"),
                            QStringLiteral("1")})
                     .code,
                 0);
        const test::CliRun listed = test::cli({QStringLiteral("display"), QStringLiteral("list")});
        QCOMPARE(listed.code, 0);
        // The list command prints a tab-separated header, then one row per title showing the
        // title's shown and new flags.
        QVERIFY(listed.out.startsWith(QStringLiteral("LCDTitleID\tLCDTitle\tDisplayable\tIsNew")));
        QVERIFY(listed.out.contains(QStringLiteral("1\t甲组男子跳远第1组成绩\t1\t1\t")));

        // Two scopes at once, or none, is wrong usage; an unknown title is refused.
        for (const QStringList& wrong :
             {QStringList{QStringLiteral("--top"), QStringLiteral("3"), QStringLiteral("--all-heats"),
                          QStringLiteral("--results")},
              QStringList{QStringLiteral("--results")}})
            QCOMPARE(test::cli(QStringList{QStringLiteral("display"), QStringLiteral("publish"),
                                           QStringLiteral("--event"), id} + wrong)
                         .code,
                     2);
        const test::CliRun unknown = test::cli({QStringLiteral("display"), QStringLiteral("confirm"),
                                                QStringLiteral("--title"), QStringLiteral("9")});
        QCOMPARE(unknown.code, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("不存在")));
        // Only the first publication left a title; no failed command wrote one.
        QCOMPARE(titleCount(*db), 1);
    }

    // Two workstations publishing at the same moment get consecutive keys
    // and each its own complete set of lines.
    void twoWorkstationsPublishingAtOnce()
    {
        auto db = test::freshDb();
        test::ResultsFixture f(*db);
        const int event = f.event();
        const int unit = f.unit(QStringLiteral("一中"));
        for (int i = 1; i <= 6; ++i)
            f.entry(event, unit, {.place = QString::number(i)});
        constexpr int kRounds = 8;
        QList<QProcess*> workers;
        for (int w = 0; w < 2; ++w) {
            auto* p = new QProcess(this);
            // One shell per workstation, publishing again and again.
            p->start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("for i in $(seq %1); do \"$0\" --db \"$1\" display publish --event %2 "
                                     "--all-heats --results || exit 1; done")
                          .arg(kRounds)
                          .arg(event),
                      QStringLiteral(VELMORA_CLI_PATH), test::currentDbArgument()});
            workers << p;
        }
        QSet<int> keys;
        for (QProcess* p : workers) {
            // Each worker gets up to 120000 ms, that is two minutes, to finish all its rounds.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
            for (const QString& key : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                keys.insert(key.toInt());
        }
        // Sixteen distinct keys running from 1 to 16 mean no key was handed out twice and none was
        // skipped.
        QCOMPARE(keys.size(), 2 * kRounds);
        QCOMPARE(*std::min_element(keys.begin(), keys.end()), 1);
        QCOMPARE(*std::max_element(keys.begin(), keys.end()), 2 * kRounds);
        // Every one of the 16 titles has exactly the six lines of the six entrants, and 96 lines
        // in total means no title took another's lines.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT LCDTitleID FROM LCDDisplay "
                                           "GROUP BY LCDTitleID HAVING COUNT(*)=6) t"))
                     .toInt(),
                 2 * kRounds);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM LCDDisplay")).toInt(), 6 * 2 * kRounds);
    }
};

VELMORA_DB_TEST_MAIN(TestDisplayPublishing)
#include "tst_display_publishing.moc"
