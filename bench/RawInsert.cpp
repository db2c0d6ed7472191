/*
 * Sends a table's rows through prepared multi-row INSERTs on a RawDb. The constructor prepares one
 * statement for perStatement rows and, unless that is 1, a second one for a single row. write
 * sends as many full chunks as fit and then the remainder one row at a time.
 */
#include "RawInsert.h"

#include <span>

namespace velmora::bench {

namespace {

// Bound columns take placeholders numbered on across rows, and constants follow as literals in
// every tuple: for bound {a,b}, constant c with literal 'x' and 2 rows, the result is "INSERT INTO
// t (a,b,c) VALUES (?1,?2,'x'),(?3,?4,'x')".
std::string insertSql(const QString& table, const QStringList& bound, const InsertConstants& constants, int rows)
{
    QStringList columns = bound;
    QStringList literals;
    for (const auto& [column, literal] : constants) {
        columns << column;
        literals << literal;
    }
    QStringList tuples;
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (int i = 0; i < bound.size(); ++i)
            values << QStringLiteral("?%1").arg(r * bound.size() + i + 1);
        tuples << QLatin1Char('(') + (values + literals).join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QLatin1Char(',')), tuples.join(QLatin1Char(',')))
        .toStdString();
}

} // namespace

int rowsPerStatement(const std::string& backend)
{
    return backend == "sqlite" ? 1 : 100;
}

RawInsert::RawInsert(RawDb& raw, const QString& table, const QStringList& bound, const InsertConstants& constants,
                     int perStatement)
    : raw_(raw), perStatement_(size_t(perStatement)),
      chunk_(raw.prepare(insertSql(table, bound, constants, perStatement))),
      single_(perStatement == 1 ? chunk_ : raw.prepare(insertSql(table, bound, constants, 1)))
{
}

void RawInsert::write(const std::vector<RawDb::ValueRow>& rows)
{
    const std::span<const RawDb::ValueRow> all(rows);
    size_t next = 0;
    for (; next + perStatement_ <= rows.size(); next += perStatement_)
        raw_.runRows(chunk_, all.subspan(next, perStatement_));
    for (; next < rows.size(); ++next)
        raw_.runRows(single_, all.subspan(next, 1));
}

} // namespace velmora::bench
