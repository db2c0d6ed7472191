#include "cli/RowPrinting.h"

#include "core/data/RowCursor.h"

namespace velmora::cli {

void printRows(QTextStream& out, const QStringList& fields, const Rows& rows)
{
    out << fields.join(QLatin1Char('\t')) << "\n";
    for (const Row& row : rows) {
        QStringList cells;
        for (const QString& field : fields)
            cells << row.text(field);
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

void printQuery(QTextStream& out, const QStringList& fields, Db& db, const ListQuery& query)
{
    out << fields.join(QLatin1Char('\t')) << "\n";
    db.forEach(query.sql, query.params, [&](const RowCursor& row) {
        for (int column = 0; column < fields.size(); ++column)
            out << (column == 0 ? "" : "\t") << row.text(column);
        out << "\n";
    });
}

} // namespace velmora::cli
