#pragma once

#include "core/data/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace velmora {

class Db;

// Copies the rows of a table on `from` that meet the condition (" WHERE …"
// or empty, binding params) into the same table of the embedded database
// `to`, each value in the form the embedded database stores for its
// column's type: yes/no as 0 or 1, dates as text. The values go straight
// from one database to the other, not through rows of values: from another
// embedded database as SQLite holds them, from PostgreSQL from the text
// libpq hands over. copied(rows so far) is called every `every` rows.
// Withheld columns are not read: they are written NULL. Returns the rows
// copied; runs in the caller's transaction on `to`.
int copyStored(Db& from, const TableDef& table, const QString& condition, const QVariantList& params, Db& to,
               int every, const std::function<void(int)>& copied, const QStringList& withheld = {});

} // namespace velmora
