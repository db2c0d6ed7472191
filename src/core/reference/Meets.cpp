/*
 * Validates meet drafts and lists meets for the meets window. checkMeet checks the required texts
 * first, then turns each limit into a non-negative integer, then checks the date order, so the
 * first rule broken is the one reported.
 */
#include "core/reference/Meets.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/KeyedTables.h"

namespace velmora {

namespace {

const QString kDateOrder = QStringLiteral("开幕日期不能在闭幕日期之后！");

// Limits land in integer columns; text there would be refused by one backend
// and stored as text by the other.
int limitValue(const QString& label, const QString& typed)
{
    bool whole = false;
    // Surrounding spaces are ignored, so " 3 " gives 3. "2.5" fails to parse, and "-1" parses but
    // is refused as negative; both messages carry the field's label.
    const int value = typed.trimmed().toInt(&whole);
    if (!whole || value < 0)
        throw Error(QStringLiteral("%1必须是不小于0的整数！").arg(label));
    return value;
}

} // namespace

QStringList meetStatusNames()
{
    return {QStringLiteral("举行中"), QStringLiteral("举行完毕")};
}

MeetLimits checkMeet(const MeetDraft& meet)
{
    // Pointers let one loop check the four texts; text made only of spaces counts as blank.
    for (const QString* required : {&meet.name, &meet.limit1, &meet.limit2, &meet.limit3})
        if (required->trimmed().isEmpty())
            throw Error(messages::requiredFields());
    const MeetLimits limits{limitValue(QStringLiteral("每项限报"), meet.limit1),
                            limitValue(QStringLiteral("每人限报"), meet.limit2),
                            limitValue(QStringLiteral("每组别限报"), meet.limit3)};
    // A blank date is invalid and skips the comparison, so the order is checked only when both
    // dates are given.
    if (meet.fromDate.isValid() && meet.toDate.isValid() && meet.fromDate > meet.toDate)
        throw Error(kDateOrder);
    return limits;
}

RecordSource meetsSource()
{
    return {{QStringLiteral("SELECT * FROM Game ORDER BY GameID DESC")},
            tables::meets};
}

} // namespace velmora
