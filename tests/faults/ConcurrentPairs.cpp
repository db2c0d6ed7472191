// Two commands that contend for the same tables, at once on one PostgreSQL
// database: receiving entries while other workstations add athletes, and
// several workstations publishing to the display board. Each must finish or
// be refused with a plain message, and leave what one-at-a-time runs would.
#include "FaultSuite.h"
#include "ImportFiles.h"
#include "core/Error.h"
#include "core/data/Ids.h"

#include <QSet>
#include <QThread>

#include <memory>

namespace velmora::faults {

namespace {

// Scratch name for both pair checks; runConcurrentPairs drops it after both have run.
const QString kDb = QStringLiteral("pairs");
constexpr int kRounds = 3;

// The server's own words or the statement never reach the operator.
bool refusedPlainly(const CliResult& r)
{
    // Exit code 1 with a non-empty message is accepted only if it contains none of "ERROR",
    // "INSERT" or "duplicate key". The test is case-sensitive, so a message with a lowercase
    // "error" still passes.
    const QString err = r.err.trimmed();
    return r.code == 1 && !err.isEmpty() && !err.contains(QLatin1String("ERROR")) && !err.contains(QLatin1String("INSERT"))
        && !err.contains(QLatin1String("duplicate key"));
}

// Parses one integer per non-empty output line; a non-numeric line gives 0.
QList<int> keysOf(const QString& out)
{
    QList<int> keys;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        keys << line.trimmed().toInt();
    return keys;
}

// The received file's athletes, by key, with their names.
QMap<int, QString> receivedAthletes(const QString& file)
{
    QMap<int, QString> athletes;
    // The received file is itself a SQLite database, read directly here. The connection closes
    // when received goes out of scope.
    Db received(ConnectionTarget{Backend::Sqlite, file});
    for (const Row& r : received.query(QStringLiteral("SELECT PlayerID, Name FROM Player")))
        athletes.insert(r.toInt(QStringLiteral("PlayerID")), r.text(QStringLiteral("Name")));
    return athletes;
}

void receptionWhileAthletesAreAdded(Scratch& scratch, const BaseMeet& m, Tally& tally)
{
    const QString file = writeReceivedFile(scratch, m);
    const QMap<int, QString> received = receivedAthletes(file);
    // QMap keeps keys sorted, so this is the largest PlayerID the file brings. Keys at or below it
    // count as the file's.
    const int lastReceived = received.lastKey();
    constexpr int kAdds = 8;
    for (int round = 0; round < kRounds; ++round) {
        const QString check = QStringLiteral("reception ∥ athlete add, round %1").arg(round + 1);
        scratch.restore(kDb);
        QProcess reception;
        startCli(reception, scratch, kDb, {"exchange", "import", "--file", file, "--yes"});
        // The adds are spread over the reception's run, each round shifted,
        // so some land before it, some while it writes, some after.
        std::vector<std::unique_ptr<QProcess>> adds;
        for (int i = 0; i < kAdds; ++i) {
            // The first add waits 10, 25 or 40 ms depending on the round, and each later add waits
            // 40 ms more. In round 0 the eighth add therefore starts about 290 ms after the
            // reception.
            QThread::msleep(i == 0 ? 10 + 15 * round : 40);
            adds.push_back(std::make_unique<QProcess>());
            startCli(*adds.back(), scratch, kDb,
                     {"athletes", "add", "--meet", QString::number(m.meet), "--unit", QString::number(m.unit),
                      "--name", QStringLiteral("并发%1-%2").arg(round).arg(i), "--sex", "男子"});
        }
        // The reception itself must succeed. Each add may succeed or be refused with a plain
        // message.
        const CliResult receptionResult = finish(reception, 120000);
        tally.expect(receptionResult.code == 0, check,
                     QStringLiteral("reception exited %1: %2").arg(receptionResult.code).arg(receptionResult.err.trimmed().left(300)));
        for (auto& add : adds) {
            const CliResult r = finish(*add, 120000);
            tally.expect(r.code == 0 || refusedPlainly(r), check,
                         QStringLiteral("athlete add exited %1: %2").arg(r.code).arg(r.err.trimmed().left(300)));
        }
        scratch.settle(kDb);
        auto db = scratch.open(kDb);
        // Every received athlete is there as the file has him.
        int intact = 0;
        // received.value gives an empty string for a key the file lacks. intact thus reaches
        // received.size() only when every file key is present with the file's name.
        for (const Row& r : db->query(QStringLiteral("SELECT PlayerID, Name FROM Player WHERE PlayerID<=?"), {lastReceived}))
            intact += received.value(r.toInt(QStringLiteral("PlayerID"))) == r.text(QStringLiteral("Name"));
        tally.expect(intact == received.size(), check,
                     QStringLiteral("%1 of %2 received athletes are there as received").arg(intact).arg(received.size()));
        // Athletes added after it take keys after the received ones.
        const int misplaced = db->scalar(QStringLiteral("SELECT COUNT(*) FROM Player WHERE Name LIKE ? AND PlayerID<=?"),
                                         {QStringLiteral("并发%"), lastReceived})
                                  .toInt();
        tally.expect(misplaced == 0, check,
                     QStringLiteral("%1 added athletes hold a key the file brought").arg(misplaced));
        // The counter peeked with 'E' is the one the message calls the athlete counter. Its next
        // value must lie past every PlayerID now stored.
        tally.expect(Ids::peekNext(*db, QLatin1Char('E')) > db->scalar(QStringLiteral("SELECT MAX(PlayerID) FROM Player")).toInt(),
                     check, QStringLiteral("the athlete counter is not past the largest key"));
    }
}

void publishWhilePublishing(Scratch& scratch, const BaseMeet& m, Tally& tally)
{
    constexpr int kPublishers = 6;
    for (int round = 0; round < kRounds; ++round) {
        const QString check = QStringLiteral("publish ∥ publish, round %1").arg(round + 1);
        scratch.restore(kDb);
        std::vector<std::unique_ptr<QProcess>> publishers;
        // Six publishes of the same event start together, before any is waited on.
        for (int i = 0; i < kPublishers; ++i) {
            publishers.push_back(std::make_unique<QProcess>());
            startCli(*publishers.back(), scratch, kDb,
                     {"display", "publish", "--event", QString::number(m.awardEvent), "--all-heats", "--results"});
        }
        QList<int> keys;
        for (auto& p : publishers) {
            const CliResult r = finish(*p, 120000);
            // expect returns its verdict, so only successful publishers contribute the title keys
            // they print.
            if (tally.expect(r.code == 0, check, QStringLiteral("publish exited %1: %2").arg(r.code).arg(r.err.trimmed().left(300))))
                keys += keysOf(r.out);
        }
        scratch.settle(kDb);
        auto db = scratch.open(kDb);
        const QSet<int> distinct(keys.begin(), keys.end());
        // Each of the six publications must have obtained its own title key.
        tally.expect(distinct.size() == kPublishers, check,
                     QStringLiteral("%1 publications got %2 distinct titles").arg(kPublishers).arg(distinct.size()));
        // Every title has the event's whole list, numbered 1 to n, the same list.
        const int entrants = db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE ItemID=?"), {m.awardEvent}).toInt();
        QSet<QString> lists;
        for (const int key : distinct) {
            QStringList lines;
            int expected = 0;
            bool numbered = true;
            for (const Row& r : db->query(QStringLiteral("SELECT LineNO, Runway, StortNO, Record FROM LCDDisplay "
                                                         "WHERE LCDTitleID=? ORDER BY LineNO"),
                                          {key})) {
                // ++expected makes the first row need LineNO 1, the next 2, and so on. Once a gap
                // appears, numbered stays false.
                numbered = numbered && r.toInt(QStringLiteral("LineNO")) == ++expected;
                lines << r.text(QStringLiteral("Runway")) + u' ' + r.text(QStringLiteral("StortNO")) + u' '
                             + r.text(QStringLiteral("Record"));
            }
            tally.expect(numbered && lines.size() == entrants, check,
                         QStringLiteral("title %1 holds %2 of %3 lines, numbered %4")
                             .arg(key)
                             .arg(lines.size())
                             .arg(entrants)
                             .arg(numbered ? QStringLiteral("1 to n") : QStringLiteral("out of order")));
            // Each title's lines are joined into one string; identical lists collapse in the set,
            // so a size of 1 means all titles agree.
            lists.insert(lines.join(u';'));
        }
        tally.expect(lists.size() == 1, check, QStringLiteral("the publications list %1 different orders").arg(lists.size()));
    }
}

} // namespace

void runConcurrentPairs(Scratch& scratch, const BaseMeet& meet, Tally& tally)
{
    // These checks run only on PostgreSQL. On SQLite nothing is created, so there is nothing to
    // drop.
    if (!scratch.postgres())
        return;
    receptionWhileAthletesAreAdded(scratch, meet, tally);
    publishWhilePublishing(scratch, meet, tally);
    scratch.drop(kDb);
}

} // namespace velmora::faults
