/*
 * Helpers for parameterised SQL: marks and values for IN lists, a NULL test that matches how bound
 * values are stored, and a rewrite of "?" marks into PostgreSQL's numbered form. The functions
 * share no state.
 */
#include "core/data/BindMarks.h"

#include <QStringList>

namespace velmora {

// Each key becomes its own QVariant, in key order, so the list lines up one to one with the marks
// of bindMarks(keys.size()).
QVariantList boundKeys(const QList<int>& keys)
{
    QVariantList values;
    values.reserve(keys.size());
    for (const int key : keys)
        values << key;
    return values;
}

// A count of zero gives an empty string; a count of three gives "?,?,?".
QString bindMarks(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

bool bindsAsNull(const QVariant& v)
{
    if (v.isNull())
        return true;
    // A variant holding a QString or QByteArray is not null itself, so the held value's own null
    // state decides. Empty but non-null text binds as ''.
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    default:
        return false;
    }
}

QString numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int number = 0;
    // One pass copies quoted text and comments untouched and numbers only the bare marks: "a='?'
    // AND b=? -- ?" becomes "a='?' AND b=$1 -- ?".
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // To the closing quote; a doubled quote stays inside.
            const qsizetype start = i;
            for (++i; i < sql.size(); ++i) {
                if (sql[i] == c) {
                    if (i + 1 < sql.size() && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
            out += QStringView(sql).mid(start, i - start + 1);
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += QStringView(sql).mid(i, stop - i);
            // Stops one short so the loop's increment lands on the newline, which is then copied
            // as plain text.
            i = stop - 1;
        } else if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++number);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace velmora
