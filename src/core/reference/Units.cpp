/*
 * Builds the query and record source for the units list, and decides whether a unit may be deleted
 * by probing the tables that refer to it; the first refusal found is shown before deleting, and is
 * thrown again inside the deleting transaction.
 */
#include "core/reference/Units.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"

namespace velmora {

QString unitsSql()
{
    return QStringLiteral("SELECT * FROM School ORDER BY SchoolID");
}

RecordSource unitsSource()
{
    return {{unitsSql()}, tables::units};
}

namespace {

const QString kTakesPart =
    QStringLiteral("该学校已经参加过相关的运动会，为使得信息完整，不允许删除");
const QString kHasAthletes = QStringLiteral("有学校属于该学校，删除将使得信息不完整，不允许删除");

struct Use {
    const char* sql;
    const QString& refusal;
};

} // namespace

QString unitDeleteRefusal(Db& db, int schoolId)
{
    // The order decides which refusal wins: a unit that is in a meet and also has athletes gets
    // the meet text, because GameSchool and GameUnit are checked before Player.
    const Use uses[] = {
        {"SELECT SchoolID FROM GameSchool WHERE SchoolID=?", kTakesPart},
        {"SELECT SchoolID FROM GameUnit WHERE SchoolID=?", kTakesPart},
        {"SELECT SchoolID FROM Player WHERE SchoolID=?", kHasAthletes},
    };
    for (const Use& use : uses)
        if (db.exists(QString::fromLatin1(use.sql), {schoolId}))
            return use.refusal;
    return {};
}

void requireUnitDeletable(Db& db, int schoolId)
{
    const QString refusal = unitDeleteRefusal(db, schoolId);
    if (!refusal.isEmpty())
        throw Error(refusal);
}

} // namespace velmora
