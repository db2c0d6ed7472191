/*
 * Each row's cells are looked up by column name, so the columns list alone sets which values
 * appear and in what order.
 */
#include "cli/Table.h"

namespace velmora::cli {

void printTable(QTextStream& out, const QStringList& columns, const Rows& rows)
{
    out << columns.join(QLatin1Char('\t')) << "\n";
    for (const Row& r : rows) {
        QStringList cells;
        for (const QString& c : columns)
            cells << r.text(c);
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

} // namespace velmora::cli
