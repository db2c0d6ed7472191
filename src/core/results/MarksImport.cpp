/*
 * Imports "number,mark,flag" text for one event. Each line becomes a ResultDraft, with the entry
 * found by its number, the mark set only if given and the status looked up by name. Each draft is
 * saved at once, inside one transaction that is committed only after the last line.
 */
#include "core/results/MarksImport.h"

#include "core/Error.h"
#include "core/data/CommaFile.h"
#include "core/data/Db.h"
#include "core/results/EntryNumbers.h"
#include "core/results/ResultEntry.h"
#include "core/results/ResultStatus.h"
#include "core/setup/MeetEvent.h"

#include <QHash>

namespace velmora {

namespace {

QStringList marksFileColumns()
{
    return {QStringLiteral("number"), QStringLiteral("mark"), QStringLiteral("flag")};
}

ResultDraft draftOf(Db& db, int eventId, const CommaLine& line)
{
    const QString& number = line.fields[0];
    const QString& mark = line.fields[1];
    const QString& flag = line.fields[2];
    ResultDraft draft;
    draft.entryId = entryByNumber(db, eventId, number);
    if (!mark.isEmpty())
        draft.mark = mark;
    const std::optional<ResultStatus> status = statusNamed(flag);
    if (!status)
        throw Error(QStringLiteral("无法识别的状态“%1”：应为空，或“弃权”、“犯规”、“中退”、“测试”之一。").arg(flag));
    setStatus(draft, *status);
    return draft;
}

} // namespace

int importMarks(Db& db, int eventId, const QString& text)
{
    loadMeetEvent(db, eventId);
    const QList<CommaLine> lines = commaLines(text, marksFileColumns());
    Transaction tx(db);
    // Maps each entry to the first line naming it, so that a later line resolving to the same
    // entry is refused, naming that first line.
    QHash<int, int> lineOfEntry;
    for (const CommaLine& line : lines) {
        try {
            const ResultDraft draft = draftOf(db, eventId, line);
            if (lineOfEntry.contains(draft.entryId))
                throw Error(QStringLiteral("编号“%1”已在第%2行出现。").arg(line.fields[0]).arg(lineOfEntry[draft.entryId]));
            lineOfEntry.insert(draft.entryId, line.line);
            saveResults(db, eventId, {draft});
        } catch (const Error& e) {
            throw Error(atLine(line.line, e.message()), e.caption(), e.detail());
        }
    }
    tx.commit();
    // Returns the number of lines read, one per entry set.
    return int(lines.size());
}

FileImport importMarksFile(Db& db, int eventId, const QString& path)
{
    return importCommaFile(path, marksFileColumns(), [&](const QString& text) { return importMarks(db, eventId, text); });
}

} // namespace velmora
