#include "core/exchange/ExchangeProgress.h"

#include "core/data/BulkInsert.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {
// Rows written between two progress reports.
constexpr std::size_t kRowsPerChunk = 500;
} // namespace

void insertReporting(Db& db, const QString& table, const QStringList& columns, std::vector<QVariantList> rows,
                     int step, const ExchangeProgress& progress)
{
    if (progress)
        progress(step, 0, int(rows.size()));
    for (std::size_t done = 0; done < rows.size();) {
        const std::size_t end = std::min(rows.size(), done + kRowsPerChunk);
        insertRows(db, table, columns,
                   std::vector<QVariantList>(std::make_move_iterator(rows.begin() + done),
                                             std::make_move_iterator(rows.begin() + end)));
        done = end;
        if (progress)
            progress(step, int(done), int(rows.size()));
    }
}

} // namespace velmora
