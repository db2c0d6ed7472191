#pragma once

#include "core/data/Db.h"
#include "core/data/ListQuery.h"
#include "core/data/Row.h"

#include <QStringList>
#include <QTextStream>

namespace velmora::cli {

// A listing for scripts: a header line of the field names, then one line
// per row, tab-separated.
void printRows(QTextStream& out, const QStringList& fields, const Rows& rows);
// One line of such a listing from its cells.
void printCells(QTextStream& out, const QStringList& cells);
// The same listing of a query whose columns are the fields, in their order,
// each row printed as it is read.
void printQuery(QTextStream& out, const QStringList& fields, Db& db, const ListQuery& query);

} // namespace velmora::cli
