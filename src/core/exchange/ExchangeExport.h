#pragma once

#include "core/exchange/ExchangeProgress.h"
#include "core/exchange/ExchangeTables.h"

#include <QString>

namespace velmora {

class Db;

// The container of a produced file: an Access (Jet 4) database, which the
// web sites built for these files open, or an SQLite database for sites of
// our own.
enum class ExchangeFormat { Jet, Sqlite };

// Produces the exchange file of a meet at path: the nine tables with the
// columns and order of this program's own tables.
//
// Jet: a database made from the shipped template, protected by the exchange
// password (Settings), each column typed from the local schema. An existing
// Jet file is refilled: its nine tables are written anew and every other
// table of it is kept with its rows. The file is written beside the old one
// and then put in its place, so a failure leaves the old file as it was.
// Refuses an existing file that is not a Jet database, or whose other
// tables hold columns of a kind that cannot be kept.
//
// SQLite: the nine tables with the same types as this program's embedded
// database. A missing file is created; in an existing one the nine tables
// are emptied and refilled (other tables stay), all in one write of the
// file. Refuses a file that is not a database, and a file whose table of the
// same name has other columns.
//
// Both refuse an unknown meet.
void writeExchangeFile(Db& db, int meetId, const QString& path, ExchangeKind kind,
                       ExchangeFormat format = ExchangeFormat::Jet, const ExchangeProgress& progress = {});

} // namespace velmora
