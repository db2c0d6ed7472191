#pragma once

#include "core/setup/Entries.h"

#include <QList>

namespace velmora {

class Db;
class Prompter;

// The entry commands of the results window's pop-up menus.

// "新增运动员": enters each entrant in the meet's event (units in a team
// event, athletes in an individual one), in one transaction; new entries of
// a combined event get their component rows. Returns the new keys.
QList<int> addEntrants(Db& db, int meetId, int eventId, const QList<Entrant>& entrants);

// "更换运动员": another entrant of the same kind takes the entry's place;
// its mark, place and points stay. Refuses an entry that is gone.
void replaceEntrant(Db& db, int entryId, const Entrant& entrant);

// "删除运动员": asks "确认删除" UnitName "吗?" (Yes/No) and on Yes removes the
// entry with its component rows and team members. Returns whether it deleted.
bool deleteResultEntry(Db& db, Prompter& prompter, int entryId);

// "删除项目": asks "确认删除" age group, sex and name "吗?" (Yes/No) and on Yes
// deletes the meet's event with its entries and everything that goes with
// it, in one transaction. Returns whether it deleted.
bool deleteResultEvent(Db& db, Prompter& prompter, int meetId, int eventId);

} // namespace velmora
