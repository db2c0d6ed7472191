/*
 * Looks up the table's schema once, then checks each text in turn against its column's width and
 * throws an Error at the first one that is too long.
 */
#include "core/data/TextFits.h"

#include "core/Error.h"
#include "core/data/Schema.h"

namespace velmora {

namespace {

int columnWidth(const TableDef& table, const QString& column)
{
    // Column names match ignoring case. A name the table lacks is an Error rather than a pass.
    for (const ColumnDef& c : table.columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.width > 0 ? c.width : 255;
    throw Error(QStringLiteral("数据表 %1 没有字段 %2").arg(table.name, column));
}

} // namespace

void requireFits(const QString& table, const QList<ColumnText>& texts)
{
    const TableDef& def = schemaTable(table);
    for (const ColumnText& t : texts) {
        const int width = columnWidth(def, t.column);
        if (t.text.toUcs4().size() > width)
            throw Error(QStringLiteral("%1最多%2个字符。").arg(t.label).arg(width));
    }
}

} // namespace velmora
