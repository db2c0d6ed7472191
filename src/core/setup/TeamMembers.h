#pragma once

#include "core/setup/EntriesList.h"

#include <QList>

namespace velmora {

class Db;
class Prompter;

// The members of a team entry with their athlete numbers, in the order they
// were added.
ListQuery teamMembersQuery(int entryId);

// Adds the athlete to the team entry under his current name (key from mark
// 'J') and returns the key. Refuses when the entry is not a team entry or
// the athlete is already one of its members.
int addTeamMember(Db& db, int entryId, int playerId);

// Makes the athletes, in the order given, the team entry's members, in one
// transaction: the members it had are replaced. Refuses, changing nothing,
// an entry that is not a team entry, an athlete named twice, and an athlete
// who is not of the entry's unit and meet.
QList<int> setTeamMembers(Db& db, int entryId, const QList<int>& playerIds);

// Asks "确认删除吗?" and on Yes deletes the member row. Returns whether it
// deleted.
bool deleteTeamMember(Db& db, Prompter& prompter, int memberId);

} // namespace velmora
