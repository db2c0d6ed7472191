/*
 * Resolves the choice of events between a list of event keys and a whole session.
 */
#include "cli/EventChoiceOptions.h"

#include "core/documents/ListingHead.h"

namespace velmora::cli {

QList<int> chosenEvents(Db& db, const CliArgs& args, const QString& usage)
{
    // For example, "--event 3,5" gives [3, 5], while giving both options or neither is refused.
    if (args.has(QStringLiteral("event")) == args.has(QStringLiteral("session")))
        throw UsageError(QStringLiteral("用法：") + usage);
    if (args.has(QStringLiteral("session")))
        return sessionEventIds(db, args.requiredInt(QStringLiteral("session")));
    return args.requiredKeys(QStringLiteral("event"));
}

} // namespace velmora::cli
