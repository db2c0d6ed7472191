/*
 * Scores combined-event component rows. Each row of the tab's listing (componentResults) gets its
 * points from its mark through standardValue and combinedPoints. All GetPay values are then
 * written in one keyed update inside one transaction.
 */
#include "core/results/ComponentScoring.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/KeyedUpdate.h"
#include "core/marks/MarkValue.h"
#include "core/results/CombinedEventCheck.h"
#include "core/results/CombinedPoints.h"
#include "core/results/ComponentResults.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

namespace {

int rowPoints(const Row& row)
{
    // An abandoned or fouled row scores 0, whatever its mark.
    if (row.toBool(QStringLiteral("Abandon")) || row.toBool(QStringLiteral("Fault")))
        return 0;
    const int key = row.toInt(QStringLiteral("PlayItemKey"));
    const QString mark = row.text(QStringLiteral("Record"));
    double value = 0;
    // A mark that cannot be converted throws, naming the entry and the component, with the
    // converter's message as the detail. The throw comes before updateByKey, so no row is scored.
    try {
        value = standardValue(mark, key);
    } catch (const Error& e) {
        throw Error(QStringLiteral("%1的“%2”成绩“%3”不是有效的数值，评分没有进行。")
                        .arg(row.text(QStringLiteral("UnitName")),
                             row.text(QStringLiteral("PlayItem")), mark),
                    QStringLiteral("提示"), e.message());
    }
    // A value of 0 scores 0 without consulting the standard.
    return value == 0 ? 0 : combinedPoints(key, value);
}

} // namespace

int scoreComponents(Db& db, int eventId, const QString& component)
{
    requireCombinedEvent(loadMeetEvent(db, eventId), QStringLiteral("全能评分"));
    Transaction tx(db);
    std::vector<KeyedRow> points;
    // Rows whose points are unchanged are written too; the count returned covers every row listed.
    for (const Row& row : componentResults(db, eventId, component))
        points.push_back({row.toInt(QStringLiteral("GameUnitAlmightinessID")), {double(rowPoints(row))}});
    updateByKey(db,
                {QStringLiteral("GameUnitAlmightiness"), QStringLiteral("GameUnitAlmightinessID"),
                 {QStringLiteral("GetPay")}, QStringLiteral("DOUBLE PRECISION")},
                points);
    tx.commit();
    return int(points.size());
}

} // namespace velmora
