/*
 * Builds and saves the per-place points tables of meet events in the Pay table. defaultPointsTable
 * computes the rows from a place count, a multiplier and the record bonus. writeDefaultPointsTable
 * replaces an event's rows with them, and resetEventPointsTable first gathers those three inputs
 * from the event and the session. savePointsRow writes one edited row, and pointsSource lists an
 * event's rows for a window.
 */
#include "core/setup/PointsTable.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/BulkInsert.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/KeyedTables.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"

namespace velmora {

int pointsMultiplier(bool team, bool combined)
{
    // Either flag doubles the points: a team event, a combined event, or one that is both all give
    // 2.
    return team || combined ? 2 : 1;
}

std::vector<PlacePoints> defaultPointsTable(int places, int multiplier, int recordPoints)
{
    std::vector<PlacePoints> rows;
    if (places < 0)
        return rows;
    // Place 0 carries the record bonus as given, never scaled by the multiplier; with places 0 it
    // is the only row.
    rows.push_back({0, double(recordPoints)});
    // The winner gets two more than the runner-up; every later place one less.
    for (int k = 1; k <= places; ++k)
        rows.push_back({k, double(multiplier * (k == 1 ? places + 1 : places - k + 1))});
    // Example: places 3, multiplier 2 and record 5 give (0,5), (1,8), (2,4), (3,2), since place 1
    // is 2×(3+1) and place 2 is 2×(3−2+1).
    return rows;
}

double typedPoints(const QString& text)
{
    bool ok = false;
    const double points = text.trimmed().toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("得分“%1”不是有效的数字。").arg(text));
    return points;
}

int savePointsRow(Db& db, const PointsRowDraft& draft)
{
    // The blank check runs before parsing, so an empty field gets the required-fields message
    // rather than the not-a-number one.
    if (draft.points.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    const double points = typedPoints(draft.points);
    // Parsing happens before the transaction opens, so bad text raises without touching the
    // database; the event check runs inside it, together with the write.
    Transaction tx(db);
    requireMeetEventExists(db, draft.gameItemsId);
    const ColumnValues columns{{QStringLiteral("GameItemID"), draft.gameItemsId},
                               {QStringLiteral("StortNO"), draft.place},
                               {QStringLiteral("Pay"), points}};
    int id = draft.id;
    // An id of 0 means a new row; any other id is updated, with the row-gone message passed for a
    // row that no longer exists.
    if (id == 0)
        id = insertRow(db, tables::points, columns);
    else
        updateRow(db, tables::points, id, columns, messages::rowGone());
    tx.commit();
    return id;
}

int recordPoints(const SessionContext& session)
{
    if (!session.DefaultBreakGet)
        throw Error(QStringLiteral("系统参数“破纪录加分”不是有效的整数。"));
    return *session.DefaultBreakGet;
}

QList<int> writeDefaultPointsTable(Db& db, int gameItemsId, int places, int multiplier,
                                   int recordPoints)
{
    // No places leaves the record bonus alone.
    countInRange(places, QStringLiteral("录取名额"), 0, kMostPlaces);
    Transaction tx(db);
    // All old rows of the event go, including hand-saved ones and any second row for the same
    // place.
    db.exec(QStringLiteral("DELETE FROM Pay WHERE GameItemID=?"), {gameItemsId});
    std::vector<ColumnValues> rows;
    for (const PlacePoints& row : defaultPointsTable(places, multiplier, recordPoints))
        rows.push_back({{QStringLiteral("GameItemID"), gameItemsId},
                        {QStringLiteral("StortNO"), row.place},
                        {QStringLiteral("Pay"), row.points}});
    // The keys come back in the order the rows were built, which is place order 0, 1, 2 and so on.
    const QList<int> keys = insertKeyedRows(db, tables::points, rows);
    tx.commit();
    return keys;
}

QList<int> resetEventPointsTable(Db& db, const SessionContext& session, int gameItemsId,
                                 std::optional<int> places)
{
    // The setting is read first, so a bad value raises before the event is loaded or the table is
    // touched.
    const int bonus = recordPoints(session);
    const MeetEvent event = loadMeetEvent(db, gameItemsId);
    // A given places count, even 0, wins over the event's own; only nullopt falls back to it.
    return writeDefaultPointsTable(db, gameItemsId, places.value_or(event.places),
                                   pointsMultiplier(event.isTeam, event.isCombined), bonus);
}

RecordSource pointsSource(int gameItemsId)
{
    // Sorting by PayID after StortNO gives two rows of the same place a fixed order.
    return {{QStringLiteral("SELECT * FROM Pay WHERE GameItemID=? ORDER BY StortNO, PayID"), {gameItemsId}},
            tables::points};
}

} // namespace velmora
