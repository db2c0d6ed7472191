#include "cli/RowPrinting.h"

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

} // namespace velmora::cli
