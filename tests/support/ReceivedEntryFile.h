#pragma once

// The six tables of the entry database an online-entry site returns, with
// their columns in the site's order and no rows: fill the rows, then write
// the file with writeJetFile.
#include "support/JetWriter.h"

namespace velmora::test {

// Game, GameItems, GameUnit, Player, School, GameUnitPlayer.
std::vector<JetTable> receivedEntryTables();

// The table of that name; throws std::out_of_range when there is none.
JetTable& tableNamed(std::vector<JetTable>& tables, const QString& name);

} // namespace velmora::test
