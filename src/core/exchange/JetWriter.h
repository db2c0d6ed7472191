#pragma once

#include "core/exchange/JetTable.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velmora {

// The empty Jet 4 database every exchange file is made from, shipped with
// the program.
QByteArray exchangeTemplate();

// A Jet 4 (Access 2000) database: the template's pages as they are, then the
// tables' definitions in the order given, their data and long-value pages,
// and the pages holding their usage maps; the tables are entered in the
// template's catalogue and its indexes (with the access rights new tables
// inherit) and in its map of free pages. A name without a known key in the
// General sort order (core/exchange/JetIndexes.h) is left out of the index
// by name. A non-empty password (at most 20 characters) is set as
// the database password. Error for a template that is not an empty Jet 4
// database, or a value that does not fit its column (naming the table, row
// and column).
QByteArray jetDatabase(const QByteArray& templateFile, const std::vector<JetTable>& tables,
                       const QString& password);

} // namespace velmora
