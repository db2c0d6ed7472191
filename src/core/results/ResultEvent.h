#pragma once

#include "core/marks/Direction.h"

#include <QString>

namespace velmora {

class Db;

// What ranking and scoring read of a meet event.
struct ResultEvent {
    int id = 0;
    int meetId = 0;
    int dictionaryId = 0; // OldItemID: the dictionary event holding the standing record
    bool isTeam = false;
    bool isCombined = false;
    Direction direction = Direction::LargerIsBetter;
    int places = 0; // Config: the number of places admitted
    QString recordUnit;
};

// Refuses an unknown event.
ResultEvent loadResultEvent(Db& db, int eventId);

// Refuses an event that is not a combined event: "当前项目不是全能项目，不能" action "！".
void requireCombinedEvent(const ResultEvent& event, const QString& action);

int entryCount(Db& db, int eventId);

// The standing record of a dictionary event (SetItems.NewRecord); empty when
// there is no such event.
QString standingRecord(Db& db, int dictionaryId);

} // namespace velmora
