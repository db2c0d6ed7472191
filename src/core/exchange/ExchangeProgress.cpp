/*
 * Writes or copies rows in chunks and reports through an ExchangeProgress after each chunk.
 * insertReporting slices an in-memory row list into runs of whole bulk statements. copyReporting
 * leaves the copying to copyStored and only adds a COUNT for the bar's total.
 */
#include "core/exchange/ExchangeProgress.h"

#include "core/data/BulkInsert.h"
#include "core/data/Db.h"
#include "core/data/StoredCopy.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {
// About this many rows are written between two progress reports.
constexpr std::size_t kRowsPerReport = 500;
} // namespace

void insertReporting(Db& db, const QString& table, const QStringList& columns, std::vector<QVariantList> rows,
                     int step, const ExchangeProgress& progress, const FixedColumns& fixed)
{
    if (progress)
        progress(step, 0, int(rows.size()));
    // Whole statements per report, so no report ends in a short statement.
    const auto perInsert = std::size_t(rowsPerInsert(columns.size()));
    // If rowsPerInsert gives 120, perReport = max(1, 500/120)·120 = 4·120 = 480. If it gives 800,
    // 500/800 is 0 and max lifts it to 1, so each report covers 800 rows.
    const std::size_t perReport = std::max<std::size_t>(1, kRowsPerReport / perInsert) * perInsert;
    for (std::size_t done = 0; done < rows.size();) {
        const std::size_t end = std::min(rows.size(), done + perReport);
        // Each slice moves its rows out; rows keeps its size, so the bounds and totals stay right.
        insertRows(db, table, columns,
                   std::vector<QVariantList>(std::make_move_iterator(rows.begin() + done),
                                             std::make_move_iterator(rows.begin() + end)),
                   fixed);
        done = end;
        if (progress)
            progress(step, int(done), int(rows.size()));
    }
}

void copyReporting(Db& from, const TableDef& table, const QString& condition, const QVariantList& params,
                   const QStringList& withheld, Db& to, int step, const ExchangeProgress& progress)
{
    if (!progress) {
        // Without a callback, no extra COUNT query is made.
        copyStored(from, table, condition, params, to, int(kRowsPerReport), [](int) {}, withheld);
        return;
    }
    // Counting reads the rows once more, for the bar's total only.
    const int total = from.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table.name + condition, params).toInt();
    const auto report = [&](int done) { progress(step, done, total); };
    report(0);
    // The final report uses copyStored's returned count.
    report(copyStored(from, table, condition, params, to, int(kRowsPerReport), report, withheld));
}

} // namespace velmora
