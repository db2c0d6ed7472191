#pragma once

#include "core/exchange/ExchangeProgress.h"
#include "core/exchange/ExchangeTables.h"

#include <QString>

#include <vector>

namespace velmora {

class Db;

// The Jet kind of writeExchangeFile (core/exchange/ExchangeExport.h): the
// tables of the meet into an Access database at path, refilling one that is
// there, replaced whole only once the new file is complete.
void writeJetExchangeFile(Db& db, int meetId, const QString& path, const std::vector<ExchangeTable>& tables,
                          const ExchangeProgress& progress);

} // namespace velmora
