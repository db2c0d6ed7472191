#pragma once

#include "RawDb.h"

#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace velmora::bench {

// Columns a floor writes as the same SQL literal in every row: column, literal.
using InsertConstants = std::vector<std::pair<QString, QString>>;

// Rows per INSERT in the floors: single rows in SQLite, where a statement
// costs no round trip; multi-row statements to the PostgreSQL server.
int rowsPerStatement(const std::string& backend);

// One table's rows through one prepared INSERT of perStatement rows while
// that many remain, and one of a single row for the rest; constant columns
// are written by the statement text.
class RawInsert {
public:
    RawInsert(RawDb& raw, const QString& table, const QStringList& bound, const InsertConstants& constants,
              int perStatement);
    void write(const std::vector<RawDb::ValueRow>& rows);

private:
    RawDb& raw_;
    size_t perStatement_;
    int chunk_;
    int single_;
};

} // namespace velmora::bench
