#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "core/reference/MeetsDelete.h"

namespace velmora::cli {

namespace {

const QString kMeetsUsage = QStringLiteral("meets delete --meet ID [--yes]");

// The meets window's delete: the whole meet with everything hanging on it.
// Without --yes the confirmation question is the refusal. Prints the deleted
// meet's key.
int runMeets(Db* db, const CliArgs& args, QTextStream& out)
{
    if (args.positional() != QStringList{QStringLiteral("delete")})
        throw UsageError(QStringLiteral("用法：") + kMeetsUsage);
    const int gameId = args.requiredInt(QStringLiteral("meet"));
    CliPrompter prompter(args.has(QStringLiteral("yes")));
    if (deleteMeet(*db, prompter, gameId))
        out << gameId << "\n";
    return 0;
}

} // namespace

std::vector<Command> meetCommands()
{
    return {
        {QStringLiteral("meets"), kMeetsUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("yes")}, {QStringLiteral("yes")}, runMeets},
    };
}

} // namespace velmora::cli
