/*
 * Builds the operator's message for a row conflict: one line per column with its caption (or its
 * name when there is none), the stored value and the typed value, with date-times shown to the
 * minute. namedBy builds a new exception, so the message text follows the new captions.
 */
#include "core/records/RowConflict.h"

#include <QDateTime>
#include <QStringList>

namespace velmora {

namespace {

// As the operator reads a value in a field.
QString shown(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return value.toString();
}

QString conflictText(const QList<ColumnConflict>& columns)
{
    QStringList lines{QStringLiteral("您修改的这一行，另一台工作站在此期间也修改了：")};
    for (const ColumnConflict& c : columns)
        lines << QStringLiteral("%1：现在是“%2”，您输入的是“%3”")
                     .arg(c.caption.isEmpty() ? c.column : c.caption, shown(c.theirs), shown(c.mine));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

RowConflict::RowConflict(const QList<ColumnConflict>& columns)
    : Error(conflictText(columns), QStringLiteral("数据已被其他工作站修改")), columns_(columns)
{
}

RowConflict RowConflict::namedBy(const QHash<QString, QString>& captions) const
{
    QList<ColumnConflict> named = columns_;
    for (ColumnConflict& c : named)
        c.caption = captions.value(c.column.toLower(), c.caption);
    return RowConflict(named);
}

} // namespace velmora
