#include "core/exchange/ExchangeProgress.h"

#include "core/data/BindMarks.h"
#include "core/data/BulkInsert.h"
#include "core/data/Db.h"
#include "core/data/SqliteDirect.h"
#include "core/Error.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {
// About this many rows are written between two progress reports.
constexpr std::size_t kRowsPerReport = 500;
} // namespace

void insertReporting(Db& db, const QString& table, const QStringList& columns, std::vector<QVariantList> rows,
                     int step, const ExchangeProgress& progress)
{
    if (progress)
        progress(step, 0, int(rows.size()));
    // Whole statements per report, so no report ends in a short statement.
    const auto perInsert = std::size_t(rowsPerInsert(columns.size()));
    const std::size_t perReport = std::max<std::size_t>(1, kRowsPerReport / perInsert) * perInsert;
    for (std::size_t done = 0; done < rows.size();) {
        const std::size_t end = std::min(rows.size(), done + perReport);
        insertRows(db, table, columns,
                   std::vector<QVariantList>(std::make_move_iterator(rows.begin() + done),
                                             std::make_move_iterator(rows.begin() + end)));
        done = end;
        if (progress)
            progress(step, int(done), int(rows.size()));
    }
}

bool copyReporting(Db& from, const QString& query, const QString& counted, const QVariantList& params, Db& to,
                   const QString& table, const QStringList& columns, int step, const ExchangeProgress& progress)
{
    const std::unique_ptr<SqliteDirect> source = SqliteDirect::on(from.handle());
    const std::unique_ptr<SqliteDirect> target = SqliteDirect::on(to.handle());
    if (!source || !target)
        return false;
    const int total = from.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + counted, params).toInt();
    const auto report = [&](int done) {
        if (progress)
            progress(step, done, total);
    };
    report(0);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QLatin1Char(',')), bindMarks(columns.size()));
    const SqliteDirect::Outcome outcome = source->copyInto(*target, query, params, insert, int(kRowsPerReport), report);
    if (outcome.code != 0)
        throw Error(QStringLiteral("数据库执行出错：%1").arg(outcome.text.trimmed()), QStringLiteral("提示"),
                    query + QLatin1Char('\n') + insert);
    report(outcome.affected);
    return true;
}

} // namespace velmora
