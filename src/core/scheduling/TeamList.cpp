/*
 * Builds the team-list text of a meet from four queries, each limited to the meet: the entered
 * units, the distinct sex and age-group pairs of its events, a count of competing athletes per
 * unit, and the named athletes grouped by unit, sex and age group. teamList runs every query first
 * and then walks the units in SchoolNO order. For each unit it walks the pairs by Sex, then by
 * AgeGroup descending, and writes lines only for the groups that have named athletes.
 */
#include "core/scheduling/TeamList.h"

#include "core/data/Db.h"
#include "core/reference/Meet.h"

#include <QHash>

#include <map>
#include <tuple>

namespace velmora {

namespace {

constexpr int kNamesPerLine = 8;
const QString kContinuation(7, u' ');

// A unit's athletes of one sex entered in one age group.
using Group = std::tuple<int, QString, QString>; // SchoolID, Sex, AgeGroup

// Every row is restricted to the meet: units, athletes and entries of
// other meets never reach the list.
Rows enteredUnits(Db& db, int gameId)
{
    // A unit appears only if GameUnit has an entry for it in this meet; SchoolID breaks ties
    // between equal SchoolNO values.
    return db.query(QStringLiteral("SELECT SchoolID, Name, ShortName, Master, Contact, Remark FROM School "
                                   "WHERE SchoolID IN (SELECT SchoolID FROM GameUnit WHERE GameID=?) "
                                   "ORDER BY SchoolNO, SchoolID"),
                    {gameId});
}

Rows sexAgePairs(Db& db, int gameId)
{
    // Age groups run in descending order within each sex, and that order decides the order of the
    // groups under every unit.
    return db.query(QStringLiteral("SELECT DISTINCT Sex, AgeGroup FROM GameItems WHERE GameID=? "
                                   "ORDER BY Sex, AgeGroup DESC"),
                    {gameId});
}

// Athletes entered themselves or as members of a team entry, per unit.
QHash<int, int> competingCounts(Db& db, int gameId)
{
    // gameId is bound three times, once for each placeholder. Because the two membership tests are
    // joined with OR, a player entered both alone and in a team is counted once.
    const Rows rows = db.query(
        QStringLiteral("SELECT SchoolID, COUNT(*) AS PC FROM Player WHERE GameID=? "
                       "AND (PlayerID IN (SELECT PlayerID FROM GameUnit WHERE GameID=?) "
                       "OR PlayerID IN (SELECT GameUnitPlayer.PlayerID FROM GameUnitPlayer "
                       "JOIN GameUnit ON GameUnit.GameUnitID=GameUnitPlayer.GameUnitID WHERE GameUnit.GameID=?)) "
                       "GROUP BY SchoolID"),
        {gameId, gameId, gameId});
    // A unit with no competing athletes gets no entry here, and counts.value(school) then shows 0
    // for it.
    QHash<int, int> counts;
    for (const Row& r : rows)
        counts.insert(r.toInt(QStringLiteral("SchoolID")), r.toInt(QStringLiteral("PC")));
    return counts;
}

// The names as listed, each followed by its mark, in CS order.
std::map<Group, QStringList> namedAthletes(Db& db, int gameId)
{
    // Because of DISTINCT, a player entered in several events of one age group appears once; a
    // player entered in two age groups is named in both. The inner join with CS leaves out players
    // whose PlayerNO has no matching CS row.
    const Rows rows = db.query(
        QStringLiteral("SELECT DISTINCT Player.PlayerID, Player.SchoolID, Player.Sex, GameItems.AgeGroup, "
                       "Player.Name, Player.IsSportMan, CS.序号 FROM Player "
                       "JOIN CS ON CS.准考证=Player.PlayerNO "
                       "JOIN GameUnit ON GameUnit.PlayerID=Player.PlayerID "
                       "JOIN GameItems ON GameItems.GameItemsID=GameUnit.ItemID "
                       "WHERE Player.GameID=? AND GameUnit.GameID=? AND GameItems.GameID=? "
                       "ORDER BY CS.序号, Player.PlayerID"),
        {gameId, gameId, gameId});
    std::map<Group, QStringList> groups;
    for (const Row& r : rows) {
        const Group group{r.toInt(QStringLiteral("SchoolID")), r.text(QStringLiteral("Sex")),
                          r.text(QStringLiteral("AgeGroup"))};
        // The names are joined with no separator, so this three-character tail, either "√" plus
        // two blanks or three blanks, is what keeps the names apart.
        groups[group] << r.text(QStringLiteral("Name"))
                             + (r.toBool(QStringLiteral("IsSportMan")) ? QStringLiteral("√  ") : QStringLiteral("   "));
    }
    return groups;
}

// The group's line, and a continuation indented by seven blanks after
// every eighth name.
QStringList groupLines(const QString& heading, const QStringList& names)
{
    QStringList lines;
    // For 19 names, i takes the values 0, 8 and 16, giving lines of 8, 8 and 3 names; only the
    // first line carries the heading.
    for (qsizetype i = 0; i < names.size(); i += kNamesPerLine)
        lines << (i == 0 ? heading : kContinuation) + names.mid(i, kNamesPerLine).join(QString());
    return lines;
}

} // namespace

QStringList teamList(Db& db, int gameId)
{
    const Meet meet = loadMeet(db, gameId);
    const Rows units = enteredUnits(db, gameId);
    // With no unit entered, even the "代表队名单" heading is left out.
    if (units.empty())
        return {meet.name};

    const Rows pairs = sexAgePairs(db, gameId);
    const QHash<int, int> counts = competingCounts(db, gameId);
    const std::map<Group, QStringList> named = namedAthletes(db, gameId);
    QStringList lines{QStringLiteral("代表队名单")};
    for (const Row& unit : units) {
        const int school = unit.toInt(QStringLiteral("SchoolID"));
        lines << QString()
              << unit.text(QStringLiteral("Name")) + QStringLiteral("  (") + unit.text(QStringLiteral("ShortName"))
                     + QLatin1Char(')')
              << QStringLiteral("领  队:") + unit.text(QStringLiteral("Master"))
              << QStringLiteral("教练员:") + unit.text(QStringLiteral("Contact"))
              << QStringLiteral("队医/工作人员:") + unit.text(QStringLiteral("Remark"))
              << QStringLiteral("运动员 (人数:%1)").arg(counts.value(school));
        for (const Row& pair : pairs) {
            const QString sex = pair.text(QStringLiteral("Sex"));
            const QString ageGroup = pair.text(QStringLiteral("AgeGroup"));
            // A pair with no named athletes for this unit has no key in named, so no heading is
            // written for it.
            const auto group = named.find({school, sex, ageGroup});
            if (group != named.end())
                lines << groupLines(ageGroup + sex + QLatin1Char(':'), group->second);
        }
    }
    return lines;
}

} // namespace velmora
