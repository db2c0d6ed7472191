// Team lists from a shell: load the athlete numbers the list names, and
// print a meet's list as the window shows it.
#include "cli/Commands.h"
#include "cli/ImportPrinting.h"
#include "core/scheduling/CsNumbers.h"
#include "core/scheduling/TeamList.h"

namespace velmora::cli {

namespace {

const QString kTeamListUsage = QStringLiteral("team-list --meet ID");

int importCs(Db* db, const CliArgs& args, QTextStream& out)
{
    const FileImport imported = importCsNumbersFile(*db, args.required(QStringLiteral("file")));
    printImport(out, imported, QStringLiteral("个准考证"));
    return 0;
}

int printTeamList(Db* db, const CliArgs& args, QTextStream& out)
{
    if (!args.positional().isEmpty())
        throw UsageError(QStringLiteral("用法：") + kTeamListUsage);
    for (const QString& line : teamList(*db, args.requiredInt(QStringLiteral("meet"))))
        out << line << '\n';
    return 0;
}

} // namespace

std::vector<Command> teamListCommands()
{
    return {
        {QStringLiteral("cs import"), QStringLiteral("cs import --file numbers.csv"), DbNeed::Existing,
         {QStringLiteral("file")}, {}, importCs},
        {QStringLiteral("team-list"), kTeamListUsage, DbNeed::Existing,
         {QStringLiteral("meet")}, {}, printTeamList},
    };
}

} // namespace velmora::cli
