#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace velmora {

class Db;

// Appends many rows to one table with a few statements instead of one per
// row: full chunks go as one multi-row INSERT, the rest row by row, so only
// two statement texts are ever prepared for a table. Table and column names
// come from the caller's code; every value is bound. Runs in the caller's
// transaction.
void insertRows(Db& db, const QString& table, const QStringList& columns,
                const std::vector<QVariantList>& rows);

} // namespace velmora
