#pragma once

#include <QString>

namespace velmora {

// The athletes list joins School to Player, and the two tables share the
// columns SchoolID, Name and Remark: unqualified, those are ambiguous in a
// where or order clause. These map them to Player's columns.

// The search to open from the combined query builder's text: each column
// name the builder wrote as a quoted identifier ("Name", "name") that Player
// shares with School is qualified as Player's. Values, quoted texts, comments
// and already qualified names are left as they are; so is the order clause.
QString athletesSearchSql(const QString& builderSql);

// The field a title click sorts the athletes list by: "Player.Name" for Name,
// and so on for the shared columns; other fields unchanged.
QString athletesSortField(const QString& field);

} // namespace velmora
