/*
 * Supplies the athlete selection used when entering individual events: the listing query, its
 * filter drop-downs, the units that already have athletes, and a quick insert of a new athlete.
 * Every read is limited to one meet through Player.GameID and joins School on SchoolID, so an
 * athlete whose unit row is missing is never offered.
 */
#include "core/setup/EntriesAthletes.h"

#include "core/Error.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/data/TextFits.h"
#include "core/reference/Unit.h"

namespace velmora {

namespace {

// Takes one column from every row and drops empty values, so a blank Sex or ShortName never
// becomes a drop-down choice.
QStringList texts(const Rows& rows, const QString& field)
{
    QStringList values;
    for (const Row& r : rows)
        values << r.text(field);
    values.removeAll(QString());
    return values;
}

} // namespace

ListQuery athleteChoicesQuery(int meetId)
{
    // Sorting by number and then by key gives athletes with the same PlayerNO a fixed order.
    return {QStringLiteral("SELECT Player.*, School.ShortName FROM Player, School "
                           "WHERE Player.SchoolID=School.SchoolID AND Player.GameID=? "
                           "ORDER BY Player.PlayerNO, Player.PlayerID"),
            {meetId}};
}

AthleteFilterChoices athleteFilterChoices(Db& db, int meetId)
{
    const Rows sexes = db.query(QStringLiteral("SELECT DISTINCT Sex FROM Player WHERE GameID=? "
                                               "ORDER BY Sex"),
                                {meetId});
    const Rows units = db.query(QStringLiteral("SELECT DISTINCT School.ShortName FROM Player, School "
                                               "WHERE Player.SchoolID=School.SchoolID AND "
                                               "Player.GameID=? ORDER BY School.ShortName"),
                                {meetId});
    return {texts(sexes, QStringLiteral("Sex")), texts(units, QStringLiteral("ShortName"))};
}

std::vector<UnitChoice> unitsWithAthletes(Db& db, int meetId)
{
    std::vector<UnitChoice> units;
    for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT School.ShortName, School.SchoolID "
                                                "FROM Player, School WHERE "
                                                "Player.SchoolID=School.SchoolID AND Player.GameID=? "
                                                "ORDER BY School.ShortName, School.SchoolID"),
                                 {meetId}))
        units.push_back({r.toInt(QStringLiteral("SchoolID")), r.text(QStringLiteral("ShortName"))});
    return units;
}

int addAthleteFast(Db& db, int meetId, const QuickAthlete& athlete)
{
    // The blank checks use trimmed text, but the untrimmed values are the ones length-checked and
    // stored.
    if (athlete.playerNO.trimmed().isEmpty())
        throw Error(QStringLiteral("编号必须录入"));
    if (athlete.name.trimmed().isEmpty())
        throw Error(QStringLiteral("姓名必须录入"));
    requireFits(tables::athletes.table, {{QStringLiteral("PlayerNO"), athlete.playerNO, QStringLiteral("编号")},
                                         {QStringLiteral("Name"), athlete.name, QStringLiteral("姓名")}});
    // The unit check comes after the text checks, so a blank number or name is reported first.
    if (athlete.schoolId == 0)
        throw Error(QStringLiteral("请先选择所属单位。"));
    Transaction tx(db);
    // Loading the unit inside the transaction refuses a SchoolID with no unit before anything is
    // inserted.
    loadUnit(db, athlete.schoolId);
    // Only number, unit, name and sex come from the dialog; the meet is the caller's meetId and
    // the other Player columns start empty or 0.
    const int id = insertRow(db, tables::athletes,
                             {{QStringLiteral("GameID"), meetId},
                              {QStringLiteral("PlayerNO"), athlete.playerNO},
                              {QStringLiteral("SchoolID"), athlete.schoolId},
                              {QStringLiteral("Name"), athlete.name},
                              {QStringLiteral("Sex"), athlete.sex},
                              {QStringLiteral("Birth"), emptyText()},
                              {QStringLiteral("Height"), emptyText()},
                              {QStringLiteral("Weight"), emptyText()},
                              {QStringLiteral("IsSportMan"), 0},
                              {QStringLiteral("Remark"), emptyText()}});
    tx.commit();
    return id;
}

} // namespace velmora
