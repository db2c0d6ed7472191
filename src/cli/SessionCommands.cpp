// Competition sessions from a shell: create a session, lay events into it
// after its last event, take events out, delete a session.
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "core/data/Db.h"
#include "core/scheduling/SessionEvents.h"
#include "core/scheduling/SessionScheduler.h"
#include "core/scheduling/Sessions.h"

#include <QDateTime>

namespace velmora::cli {

namespace {

// Lists the four verbs with their options. It is shown whenever the verb is missing or unknown.
const QString kUsage
    = QStringLiteral("session add --meet ID --name 第一场 --start \"YYYY-MM-DD HH:MM\" | "
                     "session append --session ID --event ID [--minutes M] | "
                     "session remove --session ID --event ID[,ID…] | "
                     "session delete --session ID [--yes]");

// The union of every verb's options. It is registered as the command's accepted set, and verbOf
// checks each given option against the verb's own list.
const QStringList kOptions
    = {QStringLiteral("meet"),    QStringLiteral("name"),  QStringLiteral("start"),
       QStringLiteral("session"), QStringLiteral("event"), QStringLiteral("minutes"),
       QStringLiteral("yes")};

// The options each verb accepts.
const QHash<QString, QStringList> kVerbOptions = {
    {QStringLiteral("add"),
     {QStringLiteral("meet"), QStringLiteral("name"), QStringLiteral("start")}},
    {QStringLiteral("append"),
     {QStringLiteral("session"), QStringLiteral("event"), QStringLiteral("minutes")}},
    {QStringLiteral("remove"), {QStringLiteral("session"), QStringLiteral("event")}},
    {QStringLiteral("delete"), {QStringLiteral("session"), QStringLiteral("yes")}},
};

// Exactly one known verb is required. Each option given that the verb does not list is refused;
// for example, `session add --yes` is rejected.
QString verbOf(const CliArgs& args)
{
    if (args.positional().size() != 1 || !kVerbOptions.contains(args.positional().first()))
        throw UsageError(QStringLiteral("用法：") + kUsage);
    const QString verb = args.positional().first();
    for (const QString& name : kOptions)
        if (args.has(name) && !kVerbOptions.value(verb).contains(name))
            throw UsageError(QStringLiteral("session %1 不能使用选项 --%2").arg(verb, name));
    return verb;
}

QDateTime startOption(const CliArgs& args)
{
    const QString text = args.required(QStringLiteral("start"));
    // The value is trimmed and must match the minute-precision format exactly. An unparsed value
    // gives an invalid QDateTime and a usage error.
    const QDateTime start
        = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!start.isValid())
        throw UsageError(
            QStringLiteral("选项 --start 需要日期时间 \"YYYY-MM-DD HH:MM\"：%1").arg(text));
    return start;
}

std::optional<int> minutesOption(const CliArgs& args)
{
    // Without --minutes the value stays empty and appendAfterLast receives nullopt. A given value
    // below 1, including 0, is refused.
    if (!args.has(QStringLiteral("minutes")))
        return std::nullopt;
    const int minutes = args.intValue(QStringLiteral("minutes"), 0);
    if (minutes < 1)
        throw UsageError(QStringLiteral("选项 --minutes 必须是1或更大的整数"));
    return minutes;
}

int runSession(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString verb = verbOf(args);
    if (verb == QLatin1String("add")) {
        // Prints the new session's key.
        out << saveSession(*db, args.requiredInt(QStringLiteral("meet")), std::nullopt,
                           args.required(QStringLiteral("name")), startOption(args))
            << "\n";
        return 0;
    }
    const int session = args.requiredInt(QStringLiteral("session"));
    if (verb == QLatin1String("append")) {
        // The event option is read as a key list like the remove verb's, but append takes exactly
        // one.
        const QList<int> events = args.requiredKeys(QStringLiteral("event"));
        if (events.size() != 1)
            throw UsageError(QStringLiteral("session append 一次只能安排一个项目"));
        const PlannedTimes times = appendAfterLast(*db, session, events.first(), minutesOption(args));
        const QString hm = QStringLiteral("HH:mm");
        // Prints the planned start and end as hours and minutes, separated by a tab.
        out << times.start.toString(hm) << "\t" << times.end.toString(hm) << "\n";
        return 0;
    }
    if (verb == QLatin1String("remove")) {
        // Prints how many events were removed from the session.
        out << "已从场次中删除 " << removeSessionEvents(*db, session, args.requiredKeys(QStringLiteral("event")))
            << " 个项目\n";
        return 0;
    }
    // Only delete reaches this point, since verbOf lets through just the four verbs and the others
    // have returned. --yes lets the prompter confirm the deletion itself.
    CliPrompter prompter(args.has(QStringLiteral("yes")));
    deleteSession(*db, prompter, session);
    out << "已删除场次 " << session << "\n";
    return 0;
}

} // namespace

std::vector<Command> sessionCommands()
{
    // A single `session` command carries all the verbs, with --yes as its only switch.
    return {
        {QStringLiteral("session"),
         kUsage,
         DbNeed::Existing,
         QSet<QString>(kOptions.begin(), kOptions.end()),
         {QStringLiteral("yes")},
         runSession},
    };
}

} // namespace velmora::cli
