#pragma once

#include "core/records/RecordSource.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

class Db;
struct SessionContext;

// One row of an event's points table: place 0 stands for breaking a record.
struct PlacePoints {
    int place = 0;
    double points = 0;
};

// 2 for team and combined events, 1 otherwise (the meet-events rule; the
// next-round draw doubles team events only and passes its own multiplier).
int pointsMultiplier(bool team, bool combined);

// The default points table for places scoring places: place 0 earns the
// record points (never multiplied), place 1 multiplier × (places + 1), place
// k ≥ 2 multiplier × (places − k + 1). Empty when places is negative.
std::vector<PlacePoints> defaultPointsTable(int places, int multiplier, int recordPoints);

// Points typed for a place ("得分："), blanks around them ignored; raises
// velmora::Error for text that is not a number.
double typedPoints(const QString& text);

// A points row as a window hands it over for saving.
struct PointsRowDraft {
    int id = 0; // 0: a new row
    int gameItemsId = 0;
    int place = 0;  // 0 stands for breaking a record
    QString points; // as typed ("得分：")
};

// Saves the row in one transaction and returns its key: a new one gets its
// key (mark 'H'); every save puts it in the draft's event with the typed
// points as a number. Two rows may hold the same place. Refuses blank
// points with the required-fields message, points that are not a number,
// an event that does not exist and an edited row that is gone; nothing is
// written then.
int savePointsRow(Db& db, const PointsRowDraft& draft);

// The points table of a meet event by place, saved into Pay keyed by counter
// 'H'.
RecordSource pointsSource(int gameItemsId);

// The record points of the session (DefaultBreakGet); raises velmora::Error
// when the stored setting is not a whole number.
int recordPoints(const SessionContext& session);

// Replaces the event's points table by the default one, in one transaction;
// returns the new PayIDs in place order.
QList<int> writeDefaultPointsTable(Db& db, int gameItemsId, int places, int multiplier,
                                   int recordPoints);

// "默认录取设置": the multiplier from the event's own team and combined flags,
// places from the given count or else the event's Config, record points from
// the session. Raises velmora::Error for an unknown event or a setting that
// is not a number, leaving the table as it was.
QList<int> resetEventPointsTable(Db& db, const SessionContext& session, int gameItemsId,
                                 std::optional<int> places = std::nullopt);

} // namespace velmora
