// Several velmora-cli processes at once on one database: key allocation,
// entries, draws and awards of different events, and events appended to
// sessions. Nothing may be lost or duplicated, and the sessions' planned
// times must not overlap. Ranking and awarding a whole meet at once must
// leave what one of the two orders leaves.
#include "FaultSuite.h"
#include "core/Error.h"
#include "core/data/Schema.h"

#include <QSet>

#include <memory>

namespace velmora::faults {

namespace {

// Scratch database name used by every round in this file; runConcurrency drops it only after all
// rounds and the rank-beside-award check have run.
const QString kDb = QStringLiteral("concurrent");

// One velmora-cli run of a concurrent round. group labels it in violation messages and selects
// which results feed the alloc, entry and session checks. process stays null until every job has
// been queued, and result is filled in by finish.
struct Job {
    QString group; // what the check reports
    QStringList args;
    std::unique_ptr<QProcess> process;
    CliResult result;
};

// Reads one integer per non-empty output line, so "1001\n1002\n" gives {1001, 1002}. A line that
// is not a number becomes 0, as QString::toInt returns on failure.
QList<int> keysOf(const QString& out)
{
    QList<int> keys;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        keys << line.trimmed().toInt();
    return keys;
}

// Heats, lanes, places and points of an event's entries, one line each.
QString eventState(Db& db, int event)
{
    // Rows are ordered by GameUnitID, so two databases holding the same entries give equal
    // strings. An entry in heat 1, lane 4, placed 2nd with 5 points reads "id 1/4 2 5".
    QStringList lines;
    for (const Row& r : db.query(QStringLiteral("SELECT GameUnitID, RunGroup, RunWay, StortNO, GetPay FROM GameUnit "
                                                "WHERE ItemID=? ORDER BY GameUnitID"),
                                 {event}))
        lines << QStringLiteral("%1 %2/%3 %4 %5")
                     .arg(r.text(QStringLiteral("GameUnitID")), r.text(QStringLiteral("RunGroup")),
                          r.text(QStringLiteral("RunWay")), r.text(QStringLiteral("StortNO")),
                          r.text(QStringLiteral("GetPay")));
    return lines.join(QLatin1Char(';'));
}

// Set-up steps are not what is under test. A non-zero exit throws Error, carrying the command and
// its stderr, instead of counting as a violation.
void must(const CliResult& r, const QStringList& args)
{
    if (r.code != 0)
        throw Error(QStringLiteral("set-up command %1 exited %2: %3")
                        .arg(args.join(QLatin1Char(' ')))
                        .arg(r.code)
                        .arg(r.err.trimmed()));
}

// Places and points of every event of the meet.
QString meetState(Db& db, const QList<int>& events)
{
    // Joins one "event:state" line per event, in the order of events. Two calls are comparable
    // only when given the same list, as every caller here passes m.events.
    QStringList states;
    for (const int event : events)
        states << QStringLiteral("%1:%2").arg(event).arg(eventState(db, event));
    return states.join(QLatin1Char('\n'));
}

// rank --meet and award --meet started together, from a meet whose events
// have points tables and marks but no places: the award must see every
// event ranked or none, never a ranking half-way.
void runRankBesideAward(Scratch& scratch, const BaseMeet& m, Tally& tally)
{
    // Small helper that formats the integer keys passed as command arguments.
    const auto n = [](int k) { return QString::number(k); };
    const QStringList rank{"rank", "--meet", n(m.meet)};
    const QStringList award{"award", "--meet", n(m.meet), "--yes"};
    // Restores the scratch copy and gives each event its default points table, one CLI run at a
    // time. It then clears places, points and record flags of every entry of the meet, so both
    // commands start from marks with no ranking. db closes when the lambda returns, before any
    // later command runs.
    const auto prepare = [&] {
        scratch.restore(kDb);
        for (const int event : m.events)
            must(runCli(scratch, kDb, {"points", "default", "--event", n(event)}), {"points", "default"});
        auto db = scratch.open(kDb);
        db->exec(QStringLiteral("UPDATE GameUnit SET StortNO='', GetPay=0, NewRecord=0 WHERE ItemID IN "
                                "(SELECT GameItemsID FROM GameItems WHERE GameID=?)"),
                 {m.meet});
    };
    // Produces the reference state for one order of the two commands, run one after the other on a
    // freshly prepared copy. The concurrent result must equal one of the two exactly.
    const auto serially = [&](const QStringList& first, const QStringList& second) {
        prepare();
        must(runCli(scratch, kDb, first), first);
        must(runCli(scratch, kDb, second), second);
        return meetState(*scratch.open(kDb), m.events);
    };
    const QString rankFirst = serially(rank, award);
    const QString awardFirst = serially(award, rank);
    // PostgreSQL gets ten rounds and SQLite two, since SQLite writers wait on the file lock and
    // overlap less.
    const int rounds = scratch.postgres() ? 10 : 2;
    for (int round = 0; round < rounds; ++round) {
        const QString check = QStringLiteral("rank beside award, round %1").arg(round + 1);
        prepare();
        QProcess ranking;
        QProcess awarding;
        // Both processes start before either is waited on, so their runs overlap. A timeout or
        // crash makes finish report code -1.
        startCli(ranking, scratch, kDb, rank);
        startCli(awarding, scratch, kDb, award);
        const CliResult ranked = finish(ranking, 120000);
        const CliResult awarded = finish(awarding, 120000);
        tally.expect(ranked.code == 0 && awarded.code == 0, check,
                     QStringLiteral("rank exited %1, award exited %2: %3")
                         .arg(ranked.code)
                         .arg(awarded.code)
                         .arg((ranked.err + awarded.err).trimmed().left(300)));
        // On PostgreSQL this waits until no session is left on the database, so the check reads
        // what both commands committed. On SQLite it returns at once.
        scratch.settle(kDb);
        const QString state = meetState(*scratch.open(kDb), m.events);
        // A ranking seen half-done by award yields places and points that match neither serial
        // state.
        tally.expect(state == rankFirst || state == awardFirst, check,
                     QStringLiteral("places and points match neither rank then award nor award then rank"));
    }
}

} // namespace

// Each round restores the database, prepares the award events serially, picks entry candidates,
// starts 5 × width + 2 CLI processes at once and waits for them all. It then checks exit codes,
// keys, entries, sessions, and draws and awards against a serial replay. With width 4 that is 22
// processes per round, with width 2 it is 12.
void runConcurrency(Scratch& scratch, const BaseMeet& m, Tally& tally)
{
    // Lighter on SQLite, where writers queue for the file lock anyway.
    const int width = scratch.postgres() ? 4 : 2;
    const int rounds = scratch.postgres() ? 3 : 1;
    const auto n = [](int k) { return QString::number(k); };
    // Only the first width events of each list are used. The award events (indices 11 to 14) also
    // lie among m.unscheduled (indices 10 to 15), so a round can award an event while appending it
    // to a session.
    const QList<int> drawEvents{m.events[0], m.events[1], m.events[4], m.events[7]};
    const QList<int> awardEvents{m.events[11], m.events[12], m.events[13], m.events[14]};

    for (int round = 0; round < rounds; ++round) {
        const QString check = QStringLiteral("concurrency round %1").arg(round + 1);
        // Awards need places and points tables: set up one by one first.
        scratch.restore(kDb);
        // award needs places and a points table, so each award event gets its default points and a
        // ranking before the concurrent jobs start.
        for (int i = 0; i < width; ++i)
            for (const QStringList& args : {QStringList{"points", "default", "--event", n(awardEvents[i])},
                                            QStringList{"rank", "--event", n(awardEvents[i])}})
                must(runCli(scratch, kDb, args), args);
        QList<int> candidates;
        {
            auto db = scratch.open(kDb);
            // Candidates share the entry event's sex and are not yet entered in it. They are
            // ordered by fewest existing entries, then by key. Entry job i takes
            // candidates.value(i), and the entry check below walks the same order.
            const QString sex = db->scalar(QStringLiteral("SELECT Sex FROM GameItems WHERE GameItemsID=?"),
                                           {m.entryEvent})
                                    .toString();
            for (const Row& r : db->query(
                     QStringLiteral("SELECT p.PlayerID FROM Player p WHERE p.GameID=? AND p.Sex=? AND NOT EXISTS("
                                    "SELECT 1 FROM GameUnit u WHERE u.PlayerID=p.PlayerID AND u.ItemID=?) "
                                    "ORDER BY (SELECT COUNT(*) FROM GameUnit u WHERE u.PlayerID=p.PlayerID), "
                                    "p.PlayerID"),
                     {m.meet, sex, m.entryEvent}))
                candidates << r.toInt(QStringLiteral("PlayerID"));
        }

        std::vector<Job> jobs;
        // The process is left null here; it is created in the start loop so that every job is
        // queued before any starts.
        const auto add = [&](const QString& group, const QStringList& args) {
            jobs.push_back({group, args, nullptr, {}});
        };
        for (int i = 0; i < width; ++i) {
            add(QStringLiteral("alloc"), {"alloc", "I", "--count", "25"});
            add(QStringLiteral("entries add"), {"entries", "add", "--meet", n(m.meet), "--event", n(m.entryEvent),
                                                "--athlete", n(candidates.value(i))});
            add(QStringLiteral("draw"), {"draw", "--event", n(drawEvents[i]), "--method", "random", "--seed",
                                         n(100 + i)});
            add(QStringLiteral("award"), {"award", "--event", n(awardEvents[i]), "--yes"});
            add(QStringLiteral("session append"),
                {"session", "append", "--session", n(m.session), "--event", n(m.unscheduled[i])});
        }
        // One event offered to two sessions at once: only one may take it.
        const int contested = m.unscheduled[width];
        add(QStringLiteral("contested append"),
            {"session", "append", "--session", n(m.session), "--event", n(contested)});
        add(QStringLiteral("contested append"),
            {"session", "append", "--session", n(m.otherSession), "--event", n(contested)});

        // All processes are started first and only then waited on, in job order. Each wait has its
        // own 120 s limit.
        for (Job& j : jobs) {
            j.process = std::make_unique<QProcess>();
            startCli(*j.process, scratch, kDb, j.args);
        }
        for (Job& j : jobs)
            j.result = finish(*j.process, 120000);

        // Each contested append must either succeed or exit 1 with a message on stderr; any other
        // outcome is a violation. Exactly one success is required, counted across both sessions.
        int contestedWins = 0;
        for (const Job& j : jobs) {
            if (j.group == QLatin1String("contested append")) {
                contestedWins += j.result.code == 0;
                tally.expect(j.result.code == 0 || (j.result.code == 1 && !j.result.err.trimmed().isEmpty()),
                             check, QStringLiteral("%1 ended %2 without a message").arg(j.args.join(' ')).arg(j.result.code));
                continue;
            }
            // Every job except the contested appends must succeed while the others are running.
            tally.expect(j.result.code == 0, check,
                         QStringLiteral("%1 failed beside the others (exit %2): %3")
                             .arg(j.args.join(QLatin1Char(' ')))
                             .arg(j.result.code)
                             .arg(j.result.err.trimmed().left(300)));
        }
        tally.expect(contestedWins == 1, check,
                     QStringLiteral("event %1 offered to two sessions at once: %2 appends succeeded")
                         .arg(contested)
                         .arg(contestedWins));

        scratch.settle(kDb);
        auto db = scratch.open(kDb);

        // No key twice in any table that has one.
        for (const TableDef& t : schemaTables()) {
            if (t.primaryKey.isEmpty())
                continue;
            // Counts key values that occur more than once in the table's primary key column. The
            // query is built from schemaTables names, not from input.
            const int dup = db->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 GROUP BY %1 "
                                                      "HAVING COUNT(*)>1) d")
                                           .arg(t.primaryKey, t.name))
                                .toInt();
            tally.expect(dup == 0, check, QStringLiteral("%1 keys appear twice in %2").arg(dup).arg(t.name));
        }

        // Allocated keys: all distinct, none reused by the entries added
        // meanwhile, and the counter is past them.
        QList<int> allocated;
        QList<int> entryKeys;
        // Only successful jobs are counted. alloc prints every key it handed out, one per line,
        // and entries add prints the new entry key on its first line.
        for (const Job& j : jobs) {
            if (j.result.code != 0)
                continue;
            if (j.group == QLatin1String("alloc"))
                allocated += keysOf(j.result.out);
            if (j.group == QLatin1String("entries add"))
                entryKeys << keysOf(j.result.out).value(0);
        }
        // With width 4 and every alloc succeeding, 100 keys must yield 100 distinct values.
        QSet<int> distinct(allocated.begin(), allocated.end());
        tally.expect(distinct.size() == allocated.size(), check,
                     QStringLiteral("alloc handed out %1 keys, %2 distinct").arg(allocated.size()).arg(distinct.size()));
        // An entry key also handed out by alloc means two writers drew from the counter without
        // seeing each other.
        for (const int e : entryKeys)
            tally.expect(!distinct.contains(e), check,
                         QStringLiteral("entry key %1 was also handed out by alloc").arg(e));

        // Every entry that was reported added is there, for its athlete.
        int i = 0;
        // i advances for every entries add job, including failed ones, and before the success
        // test. This keeps it aligned with candidates.value(i) used when the job was queued.
        for (const Job& j : jobs) {
            if (j.group != QLatin1String("entries add"))
                continue;
            const int athlete = candidates.value(i++);
            if (j.result.code != 0)
                continue;
            const int key = keysOf(j.result.out).value(0);
            // The key the command reported must name an entry of the entry event that belongs to
            // the athlete the job was given.
            tally.expect(db->scalar(QStringLiteral("SELECT PlayerID FROM GameUnit WHERE GameUnitID=? AND ItemID=?"),
                                    {key, m.entryEvent})
                                 .toInt()
                             == athlete,
                         check, QStringLiteral("entry %1 of athlete %2 is missing (lost update)").arg(key).arg(athlete));
        }

        // Sessions: no event twice, no overlapping planned times in one session.
        const int twice = db->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT ItemID FROM SceneItems GROUP BY ItemID "
                                                    "HAVING COUNT(*)>1) d"))
                              .toInt();
        tally.expect(twice == 0, check, QStringLiteral("%1 events are placed in more than one session slot").arg(twice));
        // The self-join finds pairs in one session whose [BeginTime, OverTime) intervals
        // intersect. a.ItemID<b.ItemID lists each pair once and never pairs a row with itself. An
        // event ending exactly when the next begins is not an overlap.
        const Rows overlaps = db->query(
            QStringLiteral("SELECT a.SceneID, a.ItemID AS A, b.ItemID AS B FROM SceneItems a JOIN SceneItems b "
                           "ON a.SceneID=b.SceneID AND a.ItemID<b.ItemID "
                           "AND a.BeginTime<b.OverTime AND b.BeginTime<a.OverTime"));
        QStringList pairs;
        for (const Row& r : overlaps)
            pairs << QStringLiteral("%1&%2 in session %3")
                         .arg(r.text(QStringLiteral("A")), r.text(QStringLiteral("B")), r.text(QStringLiteral("SceneID")));
        tally.expect(pairs.isEmpty(), check, QStringLiteral("overlapping planned times: %1").arg(pairs.join(QStringLiteral(", "))));
        // args[3] is the --session value for both plain and contested appends, and the group
        // suffix selects both kinds. With width 4 and the contested winner landing in m.session,
        // the count is 2 + 4 + 1 = 7.
        int appended = 2; // laid in while preparing the meet
        for (const Job& j : jobs)
            appended += j.result.code == 0 && j.args.value(3) == n(m.session) && j.group.endsWith(QLatin1String("append"));
        const int held = db->scalar(QStringLiteral("SELECT COUNT(*) FROM SceneItems WHERE SceneID=?"), {m.session}).toInt();
        tally.expect(held == appended, check,
                     QStringLiteral("session %1 holds %2 events, %3 were appended to it").arg(m.session).arg(held).arg(appended));

        // Draws and awards: as the same commands leave them one at a time.
        QMap<int, QString> concurrent;
        for (int k = 0; k < width; ++k) {
            concurrent.insert(drawEvents[k], eventState(*db, drawEvents[k]));
            concurrent.insert(awardEvents[k], eventState(*db, awardEvents[k]));
        }
        // The connection must close first. On PostgreSQL, restore settles and waits for zero
        // sessions, so an open one would make it throw after 20 s. On SQLite, restore removes and
        // replaces the file.
        db.reset();
        scratch.restore(kDb);
        // The replay repeats the same commands, one at a time, with the same draw seeds (100 + k).
        // Seeded random draws should therefore lay out heats and lanes as in the concurrent run.
        for (int k = 0; k < width; ++k)
            for (const QStringList& args :
                 {QStringList{"points", "default", "--event", n(awardEvents[k])},
                  QStringList{"rank", "--event", n(awardEvents[k])},
                  QStringList{"award", "--event", n(awardEvents[k]), "--yes"},
                  QStringList{"draw", "--event", n(drawEvents[k]), "--method", "random", "--seed", n(100 + k)}})
                must(runCli(scratch, kDb, args), args);
        auto serial = scratch.open(kDb);
        for (auto it = concurrent.begin(); it != concurrent.end(); ++it)
            tally.expect(eventState(*serial, it.key()) == it.value(), check,
                         QStringLiteral("event %1 differs from one-at-a-time runs of the same commands").arg(it.key()));
    }
    // Runs once after all rounds, on the same scratch name, before the name is dropped.
    runRankBesideAward(scratch, m, tally);
    scratch.drop(kDb);
}

} // namespace velmora::faults
