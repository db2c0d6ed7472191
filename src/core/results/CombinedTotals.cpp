/*
 * Sums the component points of each entry of a combined event and stores that total as the entry's
 * mark, in a fixed-width text form. totalText produces that form and isTotalText recognises it, so
 * ranking can tell a stored total from a mark that lacks the event's form. totalCombined reads all
 * sums in one grouped query and then writes them in a single keyed update, inside one transaction.
 */
#include "core/results/CombinedTotals.h"

#include "core/data/Db.h"
#include "core/data/KeyedUpdate.h"
#include "core/results/CombinedEventCheck.h"
#include "core/setup/MeetEvent.h"

#include <QRegularExpression>

namespace velmora {

QString totalText(double points)
{
    // Zero-padded to a width of seven, point included: 812.5 becomes "0812.50", while 12345.678 is
    // wider and stays "12345.68".
    return QString::asprintf("%07.2f", points);
}

bool isTotalText(const QString& mark)
{
    // Four or five digits, a point, then exactly two digits; a total written by totalText below
    // 100000 always matches.
    static const QRegularExpression form(QStringLiteral("^[0-9]{4,5}\\.[0-9]{2}$"));
    return form.match(mark).hasMatch();
}

int totalCombined(Db& db, int eventId)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    requireCombinedEvent(event, QStringLiteral("合计分数"));
    Transaction tx(db);
    // The LEFT JOIN keeps entries that have no component rows, and COALESCE turns their NULL sum
    // into 0, so every entry of the event is listed.
    const Rows sums = db.query(
        QStringLiteral("SELECT u.GameUnitID, COALESCE(SUM(a.GetPay),0) AS Total FROM GameUnit u "
                       "LEFT JOIN GameUnitAlmightiness a ON a.GameUnitID=u.GameUnitID "
                       "WHERE u.ItemID=? AND u.GameID=? GROUP BY u.GameUnitID"),
        {eventId, event.meetId});
    std::vector<KeyedRow> totals;
    for (const Row& row : sums)
        totals.push_back({row.toInt(QStringLiteral("GameUnitID")),
                          {totalText(row.toDouble(QStringLiteral("Total")))}});
    // Record is rewritten for every entry listed, including those whose total has not changed.
    updateByKey(db,
                {QStringLiteral("GameUnit"), QStringLiteral("GameUnitID"), {QStringLiteral("Record")},
                 QStringLiteral("VARCHAR(50)")},
                totals);
    tx.commit();
    return int(totals.size());
}

} // namespace velmora
