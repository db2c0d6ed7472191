// The fault suite: kill -9 during bulk commands, concurrent commands on one
// PostgreSQL database, hostile texts and numbers. Prints every violation and
// "N passed, N failed"; exits 1 when anything failed, 77 when the PostgreSQL
// run has no server.
#include "FaultSuite.h"
#include "core/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

using namespace velmora;
using namespace velmora::faults;

namespace {

// Each setting keeps the Options default unless its variable parses; an unset variable, "abc", or
// a negative count such as VELMORA_FAULT_TRIALS=-3 leaves the default in place.
Options readOptions()
{
    Options o;
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("VELMORA_FAULT_SEED").toUInt(&ok);
    if (ok)
        o.seed = seed;
    const int trials = qEnvironmentVariable("VELMORA_FAULT_TRIALS").toInt(&ok);
    if (ok && trials >= 0)
        o.trials = trials;
    const QString only = qEnvironmentVariable("VELMORA_FAULT_ONLY");
    // Names are split on commas exactly as written, with no trimming, so "a, b" yields "a" and "
    // b".
    if (!only.isEmpty())
        o.only = only.split(QLatin1Char(','));
    return o;
}

// VELMORA_FAULT_PARTS: any of "kill", "concurrency", "hostile" (default all).
bool partWanted(const QString& part)
{
    const QString parts = qEnvironmentVariable("VELMORA_FAULT_PARTS");
    return parts.isEmpty() || parts.split(QLatin1Char(',')).contains(part);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A PostgreSQL run without VELMORA_TEST_PG returns 77 before any work, the exit code the
    // header gives for a skipped run.
    const bool pg = qEnvironmentVariable("VELMORA_TEST_BACKEND") == QLatin1String("pg");
    if (pg && qEnvironmentVariable("VELMORA_TEST_PG").isEmpty()) {
        std::puts("SKIP: VELMORA_TEST_PG is not set; PostgreSQL run skipped");
        return 77;
    }
    const Options options = readOptions();
    Tally tally;
    QElapsedTimer clock;
    clock.start();
    try {
        Scratch scratch;
        say(QStringLiteral("fault suite on %1, seed %2 (replay: VELMORA_FAULT_SEED=%2)")
                .arg(scratch.backendName())
                .arg(options.seed));
        const BaseMeet meet = prepareBaseMeet(scratch, QStringLiteral("base"), tally);
        // The snapshot is taken after the base meet is prepared and before the first part runs.
        scratch.snapshot();
        say(QStringLiteral("prepared meet %1 in %2 ms").arg(meet.meet).arg(clock.elapsed()));
        // The parts run in a fixed order: kill trials, then the concurrency runs, then the hostile
        // inputs. Each part is left out when VELMORA_FAULT_PARTS names others.
        if (partWanted(QStringLiteral("kill")))
            runKillTrials(scratch, meet, options, tally);
        say(QStringLiteral("after kill trials: %1 ms").arg(clock.elapsed()));
        if (partWanted(QStringLiteral("concurrency"))) {
            runConcurrency(scratch, meet, tally);
            runConcurrentPairs(scratch, meet, tally);
        }
        say(QStringLiteral("after concurrency: %1 ms").arg(clock.elapsed()));
        if (partWanted(QStringLiteral("hostile")))
            runHostileInputs(scratch, meet, tally);
        scratch.drop(QStringLiteral("base"));
    } catch (const Error& e) {
        // An Error from any step ends all remaining parts and skips dropping "base". It counts as
        // one failure under "suite". Exceptions of other types are not caught here.
        tally.fail(QStringLiteral("suite"), QStringLiteral("stopped by an error: %1 %2").arg(e.message(), e.detail()));
    }
    say(QStringLiteral("total time %1 ms").arg(clock.elapsed()));
    if (tally.failed() > 0) {
        say(QStringLiteral("violations:"));
        for (const QString& f : tally.failures())
            say(QStringLiteral("  ") + f);
    }
    say(QStringLiteral("%1 passed, %2 failed").arg(tally.passed()).arg(tally.failed()));
    // A caught Error is counted as a failure, so a suite that stopped early also exits 1.
    return tally.failed() > 0 ? 1 : 0;
}
