// Meet setup from a shell: events from the dictionary or an earlier meet,
// the events of a meet, default points tables, participating units.
#include "cli/Commands.h"
#include "cli/RowPrinting.h"
#include "core/data/Db.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEventAdjust.h"
#include "core/setup/MeetEventSave.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsCreate.h"
#include "core/setup/ParticipatingUnits.h"
#include "core/setup/PointsTable.h"

#include <QDate>

namespace velmora::cli {

namespace {

// The date of new events: today unless given.
QDate dateOption(const CliArgs& args)
{
    // When --date is present its value is read as a date through requiredDate; without it the
    // current date is taken, so the same command run on two days gives new events two different
    // dates.
    const QString date = QStringLiteral("date");
    return args.has(date) ? args.requiredDate(date) : QDate::currentDate();
}

// The session a window of the meet would see: the meet and the defaults.
SessionContext meetSession(Db& db, const CliArgs& args)
{
    // The session starts from the stored defaults, which supply the places and lanes fallbacks
    // that "events add" reads from DefaultConfig and DefaultRunWay.
    SessionContext session;
    loadDefaults(db, session);
    // Set after loadDefaults, so a given --meet is the CurrentGameID the session ends with;
    // without --meet the field keeps whatever the defaults left.
    if (args.has(QStringLiteral("meet")))
        session.CurrentGameID = args.requiredInt(QStringLiteral("meet"));
    return session;
}

// Exactly one positional word is the verb: "events" alone and "events add extra" both end in the
// usage error.
QString subcommand(const CliArgs& args, const QString& usage)
{
    if (args.positional().size() != 1)
        throw UsageError(QStringLiteral("用法：") + usage);
    return args.positional().first();
}

// Options of the command's other verb have no meaning here.
void refuseOptions(const CliArgs& args, const QStringList& names)
{
    // Checked in list order, so only the first offending option is named in the error.
    for (const QString& name : names)
        if (args.has(name))
            throw UsageError(QStringLiteral("此处不能使用选项 --%1").arg(name));
}

// One key per line, so a script can capture the IDs of the rows just made.
void printKeys(QTextStream& out, const QList<int>& keys)
{
    for (const int key : keys)
        out << key << "\n";
}

// Shared by the verb check in subcommand, the final unknown-verb throw and the command entry in
// setupCommands, so all three show the same text.
const QString kEventsUsage = QStringLiteral(
    "events add --meet ID --dict ID[,ID…] [--places N] [--lanes L] [--date YYYY-MM-DD] | "
    "events copy --meet ID --from-event ID[,ID…] [--date YYYY-MM-DD] | events list --meet ID | "
    "events set --event ID [--scoring yes|no] [--order N] [--date YYYY-MM-DD --time HH:MM] [--places N] "
    "[--lanes L] [--finished yes|no]");

// Options of "events set" alone.
QStringList setOnlyOptions()
{
    // --date, --places and --lanes are left out because "events add" and "events copy" use them
    // too; each verb's refuseOptions list adds those it does not use.
    return {QStringLiteral("event"), QStringLiteral("scoring"), QStringLiteral("order"), QStringLiteral("time"),
            QStringLiteral("finished")};
}

// Absent gives nullopt; only the exact lowercase words pass, so "Yes" or "1" is a usage error
// naming the option and the value.
std::optional<bool> yesNoOption(const CliArgs& args, const QString& name)
{
    if (!args.has(name))
        return std::nullopt;
    const QString value = args.value(name);
    if (value != QLatin1String("yes") && value != QLatin1String("no"))
        throw UsageError(QStringLiteral("选项 --%1 应为 yes 或 no：%2").arg(name, value));
    return value == QLatin1String("yes");
}

std::optional<int> intOption(const CliArgs& args, const QString& name)
{
    // Keeps "not given" apart from a given value, including 0, so each EventAdjustment field can
    // stay empty.
    return args.has(name) ? std::optional<int>(args.intValue(name, 0)) : std::nullopt;
}

// What the events grid edits in place; the date and time go together.
int setEvent(Db& db, const CliArgs& args)
{
    // "events set" names its event with --event and takes no --meet, so --meet is not among the
    // accepted options here.
    args.allowOnly({QStringLiteral("event"), QStringLiteral("scoring"), QStringLiteral("order"),
                    QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("places"),
                    QStringLiteral("lanes"), QStringLiteral("finished")});
    const int eventId = args.requiredInt(QStringLiteral("event"));
    // Fields in order: scoring, order, run date, places, lanes, finished; the run date starts
    // empty and is filled below only when --date and --time come together.
    EventAdjustment change{yesNoOption(args, QStringLiteral("scoring")), intOption(args, QStringLiteral("order")),
                           std::nullopt, intOption(args, QStringLiteral("places")),
                           intOption(args, QStringLiteral("lanes")), yesNoOption(args, QStringLiteral("finished"))};
    // Either both or neither: "--date 2024-05-01" without --time is refused before anything is
    // changed.
    if (args.has(QStringLiteral("date")) != args.has(QStringLiteral("time")))
        throw UsageError(QStringLiteral("选项 --date 和 --time 要一起给出"));
    if (args.has(QStringLiteral("date")))
        change.runDate = QDateTime(args.requiredDate(QStringLiteral("date")),
                                   eventTimeOfDay(args.value(QStringLiteral("time"))));
    adjustMeetEvent(db, eventId, change);
    return 0;
}

int runEvents(Db* db, const CliArgs& args, QTextStream& out)
{
    // Handled before --meet is demanded, because "set" reaches its row through --event alone.
    const QString verb = subcommand(args, kEventsUsage);
    if (verb == QLatin1String("set"))
        return setEvent(*db, args);
    // Checked before the verb is matched, so an unknown verb given without --meet fails on the
    // missing --meet, not on the usage text.
    args.required(QStringLiteral("meet"));
    const SessionContext session = meetSession(*db, args);
    if (verb == QLatin1String("add")) {
        refuseOptions(args, QStringList{QStringLiteral("from-event")} + setOnlyOptions());
        // Places and lanes fall back to the text of the session's defaults; the third member is
        // the date from dateOption.
        const NewEventSettings settings{
            args.value(QStringLiteral("places"), defaultText(session.DefaultConfig)),
            args.value(QStringLiteral("lanes"), defaultText(session.DefaultRunWay)), dateOption(args)};
        printKeys(out, createEventsFromDictionary(*db, session, args.requiredKeys(QStringLiteral("dict")),
                                                  settings));
        return 0;
    }
    if (verb == QLatin1String("copy")) {
        // Copying takes only the source event keys and a date, so the dictionary and the places
        // and lanes options are refused.
        refuseOptions(args, QStringList{QStringLiteral("dict"), QStringLiteral("places"), QStringLiteral("lanes")}
                                + setOnlyOptions());
        printKeys(out, copyEventsFromMeet(*db, session, args.requiredKeys(QStringLiteral("from-event")),
                                          dateOption(args)));
        return 0;
    }
    if (verb == QLatin1String("list")) {
        // Listing changes nothing, so --date is refused here as well as every option of the other
        // verbs.
        refuseOptions(args, QStringList{QStringLiteral("dict"), QStringLiteral("from-event"), QStringLiteral("places"),
                                        QStringLiteral("lanes"), QStringLiteral("date")}
                                + setOnlyOptions());
        // The list reads the meet number straight from --meet; the session built above is not used
        // on this path.
        printRows(out, meetEventListColumns(), listMeetEvents(*db, args.requiredInt(QStringLiteral("meet"))));
        return 0;
    }
    // Reached for any verb other than add, copy, list or set.
    throw UsageError(QStringLiteral("用法：") + kEventsUsage);
}

const QString kPointsUsage = QStringLiteral("points default --event ID [--places N]");

int runPoints(Db* db, const CliArgs& args, QTextStream& out)
{
    if (subcommand(args, kPointsUsage) != QLatin1String("default"))
        throw UsageError(QStringLiteral("用法：") + kPointsUsage);
    const int event = args.requiredInt(QStringLiteral("event"));
    // Left empty when --places is absent, so resetEventPointsTable gets nullopt rather than 0.
    std::optional<int> places;
    if (args.has(QStringLiteral("places")))
        places = args.intValue(QStringLiteral("places"), 0);
    // --meet is not among the options the "points" entry lists in setupCommands, so this session
    // carries the loaded defaults and the event is named by --event.
    printKeys(out, resetEventPointsTable(*db, meetSession(*db, args), event, places));
    return 0;
}

const QString kUnitsUsage = QStringLiteral("units join --meet ID --unit ID[,ID…]");

int runUnits(Db* db, const CliArgs& args, QTextStream& out)
{
    if (subcommand(args, kUnitsUsage) != QLatin1String("join"))
        throw UsageError(QStringLiteral("用法：") + kUnitsUsage);
    // meetSession treats --meet as optional, so it is demanded here before the session is built.
    args.required(QStringLiteral("meet"));
    printKeys(out, joinUnitsToMeet(*db, meetSession(*db, args), args.requiredKeys(QStringLiteral("unit"))));
    return 0;
}

} // namespace

// Each entry gives the command word, its usage, that the database must already exist, the options
// it accepts, the options taking no value (none here, so every setup option carries a value) and
// the handler.
std::vector<Command> setupCommands()
{
    return {
        {QStringLiteral("events"), kEventsUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("dict"), QStringLiteral("places"),
          QStringLiteral("lanes"), QStringLiteral("date"), QStringLiteral("from-event"), QStringLiteral("event"),
          QStringLiteral("scoring"), QStringLiteral("order"), QStringLiteral("time"), QStringLiteral("finished")},
         {}, runEvents},
        {QStringLiteral("points"), kPointsUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("places")}, {}, runPoints},
        {QStringLiteral("units"), kUnitsUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("unit")}, {}, runUnits},
    };
}

} // namespace velmora::cli
