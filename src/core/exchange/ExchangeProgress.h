#pragma once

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

// Appends the rows to the table in chunks, reporting after each one.
void insertReporting(Db& db, const QString& table, const QStringList& columns, std::vector<QVariantList> rows,
                     int step, const ExchangeProgress& progress);

// Between two SQLite databases: copies the rows the query on `from` returns
// (one per row of `counted`, a FROM clause with its condition) into the
// table's columns on `to`, value by value as SQLite holds them, reporting as
// it goes. False, with nothing done, when either database is of another kind.
bool copyReporting(Db& from, const QString& query, const QString& counted, const QVariantList& params,
                   Db& to,
                   const QString& table, const QStringList& columns, int step, const ExchangeProgress& progress);

} // namespace velmora
