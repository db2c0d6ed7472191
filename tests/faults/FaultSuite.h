#pragma once

// Shared pieces of the fault suite: the tally of checks, scratch databases
// that can be cloned quickly on either backend, table fingerprints and runs
// of velmora-cli.
#include "core/data/Db.h"

#include <QMap>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <random>

namespace velmora::faults {

// Counts checks; every failed one is printed at once with its reason.
class Tally {
public:
    void pass() { ++passed_; }
    void fail(const QString& check, const QString& why);
    // pass() or fail() by the condition.
    bool expect(bool ok, const QString& check, const QString& why);
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    const QStringList& failures() const { return failures_; }

private:
    int passed_ = 0;
    int failed_ = 0;
    QStringList failures_;
};

void say(const QString& text);

// Databases of the run's backend: one named "base" holds the prepared meet,
// clones of it are made per trial. SQLite: files in a scratch folder;
// PostgreSQL: databases on the server named by VELMORA_TEST_PG, cloned with
// CREATE DATABASE … TEMPLATE.
class Scratch {
public:
    Scratch();
    ~Scratch();

    bool postgres() const { return pg_; }
    QString backendName() const { return pg_ ? QStringLiteral("pg") : QStringLiteral("sqlite"); }

    // A new empty database with the initial content; replaces one of that name.
    QString create(const QString& name);
    // Makes database `name` a copy of `base` again (no connection to either
    // may be open). PostgreSQL: the first time by CREATE DATABASE … TEMPLATE,
    // later in place from the copy of every table snapshot() left in base,
    // which takes a fraction of the time.
    // changed: the tables known to differ from base (on PostgreSQL only they
    // are refilled); none given: all of them.
    QString restore(const QString& name, const std::optional<QStringList>& changed = std::nullopt,
                    const QString& base = QStringLiteral("base"));
    // PostgreSQL: copies every table of `base` into a schema of its own.
    void snapshot(const QString& base = QStringLiteral("base"));
    void drop(const QString& name);
    // The --db argument of a database.
    QString argument(const QString& name) const;
    std::unique_ptr<Db> open(const QString& name) const;
    // PostgreSQL: waits until no other session is connected to the database,
    // so a killed client's server process has finished or rolled back.
    void settle(const QString& name);
    QString home() const { return dir_.path() + QStringLiteral("/home"); }

private:
    QString pgName(const QString& name) const;

    bool pg_ = false;
    QTemporaryDir dir_;
    ConnectionTarget server_;
    std::unique_ptr<Db> admin_;
    QSet<QString> copied_; // PostgreSQL databases restore() may refill in place
};

// Each table's rows, read whole and hashed in a fixed order, plus the list of
// tables in the catalogue (under the name "#tables"); the columns named
// "Table.Column" in left out are not read.
using Fingerprint = QMap<QString, QByteArray>;
Fingerprint fingerprint(Db& db, const QStringList& leftOut = {});
// Names of the entries that differ (missing on either side included).
QStringList differingTables(const Fingerprint& a, const Fingerprint& b);
// The same, bare names only.
QStringList changedTables(const Fingerprint& a, const Fingerprint& b);

struct CliResult {
    int code = -1;
    bool timedOut = false;
    QString out;
    QString err;
    qint64 ms = 0;
};

QString cliPath();
// Starts velmora-cli on the database with the given arguments (not waited for).
void startCli(QProcess& p, const Scratch& scratch, const QString& db, const QStringList& args);
CliResult runCli(const Scratch& scratch, const QString& db, const QStringList& args,
                 int timeoutMs = 60000);
CliResult finish(QProcess& p, int timeoutMs = 60000);

// Keys of the prepared meet the checks refer to.
struct BaseMeet {
    int meet = 0;      // the synthetic meet
    int otherMeet = 0; // an empty meet events are added and copied into
    QList<int> events; // the synthetic meet's events
    int drawEvent = 0;    // many entries, not drawn
    int rankEvent = 0;    // marks, no places
    int awardEvent = 0;   // ranked, with a points table
    int pointsEvent = 0;  // no points table yet
    int entryEvent = 0;   // an event an athlete is not yet entered in
    int freeAthlete = 0;  // that athlete
    int combinedEvent = 0;    // components scored
    int combinedUnscored = 0; // components with marks, not scored
    int session = 0;       // a session holding a few events
    int otherSession = 0;  // an empty session
    QList<int> unscheduled; // events in no session
    QList<int> dictionary;  // dictionary events (for events add)
    int unit = 0;
    QList<int> athletes;
};

// Writes the meet into database `name` (closed again on return).
BaseMeet prepareBaseMeet(Scratch& scratch, const QString& name, Tally& tally);

QString joinKeys(const QList<int>& keys);

struct Options {
    quint32 seed = 20260504;
    int trials = 16;
    QStringList only; // command labels to run; empty: all
};

void runKillTrials(Scratch& scratch, const BaseMeet& meet, const Options& options, Tally& tally);
void runConcurrency(Scratch& scratch, const BaseMeet& meet, Tally& tally);
// PostgreSQL only: reception ∥ athlete add, publish ∥ publish.
void runConcurrentPairs(Scratch& scratch, const BaseMeet& meet, Tally& tally);
void runHostileInputs(Scratch& scratch, const BaseMeet& meet, Tally& tally);

} // namespace velmora::faults
