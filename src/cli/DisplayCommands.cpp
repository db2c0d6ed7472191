// The display board from a shell: publishing an event's list, choosing the
// title the board shows, listing what was published.
#include "cli/Commands.h"
#include "core/data/Db.h"
#include "core/display/DisplayTitles.h"
#include "core/display/Publication.h"
#include "core/setup/MeetEvent.h"

namespace velmora::cli {

namespace {

// kPublishUsage is the refusal for publish's choice errors; kUsage adds confirm and list for any
// other misuse.
const QString kPublishUsage = QStringLiteral(
    "display publish --event ID (--top N | --heat H | --all-heats) (--start-list | --results) "
    "[--title TEXT] [--operator NAME]");
const QString kUsage = kPublishUsage + QStringLiteral(" | display confirm --title ID | display list");

// Exactly one of the options; returns which.
int oneOf(const CliArgs& args, const QStringList& names)
{
    // -1 means none seen yet. The names' order decides which pair is reported: --top with
    // --all-heats gives "--top 和 --all-heats".
    int chosen = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (!args.has(names[i]))
            continue;
        if (chosen >= 0)
            throw UsageError(QStringLiteral("选项 --%1 和 --%2 只能选一个").arg(names[chosen], names[i]));
        chosen = i;
    }
    if (chosen < 0)
        throw UsageError(QStringLiteral("用法：") + kPublishUsage);
    return chosen;
}

int publish(Db& db, const CliArgs& args, QTextStream& out)
{
    PublicationRequest request;
    request.eventId = args.requiredInt(QStringLiteral("event"));
    // Without --title, the board shows the event's own title loaded from the database.
    request.eventTitle = args.has(QStringLiteral("title")) ? args.value(QStringLiteral("title"))
                                                           : loadMeetEvent(db, request.eventId).title();
    // The cases follow the list's order: 0 is top, 1 is heat, and anything else is all-heats.
    switch (oneOf(args, {QStringLiteral("top"), QStringLiteral("heat"), QStringLiteral("all-heats")})) {
    case 0:
        request.scope = DisplayScope::TopPlaces;
        request.topPlaces = args.requiredInt(QStringLiteral("top"));
        break;
    case 1:
        request.scope = DisplayScope::OneHeat;
        request.heat = args.required(QStringLiteral("heat"));
        break;
    default:
        request.scope = DisplayScope::AllHeats;
    }
    // A second choice of exactly one is needed here: --start-list or --results.
    request.list = oneOf(args, {QStringLiteral("start-list"), QStringLiteral("results")}) == 0
        ? DisplayList::StartList
        : DisplayList::Results;
    // The operator defaults to "命令行". Whatever publishToDisplay returns is printed on one line.
    out << publishToDisplay(db, request, args.value(QStringLiteral("operator"), QStringLiteral("命令行"))) << "\n";
    return 0;
}

int runDisplay(Db* db, const CliArgs& args, QTextStream& out)
{
    // Zero or several positional words leave the verb empty, which falls through to the usage
    // error.
    const QString verb = args.positional().size() == 1 ? args.positional().first() : QString();
    if (verb == QLatin1String("publish"))
        return publish(*db, args, out);
    if (verb == QLatin1String("confirm")) {
        confirmDisplay(*db, args.requiredInt(QStringLiteral("title")));
        return 0;
    }
    if (verb == QLatin1String("list")) {
        // Tab-separated, with the two booleans printed as 0 or 1.
        out << "LCDTitleID\tLCDTitle\tDisplayable\tIsNew\tCreateTime\tOperatorName\n";
        for (const PublishedTitle& t : publishedTitles(*db))
            out << t.id << '\t' << t.title << '\t' << int(t.displayable) << '\t' << int(t.isNew) << '\t'
                << t.createTime << '\t' << t.operatorName << "\n";
        return 0;
    }
    throw UsageError(QStringLiteral("用法：") + kUsage);
}

} // namespace

std::vector<Command> displayCommands()
{
    // The three choice flags are added to the options as well, since allowOnly accepts only names
    // in the options set.
    const QSet<QString> flags{QStringLiteral("all-heats"), QStringLiteral("start-list"), QStringLiteral("results")};
    return {{QStringLiteral("display"), kUsage, DbNeed::Existing,
             flags + QSet<QString>{QStringLiteral("event"), QStringLiteral("top"), QStringLiteral("heat"),
                                   QStringLiteral("title"), QStringLiteral("operator")},
             flags, runDisplay}};
}

} // namespace velmora::cli
