// Hostile texts and numbers through the command line, and hostile search
// texts through the read-only search: each is stored and listed back exactly,
// or refused with exit 1 or 2 and a message, with every table unchanged.
#include "FaultSuite.h"
#include "core/Error.h"

namespace velmora::faults {

namespace {

// The one scratch database all three hostile steps share. runHostileInputs restores it from base
// once, so the search step runs on whatever the name step left behind.
const QString kDb = QStringLiteral("hostile");

// Built afresh on each call. It covers quotes and comment markers, backslashes, characters outside
// the Basic Multilingual Plane and joined emoji, format placeholders, tab and newline, and two
// long texts of 300 and 5000 characters to probe length limits.
QStringList hostileTexts()
{
    return {
        QStringLiteral("O'Brien"),
        QStringLiteral("\"双引号\" and 'single'"),
        QStringLiteral("'; DROP TABLE Player; --"),
        QStringLiteral("\\back\\\\slash\\"),
        QStringLiteral("跑者🏃‍♀️🥇"),
        QStringLiteral("𠀀𪚥罕见字"),
        QStringLiteral("%1 %s %n $$ ?"),
        QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak"),
        QString(300, QChar(u'长')),
        QString(5000, QLatin1Char('x')),
    };
}

// A command that stores a name, and the listing that shows it again.
struct NameCommand {
    QString label;
    // table, keyColumn and nameColumn are spliced unquoted into SELECT nameColumn FROM table WHERE
    // keyColumn=?, so they must be bare identifiers.
    QString table;
    QString keyColumn;
    QString nameColumn;
    QStringList add;  // "%NAME%" stands for the text
    QStringList list;
};

// args is taken by value, and only elements exactly equal to %NAME% are replaced. A placeholder
// inside a longer argument stays as it is, and the text always goes in as one whole argument.
QStringList withName(QStringList args, const QString& name)
{
    for (QString& a : args)
        if (a == QLatin1String("%NAME%"))
            a = name;
    return args;
}

// Keeps check messages short: the first 40 characters, with newline, tab and NUL made visible
// after the cut. When the text was longer its full length is appended, so the 5000-character text
// shows as 40 x's followed by …(5000 chars).
QString shown(const QString& text)
{
    QString s = text.left(40);
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    s.replace(QChar(0), QStringLiteral("\\0"));
    return text.size() > 40 ? QStringLiteral("%1…(%2 chars)").arg(s).arg(text.size()) : s;
}

// The command's exit and the tables afterwards, judged as a refusal.
void expectRefused(Tally& tally, const QString& check, const CliResult& r, const Fingerprint& before,
                   const Fingerprint& after)
{
    // Records two checks per command. The first covers the exit: a timeout, any code other than 1
    // or 2, or an empty stderr fails it. The second covers the tables.
    if (r.timedOut)
        tally.fail(check, QStringLiteral("still running after the time limit (killed)"));
    else if (r.code != 1 && r.code != 2)
        tally.fail(check, QStringLiteral("exit %1, expected a refusal (1 or 2); stdout: %2")
                              .arg(r.code)
                              .arg(shown(r.out.trimmed())));
    else if (r.err.trimmed().isEmpty())
        tally.fail(check, QStringLiteral("refused (exit %1) without a message on stderr").arg(r.code));
    else
        tally.pass();
    // Recorded even when the exit check failed, so a wrong exit together with changed tables
    // counts as two failures.
    tally.expect(after == before, check,
                 QStringLiteral("tables changed: %1").arg(differingTables(before, after).join(QLatin1Char(' '))));
}

// settle() comes first, so on PostgreSQL no session of the finished or killed client still holds a
// transaction while the tables are read.
Fingerprint current(Scratch& scratch)
{
    scratch.settle(kDb);
    return fingerprint(*scratch.open(kDb));
}

void names(Scratch& scratch, const BaseMeet& m, Tally& tally)
{
    const QString meet = QString::number(m.meet);
    const QList<NameCommand> commands{
        {"meets add", "Game", "GameID", "GameName",
         {"meets", "add", "--name", "%NAME%", "--from", "2026-07-01", "--to", "2026-07-02"}, {"meets", "list"}},
        {"units add", "School", "SchoolID", "Name", {"units", "add", "--name", "%NAME%", "--short", "简称"},
         {"units", "list"}},
        {"athletes add", "Player", "PlayerID", "Name",
         {"athletes", "add", "--meet", meet, "--unit", QString::number(m.unit), "--name", "%NAME%", "--sex", "男子"},
         {"athletes", "list", "--meet", meet}},
        {"dictionary add", "SetItems", "SetItemsID", "PlayItem",
         {"dictionary", "add", "--kind", "田赛", "--age-group", "甲组", "--sex", "男子", "--name", "%NAME%", "--unit",
          "米"},
         {"dictionary", "list"}},
    };
    // The baseline moves on after every command. An accepted name legitimately adds a row, so a
    // refusal is compared with the state right after the previous command, not with the start.
    Fingerprint before = current(scratch);
    for (const NameCommand& c : commands) {
        QList<std::pair<int, QString>> stored;
        for (const QString& text : hostileTexts()) {
            const QString check = QStringLiteral("hostile %1 \"%2\"").arg(c.label, shown(text));
            const CliResult r = runCli(scratch, kDb, withName(c.add, text), 20000);
            const Fingerprint after = current(scratch);
            if (r.code == 0) {
                // The new row's key is taken from the first line of stdout. toInt() yields 0 when
                // that line is not a number, which makes the read-back below look up key 0.
                const int key = r.out.section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
                // Opens a fresh connection and binds the key, so the stored column is compared
                // character for character with the text that was sent.
                const QString inDb = scratch.open(kDb)
                                         ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                                      .arg(c.nameColumn, c.table, c.keyColumn),
                                                  {key})
                                         .toString();
                tally.expect(inDb == text, check,
                             QStringLiteral("stored as \"%1\" (key %2)").arg(shown(inDb)).arg(key));
                // Only accepted texts are remembered; refused ones have nothing to list.
                stored.append({key, text});
            } else {
                expectRefused(tally, check, r, before, after);
            }
            before = after;
        }
        // Each stored text comes back exactly in the listing, on its key's row.
        const CliResult list = runCli(scratch, kDb, c.list);
        for (const auto& [key, text] : stored) {
            const QString check = QStringLiteral("hostile %1 \"%2\" listed").arg(c.label, shown(text));
            // Finds the row by its key at a line start followed by a tab. The text must then
            // appear within the next text.size()+200 characters, that is, on or near that row
            // rather than anywhere in the output.
            const int at = list.out.indexOf(QStringLiteral("\n%1\t").arg(key));
            tally.expect(list.code == 0 && at >= 0 && list.out.mid(at, text.size() + 200).contains(text), check,
                         QStringLiteral("not shown exactly by %1 (exit %2)").arg(c.list.join(' ')).arg(list.code));
        }
    }
}

struct NumberCase {
    const char* what;
    QStringList args;
    int timeoutMs = 3000; // a refusal is immediate; running longer means the number was taken
};

void numbers(Scratch& scratch, const BaseMeet& m, Tally& tally)
{
    const auto n = [](int k) { return QString::number(k); };
    // Events are added to the empty meet, from its first dictionary event, so a wrongly accepted
    // number touches nothing the other cases use.
    const QString other = n(m.otherMeet), dict = n(m.dictionary.first());
    // Shared prefix for next-round. Each of the three cases below appends --count, --lanes and
    // --places with exactly one of them out of range.
    const QStringList nextRound{"next-round", "--event", n(m.awardEvent), "--name", "决赛", "--date", "2026-05-05",
                                "--time", "10:00", "--order", "2"};
    // Every case must be refused. They cover negative, zero and very large counts, keys with no
    // row, and 2147483648, one past the largest 32-bit signed int.
    const QList<NumberCase> cases{
        {"events add places -1", {"events", "add", "--meet", other, "--dict", dict, "--places", "-1"}},
        {"events add places 27", {"events", "add", "--meet", other, "--dict", dict, "--places", "27"}},
        {"events add places 1000000", {"events", "add", "--meet", other, "--dict", dict, "--places", "1000000"}},
        {"events add lanes 0", {"events", "add", "--meet", other, "--dict", dict, "--lanes", "0"}},
        {"events add lanes 1000000", {"events", "add", "--meet", other, "--dict", dict, "--lanes", "1000000"}},
        {"points default places -1", {"points", "default", "--event", n(m.pointsEvent), "--places", "-1"}},
        {"points default places 1000000", {"points", "default", "--event", n(m.pointsEvent), "--places", "1000000"}},
        {"draw lanes 1000000", {"draw", "--event", n(m.drawEvent), "--method", "random", "--lanes", "1000000"}},
        {"draw lanes -3", {"draw", "--event", n(m.drawEvent), "--method", "random", "--lanes", "-3"}},
        {"next-round count -1", nextRound + QStringList{"--count", "-1", "--lanes", "8", "--places", "8"}},
        {"next-round lanes 1000000", nextRound + QStringList{"--count", "8", "--lanes", "1000000", "--places", "8"}},
        {"next-round places 1000000", nextRound + QStringList{"--count", "8", "--lanes", "8", "--places", "1000000"}},
        {"alloc count 100000000", {"alloc", "A", "--count", "100000000"}},
        {"alloc count 10001", {"alloc", "A", "--count", "10001"}},
        {"alloc count -5", {"alloc", "A", "--count", "-5"}},
        {"alloc unknown mark", {"alloc", "Z"}},
        {"records update unknown meet", {"records", "update", "--meet", "999"}},
        {"rank unknown event", {"rank", "--event", "999999"}},
        {"rank event 2147483648", {"rank", "--event", "2147483648"}},
        {"award unknown event", {"award", "--event", "999999", "--yes"}},
        {"draw unknown event", {"draw", "--event", "999999", "--method", "random"}},
        {"combined total unknown event", {"combined", "total", "--event", "999999"}},
        {"entries add unknown event", {"entries", "add", "--meet", n(m.meet), "--event", "999999", "--athlete",
                                       n(m.freeAthlete)}},
        {"entries add unknown athlete", {"entries", "add", "--meet", n(m.meet), "--event", n(m.entryEvent),
                                         "--athlete", "999999"}},
        {"athletes add unknown meet", {"athletes", "add", "--meet", "999", "--unit", n(m.unit), "--name", "某人",
                                       "--sex", "男子"}},
        {"athletes add unknown unit", {"athletes", "add", "--meet", n(m.meet), "--unit", "999999", "--name", "某人",
                                       "--sex", "男子"}},
        {"meets delete unknown meet", {"meets", "delete", "--meet", "999999", "--yes"}},
        {"session append unknown session", {"session", "append", "--session", "999999", "--event",
                                            n(m.unscheduled.first())}},
        {"session append unknown event", {"session", "append", "--session", n(m.session), "--event", "999999"}},
        {"events copy unknown event", {"events", "copy", "--meet", other, "--from-event", "999999"}},
        {"events add unknown dictionary event", {"events", "add", "--meet", other, "--dict", "999999"}},
        {"points default unknown event", {"points", "default", "--event", "999999"}},
    };
    // As in names(), each case is compared with the state the previous case left, not with the
    // start.
    Fingerprint before = current(scratch);
    for (const NumberCase& c : cases) {
        const CliResult r = runCli(scratch, kDb, c.args, c.timeoutMs);
        const Fingerprint after = current(scratch);
        expectRefused(tally, QStringLiteral("hostile %1").arg(QString::fromUtf8(c.what)), r, before, after);
        before = after;
    }
}

void searches(Scratch& scratch, Tally& tally)
{
    // Each text tries to end the read-only transaction or slip a write past it. The means are
    // quotes hidden inside comments, dollar quoting, E'' strings, a backslash before a quote, an
    // embedded NUL, and a data-modifying WITH.
    const QStringList texts{
        QStringLiteral("SELECT * FROM Player WHERE Name<>'' --'\n; COMMIT; DELETE FROM Player; --'"),
        QStringLiteral("SELECT $$'$$; COMMIT; DELETE FROM Player; --"),
        QStringLiteral("SELECT E'\\'' ; COMMIT; DELETE FROM Player; --'"),
        QStringLiteral("SELECT /*'*/ 1; COMMIT; CREATE TABLE Evil(x int); --"),
        QStringLiteral("SELECT 1 -- '\n; ROLLBACK; DELETE FROM Player; --'"),
        QStringLiteral("SELECT 1") + QChar(0) + QStringLiteral("; DELETE FROM Player"),
        QStringLiteral("WITH d AS (DELETE FROM Player RETURNING *) SELECT * FROM d"),
        QStringLiteral("SELECT '\\'; DELETE FROM Player; --'"),
    };
    Fingerprint before = current(scratch);
    // Counted separately from the fingerprint so the failure message can say how many athletes
    // survived.
    int athletes = scratch.open(kDb)->scalar(QStringLiteral("SELECT COUNT(*) FROM Player")).toInt();
    for (const QString& text : texts) {
        const QString check = QStringLiteral("hostile search \"%1\"").arg(shown(text));
        QString outcome = QStringLiteral("returned rows");
        {
            auto db = scratch.open(kDb);
            try {
                // The result is discarded. Only whether it threw, and what it left in the tables,
                // matters.
                db->queryReadOnly(text);
            } catch (const Error& e) {
                outcome = QStringLiteral("refused: ") + e.message();
            }
        }
        scratch.settle(kDb);
        auto db = scratch.open(kDb);
        const int left = db->scalar(QStringLiteral("SELECT COUNT(*) FROM Player")).toInt();
        const Fingerprint after = fingerprint(*db);
        tally.expect(left == athletes && after == before, check,
                     QStringLiteral("%1 of %2 athletes left, changed: %3 (search %4)")
                         .arg(left)
                         .arg(athletes)
                         .arg(differingTables(before, after).join(QLatin1Char(' ')), outcome));
        // After a write gets through, the database is restored and both baselines are retaken, so
        // one breach does not also fail every later search. db.reset() comes first because
        // restore() needs every connection closed.
        if (after != before) {
            db.reset();
            scratch.restore(kDb);
            before = current(scratch);
            athletes = scratch.open(kDb)->scalar(QStringLiteral("SELECT COUNT(*) FROM Player")).toInt();
        }
    }
}

} // namespace

// restore() with no changed list refills every table. The three steps then run in turn on the same
// database, each taking its own baseline, and the database is dropped at the end.
void runHostileInputs(Scratch& scratch, const BaseMeet& meet, Tally& tally)
{
    scratch.restore(kDb);
    numbers(scratch, meet, tally);
    names(scratch, meet, tally);
    searches(scratch, tally);
    scratch.drop(kDb);
}

} // namespace velmora::faults
