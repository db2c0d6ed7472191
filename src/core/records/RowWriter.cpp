#include "core/records/RowWriter.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"

#include <QStringList>

namespace velmora {

namespace {

bool isBlank(const QVariant& v)
{
    return v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

QVariant bindable(const RecordColumn& column, const QVariant& value)
{
    if (column.kind != FieldKind::Text && isBlank(value))
        return {};
    return value;
}

} // namespace

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (isBlank(a) || isBlank(b))
        return isBlank(a) && isBlank(b);
    if (a.metaType() == b.metaType())
        return a == b;
    return a.toString() == b.toString();
}

void RowWriter::insert(const QVariantList& values) const
{
    QStringList names;
    QStringList marks;
    Params params;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QVariant v = bindable(columns[i], values[qsizetype(i)]);
        if (!columns[i].writable || v.isNull())
            continue;
        names << columns[i].name;
        marks << QStringLiteral("?");
        params << v;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            params);
}

void RowWriter::update(const QVariant& key, const QVariantList& fetched,
                       const QVariantList& values) const
{
    QStringList sets;
    Params params;
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto at = qsizetype(i);
        if (!columns[i].writable || sameValue(fetched[at], values[at]))
            continue;
        sets << columns[i].name + QStringLiteral("=?");
        params << bindable(columns[i], values[at]);
    }
    if (sets.isEmpty())
        return;
    params << key;
    const int changed = db.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(QLatin1Char(',')), keyColumn),
        params);
    if (changed == 0)
        throw Error(messages::rowGone());
}

void RowWriter::remove(const QVariant& key) const
{
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, keyColumn), {key});
}

} // namespace velmora
