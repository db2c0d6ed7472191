/*
 * Shared option handling for grade lists: it checks that the session exists, reads the grade by
 * name and the timing kind, and then asks gradeRows.
 */
#include "cli/GradeOptions.h"

#include "core/Error.h"

namespace velmora::cli {

QSet<QString> gradeOptions()
{
    return {QStringLiteral("session"), QStringLiteral("grade"), QStringLiteral("hand-timing")};
}

std::vector<GradeRow> gradeRowsOf(Db& db, const CliArgs& args)
{
    const int session = args.requiredInt(QStringLiteral("session"));
    bool known = false;
    // The whole session list is scanned; an unknown key becomes an Error, not a usage error.
    for (const SessionChoice& s : allSessions(db))
        known = known || s.id == session;
    if (!known)
        throw Error(QStringLiteral("场次 %1 不存在。").arg(session));
    const Grade grade = gradeByName(args.required(QStringLiteral("grade")));
    return gradeRows(db, session, grade,
                     args.has(QStringLiteral("hand-timing")) ? Timing::Hand : Timing::Electronic);
}

} // namespace velmora::cli
