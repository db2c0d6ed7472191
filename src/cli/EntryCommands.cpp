/*
 * The entries command routes on its first positional word to add, list, delete or members. Each
 * verb narrows the accepted options with allowOnly, within the wider set registered in
 * entryCommands. Handlers call the setup and scheduling functions and print keys or rows one per
 * line. Delete gives --yes to a CliPrompter, which deleteEntry receives.
 */
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "cli/RowPrinting.h"
#include "core/data/Db.h"
#include "core/scheduling/DrawEntries.h"
#include "core/setup/Entries.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/TeamMembers.h"

namespace velmora::cli {

namespace {

const QString kUsage = QStringLiteral(
    "entries add --meet ID --event ID (--athlete ID | --unit ID) | "
    "entries list --event ID | entries delete ID [--yes] | entries members --entry ID --athletes ID[,ID…]");

// The entry key, then the keys of the component result rows created with it.
int addEntry(Db& db, const CliArgs& args, QTextStream& out)
{
    // Equal answers mean both or neither were given; either way it is refused.
    if (args.has(QStringLiteral("athlete")) == args.has(QStringLiteral("unit")))
        throw UsageError(QStringLiteral("请给出 --athlete 或 --unit 之一"));
    const int meetId = args.requiredInt(QStringLiteral("meet"));
    const MeetEvent event = requireMeetEvent(db, meetId, args.requiredInt(QStringLiteral("event")));
    // An athlete entrant is looked up within the meet; a unit entrant is looked up by its unit key
    // alone.
    const Entrant entrant = args.has(QStringLiteral("athlete"))
                                ? athleteEntrant(db, meetId, args.requiredInt(QStringLiteral("athlete")))
                                : unitEntrant(db, args.requiredInt(QStringLiteral("unit")));
    const SavedEntry saved = saveEntry(db, newEntryDraft(event, entrant));
    out << saved.id << "\n";
    for (int id : saved.componentIds)
        out << id << "\n";
    return 0;
}

// Heat and lane order as numbers, with marks, places and points, for scripts.
int listEntriesOfEvent(Db& db, const CliArgs& args, QTextStream& out)
{
    printRows(out, drawnEntryColumns(), listDrawnEntries(db, args.requiredInt(QStringLiteral("event"))));
    return 0;
}

// A team's runners in the order given; the member keys, one a line.
int setMembers(Db& db, const CliArgs& args, QTextStream& out)
{
    for (const int key : setTeamMembers(db, args.requiredInt(QStringLiteral("entry")),
                                        args.requiredKeys(QStringLiteral("athletes"))))
        out << key << "\n";
    return 0;
}

int deleteOneEntry(Db& db, const CliArgs& args)
{
    bool ok = false;
    // value(1) is empty when there is no second word, so toInt fails. "entries delete 12" gives id
    // 12, while "entries delete" and "entries delete 12 13" are refused.
    const int id = args.positional().value(1).toInt(&ok);
    if (args.positional().size() != 2 || !ok)
        throw UsageError(QStringLiteral("用法：entries delete ID [--yes]"));
    CliPrompter prompter(args.has(QStringLiteral("yes")));
    deleteEntry(db, prompter, id);
    return 0;
}

int runEntries(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString action = args.positional().value(0);
    // delete is checked before the one-word rule below, since it takes a second positional word.
    if (action == QLatin1String("delete")) {
        args.allowOnly({QStringLiteral("yes")});
        return deleteOneEntry(*db, args);
    }
    // Every other verb takes exactly its own word.
    if (args.positional().size() != 1)
        throw UsageError(QStringLiteral("用法：") + kUsage);
    if (action == QLatin1String("add")) {
        args.allowOnly({QStringLiteral("meet"), QStringLiteral("event"), QStringLiteral("athlete"),
                        QStringLiteral("unit")});
        return addEntry(*db, args, out);
    }
    if (action == QLatin1String("members")) {
        args.allowOnly({QStringLiteral("entry"), QStringLiteral("athletes")});
        return setMembers(*db, args, out);
    }
    if (action == QLatin1String("list")) {
        args.allowOnly({QStringLiteral("event")});
        return listEntriesOfEvent(*db, args, out);
    }
    throw UsageError(QStringLiteral("用法：") + kUsage);
}

} // namespace

std::vector<Command> entryCommands()
{
    // The options are the union over all verbs, and yes is the only flag; each verb narrows them
    // again.
    return {
        {QStringLiteral("entries"), kUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("event"), QStringLiteral("athlete"),
          QStringLiteral("unit"), QStringLiteral("yes"), QStringLiteral("entry"), QStringLiteral("athletes")},
         {QStringLiteral("yes")},
         runEntries},
    };
}

} // namespace velmora::cli
