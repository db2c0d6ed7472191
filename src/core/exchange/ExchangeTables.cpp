/*
 * Lists the tables of a meet's exchange file with each one's row filter. Each condition is either
 * empty or a WHERE clause with one '?', which the writers bind to the meet's GameID.
 */
#include "core/exchange/ExchangeTables.h"

namespace velmora {

std::vector<ExchangeTable> exchangeTables(ExchangeKind kind)
{
    const QString ofMeet = QStringLiteral(" WHERE GameID=?");
    const QString ofMeetEvents
        = QStringLiteral(" WHERE GameItemsID IN (SELECT GameItemsID FROM GameItems WHERE GameID=?)");
    const QString ofMeetEntries
        = QStringLiteral(" WHERE GameUnitID IN (SELECT GameUnitID FROM GameUnit WHERE GameID=?)");
    const bool entries = kind == ExchangeKind::Entries;
    // The entries file takes only the units entered in the meet; the results file's empty
    // condition takes every unit.
    const QString units = entries
        ? QStringLiteral(" WHERE SchoolID IN (SELECT SchoolID FROM GameSchool WHERE GameID=?)")
        : QString();
    // Only the results file withholds these columns; they are still written, as NULL.
    const QStringList secrets = entries ? QStringList{}
                                        : QStringList{QStringLiteral("AccountNO"), QStringLiteral("Password")};
    return {
        {QStringLiteral("Game"), ofMeet},
        {QStringLiteral("GameItems"), ofMeet},
        {QStringLiteral("GameAlmightinessItems"), ofMeetEvents},
        {QStringLiteral("GameSchool"), ofMeet},
        {QStringLiteral("GameUnit"), ofMeet},
        {QStringLiteral("GameUnitAlmightiness"), ofMeetEntries},
        {QStringLiteral("GameUnitPlayer"), ofMeetEntries},
        {QStringLiteral("Player"), ofMeet},
        {QStringLiteral("School"), units, secrets},
    };
}

} // namespace velmora
