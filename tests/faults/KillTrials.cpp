// Kill -9 in the middle of a bulk command: afterwards every table must be as
// it was before the command or as a clean run leaves it, never in between.
#include "FaultSuite.h"
#include "ImportFiles.h"
#include "core/Error.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace velmora::faults {

namespace {

struct BulkCommand {
    QString label;
    QStringList args;
    // "Table.Column"s a run fills with the time it ran: not compared.
    QStringList timeColumns = {};
};

// Each label is what Options::only matches against. The position in this list fixes the command's
// random seed, so reordering the list changes every replayed delay.
QList<BulkCommand> bulkCommands(const BaseMeet& m, const ImportFiles& files, const QString& backup)
{
    const auto n = [](int k) { return QString::number(k); };
    return {
        {"draw", {"draw", "--event", n(m.drawEvent), "--method", "random", "--seed", "7"}},
        {"rank", {"rank", "--event", n(m.rankEvent)}},
        {"award", {"award", "--event", n(m.awardEvent), "--yes"}},
        {"combined score", {"combined", "score", "--event", n(m.combinedUnscored)}},
        {"combined total", {"combined", "total", "--event", n(m.combinedEvent)}},
        {"records update", {"records", "update", "--meet", n(m.meet)}},
        {"meets delete", {"meets", "delete", "--meet", n(m.meet), "--yes"}},
        {"events copy", {"events", "copy", "--meet", n(m.otherMeet), "--from-event",
                         joinKeys(m.events), "--date", "2026-06-01"}},
        {"events add", {"events", "add", "--meet", n(m.otherMeet), "--dict", joinKeys(m.dictionary),
                        "--date", "2026-06-01"}},
        {"entries add", {"entries", "add", "--meet", n(m.meet), "--event", n(m.entryEvent), "--athlete",
                         n(m.freeAthlete)}},
        {"next-round", {"next-round", "--event", n(m.awardEvent), "--count", "8", "--name", "决赛", "--date",
                        "2026-05-05", "--time", "10:00", "--lanes", "8", "--places", "8", "--order", "2"}},
        {"session append", {"session", "append", "--session", n(m.session), "--event", n(m.unscheduled.first())}},
        {"points default", {"points", "default", "--event", n(m.pointsEvent), "--places", "8"}},
        {"rank meet", {"rank", "--meet", n(m.meet)}},
        {"award meet", {"award", "--meet", n(m.meet), "--yes"}},
        {"restore", {"restore", "--file", backup, "--yes"}},
        {"dictionary import", {"dictionary", "import", "--file", files.dictionary}},
        {"grades import", {"grades", "import", "--file", files.grades}},
        {"cs import", {"cs", "import", "--file", files.numbers}},
        {"exchange import", {"exchange", "import", "--file", files.received, "--yes"}, {"GameItems.RunDate"}},
    };
}

// A backup of the meet as it is once ranked, for the restore trials: a
// restore of it changes the prepared meet.
QString prepareBackup(Scratch& scratch, const BaseMeet& m)
{
    const QString source = QStringLiteral("backup_source");
    const QString file = scratch.home() + QStringLiteral("/ranked.backup");
    // Works on a clone so base stays as prepared. Ranking before the backup makes the restore
    // trials bring in a state that differs from base, which the check at the changes-nothing test
    // below requires.
    scratch.restore(source);
    for (const QStringList& args : {QStringList{"rank", "--meet", QString::number(m.meet)},
                                    QStringList{"backup", "--out", file}}) {
        const CliResult r = runCli(scratch, source, args);
        if (r.code != 0)
            throw Error(QStringLiteral("set-up command %1 exited %2: %3")
                            .arg(args.join(QLatin1Char(' ')))
                            .arg(r.code)
                            .arg(r.err.trimmed()));
    }
    scratch.drop(source);
    return file;
}

QString trialDb()
{
    return QStringLiteral("kill");
}

// The state a clean run of the command leaves, and how long it took.
struct CleanRun {
    bool ok = false;
    Fingerprint after;
    qint64 ms = 0;
};

// dirty names the tables the previous run changed. restore() refills only those, then dirty is
// reset. On success dirty becomes the tables this run changed. On failure it stays empty, so the
// next restore refills every table.
CleanRun cleanRun(Scratch& scratch, const BulkCommand& c, const Fingerprint& before,
                  std::optional<QStringList>& dirty, Tally& tally)
{
    const QString db = trialDb();
    scratch.restore(db, dirty);
    dirty.reset();
    const CliResult r = runCli(scratch, db, c.args);
    CleanRun clean;
    clean.ms = r.ms;
    if (r.code != 0) {
        tally.fail(QStringLiteral("kill %1").arg(c.label),
                   QStringLiteral("a clean run exited %1: %2").arg(r.code).arg(r.err.trimmed()));
    } else {
        clean.ok = true;
        // The columns holding the run time are left out, so two clean runs can compare equal.
        clean.after = fingerprint(*scratch.open(db), c.timeColumns);
        dirty = changedTables(before, clean.after);
    }
    return clean;
}

// Time velmora-cli needs to start and open the database, before any work.
qint64 startupMs(Scratch& scratch)
{
    // Keeps the fastest of three version runs as the start-up time, which sets the earliest kill
    // delay.
    qint64 best = 1 << 30;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, runCli(scratch, QStringLiteral("base"), {QStringLiteral("version")}).ms);
    return best;
}

} // namespace

void runKillTrials(Scratch& scratch, const BaseMeet& meet, const Options& options, Tally& tally)
{
    const ImportFiles files = writeImportFiles(scratch, meet);
    // Read once, with no columns left out, and reused by every command that has no time columns.
    const Fingerprint start = fingerprint(*scratch.open(QStringLiteral("base")));
    const qint64 startup = startupMs(scratch);
    say(QStringLiteral("kill trials: %1 per command, seed %2, start-up %3 ms")
            .arg(options.trials)
            .arg(options.seed)
            .arg(startup));
    say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(QStringLiteral("command"), -16)
            .arg(QStringLiteral("clean ms"), 9)
            .arg(QStringLiteral("trials"), 7)
            .arg(QStringLiteral("killed"), 7)
            .arg(QStringLiteral("before"), 7)
            .arg(QStringLiteral("after"), 7)
            .arg(QStringLiteral("partial"), 8));

    // Tables the last run changed: only they need refilling.
    std::optional<QStringList> dirty;
    int index = 0;
    for (const BulkCommand& c : bulkCommands(meet, files, prepareBackup(scratch, meet))) {
        // Each command its own stream, so running one alone replays its delays.
        std::mt19937 random(options.seed + 7919u * quint32(index++));
        if (!options.only.isEmpty() && !options.only.contains(c.label))
            continue;
        const QString check = QStringLiteral("kill %1").arg(c.label);
        // A command with time columns needs base fingerprinted without them, so its before and
        // after states cover the same columns.
        const Fingerprint before
            = c.timeColumns.isEmpty() ? start : fingerprint(*scratch.open(QStringLiteral("base")), c.timeColumns);
        // Two clean runs: their states must agree, and the first one is the after state each trial
        // is judged against.
        const CleanRun first = cleanRun(scratch, c, before, dirty, tally);
        const CleanRun second = cleanRun(scratch, c, before, dirty, tally);
        if (!first.ok || !second.ok)
            continue;
        // A command that leaves a different state on each clean run cannot
        // be judged by comparison; that is a fault of the suite's set-up.
        if (!tally.expect(first.after == second.after, check,
                          QStringLiteral("two clean runs differ in %1")
                              .arg(differingTables(first.after, second.after).join(QLatin1Char(' ')))))
            continue;
        if (!tally.expect(first.after != before, check, QStringLiteral("a clean run changes nothing")))
            continue;
        const qint64 cleanMs = std::max(first.ms, second.ms);
        // Kill from just before the database is open to the end of a clean run.
        std::uniform_int_distribution<int> delay(int(startup * 6 / 10), int(std::max(cleanMs, startup + 1)));

        int killed = 0, asBefore = 0, asAfter = 0, partial = 0;
        qint64 restoreMs = 0, checkMs = 0;
        QElapsedTimer phase;
        for (int t = 0; t < options.trials; ++t) {
            const int wait = delay(random);
            const QString db = trialDb();
            phase.start();
            scratch.restore(db, dirty);
            dirty.reset();
            restoreMs += phase.elapsed();
            QProcess p;
            startCli(p, scratch, db, c.args);
            p.waitForStarted();
            // A process that finishes within the delay is not killed. Its end state is still
            // checked and should match after.
            if (!p.waitForFinished(wait)) {
                p.kill(); // SIGKILL
                ++killed;
            }
            // Reaps the killed process before the database is inspected.
            p.waitForFinished(30000);
            const QString trial = QStringLiteral("%1 trial %2 (delay %3 ms, seed %4)")
                                      .arg(check)
                                      .arg(t)
                                      .arg(wait)
                                      .arg(options.seed);
            phase.start();
            try {
                // Waits until the killed client's server session is gone, so PostgreSQL has
                // already rolled back whatever it left open.
                scratch.settle(db);
                auto opened = scratch.open(db);
                // SQLite only: a torn file would show up here even if the rows happened to read
                // back correctly.
                if (!scratch.postgres()) {
                    const QString integrity = opened->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
                    if (integrity != QLatin1String("ok"))
                        tally.fail(trial, QStringLiteral("integrity check: %1").arg(integrity));
                }
                const Fingerprint now = fingerprint(*opened, c.timeColumns);
                // Set before the state is judged, so the next restore refills exactly what this
                // trial changed, a partial state included.
                dirty = changedTables(before, now);
                if (now == before) {
                    ++asBefore;
                    tally.pass();
                } else if (now == first.after) {
                    ++asAfter;
                    tally.pass();
                } else {
                    ++partial;
                    tally.fail(trial, QStringLiteral("partial state; differs from before in [%1], from after in [%2]")
                                          .arg(differingTables(before, now).join(QLatin1Char(' ')),
                                               differingTables(first.after, now).join(QLatin1Char(' '))));
                }
            } catch (const Error& e) {
                // A database that cannot be opened counts as partial, since it is neither the
                // state before nor the state after.
                ++partial;
                tally.fail(trial, QStringLiteral("database does not open: %1 %2").arg(e.message(), e.detail()));
            }
            checkMs += phase.elapsed();
        }
        // The per-trial times divide by at least 1, so a run with zero trials does not divide by
        // zero.
        say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7   (restore %8 ms, check %9 ms per trial)")
                .arg(c.label, -16)
                .arg(cleanMs, 9)
                .arg(options.trials, 7)
                .arg(killed, 7)
                .arg(asBefore, 7)
                .arg(asAfter, 7)
                .arg(partial, 8)
                .arg(restoreMs / std::max(1, options.trials))
                .arg(checkMs / std::max(1, options.trials)));
    }
    // Only the trial database is dropped. The backup_source clone was already dropped inside
    // prepareBackup.
    scratch.drop(trialDb());
}

} // namespace velmora::faults
