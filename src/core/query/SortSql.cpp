/*
 * Rewrites a grid query's order clause when a column title is clicked, and reads back the
 * direction of the current order. A field is accepted only as a plain or once-qualified identifier
 * whose column is known. The last ORDER BY and all text after it are replaced by the new clause.
 */
#include "core/query/SortSql.h"

#include "core/Error.h"

#include <QRegularExpression>

namespace velmora {

namespace {

void requireKnownField(const QString& field, const QStringList& knownColumns)
{
    static const QRegularExpression shape(
        QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?([A-Za-z_][A-Za-z0-9_]*)$"));
    const auto m = shape.match(field);
    // "T.Name" is checked as "Name"; names with spaces, quotes or brackets fail the shape test.
    if (!m.hasMatch() || !knownColumns.contains(m.captured(1), Qt::CaseInsensitive))
        throw Error(QStringLiteral("不能按此列排序：%1").arg(field));
}

// Start of the last ORDER BY clause, or -1. Only a whole "ORDER BY" counts,
// so a column such as OrderIndex in a where clause is left alone.
qsizetype orderByStart(const QString& sql)
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    qsizetype start = -1;
    auto it = orderBy.globalMatch(sql);
    // start is overwritten at each match, so the last one wins.
    while (it.hasNext())
        start = it.next().capturedStart();
    return start;
}

} // namespace

SortedSql sortByTitle(const QString& sql, const QString& field, const SortOrder& current,
                      const QStringList& knownColumns)
{
    requireKnownField(field, knownColumns);
    const qsizetype start = orderByStart(sql);
    const QString body = (start < 0 ? sql : sql.left(start)).trimmed();
    const bool sameField = field.compare(current.field, Qt::CaseInsensitive) == 0;
    // Clicking the column already sorted ascending flips it to descending; any other click,
    // including a second click on a descending column, sorts ascending.
    const Qt::SortOrder direction = sameField && current.direction == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
    return {body + QStringLiteral(" ORDER BY ") + field
                + (direction == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString()),
            {field, direction}};
}

Qt::SortOrder queryOrder(const QString& sql)
{
    static const QRegularExpression desc(QStringLiteral("\\bDESC\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const qsizetype start = orderByStart(sql);
    // Only text from the last ORDER BY on is searched, so a "DESC" earlier in the query does not
    // count.
    return start >= 0 && desc.match(sql.mid(start)).hasMatch() ? Qt::DescendingOrder
                                                               : Qt::AscendingOrder;
}

} // namespace velmora
