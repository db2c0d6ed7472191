#pragma once

#include "core/exchange/ExchangeProgress.h"
#include "core/exchange/ExchangeTables.h"

#include <QString>

namespace velmora {

class Db;

// Produces the exchange file of a meet at path: an SQLite database holding
// the nine tables with the columns, order and types of this program's own
// tables. A missing file is created; in an existing one the nine tables are
// emptied and refilled (other tables stay), all in one write of the file,
// so a failure leaves it as it was. Refuses an unknown meet, a file that is
// not a database, and a file whose table of the same name has other columns.
void writeExchangeFile(Db& db, int meetId, const QString& path, ExchangeKind kind,
                       const ExchangeProgress& progress = {});

} // namespace velmora
