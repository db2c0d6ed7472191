// The next round of an event from a shell: created, filled and drawn in one
// step, as the next-round window does without its review pauses.
#include "cli/Commands.h"
#include "core/data/Db.h"
#include "core/scheduling/NextRound.h"
#include "core/session/SessionContext.h"

namespace velmora::cli {

namespace {

const QString kUsage = QStringLiteral(
    "next-round --event ID --count N --name TEXT --date YYYY-MM-DD --time HH:MM --lanes L "
    "--places P --order K [--not-scoring]");

int runNextRound(Db* db, const CliArgs& args, QTextStream& out)
{
    if (!args.positional().isEmpty())
        throw UsageError(QStringLiteral("用法：") + kUsage);
    NextRoundInput input;
    input.sourceEventId = args.requiredInt(QStringLiteral("event"));
    input.qualifiers = args.requiredInt(QStringLiteral("count"));
    input.name = args.required(QStringLiteral("name"));
    input.date = args.requiredDate(QStringLiteral("date"));
    input.time = args.required(QStringLiteral("time"));
    input.lanes = args.required(QStringLiteral("lanes"));
    input.places = args.required(QStringLiteral("places"));
    input.orderIndex = args.required(QStringLiteral("order"));
    input.pointsEvent = !args.has(QStringLiteral("not-scoring"));
    const NextRoundSettings settings = nextRoundSettings(input);

    // The session a results window of the source event's meet would see.
    SessionContext session;
    loadDefaults(*db, session);
    session.CurrentGameID = sourceMeetId(*db, input.sourceEventId);
    out << createNextRound(*db, session, settings).eventId << "\n";
    return 0;
}

} // namespace

std::vector<Command> nextRoundCommands()
{
    return {
        {QStringLiteral("next-round"), kUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("count"), QStringLiteral("name"),
          QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("lanes"),
          QStringLiteral("places"), QStringLiteral("order"), QStringLiteral("not-scoring")},
         {QStringLiteral("not-scoring")}, runNextRound},
    };
}

} // namespace velmora::cli
