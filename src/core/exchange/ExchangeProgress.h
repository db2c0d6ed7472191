#pragma once

#include "core/data/BulkInsert.h"
#include "core/data/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace velmora {

class Db;

// Where a long copy stands: the step counter (counting down to 1), rows done
// of the step's total. Called once a step starts and after each chunk of
// rows, so a window can move its bar and keep answering.
using ExchangeProgress = std::function<void(int step, int done, int total)>;

// Appends the rows to the table in chunks, reporting after each one; each
// fixed column takes its value in every row (insertRows).
void insertReporting(Db& db, const QString& table, const QStringList& columns, std::vector<QVariantList> rows,
                     int step, const ExchangeProgress& progress, const FixedColumns& fixed = {});

// Copies the table's rows that meet the condition (" WHERE …" or empty,
// binding params) from one database into the embedded database `to`, in the
// form it stores them, the withheld columns empty, reporting as it goes.
void copyReporting(Db& from, const TableDef& table, const QString& condition, const QVariantList& params,
                   const QStringList& withheld, Db& to, int step, const ExchangeProgress& progress);

} // namespace velmora
